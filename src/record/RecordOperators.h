#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "record/DataRef.h"

// Script-style arithmetic and comparisons of records. The plain operand decides the type the
// operation runs in: float for a float or an int, 64-bit for a 64-bit integer, double for a
// double, text joining for a text; a record against a record runs in float. A null record (absent
// or the JSON null) counts as 0 or "", with the line "v is null". There is no division with an int
// or 64-bit operand, and no operator with a bool.
//
// Between two records: == is true when both are null records (the JSON null equals no record),
// false when only the left one is, else the left record's IsEqual (identity for containers);
// != is its exact negation; <, <= and > ask the left record (a null left record compares as 0, or
// as "" against a text); >= always compares the two float values.
//
// So `ref == nullptr` asks "null in the JSON sense"; whether an object is there at all is
// `static_cast<bool>(ref)` or Same.

float CalFloat(const DataRef& record);
std::int64_t CalLong(const DataRef& record);
double CalDouble(const DataRef& record);
std::string CalString(const DataRef& record);

#define VELDORAN_RECORD_ARITHMETIC(Plain, Result) \
    Result operator+(Plain a, const DataRef& b);  \
    Result operator+(const DataRef& a, Plain b);  \
    Result operator-(Plain a, const DataRef& b);  \
    Result operator-(const DataRef& a, Plain b);  \
    Result operator*(Plain a, const DataRef& b);  \
    Result operator*(const DataRef& a, Plain b);  \
    bool operator==(Plain a, const DataRef& b);   \
    bool operator==(const DataRef& a, Plain b);   \
    bool operator!=(Plain a, const DataRef& b);   \
    bool operator!=(const DataRef& a, Plain b);   \
    bool operator<(Plain a, const DataRef& b);    \
    bool operator<(const DataRef& a, Plain b);    \
    bool operator<=(Plain a, const DataRef& b);   \
    bool operator<=(const DataRef& a, Plain b);   \
    bool operator>(Plain a, const DataRef& b);    \
    bool operator>(const DataRef& a, Plain b);    \
    bool operator>=(Plain a, const DataRef& b);   \
    bool operator>=(const DataRef& a, Plain b);

VELDORAN_RECORD_ARITHMETIC(float, float)
VELDORAN_RECORD_ARITHMETIC(std::int32_t, float)
VELDORAN_RECORD_ARITHMETIC(std::int64_t, std::int64_t)
VELDORAN_RECORD_ARITHMETIC(double, double)
#undef VELDORAN_RECORD_ARITHMETIC

float operator/(float a, const DataRef& b);
float operator/(const DataRef& a, float b);
double operator/(double a, const DataRef& b);
double operator/(const DataRef& a, double b);

std::string operator+(std::string_view a, const DataRef& b);
std::string operator+(const DataRef& a, std::string_view b);
inline std::string operator+(const char* a, const DataRef& b)
{
    return std::string_view(a != nullptr ? a : "") + b;
}
inline std::string operator+(const DataRef& a, const char* b)
{
    return a + std::string_view(b != nullptr ? b : "");
}

float operator+(const DataRef& a, const DataRef& b);
float operator-(const DataRef& a, const DataRef& b);
float operator*(const DataRef& a, const DataRef& b);
float operator/(const DataRef& a, const DataRef& b);
bool operator==(const DataRef& a, const DataRef& b);
bool operator!=(const DataRef& a, const DataRef& b);
bool operator<(const DataRef& a, const DataRef& b);
bool operator<=(const DataRef& a, const DataRef& b);
bool operator>(const DataRef& a, const DataRef& b);
bool operator>=(const DataRef& a, const DataRef& b);
