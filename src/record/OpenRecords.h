#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_set>
#include <vector>

class DataBase;

// The containers open on the path of a tree walk, from the root down, so the walk can tell a
// record that contains itself (possible through the live element list of an array) from a deep
// one. The test stays cheap at any depth: the first levels are scanned in place (no allocation
// for the usual shallow record), deeper ones hashed.
class OpenRecords {
public:
    bool Contains(const DataBase* record) const
    {
        const auto near = mNear.begin() + static_cast<std::ptrdiff_t>(std::min(mDepth, kScanned));
        return std::find(mNear.begin(), near, record) != near || (mDepth > kScanned && mFar.contains(record));
    }
    // The record must not be open already.
    void Enter(const DataBase* record)
    {
        if (mDepth < kScanned) {
            mNear[mDepth] = record;
        } else {
            mFarPath.push_back(record);
            mFar.insert(record);
        }
        ++mDepth;
    }
    // Leaves the innermost record.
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

    std::array<const DataBase*, kScanned> mNear{};
    std::vector<const DataBase*> mFarPath;  // the path past its first kScanned levels
    std::unordered_set<const DataBase*> mFar;
    std::size_t mDepth = 0;
};
