/*
 * Edits, cuts, searches and joins lists and queues, either in place or into fresh copies.
 * Containers passed by pointer may be null: the pointer is tested before the elements are touched,
 * and a null one gives an empty, default or unchanged result, with or without a log. On a vector
 * push and pop both work at the end, while on a deque push adds at the back and pop takes from the
 * front, so a queue is first in, first out. The inserting splice runs the removing one first, and
 * the untyped pop hands its element to detail::ParseAs.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "record/MathUtil.h"
#include "record/runtime/DicToolDetail.h"

// Script-style array editing over lists (std::vector) and queues (std::deque). Positions never
// count from the end; in slice an end of 0 is the end, in splice a count of 0 removes to the end.
namespace DicTool {

// --- adding and taking ---

template <class T>
void push(std::vector<T>* arr, std::span<const T> value)
{
    if (arr == nullptr) {
        Debuger::LogError("invalid arr");
        return;
    }
    arr->insert(arr->end(), value.begin(), value.end());
}
template <class T>
void push(std::vector<T>* arr, const std::vector<T>& value)
{
    // Naming the span type picks the overload above, which also does the null test; passing value
    // as it is would call this function again.
    push(arr, std::span<const T>(value));
}
// Appends one untyped value as a single element, where the overloads above append a run of
// elements.
inline void push(std::vector<AnyValue>* arr, const AnyValue& value)
{
    if (arr == nullptr) {
        Debuger::LogError("invalid arr");
        return;
    }
    arr->push_back(value);
}
template <class T>
void push(std::deque<T>* arr, T value)
{
    if (arr == nullptr) {
        Debuger::LogError("arr is null");
        return;
    }
    arr->push_back(std::move(value));
}
// Appends like push, but ignores a null list without a log.
template <class T>
void pushArr(std::vector<T>* arr, std::span<const T> value)
{
    if (arr == nullptr) return;
    for (const T& item : value) arr->push_back(item);
}

// The last element of a list.
template <class T>
T pop(std::vector<T>* arr)
{
    if (arr == nullptr || arr->empty()) {
        Debuger::LogError("invalid arr");
        return T{};
    }
    // The element has to be moved out before pop_back destroys it.
    T item = std::move(arr->back());
    arr->pop_back();
    return item;
}
// The oldest element of a queue.
template <class T>
T pop(std::deque<T>* arr)
{
    // Null and empty both give T{}, so only the log tells this result from a stored default value.
    if (arr == nullptr || arr->empty()) {
        Debuger::LogError("invalid arr");
        return T{};
    }
    T item = std::move(arr->front());
    arr->pop_front();
    return item;
}
// The oldest untyped element as exactly a T; showLog has no effect.
template <class T>
T pop(std::deque<AnyValue>* arr, T defaultValue = T{}, bool /*showLog*/ = true)
{
    if (arr == nullptr) {
        Debuger::LogError("arr is null");
        return defaultValue;
    }
    if (arr->empty()) {
        Debuger::LogError("invalid arr");
        return defaultValue;
    }
    // The element leaves the queue before its type is checked, so a mismatch still consumes it.
    AnyValue item = std::move(arr->front());
    arr->pop_front();
    // The fallback is T{} and not defaultValue, which serves only a null or empty queue. With
    // defaultValue 7, an empty queue gives 7, while a text popped as std::int32_t logs and gives
    // 0.
    return detail::ParseAs<T>(item, T{});
}
template <class T>
T shift(std::vector<T>* arr)
{
    if (arr == nullptr || arr->empty()) {
        Debuger::LogError("invalid arr");
        return T{};
    }
    T item = std::move(arr->front());
    // The remaining elements all move down one place, so the cost grows with the length of the
    // list.
    arr->erase(arr->begin());
    return item;
}
// pop on a deque already takes the front element, so for queues both names do the same.
template <class T>
T shift(std::deque<T>* arr)
{
    return pop(arr);
}
// Returns the pointer it was given, so calls can be chained. A null value is dropped without a log
// and the list stays as it was.
template <class T>
std::vector<T>* unshift(std::vector<T>* list, T value)
{
    if (list == nullptr || detail::IsNullValue(value)) return list;
    list->insert(list->begin(), std::move(value));
    return list;
}

// --- copying and cutting ---

template <class T>
std::vector<T> slice(const std::vector<T>* arr, std::int32_t startIndex, std::int32_t endIndex = 0)
{
    std::vector<T> result;
    if (arr == nullptr) return result;
    const auto count = static_cast<std::int64_t>(arr->size());
    // On five elements, start 1 and end 3 copy positions 1 and 2, and an end of 9 is cut to 5. A
    // negative end stays negative, so the loop does not run and the result is empty.
    const std::int64_t end = endIndex == 0 ? count : std::min<std::int64_t>(endIndex, count);
    const std::int64_t start = std::max<std::int64_t>(startIndex, 0);
    for (std::int64_t p = start; p < end; ++p) result.push_back((*arr)[static_cast<std::size_t>(p)]);
    return result;
}
// 64-bit bounds narrowed by MathUtil::ParseIntByLong (low 32 bits, logged out of range).
template <class T>
std::vector<T> slice(const std::vector<T>* arr, std::int64_t startIndex, std::int64_t endIndex)
{
    return slice(arr, MathUtil::ParseIntByLong(startIndex), MathUtil::ParseIntByLong(endIndex));
}

// Removes count elements from index (0: to the end) and returns them.
template <class T>
std::vector<T> splice(std::vector<T>* arr, std::int32_t index, std::int32_t count = 0)
{
    std::vector<T> removed;
    if (arr == nullptr) {
        Debuger::LogError("Invalid arr");
        return removed;
    }
    const auto size = static_cast<std::int64_t>(arr->size());
    // index must name an existing element, so an empty list refuses every index, 0 included.
    if (index < 0 || index >= size) {
        Debuger::LogErrorFormat("Invalid index:{0} count:{1}", index, size);
        return removed;
    }
    if (count < 0) {
        Debuger::LogErrorFormat("Invalid count:{0} index:{1}", count, index);
        return removed;
    }
    std::int64_t take = count == 0 ? size - index : count;
    // A count reaching past the end is logged but still carried out as far as possible: on five
    // elements, index 3 and count 4 log and then remove the last two. The cut keeps first + take
    // inside the list.
    if (take > size - index) {
        Debuger::LogErrorFormat("Invalid count:{0} index:{1} arr:{2}", count, index, size);
        take = size - index;
    }
    const auto first = arr->begin() + index;
    // The copy must come first, since erase destroys the elements and invalidates the iterator.
    removed.assign(first, first + take);
    arr->erase(first, first + take);
    return removed;
}
// Removes count elements (when above 0), then inserts item at index; an insertion position
// outside 0..count logs and inserts nothing.
template <class T>
void splice(std::vector<T>* arr, std::int32_t index, std::int32_t count, T item)
{
    if (arr == nullptr) {
        Debuger::LogError("Invalid arr");
        return;
    }
    // Here a count of 0 removes nothing, so the removing overload, which reads 0 as "to the end",
    // is called only above 0. A negative count is logged and the insertion still goes ahead.
    if (count > 0)
        splice(arr, index, count);
    else if (count < 0)
        Debuger::LogErrorFormat("Invalid count:{0} index:{1}", count, index);
    // The size is read after the removal, because the position must fit the shortened list. An
    // index equal to the size is allowed and appends.
    const auto size = static_cast<std::int64_t>(arr->size());
    if (index < 0 || index > size) {
        Debuger::LogErrorFormat("Invalid index:{0} count:{1}", index, size);
        return;
    }
    arr->insert(arr->begin() + index, std::move(item));
}

// A negative count logs "Invalid count:{0}" and empties the list.
template <class T>
void SetLength(std::vector<T>* arr, std::int32_t count)
{
    if (arr == nullptr) {
        Debuger::LogError("Invalid arr");
        return;
    }
    if (count < 0) {
        Debuger::LogErrorFormat("Invalid count:{0}", count);
        count = 0;
    }
    // Growing adds default elements at the end, shrinking drops elements from the end.
    arr->resize(static_cast<std::size_t>(count));
}
template <class T>
void Clear(std::span<T> temp)
{
    std::fill(temp.begin(), temp.end(), T{});
}
// Resets each element to T{} but keeps the length; SetLength with 0 is the call that empties a
// list.
template <class T>
void Clear(std::vector<T>* temp)
{
    if (temp == nullptr) {
        Debuger::LogError("Invalid arr");
        return;
    }
    std::fill(temp->begin(), temp->end(), T{});
}

// The inputs stay untouched and the result holds t, add and add2 in that order; a null add or add2
// is skipped.
template <class T>
std::vector<T> concat(const std::vector<T>& t, const std::vector<T>* add = nullptr,
                      const std::vector<T>* add2 = nullptr)
{
    std::vector<T> result(t);
    if (add != nullptr) result.insert(result.end(), add->begin(), add->end());
    if (add2 != nullptr) result.insert(result.end(), add2->begin(), add2->end());
    return result;
}
template <class T>
std::vector<T> concat(const std::vector<T>& t, std::span<const T> param)
{
    std::vector<T> result(t);
    result.insert(result.end(), param.begin(), param.end());
    return result;
}
// Works in place and returns the same pointer, null included.
template <class T>
std::vector<T>* reverse(std::vector<T>* arr)
{
    if (arr != nullptr) std::reverse(arr->begin(), arr->end());
    return arr;
}

// --- searching and joining ---

template <class T>
std::int32_t indexOf(const std::vector<T>* arr, const T& value)
{
    // A null list and an absent value both give -1 without a log. Among duplicates the first
    // position wins.
    if (arr == nullptr) return -1;
    const auto found = std::find(arr->begin(), arr->end(), value);
    return found == arr->end() ? -1 : static_cast<std::int32_t>(found - arr->begin());
}
// Compares with == as indexOf does, but logs a null list.
template <class T>
bool Contains(const std::vector<T>* list, const T& value)
{
    if (list == nullptr) {
        Debuger::LogError("IDictionary is null");
        return false;
    }
    return std::find(list->begin(), list->end(), value) != list->end();
}
// A null element gives the empty text; no separator at the ends.
template <class T>
std::string join(const std::vector<T>* arr, std::string_view sign = ",")
{
    std::string text;
    if (arr == nullptr) return text;
    for (std::size_t i = 0; i < arr->size(); ++i) {
        // The separator depends on the position alone, so a null element keeps its slot: a, null,
        // b joins to "a,,b".
        if (i > 0) text += sign;
        const T& item = (*arr)[i];
        if (!detail::IsNullValue(item)) text += detail::Text(item);
    }
    return text;
}

}  // namespace DicTool
