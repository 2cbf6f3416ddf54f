/*
 * Reads and writes maps by key and vectors by position, giving a default where the element cannot
 * be reached. The keyed GetValue makes its own checks, the other map functions go through
 * detail::CheckWrite, and the positional getters go through detail::CheckRead before they index.
 * On an untyped list an element is then parsed by MathUtil for numbers, bools and texts, matched
 * exactly by detail::ParseAs for records and GetValueAs, or returned as it is by GetValue. Maps
 * and vectors share function names, and the container type picks the overload.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "record/MathUtil.h"
#include "record/runtime/DicToolDetail.h"

// Keyed-map and positional-access helpers. Containers are passed by pointer, so a missing one is
// a null pointer; nothing throws, failures log at error level and give the default.
namespace DicTool {

// --- keyed maps (std::map, std::unordered_map and the like) ---

template <class Map, class K = typename Map::key_type, class V = typename Map::mapped_type>
V GetValue(const Map* dic, const K& key, V defaultValue = V{}, bool showLog = false)
{
    // A null map or a null key is logged whatever showLog says; showLog governs only the key that
    // is not found.
    if (dic == nullptr) {
        Debuger::LogError("IDictionary is null");
        return defaultValue;
    }
    if (detail::IsNullValue(key)) {
        Debuger::LogErrorFormat("IDictionary Falied find key:{0},{1}", detail::Text(key), detail::kNullKey);
        return defaultValue;
    }
    const auto found = dic->find(key);
    // The caller gets a copy, so assigning to the result does not change the map.
    if (found != dic->end()) return found->second;
    if (showLog) {
        Debuger::LogErrorFormat("IDictionary Falied find key:{0} dic count:{1}", detail::Text(key),
                                static_cast<std::int64_t>(dic->size()));
    }
    return defaultValue;
}

namespace detail {
// Gate for the map functions below: false means that the map or the key is null and that this has
// been logged, so the caller must not touch the map. hasOwnProperty uses it too, so a mere lookup
// with a null key logs the AddValue text.
template <class Map, class K>
bool CheckWrite(const Map* dic, const K& key)
{
    if (dic == nullptr) {
        Debuger::LogError("IDictionary is null");
        return false;
    }
    if (IsNullValue(key)) {
        Debuger::LogErrorFormat("IDictionary AddValue key:{0},{1}", Text(key), kNullKey);
        return false;
    }
    return true;
}
}  // namespace detail

// Inserts or overwrites. For a new key operator[] first creates a default value and then assigns,
// so the mapped type must be default-constructible.
template <class Map, class K = typename Map::key_type, class V = typename Map::mapped_type>
void SetValue(Map* dic, const K& key, V value)
{
    if (!detail::CheckWrite(dic, key)) return;
    (*dic)[key] = std::move(value);
}

// Keeps the value already stored under key, without a log: if 1 maps to "a", adding 1 with "b"
// leaves "a", where SetValue would store "b".
template <class Map, class K = typename Map::key_type, class V = typename Map::mapped_type>
void AddValue(Map* dic, const K& key, V value)
{
    if (!detail::CheckWrite(dic, key)) return;
    dic->try_emplace(key, std::move(value));
}

// True only when an entry was removed. An absent key is silently false, where delItem logs it.
template <class Map, class K = typename Map::key_type>
bool RemoveValue(Map* dic, const K& key)
{
    if (!detail::CheckWrite(dic, key)) return false;
    return dic->erase(key) > 0;
}

template <class Map, class K = typename Map::key_type>
bool delItem(Map* dic, const K& key)
{
    if (!detail::CheckWrite(dic, key)) return false;
    if (dic->erase(key) > 0) return true;
    // Only an absent key gets here; CheckWrite has already logged a null map or key.
    Debuger::LogErrorFormat("IDictionary not has key:{0}", detail::Text(key));
    return false;
}

// The constraint asks for a find by key. A std::vector has no such member, so vectors go to the
// overload below.
template <class Map, class K = typename Map::key_type>
requires requires(const Map& m, const K& k)
{
    m.find(k);
}
bool hasOwnProperty(const Map* dic, const K& key)
{
    if (!detail::CheckWrite(dic, key)) return false;
    return dic->find(key) != dic->end();
}

// A list holds the value (the element type's own equality); a null list is silently false.
template <class T>
bool hasOwnProperty(const std::vector<T>* dic, const T& value)
{
    // The null test has to stand first, as && then skips the calls through the pointer.
    return dic != nullptr && std::find(dic->begin(), dic->end(), value) != dic->end();
}

// call, when given, fills the new map before it is returned. It receives a reference, so its
// entries land in the returned map and not in a copy.
template <class K, class V>
std::shared_ptr<std::unordered_map<K, V>> CreateDic(
    const std::function<void(std::unordered_map<K, V>&)>& call = nullptr)
{
    auto dic = std::make_shared<std::unordered_map<K, V>>();
    if (call) call(*dic);
    return dic;
}

// Shallow copies: elements and values are shared, not copied.
template <class Container>
std::shared_ptr<Container> Clone(const Container* dic)
{
    // A null source gives a null result without a log, so the caller has to test the pointer
    // before using it.
    if (dic == nullptr) return nullptr;
    return std::make_shared<Container>(*dic);
}

// --- positional access ---

namespace detail {
// Null container and range tests shared by every getter; false: give the default.
template <class C>
bool CheckRead(const C* arr, std::int32_t index, bool showLog,
               const char* rangeFormat = "outof index:{0} arr count:{1}")
{
    // A null container is logged even when showLog is false; a bad index is logged only on
    // request. rangeFormat receives the index as {0} and the size as {1}.
    if (arr == nullptr) {
        Debuger::LogError("arr is null");
        return false;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= arr->size()) {
        if (showLog) Debuger::LogErrorFormat(rangeFormat, index, static_cast<std::int64_t>(arr->size()));
        return false;
    }
    return true;
}
}  // namespace detail

using UntypedList = std::vector<AnyValue>;

// defaultValue serves only a null list or an index out of range. An element that exists goes to
// MathUtil::parseInt with 0 instead, so a caller passing 5 must not expect 5 for an element that
// is present but not a number.
inline std::int32_t GetInt(const UntypedList* arr, std::int32_t index, std::int32_t defaultValue = 0,
                           bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return MathUtil::parseInt((*arr)[static_cast<std::size_t>(index)], false, 0);
}
// The elements already have the wanted type, so the stored number is returned without parsing.
inline std::int32_t GetInt(const std::vector<std::int32_t>* arr, std::int32_t index, std::int32_t defaultValue = 0,
                           bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return (*arr)[static_cast<std::size_t>(index)];
}
// Splits the cases as the untyped GetInt does: defaultValue for an unreachable position,
// MathUtil::parseFloat with 0.0f for an element that is there.
inline float GetFloat(const UntypedList* arr, std::int32_t index, float defaultValue = 0.0f, bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return MathUtil::parseFloat((*arr)[static_cast<std::size_t>(index)], false, 0.0f);
}
inline float GetFloat(const std::vector<float>* arr, std::int32_t index, float defaultValue = 0.0f,
                      bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return (*arr)[static_cast<std::size_t>(index)];
}
inline double GetDouble(const UntypedList* arr, std::int32_t index, double defaultValue = 0.0, bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return MathUtil::parseDouble((*arr)[static_cast<std::size_t>(index)], false, 0.0);
}
// Here too defaultValue covers only the unreachable position; parseBool is given false, even when
// the caller passed true.
inline bool GetBool(const UntypedList* arr, std::int32_t index, bool defaultValue = false, bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return MathUtil::parseBool((*arr)[static_cast<std::size_t>(index)], false, false);
}
// std::nullopt can come back only by way of defaultValue, since an element in range always gives a
// text.
inline NullableText GetString(const UntypedList* arr, std::int32_t index, NullableText defaultValue = std::nullopt,
                              bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    const AnyValue& element = (*arr)[static_cast<std::size_t>(index)];
    // A none element counts as present and gives the empty text, not defaultValue. The value_or
    // below does the same when parseString returns no text.
    if (element.IsNone()) return std::string();
    return MathUtil::parseString(element, false, "").value_or(std::string());
}
inline NullableText GetString(const std::vector<std::string>* arr, std::int32_t index,
                              NullableText defaultValue = std::nullopt, bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return (*arr)[static_cast<std::size_t>(index)];
}
// A none element gives null silently, and an element of another type logs "Can't cast" and gives
// null. defaultValue is used in neither case.
inline std::shared_ptr<SArray> GetArray(const UntypedList* arr, std::int32_t index,
                                        std::shared_ptr<SArray> defaultValue = nullptr, bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return detail::ParseAs<std::shared_ptr<SArray>>((*arr)[static_cast<std::size_t>(index)]);
}
// Accepts any record, because ParseAs only asks IsRecord for a DataRef; GetArray and GetLogicData
// also need the record to be of their class.
inline DataRef GetDataBase(const UntypedList* arr, std::int32_t index, DataRef defaultValue = nullptr,
                           bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return detail::ParseAs<DataRef>((*arr)[static_cast<std::size_t>(index)]);
}
inline std::shared_ptr<LogicData> GetLogicData(const UntypedList* arr, std::int32_t index,
                                               std::shared_ptr<LogicData> defaultValue = nullptr, bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    return detail::ParseAs<std::shared_ptr<LogicData>>((*arr)[static_cast<std::size_t>(index)]);
}

// The element unchanged.
inline AnyValue GetValue(const UntypedList* arr, std::int32_t index, AnyValue defaultValue = {}, bool showLog = false)
{
    // Nothing is converted, so a none element comes back as none and not as defaultValue.
    if (!detail::CheckRead(arr, index, showLog, "out of index:{0} arr count:{1}")) return defaultValue;
    return (*arr)[static_cast<std::size_t>(index)];
}
// The element as exactly a T (no numeric conversion); fallback the type's default.
template <class T>
T GetValueAs(const UntypedList* arr, std::int32_t index, T defaultValue = T{}, bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog)) return defaultValue;
    // The kind must match exactly: a stored std::int16_t asked for as std::int32_t is not widened
    // but logs and gives 0.
    return detail::ParseAs<T>((*arr)[static_cast<std::size_t>(index)], T{});
}
// The constraint leaves lists of AnyValue to the overload above.
template <class T>
requires(!std::same_as<T, AnyValue>) T
    GetValue(const std::vector<T>* arr, std::int32_t index, T defaultValue = T{}, bool showLog = false)
{
    if (!detail::CheckRead(arr, index, showLog, "out of index:{0} arr count:{1}")) return defaultValue;
    return (*arr)[static_cast<std::size_t>(index)];
}

// Replaces the element, or grows the list with defaults up to index and puts the value there.
template <class T>
void SetValue(std::vector<T>* list, std::int32_t index, T value)
{
    if (list == nullptr) {
        Debuger::LogError("IDictionary is null");
        return;
    }
    if (index < 0) {
        Debuger::LogErrorFormat("IDictionary AddValue key:{0},{1}", index, detail::kIndexRange);
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at < list->size()) {
        (*list)[at] = std::move(value);
        return;
    }
    // resize fills the gap and push_back then lands exactly on index: with two elements and index
    // 5, positions 2 to 4 get defaults, the value goes to 5 and the size becomes 6. With index
    // equal to the size, resize changes nothing and the value is appended. A large index allocates
    // that many elements.
    list->resize(at);
    list->push_back(std::move(value));
}

}  // namespace DicTool
