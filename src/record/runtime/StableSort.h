#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace DicTool {

// Bottom-up merge sort: stable, and safe with inconsistent comparators (script callbacks), since
// every index it touches is bounded by the run lengths, never by the comparator's answers.
// rightFirst(a, b), with a from the left run and b from the right one, is true when b goes first.
template <class T, class RightFirst>
void StableSort(std::vector<T>& items, RightFirst rightFirst)
{
    const std::size_t count = items.size();
    if (count < 2) return;
    std::vector<T> buffer(items);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t lo = 0; lo < count; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, count);
            const std::size_t hi = std::min(lo + 2 * width, count);
            std::size_t i = lo;
            std::size_t j = mid;
            std::size_t k = lo;
            while (i < mid && j < hi) {
                if (rightFirst((*from)[i], (*from)[j]))
                    (*to)[k++] = (*from)[j++];
                else
                    (*to)[k++] = (*from)[i++];
            }
            while (i < mid) (*to)[k++] = (*from)[i++];
            while (j < hi) (*to)[k++] = (*from)[j++];
        }
        std::swap(from, to);
    }
    if (from != &items) items = std::move(*from);
}

}  // namespace DicTool
