#include "record/DValue.h"

#include <cmath>
#include <cstring>
#include <span>

#include "record/JsonWriter.h"
#include "record/MathUtil.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/RecordValueText.h"
#include "record/StringData.h"

namespace {

bool IsIntegerKind(AnyValue::Kind kind)
{
    return kind == AnyValue::Kind::Int16 || kind == AnyValue::Kind::Int32 || kind == AnyValue::Kind::Int64;
}
bool IsFloatingKind(AnyValue::Kind kind)
{
    return kind == AnyValue::Kind::Float || kind == AnyValue::Kind::Double;
}

std::int64_t AsLong(const AnyValue& value)
{
    switch (value.GetKind()) {
        case AnyValue::Kind::Int16:
            return value.AsInt16();
        case AnyValue::Kind::Int32:
            return value.AsInt32();
        case AnyValue::Kind::Int64:
            return value.AsInt64();
        default:
            return MathUtil::parseLong(value, false, 0);
    }
}

double AsDouble(const AnyValue& value)
{
    switch (value.GetKind()) {
        case AnyValue::Kind::Float:
            return value.AsFloat();
        case AnyValue::Kind::Double:
            return value.AsDouble();
        case AnyValue::Kind::Int16:
        case AnyValue::Kind::Int32:
        case AnyValue::Kind::Int64:
            return static_cast<double>(AsLong(value));
        default:
            return MathUtil::parseDouble(value, false, 0.0);
    }
}

std::int32_t CompareDoubles(double x, double y)
{
    if (x == y) return 0;
    if (std::fabs(x - y) < (std::fabs(x) + std::fabs(y) + 10.0) * 2.220446049250313e-16) return 0;
    // NaN orders before every number and equals itself.
    if (std::isnan(x)) return std::isnan(y) ? 0 : -1;
    if (std::isnan(y)) return 1;
    return x < y ? -1 : 1;
}

std::int32_t HashText(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return static_cast<std::int32_t>(hash);
}

}  // namespace

DValue::DValue(DTokenType type) : _valueType(type) {}

DValue::DValue(DTokenType type, AnyValue value) : _valueType(type)
{
    if (!value.IsNone()) recordSpare().plainValue = std::make_unique<AnyValue>(std::move(value));
}

std::shared_ptr<DValue> DValue::CreateNull()
{
    return MakeRecord<DValue>(DTokenType::Null);
}
std::shared_ptr<DValue> DValue::CreateUndefined()
{
    return MakeRecord<DValue>(DTokenType::Undefined);
}
std::shared_ptr<DValue> DValue::CreateComment(NullableText text)
{
    return MakeRecord<DValue>(DTokenType::Comment, AnyValue(text));
}
DataRef DValue::CreateString(NullableText text)
{
    return MakeRecord<StringData>(std::move(text));
}

std::shared_ptr<DValue> DValue::FromValue(AnyValue value)
{
    DTokenType type = DTokenType::Null;
    switch (value.GetKind()) {
        case AnyValue::Kind::None:
            type = DTokenType::Null;
            break;
        case AnyValue::Kind::String:
            type = DTokenType::String;
            break;
        case AnyValue::Kind::Int16:
        case AnyValue::Kind::Int32:
        case AnyValue::Kind::Int64:
            type = DTokenType::Integer;
            break;
        case AnyValue::Kind::Float:
        case AnyValue::Kind::Double:
            type = DTokenType::Float;
            break;
        case AnyValue::Kind::Bool:
            type = DTokenType::Boolean;
            break;
        case AnyValue::Kind::Record:
            throw RecordException(RecordException::Kind::Argument,
                                  Format("Could not determine JSON object type for type {0}.", value.TypeName()));
    }
    return MakeRecord<DValue>(type, std::move(value));
}

AnyValue DValue::Value() const
{
    const RecordSpare* spare = recordSpareIfAny();
    return spare && spare->plainValue ? *spare->plainValue : AnyValue();
}

bool DValue::Equals(const Caller* other) const
{
    const auto* value = dynamic_cast<const DValue*>(other);
    return value != nullptr && ValuesEqual(*value);
}

std::int32_t DValue::GetHashCode() const
{
    return ValueHash();
}

std::string DValue::ToString() const
{
    return Value().ToString();
}

void DValue::CopyLineInfoTo(DataBase& clone, const JsonCloneSettings* settings) const
{
    CopyAnnotationsTo(clone, settings);
}

DataRef DValue::CloneToken(const JsonCloneSettings* settings) const
{
    auto clone = MakeRecord<DValue>(_valueType, Value());
    CopyLineInfoTo(*clone, settings);
    return clone;
}

bool DValue::DeepEquals(const DataBase* node) const
{
    const auto* value = dynamic_cast<const DValue*>(node);
    return value != nullptr && ValuesEqual(*value);
}

void DValue::WriteTo(JsonWriter& writer) const
{
    // The common null of a parsed document, without boxing its (missing) value.
    if (_valueType == DTokenType::Null) {
        writer.WriteNull();
        return;
    }
    const AnyValue value = Value();
    switch (_valueType) {
        case DTokenType::Comment:
            writer.WriteComment(value.ToString());
            return;
        case DTokenType::Raw:
            writer.WriteRaw(value.ToString());
            return;
        case DTokenType::Undefined:
            writer.WriteUndefined();
            return;
        case DTokenType::Integer:
            if (value.IsNone())
                writer.WriteNull();
            else
                writer.WriteValue(AsLong(value));
            return;
        case DTokenType::Float:
            if (value.GetKind() == AnyValue::Kind::Float)
                writer.WriteValue(value.AsFloat());
            else if (value.IsNone())
                writer.WriteNull();
            else
                writer.WriteValue(AsDouble(value));
            return;
        case DTokenType::String:
            if (value.IsNone())
                writer.WriteNull();
            else
                writer.WriteValue(std::string_view(value.AsString()));
            return;
        case DTokenType::Boolean:
            writer.WriteValue(MathUtil::parseBool(value, false, false));
            return;
        // The special kinds hold their text form; writing null would lose the value.
        case DTokenType::Bytes:
            if (value.IsNone())
                writer.WriteNull();
            else {
                const std::string& raw = value.AsString();
                writer.WriteValue(std::string_view(RecordValueText::ToBase64(
                    std::span(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()))));
            }
            return;
        case DTokenType::Guid:
        case DTokenType::TimeSpan:
        case DTokenType::Uri:
        case DTokenType::Date:
            if (value.IsNone())
                writer.WriteNull();
            else
                writer.WriteValue(std::string_view(value.AsString()));
            return;
        default:
            writer.WriteNull();
            return;
    }
}

std::int32_t DValue::ValueHash() const
{
    const AnyValue value = Value();
    const AnyValue::Kind kind = value.GetKind();
    if (kind == AnyValue::Kind::None) return 0;
    if (IsIntegerKind(kind)) {
        const std::int64_t v = AsLong(value);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) ^ static_cast<std::uint32_t>(v >> 32));
    }
    if (IsFloatingKind(kind)) {
        // Hashed at float precision, so values equal within the comparison's tolerance agree.
        const float f = static_cast<float>(AsDouble(value));
        if (f == 0.0f) return 0;
        if (std::isnan(f)) return 0x7fc00000;
        std::int32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }
    if (kind == AnyValue::Kind::Bool) return value.AsBool() ? 1 : 0;
    if (kind == AnyValue::Kind::String) return HashText(value.AsString());
    return 0;
}

std::int32_t DValue::GetDeepHashCode() const
{
    return ValueHash() ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(_valueType) * 2654435761u);
}

bool DValue::ValuesEqual(const DValue& other) const
{
    if (&other == this) return true;
    if (_valueType != other._valueType) return false;
    return Compare(_valueType, Value(), other.Value()) == 0;
}

std::int32_t DValue::CompareTo(const DValue* other) const
{
    if (other == nullptr) return 1;
    const DTokenType type =
        _valueType == DTokenType::String && other->_valueType != DTokenType::String ? other->_valueType : _valueType;
    return Compare(type, Value(), other->Value());
}

std::int32_t DValue::Compare(DTokenType type, const AnyValue& x, const AnyValue& y)
{
    if (x.IsNone() && y.IsNone()) return 0;
    if (y.IsNone()) return 1;
    if (x.IsNone()) return -1;
    switch (type) {
        case DTokenType::Integer:
        case DTokenType::Float:
            if (IsFloatingKind(x.GetKind()) || IsFloatingKind(y.GetKind()) || type == DTokenType::Float) {
                return CompareDoubles(AsDouble(x), AsDouble(y));
            } else {
                const std::int64_t a = AsLong(x);
                const std::int64_t b = AsLong(y);
                return a == b ? 0 : (a < b ? -1 : 1);
            }
        case DTokenType::String:
        case DTokenType::Comment:
        case DTokenType::Raw: {
            const int order = x.ToString().compare(y.ToString());
            return order == 0 ? 0 : (order < 0 ? -1 : 1);
        }
        case DTokenType::Boolean: {
            const bool a = MathUtil::parseBool(x, false, false);
            const bool b = MathUtil::parseBool(y, false, false);
            return a == b ? 0 : (a ? 1 : -1);
        }
        default:
            throw RecordException(RecordException::Kind::Argument,
                                  Format("Unexpected value type: {0}", TokenTypeName(type)));
    }
}
