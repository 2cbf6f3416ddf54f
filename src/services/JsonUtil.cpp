/*
 * Builds the program's folder paths and moves text and bytes between files, packaged resources and
 * callers. A load looks for an override file under the writable folder first and falls back to the
 * packaged resource, so a file placed there replaces packaged content. The four folder getters
 * share one cache per folder, which stays until ResetForTest; the functions that take a path to
 * join ask the engine afresh. Failures come back as empty values or false, and the private readers
 * leave the logging to their callers.
 */
#include "services/JsonUtil.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/resources/Paths.h"
#include "engine/core/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

// An unset optional means "not computed yet", so even an empty folder text would be kept once
// computed.
std::optional<std::string> sPersistentDataPath;
std::optional<std::string> sDataFolderPath;
std::optional<std::string> sStreamingAssetsPath;
std::optional<std::string> sDataPath;

// Folder text with "/" separators and no trailing separator, so "folder" + "/x" stays single.
std::string FolderText(const fs::path& folder)
{
    // The loop below stops at one character, so the root "/" survives while "/data/" becomes
    // "/data".
    std::string text = folder.generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool IsRegularFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // A read that breaks off midway gives none, not the part read so far.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool IsUrlSafe(unsigned char c)
{
    // "/" is let through so that the separators of a path stay separators. Bytes above 0x7F match
    // no range, so non-ASCII text is escaped byte by byte.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

std::string PercentEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be negative, which would make the shift below index outside the table.
        // A space is 0x20, so its halves 2 and 0 give "%20".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUrlSafe(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

const std::string& JsonUtil::PersistentDataPath()
{
    if (!sPersistentDataPath)
        sPersistentDataPath = FolderText(engine::Paths::DataFolder()) + std::string(GAME_DATA_PATH);
    return *sPersistentDataPath;
}

const std::string& JsonUtil::dataPath()
{
    if (!sDataFolderPath) sDataFolderPath = FolderText(engine::Paths::DataFolder()) + "/Data/";
    return *sDataFolderPath;
}

const std::string& JsonUtil::StreamingAssetsPath()
{
    if (!sStreamingAssetsPath)
        sStreamingAssetsPath = FolderText(engine::Paths::AssetsFolder()) + std::string(DATA_PATH);
    return *sStreamingAssetsPath;
}

const std::string& JsonUtil::DataPath()
{
    if (!sDataPath) sDataPath = FolderText(engine::Paths::EngineDataFolder());
    return *sDataPath;
}

std::string JsonUtil::GetPersistentPath(std::string_view path)
{
    // The separator is added here, so the path should come without a leading "/".
    return FolderText(engine::Paths::DataFolder()) + "/" + std::string(path);
}

std::string JsonUtil::SteamingAssetsPath(std::string_view path)
{
    return FolderText(engine::Paths::AssetsFolder()) + "/" + std::string(path);
}

std::string JsonUtil::ConvertToStreamingURL(std::string_view path)
{
    std::error_code ec;
    fs::path folder = fs::absolute(engine::Paths::AssetsFolder(), ec);
    // If the absolute form cannot be had, the folder is used as the engine gives it.
    if (ec) folder = engine::Paths::AssetsFolder();
    // An absolute folder already starts with "/", which completes "file://" to "file:///".
    return "file://" + PercentEncoded(FolderText(folder) + "/" + std::string(path));
}

std::string JsonUtil::GetStreamingAssetsFullPath(std::string_view /*bundleName*/)
{
    return {};
}

void JsonUtil::ResetForTest()
{
    sPersistentDataPath.reset();
    sDataFolderPath.reset();
    sStreamingAssetsPath.reset();
    sDataPath.reset();
}

std::string JsonUtil::LoadTextFile(std::string_view path, std::string_view suffix)
{
    // The suffix belongs to the override file only: "Config/AbSuffix" with ".txt" looks for
    // "GameData/Config/AbSuffix.txt" in the writable folder, then for the resource
    // "Config/AbSuffix".
    const fs::path file = PersistentDataPath() + std::string(path) + std::string(suffix);
    if (IsRegularFile(file)) {
        // An override that exists but cannot be read falls through to the packaged text.
        if (auto text = ReadText(file)) return std::move(*text);
    }
    if (auto text = engine::Resources::LoadText(path)) return std::move(*text);
    engine::Log::Warning(Format("Failed to load text asset: {0}", path));
    return {};
}

std::optional<std::vector<std::uint8_t>> JsonUtil::LoadBytes(std::string_view path, std::string_view suffix)
{
    const fs::path file = PersistentDataPath() + std::string(path) + std::string(suffix);
    if (IsRegularFile(file)) {
        if (auto bytes = ReadBytes(file)) return bytes;
    }
    // The resource is asked for without the suffix, as in LoadTextFile.
    if (auto bytes = engine::Resources::LoadBytes(path)) return bytes;
    engine::Log::Error(Format("Failed to load text asset bytes: {0}", path));
    return std::nullopt;
}

void JsonUtil::SaveTextFile(std::string_view /*path*/, std::string_view /*text*/, std::string_view /*suffix*/) {}

void JsonUtil::SaveBytes(std::string_view /*path*/, std::span<const std::uint8_t> /*bytes*/,
                         std::string_view /*suffix*/)
{
}

void JsonUtil::SaveCache(std::string_view /*path*/, std::string_view /*serialized*/) {}

std::string JsonUtil::LoadJson(const std::string& absolutePath)
{
    // A missing, unreadable or empty file gives the same "", so callers cannot tell them apart.
    if (!IsRegularFile(absolutePath)) return {};
    return ReadText(absolutePath).value_or(std::string());
}

bool JsonUtil::CopyFile(const std::string& srcFile, const std::string& destFile)
{
    std::error_code ec;
    // A missing source gives false without a log entry, unlike the failures below.
    if (!fs::exists(srcFile, ec)) return false;
    const fs::path parent = fs::path(destFile).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // The copy would overwrite the error code, so it runs only when the folder step left none; the
    // single test below then covers both steps.
    if (!ec) fs::copy_file(srcFile, destFile, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::Log::Warning(Format("Failed to copy file from {0} to {1}: {2}.", srcFile, destFile, ec.message()));
        return false;
    }
    return true;
}

bool JsonUtil::WriteTextFile(const std::string& path, std::string_view text)
{
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent, so no folder is made for it.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        engine::Log::Error(Format("Failed to write file {0}: {1}", path, ec.message()));
        return false;
    }
    // Binary mode writes line ends just as they stand in the text.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a write error that shows up only then, such as a full disk,
    // is still caught by the test below.
    out.close();
    if (!out) {
        engine::Log::Error(Format("Failed to write file {0}: {1}", path, "cannot write"));
        return false;
    }
    return true;
}
