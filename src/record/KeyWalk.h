#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A walk over an object record's member names as they were when it began. Edits of the record do
// not disturb it until the record rebuilds its name list (the next read of Keys or a new walk of
// the same record); from then on the walk ends at its next step, logging "Collection was modified;
// enumeration operation may not execute.", as the record's other enumerations do. A walk keeps a
// shared record alive.
class KeyWalk {
public:
    using KeyList = std::shared_ptr<const std::vector<std::string>>;

    KeyWalk() = default;
    // names: the record's name list now; live: where the record keeps its current list (none
    // while stale); owner: the record, kept alive while the walk is.
    KeyWalk(KeyList names, const KeyList* live, std::shared_ptr<const void> owner)
        : mNames(std::move(names)), mLive(live), mOwner(std::move(owner))
    {
    }

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        iterator() = default;
        const std::string& operator*() const { return (*mWalk->mNames)[mIndex]; }
        const std::string* operator->() const { return &**this; }
        iterator& operator++()
        {
            ++mIndex;
            if (mWalk->Rebuilt()) mIndex = mWalk->Stop();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const { return mIndex == other.mIndex; }

    private:
        friend class KeyWalk;
        iterator(const KeyWalk* walk, std::size_t index) : mWalk(walk), mIndex(index) {}

        const KeyWalk* mWalk = nullptr;
        std::size_t mIndex = 0;
    };

    iterator begin() const { return {this, Rebuilt() ? Stop() : 0}; }
    iterator end() const { return {this, size()}; }
    std::size_t size() const { return mNames ? mNames->size() : 0; }
    bool empty() const { return size() == 0; }

private:
    bool Rebuilt() const { return mLive != nullptr && *mLive != nullptr && *mLive != mNames; }
    // Logs the change and answers the end position.
    std::size_t Stop() const;

    KeyList mNames;
    const KeyList* mLive = nullptr;
    std::shared_ptr<const void> mOwner;
};
