#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "record/CompactValue.h"
#include "record/DataRef.h"
#include "record/MemberName.h"
#include "record/SArrayBody.h"

// The members of an object read from text, before anyone asks for their nodes: per member its
// name and a CompactValue (a container value is a Node place into the object's own node list, or,
// read without line information, a NodeBlock place owning its SArrayBody or CompactMembers), in
// one pooled block of exact size. An object inside a list or an object read without line
// information is such a block alone, with no node until someone asks for one. Names are hashed
// only when the object is large, as its member table would be. Where the text was read with line
// information, each member keeps the places of its name and its value, for the nodes it becomes.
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
    // The members of every object kept without a node and read without members: one shared
    // block, which no one frees.
    static CompactMembers* Empty() noexcept;
    // The object a place holds as a block, or none.
    static const CompactMembers* Nested(const CompactValue& value) noexcept
    {
        return static_cast<const CompactMembers*>(value.Block(CompactValue::Shape::Object));
    }

    std::uint32_t Count() const { return mCount; }
    const Member& At(std::uint32_t index) const { return MemberData()[index]; }
    DataRef& Node(std::uint32_t index) const { return NodeData()[index]; }
    // The node a member's value is kept as, or none for a scalar or a block.
    const DataBase* NodeOf(const Member& member) const
    {
        return member.value.IsNode() && member.value.Block() == nullptr ? NodeData()[member.value.NodeIndex()].get()
                                                                        : nullptr;
    }
    // The member at index forgets its block, which a node now owns; it keeps a null.
    void ForgetBlock(std::uint32_t index) const;
    // The node that takes over the block a NodeBlock place carries (an SArray or a LogicData);
    // the place's owner forgets the block.
    static DataRef NodeFor(const CompactValue& place);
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
