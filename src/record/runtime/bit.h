#pragma once

#include <cstdint>

// Script-style bit operations on 32-bit ints.
class bit {
public:
    bit() = delete;

    static std::int32_t _and(std::int32_t a, std::int32_t b) { return a & b; }
    static std::int32_t _or(std::int32_t a, std::int32_t b) { return a | b; }
    // The mask with bit (value & 31) set: 31 gives INT32_MIN, 32 gives 1.
    static std::int32_t _lshift(std::int32_t value)
    {
        return static_cast<std::int32_t>(std::uint32_t{1} << (static_cast<std::uint32_t>(value) & 31u));
    }
};
