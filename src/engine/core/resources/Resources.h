#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Packaged resources under Paths::AssetsFolder, named by a relative path with "/" separators and
// usually without extension: "DB/Lan/lan_cn" is DB/Lan/lan_cn.json. Resolution tries the exact
// file first, then the extensions ".json", ".txt" and ".bytes".
//
// Names can come from data files, so they are confined to the assets root: "..", ".", empty
// segments, absolute paths, backslashes, NUL and drive names ("C:") are refused, and the resolved
// file's canonical path must lie inside the canonical root, so a symlink cannot lead out.
// A refused name logs a warning; a name that is merely missing answers none without a log line.
class Resources {
public:
    static constexpr const char* kExtensions[] = {".json", ".txt", ".bytes"};

    // What a name leads to, for callers that must say why a resource cannot be had.
    struct Lookup {
        enum class Outcome { FOUND, MISSING, NOT_A_FILE, REFUSED };
        Outcome outcome = Outcome::MISSING;
        // The resolved file when found.
        std::filesystem::path file;
        // Why there is no file, as a phrase after the name ("is not a file", "is refused: it leads
        // outside the assets folder"); empty when found or missing.
        std::string problem;
    };

    Resources() = delete;

    // Like Resolve, without a log line.
    static Lookup Find(std::string_view path);
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    static bool Exists(std::string_view path);

    // The text drops a leading UTF-8 byte order mark.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    // Parsed by JsonText::Parse: a syntax error or nesting past its limit logs a warning with the
    // path and the located reason and answers none.
    static std::optional<nlohmann::ordered_json> LoadJson(std::string_view path);

    // Nothing is cached between loads, so there is nothing to release.
    static void UnloadUnusedAssets() {}

    // Why a name is refused, or empty when it is acceptable.
    static std::string CheckName(std::string_view path);
};

}  // namespace engine
