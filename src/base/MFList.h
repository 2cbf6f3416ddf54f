#pragma once

#include <algorithm>
#include <any>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/Debuger.h"
#include "base/MyRandom.h"

// The game's own growable list: a plain array with a count, grown by doubling.
//
// `size` is public and read directly as the element count. Slots from `size` up to the capacity
// hold either T{} (slots vacated by a removal or Pop are cleared, so no removed object stays
// referenced) or stale elements (Clear and CutTailFrom only move `size`).
//
// The shuffles draw from the battle random stream; how many values they draw and in which order
// is fixed, because both sides of a battle and every replay consume the same stream.
//
// Bad indexer accesses (below 0, at or past the capacity, or with no buffer) are logged: a read
// answers T{}, a write lands in a scratch slot and is lost. Main thread only.
template <class T>
class MFList {
public:
    // Positive when left belongs after right; zero or negative leaves the pair in place.
    using CompareFunc = std::function<int(const T& left, const T& right)>;

    static constexpr int kFirstCapacity = 32;

    // A one-pass enumerator. It compares its position with the list's size at every advance, so it
    // sees additions and removals made meanwhile; once an advance has failed it stays ended.
    // There is no Reset: take a new enumerator instead. It must not outlive its list.
    class Enumerator {
    public:
        explicit Enumerator(const MFList* list) : mList(list) {}

        bool MoveNext()
        {
            if (mEnded || mList == nullptr || !mList->HasBuffer() || mPosition >= mList->Used()) {
                mEnded = true;
                return false;
            }
            mCurrent = mList->mBuffer[static_cast<std::size_t>(mPosition)];
            ++mPosition;
            return true;
        }

        // A copy of the element reached by the last advance; T{} before the first.
        const T& Current() const { return mCurrent; }

    private:
        const MFList* mList;
        int mPosition = 0;
        bool mEnded = false;
        T mCurrent{};
    };

    // Range-for support with the enumerator's live-size rule. Dereferencing yields a copy, so the
    // loop body may add to or remove from the list without invalidating anything.
    class Iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const MFList* list) : mList(list) {}

        T operator*() const { return mList->Get(mPosition); }
        Iterator& operator++()
        {
            ++mPosition;
            return *this;
        }
        void operator++(int) { ++mPosition; }

        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.AtEnd(); }

    private:
        bool AtEnd() const { return mList == nullptr || !mList->HasBuffer() || mPosition >= mList->Used(); }

        const MFList* mList = nullptr;
        int mPosition = 0;
    };

    MFList() = default;
    MFList(std::initializer_list<T> items) { Add(items); }
    // Copies the whole buffer, stale slots included, like CopyFrom.
    MFList(const MFList& other) : size(other.size), mCapacity(other.mCapacity)
    {
        if (other.HasBuffer()) {
            mBuffer = std::make_unique<T[]>(static_cast<std::size_t>(mCapacity));
            std::copy_n(other.mBuffer.get(), mCapacity, mBuffer.get());
        }
    }
    MFList(MFList&& other) noexcept
        : size(std::exchange(other.size, 0)),
          mBuffer(std::move(other.mBuffer)),
          mCapacity(std::exchange(other.mCapacity, 0))
    {
    }
    MFList& operator=(const MFList& other)
    {
        if (this != &other) {
            MFList copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    MFList& operator=(MFList&& other) noexcept
    {
        if (this != &other) {
            size = std::exchange(other.size, 0);
            mBuffer = std::move(other.mBuffer);
            mCapacity = std::exchange(other.mCapacity, 0);
        }
        return *this;
    }
    ~MFList() = default;

    // --- storage ---

    int Capacity() const { return mCapacity; }
    bool HasBuffer() const { return mBuffer != nullptr; }

    // Bounded by the capacity, not by size: slots past size hold cleared or stale elements.
    T& operator[](int i)
    {
        if (!CheckIndex(i)) return Scratch();
        return mBuffer[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const
    {
        if (!CheckIndex(i)) return Scratch();
        return mBuffer[static_cast<std::size_t>(i)];
    }
    T Get(int i) const { return (*this)[i]; }
    void Set(int i, T value)
    {
        if (CheckIndex(i)) mBuffer[static_cast<std::size_t>(i)] = std::move(value);
    }

    // Reserves exactly expectedSize slots when the capacity is smaller; contents keep their places.
    void Allocate(int expectedSize)
    {
        if (expectedSize < 0) {
            Debuger::LogErrorFormat("MFList cannot allocate {0} slots", expectedSize);
            return;
        }
        if (HasBuffer() && mCapacity >= expectedSize) return;
        auto grown = std::make_unique<T[]>(static_cast<std::size_t>(expectedSize));
        if (HasBuffer()) std::move(mBuffer.get(), mBuffer.get() + mCapacity, grown.get());
        mBuffer = std::move(grown);
        mCapacity = expectedSize;
    }

    // Takes other's capacity (at least), its whole buffer and its size.
    void CopyFrom(const MFList& other)
    {
        if (!other.HasBuffer()) {
            Debuger::LogError("MFList.CopyFrom: the source list has no buffer");
            return;
        }
        if (&other == this) return;
        Allocate(other.mCapacity);
        std::copy_n(other.mBuffer.get(), other.mCapacity, mBuffer.get());
        size = other.size;
    }

    // Keeps the buffer and its contents for reuse.
    void Clear() { size = 0; }

    void Release()
    {
        mBuffer.reset();
        mCapacity = 0;
        size = 0;
    }

    // --- adding ---

    void Add(T item)
    {
        if (!PrepareAppend()) return;
        mBuffer[static_cast<std::size_t>(size)] = std::move(item);
        ++size;
    }

    // Grows when full even for an empty array, then appends in order.
    void Add(std::span<const T> items)
    {
        if (!PrepareAppend()) return;
        for (const T& item : items) Add(item);
    }
    void Add(std::initializer_list<T> items) { Add(std::span<const T>(items.begin(), items.size())); }

    // Moves the tail one slot up to make room; any index outside 0..size-1 appends.
    void Insert(int index, T item)
    {
        if (!PrepareAppend()) return;
        if (index >= 0 && index < size) {
            for (int i = size; i > index; --i) At(i) = std::move(At(i - 1));
            At(index) = std::move(item);
        } else {
            At(size) = std::move(item);
        }
        ++size;
    }

    // Puts item at index and moves the element that stood there to the end; order is not kept.
    // Any index outside 0..size-1 changes nothing (though a full list still grows).
    void FastInsert(int index, T item)
    {
        if (!PrepareAppend()) return;
        if (index < 0 || index >= size) return;
        At(size) = std::move(item);
        SwapSlots(index, size);
        ++size;
    }

    // --- searching ---

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int IndexOf(const T& item) const
    {
        const int n = Used();
        for (int i = 0; i < n; ++i) {
            if (At(i) == item) return i;
        }
        return -1;
    }

    // --- removing ---

    // Shifts the later elements down and clears the freed slot.
    bool Remove(const T& item)
    {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    // Moves the last element into the gap and clears the freed slot; order is not kept.
    bool FastRemove(const T& item)
    {
        const int index = IndexOf(item);
        if (index < 0) return false;
        FastRemoveAt(index);
        return true;
    }

    void RemoveAt(int index)
    {
        const int n = Used();
        if (index < 0 || index >= n) return;
        for (int i = index; i < n - 1; ++i) At(i) = std::move(At(i + 1));
        At(n - 1) = T{};
        size = n - 1;
    }

    void FastRemoveAt(int index)
    {
        const int n = Used();
        if (index < 0 || index >= n) return;
        if (index != n - 1) At(index) = std::move(At(n - 1));
        At(n - 1) = T{};
        size = n - 1;
    }

    // Stack access: removes and returns the last element; T{} when empty.
    T Pop()
    {
        const int n = Used();
        if (n <= 0) return T{};
        T last = std::move(At(n - 1));
        At(n - 1) = T{};
        size = n - 1;
        return last;
    }

    // Queue access: removes and returns the first element; T{} when empty.
    T Pull()
    {
        if (Used() <= 0) return T{};
        T first = std::move(At(0));
        RemoveAt(0);
        return first;
    }

    // Keeps the first index + 1 elements (-1 empties the list); the cut slots are not cleared.
    void CutTailFrom(int index)
    {
        if (index < -1) {
            Debuger::LogErrorFormat("MFList.CutTailFrom: index {0} is below -1", index);
            return;
        }
        if (index < size) size = index + 1;
    }

    // --- copies ---

    std::vector<T> ToArray() const
    {
        const int n = Used();
        std::vector<T> items;
        items.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) items.push_back(At(i));
        return items;
    }

    std::vector<std::any> ToArrayList() const
    {
        const int n = Used();
        std::vector<std::any> items;
        items.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) items.emplace_back(At(i));
        return items;
    }

    // --- random order ---

    // Full shuffle. Draws: none below 2 elements; with 2, one GetBoolean that keeps the order when
    // true, else the loop; with n elements the loop makes n - 1 Range draws.
    void Shuffle()
    {
        const int n = Used();
        if (n < 2) return;
        if (n == 2 && MyRandom::GetBoolean()) return;
        for (int i = 0; i <= n - 2; ++i) {
            const int j = MyRandom::Range(0, n - 1);
            SwapSlots(i, j);
        }
    }

    // Partial shuffle: interations random pair swaps, two Range draws each (first a, then b);
    // the full shuffle when interations reaches size.
    void Shuffle(int interations)
    {
        const int n = Used();
        if (interations >= n) {
            Shuffle();
            return;
        }
        for (int k = 0; k < interations; ++k) {
            const int a = MyRandom::Range(0, n - 1);
            const int b = MyRandom::Range(0, n - 1);
            SwapSlots(a, b);
        }
    }

    // Shuffles fully, cuts the list itself to its first subSize elements and returns them.
    std::vector<T> GetRandomSubArray(int subSize)
    {
        Shuffle();
        size = std::min(Used(), std::max(subSize, 0));
        return ToArray();
    }

    // --- sorting ---

    // Stable ascending bubble sort; each pass restarts just below where the previous pass first
    // swapped. The pass structure fixes how often and in which order comparer is called.
    void Sort(const CompareFunc& comparer) { BubbleSort(comparer, false); }

    // The same passes with the test reversed: stable descending order.
    void RevertSort(const CompareFunc& comparer) { BubbleSort(comparer, true); }

    // The order Sort gives (stable ascending), by insertion with a strict order `less` called
    // directly: one pass of comparisons on a sorted list, a few more on a nearly sorted one.
    template <class Less>
    void StableSort(Less less)
    {
        const int n = Used();
        for (int i = 1; i < n; ++i) {
            if (!less(At(i), At(i - 1))) continue;
            T moving = std::move(At(i));
            int j = i;
            do {
                At(j) = std::move(At(j - 1));
                --j;
            } while (j > 0 && less(moving, At(j - 1)));
            At(j) = std::move(moving);
        }
    }

    // --- enumeration ---

    Enumerator GetEnumerator() const { return Enumerator(this); }
    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const { return std::default_sentinel; }

    // Number of elements in use; callers read and may set it directly.
    int size = 0;

private:
    // The elements actually backed by the buffer, whatever a caller wrote into size.
    int Used() const { return std::clamp(size, 0, mCapacity); }

    T& At(int i) { return mBuffer[static_cast<std::size_t>(i)]; }
    const T& At(int i) const { return mBuffer[static_cast<std::size_t>(i)]; }

    void SwapSlots(int i, int j)
    {
        if (i == j) return;
        using std::swap;
        swap(At(i), At(j));
    }

    bool CheckIndex(int i) const
    {
        if (HasBuffer() && i >= 0 && i < mCapacity) return true;
        if (!HasBuffer())
            Debuger::LogErrorFormat("MFList index {0} used on a list without buffer", i);
        else
            Debuger::LogErrorFormat("MFList index {0} is outside the buffer (capacity {1})", i, mCapacity);
        return false;
    }

    T& Scratch() const
    {
        mScratch = T{};
        return mScratch;
    }

    // Makes room for one more element at slot size; false (logged) when there is none.
    bool PrepareAppend()
    {
        if (!HasBuffer() || size == mCapacity) AllocateMore();
        if (size < 0 || size >= mCapacity) {
            Debuger::LogErrorFormat("MFList cannot append: size {0}, capacity {1}", size, mCapacity);
            return false;
        }
        return true;
    }

    void AllocateMore()
    {
        if (!HasBuffer()) {
            Allocate(kFirstCapacity);
            return;
        }
        const std::int64_t doubled = 2 * static_cast<std::int64_t>(mCapacity);
        Allocate(static_cast<int>(std::clamp<std::int64_t>(doubled, kFirstCapacity, INT_MAX)));
    }

    void BubbleSort(const CompareFunc& comparer, bool descending)
    {
        if (!comparer) {
            Debuger::LogError("MFList sort without a comparison");
            return;
        }
        const int n = Used();
        int start = 0;
        while (start < n - 1) {
            bool swapped = false;
            int next = start;
            for (int j = start; j <= n - 2; ++j) {
                const int result = comparer(At(j), At(j + 1));
                if (descending ? result < 0 : result > 0) {
                    SwapSlots(j, j + 1);
                    swapped = true;
                } else if (!swapped) {
                    next = j > 0 ? j - 1 : 0;
                }
            }
            if (!swapped) return;
            start = next;
        }
    }

    std::unique_ptr<T[]> mBuffer;
    int mCapacity = 0;
    mutable T mScratch{};
};
