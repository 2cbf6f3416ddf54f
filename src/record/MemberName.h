#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "record/RecordAllocator.h"

// A member's name in 16 bytes, half a std::string: names up to 15 bytes (nearly every key of a
// record) sit inside, a longer one in a pooled block of its own. The last byte tells them apart: for an
// inside name it counts the unused bytes (so a 15-byte name ends on a zero), else it is kOutside.
class MemberName {
public:
    explicit MemberName(std::string_view text = {}) { Assign(text); }
    MemberName(const MemberName& other) { Assign(other.View()); }
    MemberName(MemberName&& other) noexcept
    {
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(MemberName));
        other.mInside[kInside] = static_cast<char>(kInside);
    }
    MemberName& operator=(const MemberName& other)
    {
        if (this != &other) {
            Release();
            Assign(other.View());
        }
        return *this;
    }
    MemberName& operator=(MemberName&&) = delete;
    ~MemberName() { Release(); }

    std::string_view View() const
    {
        if (Outside()) return {mOutside.text, mOutside.size};
        return {mInside, kInside - static_cast<std::size_t>(mInside[kInside])};
    }
    operator std::string_view() const { return View(); }
    bool operator==(std::string_view text) const { return View() == text; }

private:
    static constexpr std::size_t kInside = 15;
    static constexpr char kOutside = static_cast<char>(0xFF);

    bool Outside() const { return mInside[kInside] == kOutside; }

    void Assign(std::string_view text)
    {
        if (text.size() <= kInside) {
            std::memcpy(mInside, text.data(), text.size());
            mInside[kInside] = static_cast<char>(kInside - text.size());
            return;
        }
        auto* block = static_cast<char*>(RecordPool::Allocate(text.size()));
        std::memcpy(block, text.data(), text.size());
        mOutside.text = block;
        mOutside.size = static_cast<std::uint32_t>(text.size());
        mInside[kInside] = kOutside;
    }

    void Release() noexcept
    {
        if (Outside()) RecordPool::Free(mOutside.text, mOutside.size);
    }

    struct OutsideText {
        char* text;
        std::uint32_t size;
    };
    union {
        char mInside[kInside + 1];
        OutsideText mOutside;
    };
};
