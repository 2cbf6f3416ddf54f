#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "record/Caller.h"
#include "record/runtime/DicToolDetail.h"
#include "record/runtime/Handler.h"
#include "record/runtime/StableSort.h"

// Callback walks, sorts, conversions to and from records, and calls. A callback taking
// (element, position) walks by position (the count is read again before every step, so appended
// elements are visited); one taking only the element walks the list as an enumeration, which stops
// with a log when the callback changes the list's size and answers what it has so far.
namespace DicTool {

namespace detail {
inline void LogModified()
{
    Debuger::LogError("Collection was modified; enumeration operation may not execute.");
}

template <class F, class T>
constexpr bool kIndexed = std::is_invocable_v<F&, const T&, std::int32_t>;

// Walks t calling step(element, position) until it answers false; false when the walk was cut
// short by a change of the list.
template <class T, class F, class Step>
bool Walk(const std::vector<T>& t, Step step)
{
    if constexpr (kIndexed<F, T>) {
        for (std::size_t i = 0; i < t.size(); ++i) {
            const T item = t[i];
            if (!step(item, static_cast<std::int32_t>(i))) return true;
        }
    } else {
        const std::size_t count = t.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (t.size() != count) {
                LogModified();
                return false;
            }
            const T item = t[i];
            if (!step(item, static_cast<std::int32_t>(i))) return true;
            if (t.size() != count && i + 1 < count) {
                LogModified();
                return false;
            }
        }
    }
    return true;
}

template <class F, class T>
auto Invoke(F& func, const T& item, std::int32_t index)
{
    if constexpr (kIndexed<F, T>)
        return func(item, index);
    else
        return func(item);
}
}  // namespace detail

template <class T, class F>
bool every(const std::vector<T>& t, F func)
{
    bool all = true;
    detail::Walk<T, F>(
        t, [&](const T& item, std::int32_t i) { return all = static_cast<bool>(detail::Invoke(func, item, i)); });
    return all;
}

template <class T, class F>
bool some(const std::vector<T>& t, F func)
{
    bool any = false;
    detail::Walk<T, F>(
        t, [&](const T& item, std::int32_t i) { return !(any = static_cast<bool>(detail::Invoke(func, item, i))); });
    return any;
}

template <class T, class F>
std::vector<T> filter(const std::vector<T>& t, F func)
{
    std::vector<T> kept;
    detail::Walk<T, F>(t, [&](const T& item, std::int32_t i) {
        if (detail::Invoke(func, item, i)) kept.push_back(item);
        return true;
    });
    return kept;
}

// Always by position; a null list gives an empty list.
template <class T, class F>
auto map(const std::vector<T>* t, F func)
{
    using U = std::decay_t<decltype(detail::Invoke(func, std::declval<const T&>(), 0))>;
    std::vector<U> results;
    if (t == nullptr) return results;
    for (std::size_t i = 0; i < t->size(); ++i) {
        const T item = (*t)[i];
        results.push_back(detail::Invoke(func, item, static_cast<std::int32_t>(i)));
    }
    return results;
}

// Each result made a record (a record stays itself, none becomes the JSON null).
template <class T, class F>
std::shared_ptr<SArray> mapToArray(const std::vector<T>* t, F func)
{
    auto array = SArray::CreateEmpty();
    if (t == nullptr) return array;
    for (std::size_t i = 0; i < t->size(); ++i) {
        const T item = (*t)[i];
        const auto result = detail::Invoke(func, item, static_cast<std::int32_t>(i));
        if constexpr (std::is_convertible_v<decltype(result), DataRef>)
            array->AddIml(DataRef(result));
        else
            array->AddIml(DataBase::Parse(AnyValue(result)));
    }
    return array;
}

template <class T, class F>
void forEach(const std::vector<T>& t, F func)
{
    detail::Walk<T, F>(t, [&](const T& item, std::int32_t i) {
        detail::Invoke(func, item, i);
        return true;
    });
}

// Calls func with each value, in the map's order.
template <class Map, class F>
requires requires
{
    typename Map::mapped_type;
}
void forEach(const Map& t, F func)
{
    const std::size_t count = t.size();
    for (const auto& [key, value] : t) {
        static_cast<void>(key);
        func(value);
        if (t.size() != count) {
            detail::LogModified();
            return;
        }
    }
}

// Stable by sort_key_on_this (each element's position before sorting); returns t.
template <class T>
requires std::is_base_of_v<Caller, T> std::vector<std::shared_ptr<T>>
&sort(std::vector<std::shared_ptr<T>>& t,
      const std::function<double(const std::shared_ptr<T>&, const std::shared_ptr<T>&)>& func)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i]) t[i]->sort_key_on_this = static_cast<std::int32_t>(i);
    }
    StableSort(t, [&](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        const double r = func(a, b);
        if (r > 0) return true;
        if (r < 0 || std::isnan(r)) return false;
        const std::int32_t ka = a ? a->sort_key_on_this : 0;
        const std::int32_t kb = b ? b->sort_key_on_this : 0;
        return kb < ka;
    });
    return t;
}

// Numeric sorts: by the sign of func; a result that is not a number counts as above 0.
template <class T, class F>
requires std::is_arithmetic_v<T> std::vector<T>
&sort(std::vector<T>& t, F func)
{
    StableSort(t, [&](const T& a, const T& b) {
        const auto r = func(a, b);
        return !(r <= 0);
    });
    return t;
}

inline DataRef Sort(const DataRef& t, std::function<double(const DataRef&, const DataRef&)> func)
{
    if (!t) return t;
    t->Sort(std::move(func));
    return t;
}

// --- conversions ---

template <class T>
std::shared_ptr<SArray> toArray(const std::vector<T>* arr)
{
    if (arr == nullptr) return nullptr;
    auto array = SArray::CreateEmpty();
    for (const T& item : *arr) {
        if constexpr (std::is_convertible_v<T, DataRef>)
            array->AddIml(DataRef(item));
        else if constexpr (std::same_as<T, AnyValue>)
            array->AddIml(DataBase::Parse(item));
        else
            array->AddIml(DataBase::Parse(AnyValue(item)));
    }
    return array;
}

// Each element's plain value as exactly a T (no numeric conversion).
template <class T>
std::vector<T> ToList(const DataRef& arr)
{
    std::vector<T> list;
    if (!arr) return list;
    const std::int32_t count = arr->Count();
    for (std::int32_t i = 0; i < count; ++i) {
        const AnyValue element = arr->GetValue(i);
        const AnyValue plain =
            element.IsRecord() && !IsNull(element.AsRecord()) ? element.AsRecord()->Value() : element;
        list.push_back(detail::ParseAs<T>(plain, T{}));
    }
    return list;
}
inline std::vector<std::int32_t> ToIntArr(const DataRef& arr)
{
    std::vector<std::int32_t> list;
    if (!arr) return list;
    for (std::int32_t i = 0; i < arr->Count(); ++i) list.push_back(arr->GetInt(i, 0));
    return list;
}
inline std::vector<float> ToFloatArr(const DataRef& arr)
{
    std::vector<float> list;
    if (!arr) return list;
    for (std::int32_t i = 0; i < arr->Count(); ++i) list.push_back(arr->GetFloat(i, 0.0f));
    return list;
}
inline std::vector<AnyValue>* toObjectList(std::vector<AnyValue>* arr)
{
    return arr;
}
template <class T>
std::shared_ptr<std::vector<AnyValue>> toObjectArray(const std::vector<T>* arr)
{
    if (arr == nullptr) return nullptr;
    auto list = std::make_shared<std::vector<AnyValue>>();
    for (const T& item : *arr) list->push_back(AnyValue(item));
    return list;
}
// Values stored under the text of their keys, in the map's order.
template <class Map>
std::shared_ptr<LogicData> toLogicData(const Map* arr)
{
    if (arr == nullptr) return nullptr;
    auto data = LogicData::CreateEmpty();
    for (const auto& [key, value] : *arr) data->SetValue(detail::Text(key), DataRef(value));
    return data;
}

// --- calls ---

inline AnyValue apply(const runtime::utils::Callback& method, const Caller* caller, std::span<const AnyValue> args,
                      const NullableText& type = std::nullopt)
{
    return runtime::utils::Handler::Call(type, caller, method, args);
}

// A method described by its name and parameter types, called on an object.
struct MethodDescription {
    std::string name;
    std::vector<std::string> parameterTypes;
    std::function<AnyValue(const std::shared_ptr<Caller>&, std::span<const AnyValue>)> invoke;
};

// Catches and logs a failure of the call, then gives none.
AnyValue apply(const MethodDescription& method, const std::shared_ptr<Caller>& caller, std::span<const AnyValue> args);

}  // namespace DicTool
