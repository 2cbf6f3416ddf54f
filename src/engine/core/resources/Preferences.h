#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A small persistent key-value store: the JSON object "preferences.json" in Paths::DataFolder,
// {"key": value} with string, integer and float values, each kept with its type. A getter of the
// wrong type answers its default, as a missing key does.
//
// The file is read on first use; Save writes it atomically (a temporary file in the same folder,
// then a rename). A file that cannot be parsed is logged, moved aside to "preferences.json.bad"
// and the store starts empty. Thread-safe.
class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";
    static constexpr const char* kBadFileName = "preferences.json.bad";

    Preferences() = delete;

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // JSON has no infinities or NaN: such a value is refused with a warning.
    static void SetFloat(std::string_view key, float value);

    // Answers false (and logs an error) when the file could not be written.
    static bool Save();
    // Forgets unsaved changes and reads the file again, from the current data folder.
    static void Reload();

    static std::filesystem::path FilePath();
};

}  // namespace engine
