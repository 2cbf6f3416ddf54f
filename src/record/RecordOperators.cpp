/*
 * Implements arithmetic and comparison on records by reducing a record to a plain float, 64-bit
 * integer, double or text through the Cal functions. These share Missing, which logs a null record
 * and lets zero or an empty text stand in for it. A macro stamps out most operators with a plain
 * number operand; division, text joining and the operators between two records are written by
 * hand. Comparisons between two records ask the left record, with NullOrder standing in for a null
 * one, except >=, which compares floats.
 */
#include "record/RecordOperators.h"

#include "base/Debuger.h"
#include "record/DataBase.h"
#include "record/TextCompare.h"

namespace {

bool Missing(const DataRef& record)
{
    // Tests and logs in one step, so a null operand costs one line each time it is read: adding
    // two null records logs twice.
    if (!IsNull(record)) return false;
    Debuger::LogError("v is null");
    return true;
}

}  // namespace

float CalFloat(const DataRef& record)
{
    return Missing(record) ? 0.0f : record->FloatValue();
}
std::int64_t CalLong(const DataRef& record)
{
    return Missing(record) ? 0 : record->LongValue();
}
double CalDouble(const DataRef& record)
{
    return Missing(record) ? 0.0 : record->DoubleValue();
}
std::string CalString(const DataRef& record)
{
    // A record that is present but has no text also gives "", without the log line.
    return Missing(record) ? std::string() : record->StringValue().value_or("");
}

// Plain is the type of the ordinary operand, Result the type it is cast to before the operation,
// and Cal the reader that brings the record to that same type. != is written as the negation of
// ==, so it is true when either side is NaN.
#define VELDORAN_RECORD_ARITHMETIC(Plain, Result, Cal) \
    Result operator+(Plain a, const DataRef& b)        \
    {                                                  \
        return static_cast<Result>(a) + Cal(b);        \
    }                                                  \
    Result operator+(const DataRef& a, Plain b)        \
    {                                                  \
        return Cal(a) + static_cast<Result>(b);        \
    }                                                  \
    Result operator-(Plain a, const DataRef& b)        \
    {                                                  \
        return static_cast<Result>(a) - Cal(b);        \
    }                                                  \
    Result operator-(const DataRef& a, Plain b)        \
    {                                                  \
        return Cal(a) - static_cast<Result>(b);        \
    }                                                  \
    Result operator*(Plain a, const DataRef& b)        \
    {                                                  \
        return static_cast<Result>(a) * Cal(b);        \
    }                                                  \
    Result operator*(const DataRef& a, Plain b)        \
    {                                                  \
        return Cal(a) * static_cast<Result>(b);        \
    }                                                  \
    bool operator==(Plain a, const DataRef& b)         \
    {                                                  \
        return static_cast<Result>(a) == Cal(b);       \
    }                                                  \
    bool operator==(const DataRef& a, Plain b)         \
    {                                                  \
        return Cal(a) == static_cast<Result>(b);       \
    }                                                  \
    bool operator!=(Plain a, const DataRef& b)         \
    {                                                  \
        return !(static_cast<Result>(a) == Cal(b));    \
    }                                                  \
    bool operator!=(const DataRef& a, Plain b)         \
    {                                                  \
        return !(Cal(a) == static_cast<Result>(b));    \
    }                                                  \
    bool operator<(Plain a, const DataRef& b)          \
    {                                                  \
        return static_cast<Result>(a) < Cal(b);        \
    }                                                  \
    bool operator<(const DataRef& a, Plain b)          \
    {                                                  \
        return Cal(a) < static_cast<Result>(b);        \
    }                                                  \
    bool operator<=(Plain a, const DataRef& b)         \
    {                                                  \
        return static_cast<Result>(a) <= Cal(b);       \
    }                                                  \
    bool operator<=(const DataRef& a, Plain b)         \
    {                                                  \
        return Cal(a) <= static_cast<Result>(b);       \
    }                                                  \
    bool operator>(Plain a, const DataRef& b)          \
    {                                                  \
        return static_cast<Result>(a) > Cal(b);        \
    }                                                  \
    bool operator>(const DataRef& a, Plain b)          \
    {                                                  \
        return Cal(a) > static_cast<Result>(b);        \
    }                                                  \
    bool operator>=(Plain a, const DataRef& b)         \
    {                                                  \
        return static_cast<Result>(a) >= Cal(b);       \
    }                                                  \
    bool operator>=(const DataRef& a, Plain b)         \
    {                                                  \
        return Cal(a) >= static_cast<Result>(b);       \
    }

// The int version below this one also runs in float, which has 24 significant bits: the int
// 16777217 becomes 16777216 before it is added or compared. The 64-bit version stays in integers
// and has no such loss.
VELDORAN_RECORD_ARITHMETIC(float, float, CalFloat)
VELDORAN_RECORD_ARITHMETIC(std::int32_t, float, CalFloat)
VELDORAN_RECORD_ARITHMETIC(std::int64_t, std::int64_t, CalLong)
VELDORAN_RECORD_ARITHMETIC(double, double, CalDouble)
#undef VELDORAN_RECORD_ARITHMETIC

float operator/(float a, const DataRef& b)
{
    // A null divisor reads as 0, so with IEEE floats 6.0f / b gives infinity and 0.0f / b gives
    // NaN.
    return a / CalFloat(b);
}
float operator/(const DataRef& a, float b)
{
    return CalFloat(a) / b;
}
double operator/(double a, const DataRef& b)
{
    return a / CalDouble(b);
}
double operator/(const DataRef& a, double b)
{
    return CalDouble(a) / b;
}

std::string operator+(std::string_view a, const DataRef& b)
{
    return std::string(a) + CalString(b);
}
std::string operator+(const DataRef& a, std::string_view b)
{
    return CalString(a) + std::string(b);
}

float operator+(const DataRef& a, const DataRef& b)
{
    // Runs in float whatever number types the records hold. A caller that needs more precision
    // reads one side with CalLong or CalDouble first, which selects the 64-bit or double operator.
    return CalFloat(a) + CalFloat(b);
}
float operator-(const DataRef& a, const DataRef& b)
{
    return CalFloat(a) - CalFloat(b);
}
float operator*(const DataRef& a, const DataRef& b)
{
    return CalFloat(a) * CalFloat(b);
}
float operator/(const DataRef& a, const DataRef& b)
{
    return CalFloat(a) / CalFloat(b);
}

bool operator==(const DataRef& a, const DataRef& b)
{
    // The right side is settled first so that two nulls give true; the second test then keeps
    // IsEqual from being called through a null left record.
    if (IsNull(b)) return IsNull(a);
    if (IsNull(a)) return false;
    return a->IsEqual(b);
}

bool operator!=(const DataRef& a, const DataRef& b)
{
    return !(a == b);
}

namespace {

// The ordering of a null left record: against a text as "", else as 0.
int NullOrder(const DataRef& b)
{
    if (IsNull(b)) return 0;
    // The callers test for exactly -1, 0 and 1 and not for a sign, so the comparison has to answer
    // in those values.
    if (b->Type() == DTokenType::String) return TextCompare::Compare("", b->StringValue().value_or(""));
    const float value = CalFloat(b);
    // A record of 3 gives -1 and one of -3 gives 1. NaN fails all three tests and gives 2, which
    // no caller matches, so <, <= and > are all false for it.
    return 0.0f < value ? -1 : (0.0f > value ? 1 : (value == 0.0f ? 0 : 2));  // 2: unordered (NaN)
}

}  // namespace

bool operator<(const DataRef& a, const DataRef& b)
{
    // With a null on the left, null < 5 becomes order -1 and so true.
    return !IsNull(a) ? a->lessThan(b) : NullOrder(b) == -1;
}

bool operator<=(const DataRef& a, const DataRef& b)
{
    if (!IsNull(a)) return a->lessThanOrEqualTo(b);
    // Two null records give order 0, so <= is true for them while < and > are false.
    const int order = NullOrder(b);
    return order == -1 || order == 0;
}

bool operator>(const DataRef& a, const DataRef& b)
{
    return !IsNull(a) ? a->greaterThan(b) : NullOrder(b) == 1;
}

bool operator>=(const DataRef& a, const DataRef& b)
{
    // This does not ask the left record as < does, so the two need not be exact opposites. Two
    // null records read as 0 and 0, give true and log two lines.
    return CalFloat(a) >= CalFloat(b);
}
