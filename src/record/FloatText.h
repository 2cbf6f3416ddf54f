#pragma once

#include <cstddef>
#include <string>

// The texts of floating values.
namespace FloatText {

// Plain decimal: no exponent, no trailing zeros, no point for a whole value; rounded to 7
// significant digits for a float and 15 for a double (ties to even on the exact binary value).
// 2.0 -> "2", 2.5 -> "2.5", 1e-10 -> "0.0000000001"; NaN, "Infinity", "-Infinity".
std::string PlainDecimal(float value);
std::string PlainDecimal(double value);

// The JSON number form: the shortest text that reads back to the same value, with ".0" added to a
// whole value so it reads back as a fraction ("1.0", "0.1", "1e+20"). Finite values only. Written
// at out, which must have kMaxJsonBytes bytes of room (the text is shorter: runs of digits are
// copied in whole blocks); answers the end.
constexpr std::size_t kMaxJsonBytes = 48;
char* WriteJson(char* out, float value);
char* WriteJson(char* out, double value);

}  // namespace FloatText
