#include "engine/core/resources/Resources.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/resources/Paths.h"

namespace engine {

namespace {

// Names come from data files; keep control characters out of the log line.
std::string Printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    return out;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Component-wise: "/assets-old/x" is not inside "/assets" although the text starts the same.
bool IsStrictlyInside(const std::filesystem::path& root, const std::filesystem::path& file)
{
    auto rootIt = root.begin();
    auto fileIt = file.begin();
    for (; rootIt != root.end(); ++rootIt, ++fileIt) {
        if (rootIt->empty()) continue;  // a trailing separator of the root
        if (fileIt == file.end() || *rootIt != *fileIt) return false;
    }
    return fileIt != file.end();
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string_view name)
{
    std::ifstream stream(file, std::ios::in | std::ios::binary);
    if (!stream.is_open()) {
        Log::Warning("Resources: cannot open \"" + Printable(name) + "\"");
        return std::nullopt;
    }
    std::string data((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        Log::Warning("Resources: cannot read \"" + Printable(name) + "\"");
        return std::nullopt;
    }
    return data;
}

}  // namespace

std::string Resources::CheckName(std::string_view path)
{
    if (path.empty()) return "the name is empty";
    if (path.find('\0') != std::string_view::npos) return "the name holds a NUL character";
    if (path.find('\\') != std::string_view::npos) return "the name holds a backslash";
    if (path.front() == '/') return "the name is an absolute path";
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') return "the name starts with a drive";
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view segment = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (segment.empty()) return "the name has an empty segment";
        if (segment == "." || segment == "..") return "the name has a \"" + std::string(segment) + "\" segment";
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {};
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path)
{
    const std::string refusal = CheckName(path);
    if (!refusal.empty()) {
        Log::Warning("Resources: refused \"" + Printable(path) + "\": " + refusal);
        return std::nullopt;
    }

    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(Paths::AssetsFolder(), error);
    if (error) {
        Log::Warning("Resources: the assets folder \"" + Paths::AssetsFolder().string() +
                     "\" cannot be used: " + error.message());
        return std::nullopt;
    }

    const std::string name(path);
    std::vector<std::string> candidates{name};
    for (const char* extension : kExtensions) candidates.push_back(name + extension);
    for (const std::string& candidate : candidates) {
        const std::filesystem::path file = root / candidate;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        // The first existing candidate decides: one that leads outside is refused, not skipped.
        const std::filesystem::path resolved = std::filesystem::canonical(file, error);
        if (error) {
            Log::Warning("Resources: cannot resolve \"" + Printable(path) + "\": " + error.message());
            return std::nullopt;
        }
        if (!IsStrictlyInside(root, resolved)) {
            Log::Warning("Resources: refused \"" + Printable(path) + "\": it leads outside the assets folder");
            return std::nullopt;
        }
        return resolved;
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path)
{
    return Resolve(path).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    const std::optional<std::filesystem::path> file = Resolve(path);
    if (!file) return std::nullopt;
    std::optional<std::string> text = ReadFile(*file, path);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path)
{
    const std::optional<std::filesystem::path> file = Resolve(path);
    if (!file) return std::nullopt;
    const std::optional<std::string> data = ReadFile(*file, path);
    if (!data) return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view path)
{
    const std::optional<std::string> text = LoadText(path);
    if (!text) return std::nullopt;
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const std::exception& e) {
        Log::Warning("Resources: cannot parse the JSON of \"" + Printable(path) + "\": " + e.what());
    }
    return std::nullopt;
}

}  // namespace engine
