/*
 * Turns a record into a plain value and back. A conversion to a plain value first passes through
 * SourceRecord, which unwraps a member, checks the kind against the target's set and settles the
 * null rules. The boxed value then goes to the reader for that target: numeric rules, or a text
 * parser for GUIDs, spans, dates and URIs. The readers report trouble through an error string,
 * which is raised here as a RecordException by Fail. The From functions go the other way and store
 * bytes, GUIDs, spans, URIs and dates as text inside a DValue, so the same text parsers can read
 * them again.
 */
#include "record/RecordConvert.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/Debuger.h"
#include "base/Format.h"
#include "base/NumberCast.h"
#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/DoubleData.h"
#include "record/MathUtil.h"
#include "record/ParseUtil.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"

namespace {

using T = DTokenType;

// Each set lists the kinds one target accepts. ValidateToken scans it from front to back, so the
// order carries no meaning. Null and Undefined are left out of all of them because the nullable
// flag decides about those.
constexpr std::array kBooleanTypes = {T::Integer, T::Float, T::String, T::Comment, T::Raw, T::Boolean};
constexpr std::array kNumberTypes = {T::Integer, T::Float, T::String, T::Comment, T::Raw, T::Boolean};
// The number kinds plus Bytes, which BigIntegerOf reads as a two's complement number.
constexpr std::array kBigIntegerTypes = {T::Integer, T::Float, T::String, T::Comment, T::Raw, T::Boolean, T::Bytes};
constexpr std::array kStringTypes = {T::Date,    T::Integer, T::Float, T::String,   T::Comment, T::Raw,
                                     T::Boolean, T::Bytes,   T::Guid,  T::TimeSpan, T::Uri};
constexpr std::array kGuidTypes = {T::String, T::Comment, T::Raw, T::Guid, T::Bytes};
constexpr std::array kTimeSpanTypes = {T::String, T::Comment, T::Raw, T::TimeSpan};
constexpr std::array kUriTypes = {T::String, T::Comment, T::Raw, T::Uri};
constexpr std::array kDateTimeTypes = {T::Date, T::String, T::Comment, T::Raw};
// Integer passes the kind check, but ToBytes still needs a text in the boxed value and throws
// without one.
constexpr std::array kBytesTypes = {T::Bytes, T::String, T::Comment, T::Raw, T::Integer};

constexpr std::string_view kBadFormat = "Input string was not in a correct format.";
// The largest decimal, 79228162514264337593543950335, as the nearest double.
constexpr double kDecimalMax = 7.9228162514264337593543950335e28;

// Being noreturn matters to the callers: they dereference an optional or leave a switch case right
// after a check that ends here.
[[noreturn]] void Fail(const std::string& message)
{
    throw RecordException(RecordException::Kind::Argument, message);
}

// The name used in error texts for a target of Convert. The last branch catches each type not
// listed, so a new target needs its own branch or its errors will say Double.
template <class V>
constexpr std::string_view TargetName()
{
    if constexpr (std::is_same_v<V, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<V, std::int8_t>)
        return "SByte";
    else if constexpr (std::is_same_v<V, std::int16_t>)
        return "Int16";
    else if constexpr (std::is_same_v<V, std::int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<V, std::int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<V, std::uint8_t>)
        return "Byte";
    else if constexpr (std::is_same_v<V, std::uint16_t>)
        return "UInt16";
    else if constexpr (std::is_same_v<V, std::uint32_t>)
        return "UInt32";
    else if constexpr (std::is_same_v<V, std::uint64_t>)
        return "UInt64";
    else if constexpr (std::is_same_v<V, float>)
        return "Single";
    else
        return "Double";
}

// The value record of a conversion, or none for a nullable null; throws for a kind outside the set.
DataRef SourceRecord(const DataRef& record, std::span<const DTokenType> kinds, bool nullable, std::string_view target)
{
    // Only the nullable form may take an absent record; otherwise EnsureValue below throws for it.
    if (nullable && !record) return nullptr;
    DataRef value = RecordConvert::EnsureValue(record);
    // An empty result of EnsureValue means a container or a member without a value. It fails with
    // the same message as a kind outside the set, and GetType is given the original record so that
    // it can still name the kind.
    if (!value || !RecordConvert::ValidateToken(*value, kinds, nullable)) {
        Fail(Format("Can not convert {0} to {1}.", RecordConvert::GetType(record), target));
    }
    // With nullable set, ValidateToken has let Null and Undefined through, and a record holding
    // nothing becomes "no value" here. Without nullable this function never returns an empty
    // pointer: it throws or gives a record, which the callers rely on when they dereference.
    if (nullable && value->Value().IsNone()) return nullptr;
    return value;
}

// The boxed value to convert, or none for a nullable null.
std::optional<AnyValue> Source(const DataRef& record, std::span<const DTokenType> kinds, bool nullable,
                               std::string_view target)
{
    const DataRef value = SourceRecord(record, kinds, nullable, target);
    if (!value) return std::nullopt;
    return value->Value();
}

// Text kinds and the kinds stored as text come out unchanged; other boxed values are formatted
// first.
std::string TextOf(const AnyValue& value)
{
    return value.IsString() ? value.AsString() : value.ToString();
}

// A Bytes record keeps its raw bytes in a string, one char per byte, so this copies them one to
// one without decoding.
RecordBytes BytesOf(const AnyValue& value)
{
    const std::string text = TextOf(value);
    return RecordBytes(text.begin(), text.end());
}

std::string_view TrimSpace(std::string_view text)
{
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(space);
    // A text of nothing but white space must leave here, since substr would throw for a start of
    // npos.
    if (first == std::string_view::npos) return {};
    // For "  42 " first is 2 and the last kept position is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// "[ws][sign]digits[ws]" as an unsigned 64-bit number; "-0" is zero.
bool ParseUnsigned(std::string_view text, std::uint64_t& out, std::string& error, const std::string& overflow)
{
    std::string_view body = TrimSpace(text);
    const bool negative = !body.empty() && body.front() == '-';
    // from_chars accepts neither a plus sign nor, for an unsigned type, a minus, so one sign is
    // taken off here and remembered in negative. A second sign stays in the body and fails the
    // digit check.
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
    if (body.empty() || body.find_first_not_of("0123456789") != std::string_view::npos) {
        error = kBadFormat;
        return false;
    }
    const auto result = std::from_chars(body.data(), body.data() + body.size(), out);
    // The body is digits only by now, so from_chars can fail only by range, as for
    // "18446744073709551616". A negative number other than zero counts as out of range too: "-5"
    // parses to 5 and is then refused, while "-0" passes.
    if (result.ec != std::errc() || (negative && out != 0)) {
        error = overflow;
        return false;
    }
    return true;
}

// UInt64 needs its own conversion because its upper half does not fit the std::int64_t that
// MathUtil::ConvertInteger writes to. On failure error is set and out must not be used.
bool ToUnsigned(const AnyValue& value, std::uint64_t& out, std::string& error)
{
    const std::string overflow = Format("Value was either too large or too small for an {0}.", "UInt64");
    // Zeroed first, so a value of kind None converts to 0.
    out = 0;
    switch (value.GetKind()) {
        case AnyValue::Kind::Bool:
            out = value.AsBool() ? 1 : 0;
            return true;
        case AnyValue::Kind::Int16:
        case AnyValue::Kind::Int32:
        case AnyValue::Kind::Int64: {
            // The limits passed are the whole Int64 range, which holds each of these three kinds,
            // so only the sign is left to check.
            std::int64_t signedValue = 0;
            MathUtil::ConvertInteger(value, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max(), "Int64", signedValue, error);
            if (signedValue < 0) {
                error = overflow;
                return false;
            }
            out = static_cast<std::uint64_t>(signedValue);
            return true;
        }
        case AnyValue::Kind::Float:
        case AnyValue::Kind::Double: {
            const double real = value.GetKind() == AnyValue::Kind::Float ? value.AsFloat() : value.AsDouble();
            // Half to even, as the other integer targets round.
            const double rounded = std::nearbyint(real);
            // NaN needs its own test because both comparisons are false for it. The upper limit is
            // 2^64 and is excluded: the largest UInt64 has no exact double, and casting 2^64 or
            // more would be undefined. With half to even, 2.5 gives 2 and 3.5 gives 4; -0.5 rounds
            // to -0.0, which is not below zero and gives 0.
            if (std::isnan(real) || rounded < 0.0 || rounded >= 18446744073709551616.0) {
                error = overflow;
                return false;
            }
            out = static_cast<std::uint64_t>(rounded);
            return true;
        }
        case AnyValue::Kind::String:
            return ParseUnsigned(value.AsString(), out, error, overflow);
        case AnyValue::Kind::Record:
            error = kBadFormat;
            return false;
        case AnyValue::Kind::None:
            return true;
    }
    return true;
}

// A BigInteger byte form (little-endian two's complement) within 64 bits.
std::int64_t BigIntegerOfBytes(const RecordBytes& bytes)
{
    if (bytes.empty()) return 0;
    // The last byte is the most significant one, and its top bit is the sign. So the single byte
    // FF is -1, while FF 00 is 255.
    const bool negative = (bytes.back() & 0x80) != 0;
    const std::uint8_t extension = negative ? 0xFF : 0x00;
    // Bytes past the eighth may only repeat the sign (00 or FF); anything else means the number
    // needs more than 64 bits.
    for (std::size_t i = 8; i < bytes.size(); ++i) {
        if (bytes[i] != extension) Fail(std::string(RecordConvert::kBigIntegerBeyondRange));
    }
    // Even with pure sign bytes above, the top bit of the eighth byte must agree with the sign.
    // Nine bytes with 80 as the eighth and 00 as the ninth stand for 2^63, one past the Int64
    // maximum, and would otherwise turn negative.
    if (bytes.size() > 8 && ((bytes[7] & 0x80) != 0) != negative)
        Fail(std::string(RecordConvert::kBigIntegerBeyondRange));
    // Starting from all ones or all zeros extends the sign over the bytes a short input lacks. For
    // the single byte 80 the lowest byte is cleared and replaced, leaving FFFFFFFFFFFFFF80, which
    // is -128.
    std::uint64_t bits = negative ? ~std::uint64_t{0} : 0;
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i) {
        bits &= ~(std::uint64_t{0xFF} << (8 * i));
        bits |= std::uint64_t{bytes[i]} << (8 * i);
    }
    return static_cast<std::int64_t>(bits);
}

// Expects a record that SourceRecord has already accepted for kBigIntegerTypes.
std::int64_t BigIntegerOf(const DataBase& source)
{
    const AnyValue value = source.Value();
    // The record's kind must be tested before the boxed value's: bytes are boxed as a string and
    // would otherwise be read as decimal text.
    if (source.Type() == DTokenType::Bytes) return BigIntegerOfBytes(BytesOf(value));
    switch (value.GetKind()) {
        case AnyValue::Kind::Float:
        case AnyValue::Kind::Double: {
            const double real = value.GetKind() == AnyValue::Kind::Float ? value.AsFloat() : value.AsDouble();
            if (!std::isfinite(real)) Fail("Value was either too large or too small for a BigInteger.");
            // Truncates instead of rounding, so -2.7 gives -2. The lower limit -2^63 is a valid
            // Int64 and is allowed, while 2^63 is excluded; the check has to come before the cast,
            // which is undefined outside that range.
            const double whole = std::trunc(real);
            if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0)
                Fail(std::string(RecordConvert::kBigIntegerBeyondRange));
            return static_cast<std::int64_t>(whole);
        }
        case AnyValue::Kind::String: {
            if (const auto parsed = ParseUtil::TryInt64(value.AsString())) return *parsed;
            // The text has already failed to parse, so this only picks the message: an optional
            // sign followed by digits alone is a number that is too big, like
            // "99999999999999999999", and anything else, like "12x", is not a number.
            std::string_view body = TrimSpace(value.AsString());
            if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
            if (!body.empty() && body.find_first_not_of("0123456789") == std::string_view::npos) {
                Fail(std::string(RecordConvert::kBigIntegerBeyondRange));
            }
            Fail("The value could not be parsed.");
        }
        default:
            break;
    }
    // Booleans and integers end up here and use the common integer rules with the full Int64
    // range.
    std::int64_t out = 0;
    std::string error;
    if (!MathUtil::ConvertInteger(value, std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max(), "Int64", out, error)) {
        Fail(error);
    }
    return out;
}

std::optional<double> DecimalOf(const DataRef& record, bool nullable)
{
    const std::optional<AnyValue> value = Source(record, kNumberTypes, nullable, "Decimal");
    if (!value) return std::nullopt;
    double out = 0.0;
    std::string error;
    if (!MathUtil::ConvertReal(*value, out, error)) Fail(error);
    // The finite check is needed beside the limit, because a comparison with NaN is false and
    // would let it through.
    if (!std::isfinite(out) || std::fabs(out) > kDecimalMax)
        Fail("Value was either too large or too small for a Decimal.");
    return out;
}

std::optional<RecordGuid> GuidOf(const DataRef& record, bool nullable)
{
    // Takes the record rather than just its boxed value, since the kind decides between raw bytes
    // and text.
    const DataRef source = SourceRecord(record, kGuidTypes, nullable, "Guid");
    if (!source) return std::nullopt;
    if (source->Type() == DTokenType::Bytes) {
        const RecordBytes bytes = BytesOf(source->Value());
        // Must come before the copy, which writes one element of the GUID for each source byte.
        if (bytes.size() != 16) Fail("Byte array for GUID must be exactly 16 bytes long.");
        RecordGuid guid;
        std::copy(bytes.begin(), bytes.end(), guid.bytes.begin());
        return guid;
    }
    std::string error;
    const std::optional<RecordGuid> guid = RecordValueText::ParseGuid(TextOf(source->Value()), error);
    if (!guid) Fail(error);
    return guid;
}

std::optional<RecordTicks> TimeSpanOf(const DataRef& record, bool nullable)
{
    const std::optional<AnyValue> value = Source(record, kTimeSpanTypes, nullable, "TimeSpan");
    if (!value) return std::nullopt;
    std::string error;
    // FromTimeSpan stores formatted text, so a TimeSpan record and a plain text take the same
    // parser.
    const std::optional<RecordTicks> span = RecordValueText::ParseTimeSpan(TextOf(*value), error);
    if (!span) Fail(error);
    return span;
}

std::optional<RecordDate> DateOf(const DataRef& record, bool nullable)
{
    const std::optional<AnyValue> value = Source(record, kDateTimeTypes, nullable, "DateTime");
    if (!value) return std::nullopt;
    std::string error;
    // A Date record holds the text written by FormatDate, so stored dates are parsed again on each
    // read, like any other text.
    const std::optional<RecordDate> date = RecordValueText::ParseDate(TextOf(*value), error);
    if (!date) Fail(error);
    return date;
}

std::optional<RecordDateOffset> DateOffsetOf(const DataRef& record, bool nullable)
{
    const std::optional<AnyValue> value = Source(record, kDateTimeTypes, nullable, "DateTimeOffset");
    if (!value) return std::nullopt;
    std::string error;
    const std::optional<RecordDateOffset> date = RecordValueText::ParseDateOffset(TextOf(*value), error);
    if (!date) Fail(error);
    return date;
}

}  // namespace

DataRef RecordConvert::EnsureValue(const DataRef& record)
{
    if (!record) Fail("Value cannot be null. (Parameter 'value')");
    DataRef value = record;
    // The cast relies on the kind Property being used only by DProperty objects. Only one level is
    // unwrapped.
    if (value->Type() == DTokenType::Property) value = static_cast<const DProperty*>(value.get())->ValueToken();
    // Whatever still has children, is a container or is again a member has no plain value, so the
    // caller gets an empty pointer and words the error itself.
    if (!value || value->HasValues() || value->Type() == DTokenType::Object || value->Type() == DTokenType::Array ||
        value->Type() == DTokenType::Constructor || value->Type() == DTokenType::Property) {
        return nullptr;
    }
    return value;
}

std::string_view RecordConvert::GetType(const DataRef& record)
{
    if (!record) Fail("Value cannot be null. (Parameter 'token')");
    DataRef value = record;
    if (value->Type() == DTokenType::Property) value = static_cast<const DProperty*>(value.get())->ValueToken();
    // A member without a value reports the name of None, which keeps the error text in
    // SourceRecord complete.
    return value ? TokenTypeName(value->Type()) : TokenTypeName(DTokenType::None);
}

bool RecordConvert::ValidateToken(const DataBase& record, std::span<const DTokenType> kinds, bool nullable)
{
    const DTokenType type = record.Type();
    for (DTokenType kind : kinds) {
        if (kind == type) return true;
    }
    // Accepting a null here does not convert it; SourceRecord afterwards turns it into "no value".
    return nullable && (type == DTokenType::Null || type == DTokenType::Undefined);
}

NullableText RecordConvert::ToText(const DataRef& record)
{
    const DataRef source = SourceRecord(record, kStringTypes, true, "String");
    if (!source) return std::nullopt;
    // Raw bytes need not be readable text, so they are encoded before the general ToString path
    // can return them as they are.
    if (source->Type() == DTokenType::Bytes) return RecordValueText::ToBase64(BytesOf(source->Value()));
    return source->Value().ToString();
}

std::optional<RecordBytes> RecordConvert::ToBytes(const DataRef& record)
{
    const DataRef source = SourceRecord(record, kBytesTypes, true, "byte array");
    if (!source) return std::nullopt;
    if (source->Type() == DTokenType::Bytes) return BytesOf(source->Value());
    const AnyValue value = source->Value();
    // Integer records are 64-bit, never the big integers that have a byte form.
    if (!value.IsString()) Fail(Format("Can not convert {0} to byte array.", GetType(record)));
    std::string error;
    std::optional<RecordBytes> bytes = RecordValueText::FromBase64(value.AsString(), error);
    if (!bytes) Fail(error);
    return bytes;
}

RecordGuid RecordConvert::ToGuid(const DataRef& record)
{
    // Dereferencing is sound because with nullable false GuidOf either throws or returns a value.
    // The other non-nullable forms below depend on the same rule.
    return *GuidOf(record, false);
}
std::optional<RecordGuid> RecordConvert::ToGuidNullable(const DataRef& record)
{
    return GuidOf(record, true);
}
RecordTicks RecordConvert::ToTimeSpan(const DataRef& record)
{
    return *TimeSpanOf(record, false);
}
std::optional<RecordTicks> RecordConvert::ToTimeSpanNullable(const DataRef& record)
{
    return TimeSpanOf(record, true);
}
RecordDate RecordConvert::ToDate(const DataRef& record)
{
    return *DateOf(record, false);
}
std::optional<RecordDate> RecordConvert::ToDateNullable(const DataRef& record)
{
    return DateOf(record, true);
}
RecordDateOffset RecordConvert::ToDateOffset(const DataRef& record)
{
    return *DateOffsetOf(record, false);
}
std::optional<RecordDateOffset> RecordConvert::ToDateOffsetNullable(const DataRef& record)
{
    return DateOffsetOf(record, true);
}
double RecordConvert::ToDecimal(const DataRef& record)
{
    return *DecimalOf(record, false);
}
std::optional<double> RecordConvert::ToDecimalNullable(const DataRef& record)
{
    return DecimalOf(record, true);
}

std::optional<std::string> RecordConvert::ToUri(const DataRef& record)
{
    const std::optional<AnyValue> value = Source(record, kUriTypes, true, "Uri");
    if (!value) return std::nullopt;
    std::string error;
    std::optional<std::string> uri = RecordValueText::ParseUri(TextOf(*value), error);
    if (!uri) Fail(error);
    return uri;
}

std::int64_t RecordConvert::ToBigInteger(const DataRef& record)
{
    // With nullable false SourceRecord throws instead of returning an empty pointer, so the
    // dereference always has a record.
    return BigIntegerOf(*SourceRecord(record, kBigIntegerTypes, false, "BigInteger"));
}

std::optional<std::int64_t> RecordConvert::ToBigIntegerNullable(const DataRef& record)
{
    const DataRef source = SourceRecord(record, kBigIntegerTypes, true, "BigInteger");
    if (!source) return std::nullopt;
    return BigIntegerOf(*source);
}

DataRef RecordConvert::FromUInt64(std::uint64_t value)
{
    // 9223372036854775807 is the last value kept as an integer. From 9223372036854775808 on a
    // double is used, which cannot hold each integer that large: 18446744073709551615 becomes
    // 18446744073709551616.
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return DataBase::Parse(static_cast<std::int64_t>(value));
    }
    Debuger::LogErrorFormat("UInt64 {0} is past Int64, kept as a double", std::to_string(value));
    return MakeRecord<DoubleData>(static_cast<double>(value));
}

DataRef RecordConvert::FromBytes(std::span<const std::uint8_t> bytes)
{
    // The string is built from a range, not a C string, so zero bytes inside the data are kept.
    // BytesOf is the matching read.
    return MakeRecord<DValue>(DTokenType::Bytes, AnyValue(std::string(bytes.begin(), bytes.end())));
}

DataRef RecordConvert::FromGuid(const RecordGuid& guid)
{
    return MakeRecord<DValue>(DTokenType::Guid, AnyValue(guid.ToString()));
}

DataRef RecordConvert::FromTimeSpan(RecordTicks span)
{
    return MakeRecord<DValue>(DTokenType::TimeSpan, AnyValue(RecordValueText::FormatTimeSpan(span)));
}

DataRef RecordConvert::FromUri(std::string_view text)
{
    std::string error;
    const std::optional<std::string> uri = RecordValueText::ParseUri(text, error);
    // Unlike the readers above, a bad text does not throw here, so callers must expect an empty
    // pointer.
    if (!uri) {
        Debuger::LogErrorFormat("{0} {1}", error, std::string(text));
        return nullptr;
    }
    // Stores the text ParseUri returned, not the caller's input.
    return MakeRecord<DValue>(DTokenType::Uri, AnyValue(*uri));
}

DataRef RecordConvert::FromDate(RecordDate date)
{
    return MakeRecord<DValue>(DTokenType::Date, AnyValue(RecordValueText::FormatDate(date)));
}

// The common body of To and ToNullable. An empty result is possible only when nullable is true,
// which is why To may dereference without a check. Each branch reads into the widest type of its
// family and narrows at the end.
template <class V>
std::optional<V> RecordConvert::Convert(const DataRef& record, bool nullable)
{
    constexpr std::string_view target = TargetName<V>();
    // The span only points at the constant arrays, which live for the whole program, so nothing
    // dangles after the conditional.
    const std::optional<AnyValue> value = Source(
        record, std::is_same_v<V, bool> ? std::span<const DTokenType>(kBooleanTypes) : kNumberTypes, nullable, target);
    if (!value) return std::nullopt;
    std::string error;
    if constexpr (std::is_same_v<V, bool>) {
        bool out = false;
        if (!MathUtil::ConvertBool(*value, out, error)) Fail(error);
        return out;
    } else if constexpr (std::is_floating_point_v<V>) {
        double out = 0.0;
        if (!MathUtil::ConvertReal(*value, out, error)) Fail(error);
        if constexpr (std::is_same_v<V, float>)
            return NumberCast::ToFloat(out);
        else
            return out;
    } else if constexpr (std::is_same_v<V, std::uint64_t>) {
        // Kept apart from the integer branch below, where the limits are passed as Int64 values
        // and the UInt64 maximum would not fit.
        std::uint64_t out = 0;
        if (!ToUnsigned(*value, out, error)) Fail(error);
        return out;
    } else {
        std::int64_t out = 0;
        // The limits of V go into the conversion, so a value outside them fails there: 300 for
        // std::uint8_t ends in Fail. The narrowing cast after it therefore loses nothing.
        if (!MathUtil::ConvertInteger(*value, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), target, out,
                                      error)) {
            Fail(error);
        }
        return static_cast<V>(out);
    }
}

// The template body is visible only in this source, so each target must be instantiated here and
// declared extern in the header. A target missing from this list compiles in its callers but fails
// to link.
template std::optional<bool> RecordConvert::Convert<bool>(const DataRef&, bool);
template std::optional<std::int8_t> RecordConvert::Convert<std::int8_t>(const DataRef&, bool);
template std::optional<std::int16_t> RecordConvert::Convert<std::int16_t>(const DataRef&, bool);
template std::optional<std::int32_t> RecordConvert::Convert<std::int32_t>(const DataRef&, bool);
template std::optional<std::int64_t> RecordConvert::Convert<std::int64_t>(const DataRef&, bool);
template std::optional<std::uint8_t> RecordConvert::Convert<std::uint8_t>(const DataRef&, bool);
template std::optional<std::uint16_t> RecordConvert::Convert<std::uint16_t>(const DataRef&, bool);
template std::optional<std::uint32_t> RecordConvert::Convert<std::uint32_t>(const DataRef&, bool);
template std::optional<std::uint64_t> RecordConvert::Convert<std::uint64_t>(const DataRef&, bool);
template std::optional<float> RecordConvert::Convert<float>(const DataRef&, bool);
template std::optional<double> RecordConvert::Convert<double>(const DataRef&, bool);
