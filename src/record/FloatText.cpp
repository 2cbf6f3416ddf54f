#include "record/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "record/DecimalDigits.h"

namespace {

template <class T>
std::string Plain(T value, int significantDigits)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";

    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

    // text: [-]d[.ddd]e(+|-)xx
    std::size_t at = 0;
    const bool negative = text[at] == '-';
    if (negative) ++at;
    std::string digits;
    while (at < text.size() && text[at] != 'e') {
        if (text[at] != '.') digits.push_back(text[at]);
        ++at;
    }
    const int exponent = std::atoi(std::string(text.substr(at + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (negative) out.push_back('-');
    if (exponent >= 0) {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits);
            out.push_back('.');
            out.append(digits, integerDigits, std::string::npos);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

// The library's shortest form with ".0" added to a whole value: the rule the fast path below
// must match byte for byte, and the path for what it leaves alone.
template <class T>
char* LibraryJson(char* out, T value)
{
    // Room for ".0" after the longest shortest form.
    const auto result = std::to_chars(out, out + FloatText::kMaxJsonBytes - 2, value);
    char* end = result.ptr;
    // A whole value has neither a point nor an exponent.
    for (const char* at = out; at != end; ++at) {
        if (*at == '.' || *at == 'e' || *at == 'n') return end;
    }
    *end++ = '.';
    *end++ = '0';
    return end;
}

// --- Shortest digits ------------------------------------------------------------------------------
// The shortest decimal inside a binary value's rounding interval (the closest of them, ties to
// even), found by scaling the interval's ends by one power of ten a little above its exact value
// and rounding them to odd (Giulietti's Schubfach method). Normal values only; zero and subnormals
// take the library's path.

// floor(e * log10(2)), floor(e * log10(2) + log10(3/4)), floor(e * log2(10)) for the exponents used.
constexpr int FloorLog10Pow2(int e)
{
    return static_cast<int>((static_cast<std::int64_t>(e) * 661971961083LL) >> 41);
}
constexpr int FloorLog10ThreeQuartersPow2(int e)
{
    return static_cast<int>((static_cast<std::int64_t>(e) * 661971961083LL - 274743187321LL) >> 41);
}
constexpr int FloorLog2Pow10(int e)
{
    return static_cast<int>((static_cast<std::int64_t>(e) * 913124641741LL) >> 38);
}

// An unsigned number of Limbs 32-bit limbs, lowest first: the exact powers the tables are cut from.
template <int Limbs>
struct Big {
    std::uint32_t limb[Limbs] = {};

    constexpr void MultiplyBy10()
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& part : limb) {
            const std::uint64_t product = std::uint64_t{part} * 10 + carry;
            part = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
    }
    constexpr void DivideBy10()
    {
        std::uint64_t rest = 0;
        for (int i = Limbs - 1; i >= 0; --i) {
            const std::uint64_t part = (rest << 32) | limb[i];
            limb[i] = static_cast<std::uint32_t>(part / 10);
            rest = part % 10;
        }
    }
    constexpr int BitLength() const
    {
        for (int i = Limbs - 1; i >= 0; --i) {
            if (limb[i] == 0) continue;
            int bits = 32;
            while ((limb[i] >> (bits - 1)) == 0) --bits;
            return i * 32 + bits;
        }
        return 0;
    }
    constexpr bool Bit(int at) const { return at >= 0 && at < Limbs * 32 && ((limb[at / 32] >> (at % 32)) & 1u) != 0; }
};

// g(e) = floor(10^e * 2^(Bits - 1 - FloorLog2Pow10(e))) + 1, a Bits-bit number a little above 10^e
// times a power of two, for e in [MinPow, MaxPow], kept as Words 64-bit words (highest first).
template <int Bits, int MinPow, int MaxPow, int Limbs>
struct PowerTable {
    static constexpr int kWords = (Bits + 63) / 64;
    std::uint64_t g[MaxPow - MinPow + 1][kWords] = {};

    constexpr PowerTable()
    {
        Big<Limbs> power;
        power.limb[0] = 1;
        for (int e = 0; e <= MaxPow; ++e) {
            Cut(e, power, power.BitLength() - Bits);
            power.MultiplyBy10();
        }
        // floor(2^top / 10^-e), cut the same way (the floor of a floor is the floor).
        Big<Limbs> inverse;
        const int top = Limbs * 32 - 1;
        inverse.limb[top / 32] = 1u << (top % 32);
        for (int e = -1; e >= MinPow; --e) {
            inverse.DivideBy10();
            Cut(e, inverse, inverse.BitLength() - Bits);
        }
    }

    // The Bits bits of big from bit shift up (shift may be negative: zeros come in below), plus one.
    constexpr void Cut(int e, const Big<Limbs>& big, int shift)
    {
        std::uint64_t* words = g[e - MinPow];
        for (int bit = 0; bit < Bits; ++bit) {
            if (big.Bit(shift + bit)) words[kWords - 1 - bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
        for (int word = kWords - 1; word >= 0; --word) {
            if (++words[word] != 0) break;
        }
    }
};

// The float's table: 63-bit g, the exponents of floats.
constexpr PowerTable<63, -32, 46, 10> kFloatPowers;
// The double's table: 126-bit g.
constexpr PowerTable<126, -292, 325, 41> kDoublePowers;

static_assert(kFloatPowers.g[0 + 32][0] == (std::uint64_t{1} << 62) + 1);
static_assert(kFloatPowers.g[1 + 32][0] == (std::uint64_t{10} << 59) + 1);
static_assert(kDoublePowers.g[0 + 292][0] == std::uint64_t{1} << 61 && kDoublePowers.g[0 + 292][1] == 1);

// The compiler's 128-bit integer, for the full products of a 64-bit factor.
__extension__ using UInt128 = unsigned __int128;

struct FloatKind {
    using Bits = std::uint32_t;
    static constexpr int kFractionBits = 23;
    static constexpr int kMinExponent = -149;  // the unit of the smallest normal float's last bit
    static constexpr int kShift = 33;          // g * cp / 2^95 is four times the scaled value

    // x rounded to odd, x = g(-k) * cp / 2^95: its floor, with the lowest bit set when it was not
    // whole. The product's low word is left out: g's excess lies there, so a value exactly halfway
    // between two candidates still comes out whole.
    static std::uint64_t RoundToOdd(int k, std::uint64_t cp)
    {
        const auto upper = static_cast<std::uint64_t>((static_cast<UInt128>(kFloatPowers.g[-k + 32][0]) * cp) >> 64);
        return (upper >> 31) | ((upper & 0x7FFFFFFFu) != 0 ? 1u : 0u);
    }
};

struct DoubleKind {
    using Bits = std::uint64_t;
    static constexpr int kFractionBits = 52;
    static constexpr int kMinExponent = -1074;
    static constexpr int kShift = 2;  // g * cp / 2^127

    static std::uint64_t RoundToOdd(int k, std::uint64_t cp)
    {
        const std::uint64_t* g = kDoublePowers.g[-k + 292];
        const UInt128 low = static_cast<UInt128>(g[1]) * cp;
        const UInt128 upper = static_cast<UInt128>(g[0]) * cp + (low >> 64);  // product / 2^64
        const auto whole = static_cast<std::uint64_t>(upper >> 63);
        return whole | ((upper & ((std::uint64_t{1} << 63) - 1)) != 0 ? 1u : 0u);
    }
};

struct Decimal {
    std::uint64_t digits;
    int exponent;  // the value is digits * 10^exponent
};

// bits: a finite, positive, normal value's bits.
template <class Kind>
Decimal Shortest(typename Kind::Bits bits)
{
    constexpr int kPrecision = Kind::kFractionBits + 1;
    constexpr std::uint64_t kHidden = std::uint64_t{1} << Kind::kFractionBits;
    const int q = static_cast<int>(bits >> Kind::kFractionBits) + Kind::kMinExponent - 1;
    const std::uint64_t c = kHidden | (bits & (kHidden - 1));

    // A whole value below 2^precision is its own shortest form.
    if (q < 0 && q > -kPrecision) {
        const std::uint64_t whole = c >> -q;
        if (whole << -q == c) return Decimal{whole, 0};
    }

    const std::uint64_t odd = c & 1u;
    const std::uint64_t cb = c << 2;
    const std::uint64_t cbr = cb + 2;
    std::uint64_t cbl;
    int k;
    if (c != kHidden || q == Kind::kMinExponent) {
        cbl = cb - 2;
        k = FloorLog10Pow2(q);
    } else {
        // A power of two: the interval below is half the one above.
        cbl = cb - 1;
        k = FloorLog10ThreeQuartersPow2(q);
    }
    const int h = q + FloorLog2Pow10(-k) + Kind::kShift;
    const std::uint64_t vb = Kind::RoundToOdd(k, cb << h);
    const std::uint64_t vbl = Kind::RoundToOdd(k, cbl << h);
    const std::uint64_t vbr = Kind::RoundToOdd(k, cbr << h);

    const std::uint64_t s = vb >> 2;
    if (s >= 100) {
        // One digit fewer: the only multiple of ten the interval can hold is one of these two.
        const std::uint64_t sp10 = s / 10 * 10;
        const std::uint64_t tp10 = sp10 + 10;
        const bool lowIn = vbl + odd <= sp10 << 2;
        const bool highIn = (tp10 << 2) + odd <= vbr;
        if (lowIn != highIn) return Decimal{lowIn ? sp10 : tp10, k};
    }
    const std::uint64_t t = s + 1;
    const bool lowIn = vbl + odd <= s << 2;
    const bool highIn = (t << 2) + odd <= vbr;
    if (lowIn != highIn) return Decimal{lowIn ? s : t, k};
    // Both in: the closer, ties to the even one.
    const auto distance = static_cast<std::int64_t>(vb) - static_cast<std::int64_t>((s + t) << 1);
    return Decimal{distance < 0 || (distance == 0 && (s & 1u) == 0) ? s : t, k};
}

// --- The text of a decimal -----------------------------------------------------------------------

// Runs of digits and zeros are copied kRun bytes at a time, whatever their length: the caller's
// room (kMaxJsonBytes) and the digit buffer allow for the bytes past their ends.
constexpr std::size_t kRun = 24;
inline char* CopyRun(char* out, const char* from, int length)
{
    std::memcpy(out, from, kRun);
    return out + length;
}
inline char* ZerosRun(char* out, int length)
{
    std::memset(out, '0', kRun);
    return out + length;
}

// Writes digits * 10^exponent as the library's shortest form does: plain or with an exponent,
// whichever is shorter, plain on a tie; ".0" after a whole value. Answers nullptr for a plain text
// that would need zeros past the digits unless zerosAreExact (the value is a whole number that
// small), as the library writes such a value its own way.
char* WriteDecimal(char* out, bool negative, Decimal decimal, bool zerosAreExact)
{
    char digits[2 * kRun] = {};
    char* digitsEnd = digits + kRun;
    const char* first = DecimalDigits::Before(digitsEnd, decimal.digits);
    while (digitsEnd[-1] == '0') {
        --digitsEnd;
        ++decimal.exponent;
    }
    const int n = static_cast<int>(digitsEnd - first);
    const int point = n + decimal.exponent;  // digits before the decimal point
    const int scientificExponent = point - 1;
    const int magnitude = scientificExponent < 0 ? -scientificExponent : scientificExponent;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    const int plainLength = decimal.exponent >= 0 ? point : point > 0 ? n + 1 : 2 - point + n;

    if (negative) *out++ = '-';
    if (plainLength <= scientificLength) {
        if (decimal.exponent >= 0) {
            if (decimal.exponent > 0 && !zerosAreExact) return nullptr;
            out = ZerosRun(CopyRun(out, first, n), decimal.exponent);
            *out++ = '.';
            *out++ = '0';
        } else if (point > 0) {
            CopyRun(out, first, point);
            out[point] = '.';
            out = CopyRun(out + point + 1, first + point, n - point);
        } else {
            *out++ = '0';
            *out++ = '.';
            out = CopyRun(ZerosRun(out, -point), first, n);
        }
        return out;
    }
    *out++ = first[0];
    if (n > 1) {
        *out++ = '.';
        out = CopyRun(out, first + 1, n - 1);
    }
    *out++ = 'e';
    *out++ = scientificExponent < 0 ? '-' : '+';
    if (magnitude >= 100) {
        *out++ = static_cast<char>('0' + magnitude / 100);
        DecimalDigits::PairAt(out, static_cast<std::uint32_t>(magnitude % 100));
    } else {
        DecimalDigits::PairAt(out, static_cast<std::uint32_t>(magnitude));
    }
    return out + 2;
}

template <class Kind, class T>
char* Json(char* out, T value)
{
    using Bits = typename Kind::Bits;
    constexpr int kWidth = sizeof(Bits) * 8;
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> (kWidth - 1)) != 0;
    bits &= ~(Bits{1} << (kWidth - 1));
    const Bits biased = bits >> Kind::kFractionBits;
    constexpr Bits kMaxBiased = (Bits{1} << (kWidth - 1 - Kind::kFractionBits)) - 1;
    if (biased == 0 || biased == kMaxBiased) return LibraryJson(out, value);  // zero, subnormal, not finite
    // Below 2^precision a value with zeros at its end is exactly that whole number.
    constexpr Bits kTwoToPrecision = static_cast<Bits>(2 - Kind::kMinExponent) << Kind::kFractionBits;
    char* end = WriteDecimal(out, negative, Shortest<Kind>(bits), bits < kTwoToPrecision);
    return end != nullptr ? end : LibraryJson(out, value);
}

}  // namespace

namespace FloatText {

std::string PlainDecimal(float value)
{
    return Plain(value, 7);
}
std::string PlainDecimal(double value)
{
    return Plain(value, 15);
}
char* WriteJson(char* out, float value)
{
    return Json<FloatKind>(out, value);
}
char* WriteJson(char* out, double value)
{
    return Json<DoubleKind>(out, value);
}

}  // namespace FloatText
