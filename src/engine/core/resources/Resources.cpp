/*
 * Turns a resource name into a file under the assets folder and reads it as text, bytes or JSON.
 * Find does the deciding: it checks the spelling of the name, tries the candidate files in order
 * and confirms where the chosen one really lies. Resolve adds the log line for refusals, and the
 * loaders build on Resolve, with LoadJson going through LoadText. Nothing is kept between calls,
 * so each call looks at the disk again.
 */
#include "engine/core/resources/Resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/resources/Paths.h"

namespace engine {

namespace {

// Names come from data files; keep control characters out of the log line.
std::string Printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The cast matters where char is signed: bytes from 0x80 up would be negative, and UTF-8 text
    // would turn into question marks. A newline becomes '?', so a name cannot split the log line.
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
    // Both paths must be canonical, since only their spelling is compared. With root "/assets",
    // the file "/assets/DB/x.json" has "DB" left after the loop and is inside; "/assets" itself
    // has nothing left and is not.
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
    // An empty file gives an empty string, which callers can tell from the nullopt of a failure.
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
    // Walks the name one segment at a time: "DB/../x" passes "DB" and stops at "..". A doubled or
    // trailing slash shows up as an empty segment, while dots within a longer segment, as in
    // "a..b", are accepted.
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

Resources::Lookup Resources::Find(std::string_view path)
{
    const auto refused = [](std::string reason) {
        return Lookup{Lookup::Outcome::REFUSED, {}, "is refused: " + std::move(reason)};
    };
    const std::string refusal = CheckName(path);
    if (!refusal.empty()) return refused(refusal);

    std::error_code error;
    // Links in the root are resolved too, so that it can be compared with the canonical path of
    // the file. This also fails when the folder does not exist.
    const std::filesystem::path root = std::filesystem::canonical(Paths::AssetsFolder(), error);
    if (error) {
        return refused("the assets folder \"" + Paths::AssetsFolder().string() +
                       "\" cannot be used: " + error.message());
    }

    const std::string name(path);
    std::vector<std::string> candidates{name};
    // Extensions are appended, not swapped: "a.b" leads to "a.b.json", never "a.json".
    for (const char* extension : kExtensions) candidates.push_back(name + extension);
    std::string notAFile;
    for (const std::string& candidate : candidates) {
        const std::filesystem::path file = root / candidate;
        // A folder "DB" does not hide a file "DB.json": the loop goes on and may still find it.
        // symlink_status looks at the link itself, so a dangling link is noticed although
        // is_regular_file and exists follow it.
        if (!std::filesystem::is_regular_file(file, error)) {
            // A folder or a link to nothing under the name is skipped, but it says more than "missing".
            if (notAFile.empty() && std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
                notAFile = std::filesystem::exists(file, error) ? "is not a file" : "is a link to nothing";
            }
            continue;
        }
        // The first existing candidate decides: one that leads outside is refused, not skipped.
        const std::filesystem::path resolved = std::filesystem::canonical(file, error);
        if (error) return refused("it cannot be resolved: " + error.message());
        // CheckName sees only the spelling; this test catches a link within the folder that points
        // elsewhere.
        if (!IsStrictlyInside(root, resolved)) return refused("it leads outside the assets folder");
        return Lookup{Lookup::Outcome::FOUND, resolved, {}};
    }
    if (!notAFile.empty()) return Lookup{Lookup::Outcome::NOT_A_FILE, {}, notAFile};
    return Lookup{};
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path)
{
    Lookup lookup = Find(path);
    // Missing names and names of folders stay silent here; callers that need the reason use Find.
    if (lookup.outcome == Lookup::Outcome::REFUSED) {
        Log::Warning("Resources: \"" + Printable(path) + "\" " + lookup.problem);
    }
    if (lookup.outcome != Lookup::Outcome::FOUND) return std::nullopt;
    return std::move(lookup.file);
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
    // Done here so that LoadJson gets text without the mark too; LoadBytes keeps the file's bytes
    // unchanged.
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
    // Resolve or ReadFile has already logged what needed it, so only parse errors are reported
    // below.
    if (!text) return std::nullopt;
    JsonTextError error;
    std::optional<nlohmann::ordered_json> json = JsonText::Parse<nlohmann::ordered_json>(*text, path, error);
    if (!json) Log::Warning("Resources: cannot parse the JSON of \"" + Printable(path) + "\": " + error.message);
    return json;
}

}  // namespace engine
