/*
 * Allocates and frees the single pooled block in which an array read from JSON keeps its elements
 * compact. Make moves the values in behind the header; Destroy frees the nested arrays and objects
 * first, then leaves this block to Release. The shared empty body passes through both untouched.
 */
#include "record/SArrayBody.h"

#include <limits>
#include <new>
#include <utility>

#include "record/LogicDataCompact.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"

SArrayBody* SArrayBody::Make(std::span<CompactValue> values)
{
    // The bound keeps the cast below from truncating and the size of the values, as Bytes computes
    // it, within 32 bits.
    if (values.size() > std::numeric_limits<std::uint32_t>::max() / sizeof(CompactValue))
        throw RecordException(RecordException::Kind::Argument, "array too long for a record");
    const auto count = static_cast<std::uint32_t>(values.size());
    auto* body = static_cast<SArrayBody*>(RecordPool::Allocate(Bytes(count)));
    body->count = count;
    body->spare = 0;
    CompactValue* slots = body->Values();
    for (std::uint32_t i = 0; i < count; ++i) new (slots + i) CompactValue(std::move(values[i]));
    return body;
}

SArrayBody* SArrayBody::Empty() noexcept
{
    // Many members hold an empty list ("blockIds":[]): a block each would cost more than its node did.
    static SArrayBody empty{0, 0};
    return &empty;
}

void SArrayBody::Destroy(SArrayBody* body) noexcept
{
    if (body == nullptr || body == Empty()) return;
    // Nested blocks come from the reader alone, so their depth is the reader's bound.
    const CompactValue* values = body->Values();
    for (std::uint32_t i = 0; i < body->count; ++i) DestroyNested(values[i]);
    Release(body);
}

void SArrayBody::DestroyNested(const CompactValue& value) noexcept
{
    if (void* array = value.Block(CompactValue::Shape::Array)) Destroy(static_cast<SArrayBody*>(array));
    if (void* object = value.Block(CompactValue::Shape::Object))
        CompactMembers::Destroy(static_cast<CompactMembers*>(object));
}

void SArrayBody::Release(SArrayBody* body) noexcept
{
    if (body == nullptr || body == Empty()) return;
    CompactValue* values = body->Values();
    for (std::uint32_t i = 0; i < body->count; ++i) values[i].~CompactValue();
    // Make allocated Bytes(count), so count must not change while the block lives, or the pool is
    // given a different size back.
    RecordPool::Free(body, Bytes(body->count));
}
