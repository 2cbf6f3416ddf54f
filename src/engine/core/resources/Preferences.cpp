/*
 * Keeps typed settings in one process-wide map and moves them to and from a JSON file. Getters,
 * setters and Save go through WithStore, which loads the file on the first call and runs a small
 * action on the map under the lock. Changes stay in memory until Save serializes the whole map,
 * writes a temporary file and renames it over the real one; Reload replaces the map with what the
 * file holds. Messages raised under the lock are collected and logged after it is released.
 */
#include "engine/core/resources/Preferences.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/resources/Paths.h"

namespace engine {

namespace {

using Value = std::variant<std::string, int, float>;
using Store = std::map<std::string, Value, std::less<>>;

// Lines are logged after the store's lock is released, so a log sink may use the store.
using Messages = std::vector<std::pair<LogLevel, std::string>>;

struct PreferencesState {
    // Guards both loaded and values.
    std::mutex mutex;
    // Turns true even when the file was missing or unreadable, so the read is not tried again
    // until Reload.
    bool loaded = false;
    Store values;
};

PreferencesState& State()
{
    // Made on first use and never deleted, so code that runs during static destruction can still
    // reach the store.
    static PreferencesState* state = new PreferencesState();
    return *state;
}

void Flush(const Messages& messages)
{
    for (const auto& [level, text] : messages) Log::Write(level, text);
}

void MoveAside(const std::filesystem::path& file, Messages& messages)
{
    // The rename replaces a .bad file left from before, so only the latest corrupt file is kept. A
    // failed move is reported, and the caller starts empty either way.
    const std::filesystem::path bad = file.parent_path() / Preferences::kBadFileName;
    std::error_code error;
    std::filesystem::rename(file, bad, error);
    if (error) {
        messages.emplace_back(LogLevel::Error, "Preferences: cannot move \"" + file.string() + "\" aside to \"" +
                                                   bad.string() + "\": " + error.message());
    }
}

std::optional<Value> ToValue(const nlohmann::json& json)
{
    if (json.is_string()) return Value(json.get<std::string>());
    // is_number_integer is also true for unsigned numbers, so they are left to the next branch.
    // Read as int64, 18446744073709551615 would become -1 and pass the range test.
    if (json.is_number_integer() && !json.is_number_unsigned()) {
        const auto number = json.get<std::int64_t>();
        if (number >= INT_MIN && number <= INT_MAX) return Value(static_cast<int>(number));
        return std::nullopt;
    }
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        // 2147483647 still fits; 2147483648 is dropped rather than wrapped or turned into a float.
        if (number <= static_cast<std::uint64_t>(INT_MAX)) return Value(static_cast<int>(number));
        return std::nullopt;
    }
    if (json.is_number_float()) {
        const double number = json.get<double>();
        // The shortest text of FLT_MAX reads back a little above it, yet still rounds to it.
        const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        // The limit lies halfway between FLT_MAX (2^128 - 2^104) and 2^128, so 1e39 is refused
        // while 3.4028235e38 passes. The clamp brings the latter down to FLT_MAX first, because
        // casting a double beyond float's range is undefined.
        if (std::isfinite(number) && std::fabs(number) < limit) {
            return Value(static_cast<float>(std::clamp(number, -double{FLT_MAX}, double{FLT_MAX})));
        }
    }
    return std::nullopt;
}

Store ReadStore(const std::filesystem::path& file, Messages& messages)
{
    std::error_code error;
    // Having no file yet is normal on a first start: the store is empty and nothing is logged.
    if (!std::filesystem::exists(file, error)) return {};

    std::ifstream stream(file, std::ios::in | std::ios::binary);
    std::string text;
    if (stream.is_open()) text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    // A file that cannot be read stays where it is; only content that does not parse, or is not an
    // object, is moved aside below.
    if (!stream.is_open() || stream.bad()) {
        messages.emplace_back(LogLevel::Warning, "Preferences: cannot read \"" + file.string() + "\"");
        return {};
    }
    stream.close();

    JsonTextError parseError;
    const std::optional<nlohmann::json> document = JsonText::Parse<nlohmann::json>(text, file.string(), parseError);
    std::string problem;
    if (!document) {
        problem = parseError.message;
    } else if (!document->is_object()) {
        problem = "the file does not hold a JSON object";
    }
    if (!problem.empty()) {
        messages.emplace_back(LogLevel::Warning, "Preferences: \"" + file.string() + "\" is corrupt (" + problem +
                                                     "); moved aside to " + Preferences::kBadFileName +
                                                     ", starting empty");
        MoveAside(file, messages);
        return {};
    }

    Store store;
    // A bad entry costs only itself: from {"a": 1, "b": [2]} the store keeps a, while b is
    // reported and skipped.
    for (const auto& [key, json] : document->items()) {
        std::optional<Value> value = ToValue(json);
        if (value) {
            store.emplace(key, std::move(*value));
        } else {
            messages.emplace_back(LogLevel::Warning,
                                  "Preferences: ignored \"" + key + "\": not a string, int or float value");
        }
    }
    return store;
}

// The shortest text that reads back as the same float, so 0.1f is written "0.1".
double ShortestDouble(float value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Widening alone gives 0.10000000149011612 for 0.1f; parsing the float's shortest text as a
    // double gives 0.1. The widened value remains as the fallback.
    double result = value;
    if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, result);
    return result;
}

std::string Serialize(const Store& store)
{
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : store) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            document[key] = *text;
        } else if (const auto* number = std::get_if<int>(&value)) {
            document[key] = *number;
        } else {
            // A whole float such as 2.0f is dumped as 2.0, not 2, so ToValue reads it back as a
            // float and GetFloat still finds it.
            document[key] = ShortestDouble(std::get<float>(value));
        }
    }
    // Replace rather than throw on text that is not UTF-8.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool WriteAtomically(const std::filesystem::path& file, const std::string& text, Messages& messages)
{
    const std::filesystem::path temp = file.parent_path() / (file.filename().string() + ".tmp");
    {
        // The inner scope closes the stream before the rename. The flush comes before the good()
        // test so that errors in writing buffered data show up there.
        std::ofstream stream(temp, std::ios::out | std::ios::binary | std::ios::trunc);
        if (stream.is_open()) {
            stream.write(text.data(), static_cast<std::streamsize>(text.size()));
            stream.flush();
        }
        if (!stream.is_open() || !stream.good()) {
            messages.emplace_back(LogLevel::Error, "Preferences: cannot write \"" + temp.string() + "\"");
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code error;
    // Until this succeeds the previous file is untouched, so a failed write leaves the old
    // settings in place.
    std::filesystem::rename(temp, file, error);
    if (error) {
        messages.emplace_back(LogLevel::Error,
                              "Preferences: cannot replace \"" + file.string() + "\": " + error.message());
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

// Runs action on the loaded store under the lock; logs what loading reported once unlocked.
template <class Action>
auto WithStore(Action action)
{
    PreferencesState& state = State();
    Messages messages;
    std::unique_lock lock(state.mutex);
    if (!state.loaded) {
        // Released because a log sink called from FilePath may use the store, which needs this
        // same non-recursive mutex.
        lock.unlock();
        const std::filesystem::path file = Preferences::FilePath();  // may create the folder and log
        lock.lock();
        // Another thread may have loaded the store, and even changed it, while the lock was free;
        // reading again would discard its changes.
        if (!state.loaded) {
            state.values = ReadStore(file, messages);
            state.loaded = true;
        }
    }
    // A void result cannot be held in a variable, so such actions get their own branch. In the
    // other, the result is taken by value under the lock and stays valid after unlocking.
    if constexpr (std::is_void_v<decltype(action(state.values))>) {
        action(state.values);
        lock.unlock();
        Flush(messages);
    } else {
        auto result = action(state.values);
        lock.unlock();
        Flush(messages);
        return result;
    }
}

template <class T>
T Get(std::string_view key, T defaultValue)
{
    return WithStore([&](const Store& store) {
        const auto found = store.find(key);
        if (found == store.end()) return defaultValue;
        // No conversion between types: after SetInt("x", 3), GetFloat("x", 1.5f) answers 1.5.
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : defaultValue;
    });
}

void Set(std::string_view key, Value value)
{
    WithStore([&](Store& store) { store.insert_or_assign(std::string(key), std::move(value)); });
}

}  // namespace

bool Preferences::HasKey(std::string_view key)
{
    return WithStore([&](const Store& store) { return store.find(key) != store.end(); });
}

void Preferences::DeleteKey(std::string_view key)
{
    WithStore([&](Store& store) {
        const auto found = store.find(key);
        if (found != store.end()) store.erase(found);
    });
}

void Preferences::DeleteAll()
{
    WithStore([](Store& store) { store.clear(); });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue)
{
    return Get<std::string>(key, std::string(defaultValue));
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    Set(key, Value(std::string(value)));
}

int Preferences::GetInt(std::string_view key, int defaultValue)
{
    return Get<int>(key, defaultValue);
}

void Preferences::SetInt(std::string_view key, int value)
{
    Set(key, Value(value));
}

float Preferences::GetFloat(std::string_view key, float defaultValue)
{
    return Get<float>(key, defaultValue);
}

void Preferences::SetFloat(std::string_view key, float value)
{
    // A refused value leaves whatever the key held before.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refused a float for \"" + std::string(key) + "\" that is not finite");
        return;
    }
    Set(key, Value(value));
}

bool Preferences::Save()
{
    const std::filesystem::path file = FilePath();
    Messages messages;
    // WithStore loads the file first if nothing has, so a Save before any getter keeps the stored
    // entries. Writing under the lock also keeps two threads from using the one .tmp file at once.
    const bool saved = WithStore([&](const Store& store) { return WriteAtomically(file, Serialize(store), messages); });
    Flush(messages);
    return saved;
}

void Preferences::Reload()
{
    const std::filesystem::path file = FilePath();
    PreferencesState& state = State();
    Messages messages;
    {
        // Reading and replacing happen under one lock, so other threads see either the old map or
        // the new one.
        std::lock_guard lock(state.mutex);
        state.values = ReadStore(file, messages);
        state.loaded = true;
    }
    Flush(messages);
}

std::filesystem::path Preferences::FilePath()
{
    return Paths::DataFolder() / kFileName;
}

}  // namespace engine
