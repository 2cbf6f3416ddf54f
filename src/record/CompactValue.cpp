/*
 * Keeps one scalar JSON token as a tagged union and later turns it into a record node or straight
 * back into JSON text. FromToken picks the kind and a constructor fills the payload; MakeNode and
 * WriteTo switch on that same kind, so a new kind needs a case in both. mKind decides which union
 * member may be read, and the accessors do not check it. Only a text of nonzero length owns
 * memory, a RecordPool block that copies duplicate and moves hand over.
 */
#include "record/CompactValue.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "base/NumberCast.h"
#include "record/BoolData.h"
#include "record/DValue.h"
#include "record/DoubleData.h"
#include "record/FloatData.h"
#include "record/IntData.h"
#include "record/JsonReader.h"
#include "record/JsonWriter.h"
#include "record/LongData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/StringData.h"

CompactValue::CompactValue(std::string_view text) : mKind(Kind::String)
{
    // mLength has 32 bits, so a longer text would be cut by the cast below and its block sized
    // wrongly.
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw RecordException(RecordException::Kind::Argument, "text too long for a record value");
    mLength = static_cast<std::uint32_t>(text.size());
    mPayload.text = nullptr;
    // An empty text takes no block; AsText and ReleaseText both test the length before touching
    // the pointer.
    if (mLength == 0) return;
    mPayload.text = static_cast<char*>(RecordPool::Allocate(mLength));
    // The bytes are stored without a terminating zero, so they must be read together with mLength.
    std::memcpy(mPayload.text, text.data(), mLength);
}

// Each accepted case builds a temporary and moves it into out, which also releases a text out held
// before. When the result is false, out is unchanged.
bool CompactValue::FromToken(const JsonReader& reader, CompactValue& out)
{
    using Token = JsonReader::Token;
    switch (reader.TokenType()) {
        case Token::Integer: {
            const std::int64_t number = reader.Integer();
            // 2147483647 is kept as a long: the upper bound is exclusive.
            if (number >= -2147483648LL && number < 2147483647LL)
                out = CompactValue(static_cast<std::int32_t>(number));
            else
                out = CompactValue(number);
            return true;
        }
        case Token::Float: {
            const double number = reader.Real();
            // 1e300 becomes infinity as a float and so stays a double, while 0.5 is stored as a
            // float. A number that is already infinite or NaN fails the isfinite test and is
            // stored as a float.
            const float narrow = NumberCast::ToFloat(number);
            // A finite number past the float range keeps its double, so it is written back as a
            // number rather than as the text "Infinity".
            if (std::isinf(narrow) && std::isfinite(number))
                out = CompactValue(number);
            else
                out = CompactValue(narrow);
            return true;
        }
        case Token::String:
            out = CompactValue(reader.Text());
            return true;
        case Token::Boolean:
            out = CompactValue(reader.Boolean());
            return true;
        case Token::Null:
            out = CompactValue();
            return true;
        case Token::Undefined:
            out = Undefined();
            return true;
        default:
            return false;
    }
}

CompactValue::CompactValue(const CompactValue& other)
    : mPayload(other.mPayload), mLength(other.mLength), mKind(other.mKind)
{
    // The initializers copied the other value's pointer; a text must get its own block, or both
    // destructors would free the same one. A Node's block pointer stays shared.
    if (mKind == Kind::String) CopyTextFrom(other);
}

CompactValue& CompactValue::operator=(const CompactValue& other)
{
    if (this == &other) return *this;
    // The copy is made before this value changes, so if the allocation throws, the old content is
    // still intact.
    CompactValue copy(other);
    *this = std::move(copy);
    return *this;
}

CompactValue::CompactValue(CompactValue&& other) noexcept
    : mPayload(other.mPayload), mLength(other.mLength), mKind(other.mKind)
{
    // As Null with length 0 the source no longer owns the block, and its destructor frees nothing.
    other.mKind = Kind::Null;
    other.mLength = 0;
    other.mPayload.int64 = 0;
}

CompactValue& CompactValue::operator=(CompactValue&& other) noexcept
{
    // Without this test a self-move would free the text and then keep a pointer to the freed
    // block.
    if (this == &other) return *this;
    // Must come before the fields are overwritten, because it reads the old kind, length and
    // pointer.
    ReleaseText();
    mPayload = other.mPayload;
    mLength = other.mLength;
    mKind = other.mKind;
    other.mKind = Kind::Null;
    other.mLength = 0;
    other.mPayload.int64 = 0;
    return *this;
}

void CompactValue::CopyTextFrom(const CompactValue& other)
{
    mPayload.text = nullptr;
    if (mLength == 0) return;
    mPayload.text = static_cast<char*>(RecordPool::Allocate(mLength));
    std::memcpy(mPayload.text, other.mPayload.text, mLength);
}

// Leaves the fields as they are, so the caller must overwrite them at once or be the destructor; a
// second call would free the block again.
void CompactValue::ReleaseText() noexcept
{
    if (mKind == Kind::String && mLength != 0) RecordPool::Free(mPayload.text, mLength);
}

DataRef CompactValue::MakeNode() const
{
    switch (mKind) {
        case Kind::Null:
        case Kind::Node:
            return DValue::CreateNull();
        case Kind::Undefined:
            return DValue::CreateUndefined();
        case Kind::Bool:
            return MakeRecord<BoolData>(AsBool());
        case Kind::Int:
            return MakeRecord<IntData>(AsInt());
        case Kind::Long:
            return MakeRecord<LongData>(AsLong());
        case Kind::Float:
            return MakeRecord<FloatData>(AsFloat());
        case Kind::Double:
            return MakeRecord<DoubleData>(AsDouble());
        case Kind::String:
            return MakeRecord<StringData>(NullableText(std::string(AsText())));
    }
    // Reached only if mKind holds none of the listed kinds.
    return DValue::CreateNull();
}

void CompactValue::WriteTo(JsonWriter& writer) const
{
    switch (mKind) {
        case Kind::Null:
            writer.WriteNull();
            return;
        case Kind::Undefined:
            writer.WriteUndefined();
            return;
        case Kind::Bool:
            writer.WriteValue(AsBool());
            return;
        case Kind::Int:
            writer.WriteValue(AsInt());
            return;
        case Kind::Long:
            writer.WriteValue(AsLong());
            return;
        case Kind::Float:
            writer.WriteValue(AsFloat());
            return;
        case Kind::Double:
            writer.WriteValue(AsDouble());
            return;
        case Kind::String:
            writer.WriteValue(AsText());
            return;
        case Kind::Node:
            return;
    }
}
