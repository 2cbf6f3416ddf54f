#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "engine/core/Log.h"
#include "engine/core/object/TypeName.h"
#include "engine/core/resources/JsonText.h"

// The shell's file and JSON front end: the program's folders, the cache store (texts read from an
// override file in the writable folder, else from the packaged resources) and JSON text to values
// and back through nlohmann's to_json/from_json.
//
// Reading never throws: text that is not JSON, or does not fit the type, is logged and read as none.
// Every message goes straight to the engine log. Main thread only.
class JsonUtil {
public:
    enum class Formatting { None, Indented };
    // Whether the writer records type names. nlohmann has no such records, so no mode writes any,
    // and reading never honours them; any mode but None lets the formatting argument take effect.
    enum class TypeNameHandling { None, Objects, Arrays, All, Auto };

    static constexpr std::string_view GAME_DATA_PATH = "/GameData/";
    static constexpr std::string_view DATA_PATH = "/AssetBundles/";

    JsonUtil() = delete;

    // Folders, computed on first use and kept ("/" separators).
    static const std::string& PersistentDataPath();   // writable folder + "/GameData/"
    static const std::string& dataPath();             // writable folder + "/Data/"
    static const std::string& StreamingAssetsPath();  // packaged assets + "/AssetBundles/"
    static const std::string& DataPath();             // the engine's data folder
    static std::string GetPersistentPath(std::string_view path);
    static std::string SteamingAssetsPath(std::string_view path);
    // A file URL of a packaged asset: "file://" + the absolute path, percent-encoded.
    static std::string ConvertToStreamingURL(std::string_view path);
    static std::string GetStreamingAssetsFullPath(std::string_view bundleName);
    // Forgets the cached folders (tests change the engine's folders).
    static void ResetForTest();

    // The override file PersistentDataPath + path + suffix when it exists (even empty), else the
    // packaged text resource path, else "" with a warning.
    static std::string LoadTextFile(std::string_view path, std::string_view suffix);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path, std::string_view suffix);
    // The cache store keeps nothing: these accept their data and drop it.
    static void SaveTextFile(std::string_view path, std::string_view text, std::string_view suffix);
    static void SaveBytes(std::string_view path, std::span<const std::uint8_t> bytes, std::string_view suffix);
    static void SaveCache(std::string_view path, std::string_view serialized);

    // The file's text, or "" when it does not exist.
    static std::string LoadJson(const std::string& absolutePath);
    // Nothing when the source is missing; otherwise replaces the destination, creating its folder.
    static bool CopyFile(const std::string& srcFile, const std::string& destFile);

    // Compact JSON; "" for a null value (empty optional, null pointer, JSON null).
    template <class T>
    static std::string ToJson(const T& obj)
    {
        return ToJson(obj, Formatting::None, TypeNameHandling::None);
    }

    template <class T>
    static std::string ToJson(const T& value, Formatting formatting, TypeNameHandling typeNames)
    {
        const bool indented = typeNames != TypeNameHandling::None && formatting == Formatting::Indented;
        return Serialize(value, indented ? kIndent : -1);
    }

    // None for empty text; text that is not JSON, reads as null or does not fit T is logged as
    // "failed to json obj:<type>" and gives none.
    template <class T>
    static std::optional<T> ToObject(std::string_view serialized, TypeNameHandling typeNames = TypeNameHandling::None)
    {
        (void)typeNames;
        if (serialized.empty()) return std::nullopt;
        auto parsed = Parse<T>(serialized);
        if (!parsed.value) engine::Log::Error("failed to json obj:" + engine::TypeName(typeid(T)));
        return std::move(parsed.value);
    }

    template <class T>
    static std::optional<T> LoadEx(const std::string& fullPath)
    {
        const std::string text = LoadJson(fullPath);
        if (text.empty()) {
            engine::Log::Warning(Format("Failed to read:{0}", fullPath));
            return std::nullopt;
        }
        const auto start = std::chrono::steady_clock::now();
        auto value = ParseFile<T>(text, fullPath);
        if (value) {
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            engine::Log::Info(Format("Finish Json deserialize object {0}, elapsed: {1}.", fullPath, elapsed.count()));
        }
        return value;
    }

    // Reads json from the file when it is empty and the file exists; empty json gives none.
    template <class T>
    static std::optional<T> LoadJsonObjectFullPath(const std::string& jsonFilePath, std::string json = {})
    {
        if (json.empty()) json = LoadJson(jsonFilePath);
        if (json.empty()) return std::nullopt;
        return ParseFile<T>(json, jsonFilePath);
    }

    // Goes to the cache store, which keeps nothing.
    template <class T>
    static void Save(std::string_view path, const T& obj)
    {
        SaveTextFile(path, ToJson(obj), ".txt");
    }

    // These write files, creating the folder when missing; false (logged) when writing fails.
    template <class T>
    static bool SaveEx(const std::string& absolutePath, const T& obj, std::string_view suffix)
    {
        return WriteTextFile(absolutePath + std::string(suffix), ToJson(obj));
    }

    template <class T>
    static bool SaveJsonObjectFullPath(const std::string& fullPath, const T& obj, Formatting formatting,
                                       TypeNameHandling typeNames)
    {
        return WriteTextFile(fullPath, ToJson(obj, formatting, typeNames));
    }

    template <class T>
    static bool SaveIndentedJsonObject(const std::string& absolutePath, const T& obj)
    {
        return WriteTextFile(absolutePath, Serialize(obj, kIndent));
    }

    static bool WriteTextFile(const std::string& path, std::string_view text);

private:
    static constexpr int kIndent = 2;

    template <class T>
    struct Parsed {
        std::optional<T> value;
        std::string error;
    };

    template <class T>
    struct IsOptional : std::false_type {
    };
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {
    };
    template <class T>
    struct IsSmartPointer : std::false_type {
    };
    template <class T>
    struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {
    };
    template <class T, class D>
    struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {
    };

    template <class T>
    static constexpr bool kIsJson = nlohmann::detail::is_basic_json<T>::value;

    template <class J>
    static std::string Dump(const J& json, int indent)
    {
        // Replacing bad UTF-8 keeps the writer from throwing on foreign text.
        return json.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    template <class T>
    static std::string Serialize(const T& value, int indent)
    {
        if constexpr (std::is_null_pointer_v<T>) {
            return {};
        } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
            return value != nullptr ? Dump(nlohmann::json(std::string(value)), indent) : std::string();
        } else if constexpr (IsOptional<T>::value) {
            return value ? Serialize(*value, indent) : std::string();
        } else if constexpr (std::is_pointer_v<T> || IsSmartPointer<T>::value) {
            return value != nullptr ? Serialize(*value, indent) : std::string();
        } else if constexpr (kIsJson<T>) {
            return value.is_null() ? std::string() : Dump(value, indent);
        } else {
            try {
                // Ordered JSON keeps member order for types whose to_json accepts it.
                if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
                    return Dump(nlohmann::ordered_json(value), indent);
                } else {
                    return Dump(nlohmann::json(value), indent);
                }
            } catch (const std::exception& e) {
                engine::Log::Error("failed to write json obj:" + engine::TypeName(typeid(T)) + ": " + e.what());
                return {};
            }
        }
    }

    template <class T>
    static Parsed<T> Parse(std::string_view text)
    {
        using Json = std::conditional_t<kIsJson<T>, T, nlohmann::json>;
        engine::JsonTextError error;
        std::optional<Json> json = engine::JsonText::Parse<Json>(text, {}, error);
        if (!json) return {std::nullopt, "not valid JSON: " + error.message};
        if (json->is_null()) return {std::nullopt, "null"};
        if constexpr (kIsJson<T>) {
            return {std::move(*json), {}};
        } else {
            try {
                return {json->template get<T>(), {}};
            } catch (const std::exception& e) {
                return {std::nullopt, e.what()};
            }
        }
    }

    template <class T>
    static std::optional<T> ParseFile(std::string_view text, const std::string& path)
    {
        auto parsed = Parse<T>(text);
        if (!parsed.value) {
            engine::Log::Error(
                Format("failed to json obj:{0} from {1}: {2}", engine::TypeName(typeid(T)), path, parsed.error));
        }
        return std::move(parsed.value);
    }
};
