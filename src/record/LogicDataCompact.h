#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "record/CompactValue.h"
#include "record/DataRef.h"
#include "record/MemberName.h"
#include "record/SArrayBody.h"

// The members of an object read from text, before anyone asks for their nodes: per member its
// name and a CompactValue (a container value is a Node place into the object's own node list, an
// array holding no container a NodeBlock place owning its SArrayBody), in one pooled block of
// exact size. Names are hashed only when the object is large, as its member
// table would be. Where the text was read with line information, each member keeps the places of
// its name and its value, for the nodes it becomes.
class CompactMembers {
public:
    struct Member {
        MemberName name;
        CompactValue value;
    };
    struct Places {
        std::int32_t nameLine;
        std::int32_t namePosition;
        std::int32_t valueLine;
        std::int32_t valuePosition;
    };

    // Takes the members, their nodes and (none, or one per member) their places; a repeated name
    // keeps its first place and its last value, as the reader's replacement does (a replaced
    // block is freed; a replaced node stays in the list, unseen, until the body goes).
    static CompactMembers* Make(std::span<Member> members, std::span<DataRef> nodes, std::span<const Places> places);
    // Releases the block and the members' blocks; the nodes go through a record teardown, so depth
    // costs no stack.
    static void Destroy(CompactMembers* body) noexcept;

    std::uint32_t Count() const { return mCount; }
    const Member& At(std::uint32_t index) const { return MemberData()[index]; }
    DataRef& Node(std::uint32_t index) const { return NodeData()[index]; }
    // The node a member's value is kept as, or none for a scalar or a block.
    const DataBase* NodeOf(const Member& member) const
    {
        return member.value.IsNode() && member.value.Block() == nullptr ? NodeData()[member.value.NodeIndex()].get()
                                                                        : nullptr;
    }
    // The array a member's value is kept as without a node, or none.
    static const SArrayBody* BlockOf(const Member& member) { return SArrayBody::Nested(member.value); }
    // The block of the member at index, which its new node now owns; the member keeps a null.
    SArrayBody* TakeBlock(std::uint32_t index) const;
    const Places* PlacesAt(std::uint32_t index) const { return mHasPlaces ? PlaceData() + index : nullptr; }
    // The member of that name, or null.
    const Member* Find(std::string_view name) const;

private:
    CompactMembers() = default;
    static std::size_t Bytes(std::uint32_t count, std::uint32_t nodes, bool places);
    // A power of two, or 0 while the members are few.
    static std::uint32_t BucketsFor(std::size_t count);
    Member* MemberData() const;
    DataRef* NodeData() const;
    Places* PlaceData() const;
    std::int32_t* BucketData() const;
    static const Member* FindIn(const Member* members, std::uint32_t count, const std::int32_t* buckets,
                                std::uint32_t bucketCount, std::string_view name);

    // An 8-byte head: the bucket count follows from the member count.
    std::uint32_t mCount = 0;
    std::uint32_t mNodeCount : 31 = 0;
    std::uint32_t mHasPlaces : 1 = 0;
};
