#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "record/CompactValue.h"

// An array's elements kept compact: the count, then the values, in one pooled block of its exact
// size. An element is a scalar, a Node place (the array's node list, at its index) or a NodeBlock
// place holding a nested array of the same form or an object's CompactMembers, which have no node
// until someone asks for one.
struct SArrayBody {
    std::uint32_t count;
    std::uint32_t spare;

    CompactValue* Values() noexcept { return reinterpret_cast<CompactValue*>(this + 1); }
    const CompactValue* Values() const noexcept { return reinterpret_cast<const CompactValue*>(this + 1); }
    static std::size_t Bytes(std::uint32_t count) noexcept { return sizeof(SArrayBody) + count * sizeof(CompactValue); }
    static const SArrayBody* Nested(const CompactValue& value) noexcept
    {
        return static_cast<const SArrayBody*>(value.Block(CompactValue::Shape::Array));
    }
    // Frees the block a place carries, of either shape; nothing for any other value.
    static void DestroyNested(const CompactValue& value) noexcept;

    // A block holding values, moved in.
    static SArrayBody* Make(std::span<CompactValue> values);
    // The body of every array read without elements: one shared block, which no one frees.
    static SArrayBody* Empty() noexcept;
    // Frees the block and its nested blocks.
    static void Destroy(SArrayBody* body) noexcept;
    // Frees the block alone: its nested blocks have found other owners.
    static void Release(SArrayBody* body) noexcept;
};

static_assert(sizeof(SArrayBody) == 8 && alignof(CompactValue) <= 8);
