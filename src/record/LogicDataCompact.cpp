#include "record/LogicDataCompact.h"

#include <new>
#include <utility>

#include "record/DProperty.h"
#include "record/DPropertyKeyedCollection.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/RecordTeardown.h"
#include "record/SArray.h"

static_assert(sizeof(CompactMembers) == 8, "members follow an 8-byte head");

std::uint32_t CompactMembers::BucketsFor(std::size_t count)
{
    if (count <= static_cast<std::size_t>(DPropertyKeyedCollection::kScanLimit)) return 0;
    std::uint32_t buckets = 32;
    while (buckets < count * 2) buckets *= 2;
    return buckets;
}

std::size_t CompactMembers::Bytes(std::uint32_t count, std::uint32_t nodes, bool places)
{
    const std::uint32_t buckets = BucketsFor(count);
    return sizeof(CompactMembers) + count * sizeof(Member) + nodes * sizeof(DataRef) +
           (places ? count * sizeof(Places) : 0) + buckets * sizeof(std::int32_t);
}

CompactMembers::Member* CompactMembers::MemberData() const
{
    return reinterpret_cast<Member*>(const_cast<CompactMembers*>(this) + 1);
}

DataRef* CompactMembers::NodeData() const
{
    return reinterpret_cast<DataRef*>(MemberData() + mCount);
}

CompactMembers::Places* CompactMembers::PlaceData() const
{
    return reinterpret_cast<Places*>(NodeData() + mNodeCount);
}

std::int32_t* CompactMembers::BucketData() const
{
    return reinterpret_cast<std::int32_t*>(PlaceData() + (mHasPlaces ? mCount : 0));
}

const CompactMembers::Member* CompactMembers::Find(std::string_view name) const
{
    return FindIn(MemberData(), mCount, BucketData(), BucketsFor(mCount), name);
}

const CompactMembers::Member* CompactMembers::FindIn(const Member* members, std::uint32_t count,
                                                     const std::int32_t* buckets, std::uint32_t bucketCount,
                                                     std::string_view name)
{
    if (bucketCount == 0) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (members[i].name.View() == name) return members + i;
        }
        return nullptr;
    }
    for (std::uint32_t at = DPropertyKeyedCollection::Hash(name) & (bucketCount - 1);;
         at = (at + 1) & (bucketCount - 1)) {
        const std::int32_t index = buckets[at];
        if (index < 0) return nullptr;
        if (members[index].name.View() == name) return members + index;
    }
}

CompactMembers* CompactMembers::Make(std::span<Member> members, std::span<DataRef> nodes,
                                     std::span<const Places> places)
{
    const auto count = static_cast<std::uint32_t>(members.size());
    const auto nodeCount = static_cast<std::uint32_t>(nodes.size());
    const bool hasPlaces = !places.empty();
    const std::uint32_t buckets = BucketsFor(count);
    const std::size_t bytes = Bytes(count, nodeCount, hasPlaces);
    auto* body = new (RecordPool::Allocate(bytes)) CompactMembers();
    body->mCount = count;
    body->mNodeCount = nodeCount;
    body->mHasPlaces = hasPlaces;
    for (std::uint32_t i = 0; i < nodeCount; ++i) new (body->NodeData() + i) DataRef(std::move(nodes[i]));
    std::int32_t* bucketData = body->BucketData();
    for (std::uint32_t i = 0; i < buckets; ++i) bucketData[i] = -1;

    // Members join one by one, so a repeated name meets its first occurrence.
    Member* kept = body->MemberData();
    Places* keptPlaces = body->PlaceData();
    std::uint32_t keptCount = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string_view name = members[i].name.View();
        if (const Member* present = FindIn(kept, keptCount, bucketData, buckets, name)) {
            const auto index = static_cast<std::size_t>(present - kept);
            SArrayBody::DestroyNested(kept[index].value);
            kept[index].value = std::move(members[i].value);
            if (hasPlaces) {
                keptPlaces[index].valueLine = places[i].valueLine;
                keptPlaces[index].valuePosition = places[i].valuePosition;
            }
            continue;
        }
        new (kept + keptCount) Member{std::move(members[i].name), std::move(members[i].value)};
        if (hasPlaces) keptPlaces[keptCount] = places[i];
        if (buckets != 0) {
            std::uint32_t at = DPropertyKeyedCollection::Hash(name) & (buckets - 1);
            while (bucketData[at] >= 0) at = (at + 1) & (buckets - 1);
            bucketData[at] = static_cast<std::int32_t>(keptCount);
        }
        ++keptCount;
    }
    if (keptCount == count) return body;

    // Repeated names: move the distinct members into a block of their exact size.
    CompactMembers* exact =
        Make(std::span<Member>(kept, keptCount), std::span<DataRef>(body->NodeData(), nodeCount),
             hasPlaces ? std::span<const Places>(keptPlaces, keptCount) : std::span<const Places>());
    for (std::uint32_t i = 0; i < keptCount; ++i) kept[i].~Member();
    for (std::uint32_t i = 0; i < nodeCount; ++i) body->NodeData()[i].~DataRef();
    body->~CompactMembers();
    RecordPool::Free(body, bytes);
    return exact;
}

CompactMembers* CompactMembers::Empty() noexcept
{
    static CompactMembers empty;
    return &empty;
}

void CompactMembers::Destroy(CompactMembers* body) noexcept
{
    if (body == nullptr || body == Empty()) return;
    const std::size_t bytes = Bytes(body->mCount, body->mNodeCount, body->mHasPlaces);
    {
        RecordTeardown teardown;
        for (std::uint32_t i = 0; i < body->mNodeCount; ++i) teardown.Defer(body->NodeData()[i]);
    }
    for (std::uint32_t i = 0; i < body->mNodeCount; ++i) body->NodeData()[i].~DataRef();
    for (std::uint32_t i = 0; i < body->mCount; ++i) {
        Member& member = body->MemberData()[i];
        SArrayBody::DestroyNested(member.value);
        member.~Member();
    }
    body->~CompactMembers();
    RecordPool::Free(body, bytes);
}

void CompactMembers::ForgetBlock(std::uint32_t index) const
{
    MemberData()[index].value = CompactValue();
}

DataRef CompactMembers::NodeFor(const CompactValue& place)
{
    if (void* object = place.Block(CompactValue::Shape::Object)) {
        auto node = MakeRecord<LogicData>();
        if (object != Empty()) node->AdoptCompact(static_cast<CompactMembers*>(object));
        return node;
    }
    auto array = MakeRecord<SArray>();
    array->AdoptNested(static_cast<SArrayBody*>(place.Block(CompactValue::Shape::Array)));
    return array;
}

// --- The object's side: making the nodes, and the reads served without them ---------------------

LogicData::~LogicData()
{
    CompactMembers::Destroy(mCompact);
}

void LogicData::Inflate() const
{
    // Taken first: every call below sees the object as a normal one.
    CompactMembers* body = std::exchange(mCompact, nullptr);
    auto& self = const_cast<LogicData&>(*this);
    for (std::uint32_t i = 0; i < body->Count(); ++i) {
        const CompactMembers::Member& compact = body->At(i);
        const CompactMembers::Places* places = body->PlacesAt(i);
        auto member = MakeRecord<DProperty>(compact.name.View());
        if (places != nullptr) member->SetLineInfo(places->nameLine, places->namePosition);
        DataRef value;
        if (compact.value.Block() != nullptr) {
            value = CompactMembers::NodeFor(compact.value);
            body->ForgetBlock(i);
        } else if (compact.value.IsNode()) {
            value = std::move(body->Node(compact.value.NodeIndex()));
        } else {
            value = compact.value.MakeNode();
            if (places != nullptr) value->SetLineInfo(places->valueLine, places->valuePosition);
        }
        static_cast<DContainer&>(*member).AppendParsed(std::move(value));
        self.LinkChild(*member);
        Table().ListAppendNew(std::move(member));
    }
    CompactMembers::Destroy(body);
}

void LogicData::MakeTable() const
{
    _properties.reset(new (RecordPool::Allocate(sizeof(DPropertyKeyedCollection))) DPropertyKeyedCollection());
}

void LogicData::TableDelete::operator()(DPropertyKeyedCollection* table) const noexcept
{
    table->~DPropertyKeyedCollection();
    RecordPool::Free(table, sizeof(DPropertyKeyedCollection));
}

const DPropertyKeyedCollection& LogicData::Members() const
{
    if (mCompact == nullptr && !_properties) {
        // No member yet: a walk sees the empty table, and the object stays without one.
        static thread_local const DPropertyKeyedCollection kNone;
        return kNone;
    }
    return Table();
}

const CompactValue* LogicData::CompactScalarOf(std::string_view name) const
{
    if (mCompact == nullptr) return nullptr;
    const CompactMembers::Member* member = mCompact->Find(name);
    return member != nullptr && !member->value.IsNode() ? &member->value : nullptr;
}
