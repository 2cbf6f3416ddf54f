#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

class DataBase;

// The containers open on the path of a tree walk, from the root down, so the walk can tell a
// record that contains itself (possible through the live element list of an array) from a deep
// one. The test stays cheap at any depth: the first levels are scanned in place (no allocation
// for the usual shallow record), deeper ones hashed. Key is a record, or a pair of records for a
// walk over two trees at once.
template <class Key, class Hash = std::hash<Key>>
class OpenPath {
public:
    bool Contains(const Key& key) const
    {
        const auto near = mNear.begin() + static_cast<std::ptrdiff_t>(std::min(mDepth, kScanned));
        return std::find(mNear.begin(), near, key) != near || (mDepth > kScanned && mFar.contains(key));
    }
    // The key must not be open already.
    void Enter(const Key& key)
    {
        if (mDepth < kScanned) {
            mNear[mDepth] = key;
        } else {
            mFarPath.push_back(key);
            mFar.insert(key);
        }
        ++mDepth;
    }
    // Leaves the innermost key.
    void Leave()
    {
        if (mDepth == 0) return;
        if (--mDepth >= kScanned) {
            mFar.erase(mFarPath.back());
            mFarPath.pop_back();
        }
    }

private:
    static constexpr std::size_t kScanned = 32;

    std::array<Key, kScanned> mNear{};
    std::vector<Key> mFarPath;  // the path past its first kScanned levels
    std::unordered_set<Key, Hash> mFar;
    std::size_t mDepth = 0;
};

using OpenRecords = OpenPath<const DataBase*>;
