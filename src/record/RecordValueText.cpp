/*
 * Turns typed record values into text and back: Base64 bytes, GUIDs, time spans, dates and URIs.
 * Nothing is kept between calls; every numeric field of a date or time span passes through Digits,
 * so signs and inner spaces are refused there. A parser returns nullopt for bad text, and those
 * with an error argument put the message in it. On success the Base64, GUID and time span parsers
 * leave error as it was, while the date and URI parsers clear it, so test the result rather than
 * error. Both date parsers rest on ParseDateTime and differ in their message and in whether the
 * offset is handed back.
 */
#include "record/RecordValueText.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/Format.h"

namespace {

// The position of a symbol is its 6-bit value, in both directions: ToBase64 indexes this string
// and FromBase64 searches it, so the order must not change.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kBadBase64 =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
    "characters, or an illegal character among the padding characters.";
constexpr std::string_view kBadGuid =
    "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).";
constexpr std::string_view kSpanRange =
    "The TimeSpan could not be parsed because at least one of the numeric components is out of range or contains "
    "too many digits.";
// A tick is 100 nanoseconds, which is why a fraction of a second has seven digits throughout.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Eight digits long, which matches the digit limit that ParseTimeSpan puts on a component.
constexpr std::int64_t kMaxDays = 10'675'199;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The result is a view into the caller's text, not a copy; text made of spaces alone gives an
// empty view.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Takes either case; -1 marks any other character, so callers must test the sign before using the
// value.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Digits only, at most maxDigits of them.
std::optional<std::int64_t> Digits(std::string_view text, std::size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    // Checked ahead of from_chars, which would accept a leading minus and would stop quietly at
    // the first bad character.
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::int64_t value = 0;
    // The result code can be ignored: the text is known to be digits, and callers allow at most 8
    // of them, far below the 64-bit limit.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Up to seven fraction digits as ticks ("5" is half a second).
std::optional<std::int64_t> FractionTicks(std::string_view text)
{
    const std::optional<std::int64_t> digits = Digits(text, 7);
    if (!digits) return std::nullopt;
    std::int64_t ticks = *digits;
    // Scales by the digits left out: "25" becomes 25 * 100000 = 2500000 ticks, a quarter of a
    // second. An empty fraction or an eighth digit has already failed in Digits; nothing is
    // rounded.
    for (std::size_t i = text.size(); i < 7; ++i) ticks *= 10;
    return ticks;
}

// Fills with zeros on the left up to width; a longer number is kept whole, not cut.
std::string Padded(std::uint64_t value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

}  // namespace

// Each entry of order names the stored byte to print next, so stored bytes 33 22 11 00 (hex) open
// the text as "00112233". ParseGuid uses the same table to store, and the two must stay equal for
// a GUID to survive the round trip.
std::string RecordGuid::ToString() const
{
    // The first three groups are stored little-endian.
    constexpr std::array<int, 16> order = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    constexpr std::string_view hex = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Dashes go in before these bytes, giving groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        const std::uint8_t byte = bytes[static_cast<std::size_t>(order[i])];
        text += hex[byte >> 4];
        text += hex[byte & 0x0F];
    }
    return text;
}

std::string RecordValueText::ToBase64(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Four symbols for every started group of three bytes: 4 bytes need (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes of the last group count as zero bits. The single byte 0xFF gives the chunk
        // 0xFF0000, whose first two symbols have the values 63 and 48; with the padding that is
        // "/w==".
        const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16) |
                                    (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0U) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0U);
        text += kBase64[(chunk >> 18) & 0x3F];
        text += kBase64[(chunk >> 12) & 0x3F];
        text += left > 1 ? kBase64[(chunk >> 6) & 0x3F] : '=';
        text += left > 2 ? kBase64[chunk & 0x3F] : '=';
    }
    return text;
}

std::optional<RecordBytes> RecordValueText::FromBase64(std::string_view text, std::string& error)
{
    // White space is dropped wherever it stands, so wrapped text is accepted, and the length test
    // below counts the remaining symbols.
    std::string symbols;
    for (char c : text) {
        if (!IsSpace(c)) symbols += c;
    }
    std::size_t padding = 0;
    while (padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
    // Empty input passes here and yields an empty byte list, not an error.
    if (symbols.size() % 4 != 0 || padding > 2) {
        error = kBadBase64;
        return std::nullopt;
    }
    RecordBytes bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    std::uint32_t chunk = 0;
    const std::size_t used = symbols.size() - padding;
    for (std::size_t i = 0; i < used; ++i) {
        // The alphabet has no '=', so one that stands before the trailing padding fails here.
        const std::size_t digit = kBase64.find(symbols[i]);
        if (digit == std::string_view::npos) {
            error = kBadBase64;
            return std::nullopt;
        }
        chunk = (chunk << 6) | static_cast<std::uint32_t>(digit);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<std::uint8_t>(chunk >> 16));
            bytes.push_back(static_cast<std::uint8_t>(chunk >> 8));
            bytes.push_back(static_cast<std::uint8_t>(chunk));
            chunk = 0;
        }
    }
    // The last group is incomplete: three symbols hold 18 bits, of which the top 16 are two bytes;
    // two symbols hold 12 bits, of which the top 8 are one. For "/w==" the chunk is 63 * 64 + 48 =
    // 4080, and 4080 >> 4 is 255. The spare low bits are dropped without a check.
    if (padding == 1) {
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 10));
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 2));
    } else if (padding == 2) {
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 4));
    }
    return bytes;
}

std::optional<RecordGuid> RecordValueText::ParseGuid(std::string_view text, std::string& error)
{
    std::string_view body = Trim(text);
    // Brackets must match and are removed only around the dashed form: 36 characters and the pair
    // make 38. Bare digits in brackets are refused by the length test further down.
    if (body.size() == 38 &&
        ((body.front() == '{' && body.back() == '}') || (body.front() == '(' && body.back() == ')'))) {
        body = body.substr(1, 36);
    }
    std::string digits;
    if (body.size() == 36) {
        for (std::size_t i = 0; i < body.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            // Fails both ways: a dash missing from its place and a dash anywhere else.
            if (dash != (body[i] == '-')) {
                error = kBadGuid;
                return std::nullopt;
            }
            if (!dash) digits += body[i];
        }
    } else if (body.size() == 32) {
        digits = body;
    }
    // Text of any other length arrives here with digits still empty. Past this test the loop below
    // can index all 32 digits.
    if (digits.size() != 32) {
        error = kBadGuid;
        return std::nullopt;
    }
    constexpr std::array<int, 16> order = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    RecordGuid guid;
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = HexDigit(digits[2 * i]);
        const int low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0) {
            error = kBadGuid;
            return std::nullopt;
        }
        // The pair at text position i goes to stored position order[i], so the first pair lands in
        // byte 3.
        guid.bytes[static_cast<std::size_t>(order[i])] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return guid;
}

// Writes [-][days.]hh:mm:ss[.fffffff]: 93784 seconds give "1.02:03:04". The day part is left out
// when zero, and a fraction keeps all seven digits, so 15000000 ticks give "00:00:01.5000000".
std::string RecordValueText::FormatTimeSpan(RecordTicks span)
{
    const std::int64_t ticks = span.count();
    // The magnitude as unsigned, so that the smallest value has one too.
    const std::uint64_t size =
        ticks < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const std::uint64_t perSecond = kTicksPerSecond;
    const std::uint64_t seconds = size / perSecond;
    const std::uint64_t fraction = size % perSecond;
    const std::uint64_t days = seconds / 86400;
    std::string text = ticks < 0 ? "-" : "";
    if (days != 0) text += std::to_string(days) + ".";
    text += Padded(seconds / 3600 % 24, 2) + ":" + Padded(seconds / 60 % 60, 2) + ":" + Padded(seconds % 60, 2);
    if (fraction != 0) text += "." + Padded(fraction, 7);
    return text;
}

// Splits the text at its colons and reads it by the number of parts: one is whole days ("5" is
// five days), two are hours and minutes, three add seconds. With two or three parts, days may
// stand before the hours with a dot, and seconds may have a fraction.
std::optional<RecordTicks> RecordValueText::ParseTimeSpan(std::string_view text, std::string& error)
{
    const std::string badFormat = Format("String '{0}' was not recognized as a valid TimeSpan.", std::string(text));
    std::string_view body = Trim(text);
    const bool negative = !body.empty() && body.front() == '-';
    if (negative) body.remove_prefix(1);

    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        // Runs at least once, so empty text gives one empty part, which later fails as a day
        // count.
        const std::size_t colon = body.find(':', start);
        parts.push_back(body.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    std::string_view dayPart;
    bool hasDays = false;
    std::string_view hourPart;
    std::string_view fractionPart;
    std::string_view minutePart;
    std::string_view secondPart;
    if (parts.size() == 1) {
        dayPart = parts[0];
        hasDays = true;
    } else if (parts.size() <= 3) {
        hourPart = parts[0];
        // Splits at the first dot; a second one stays in the hours and fails in Digits.
        const std::size_t dot = hourPart.find('.');
        if (dot != std::string_view::npos) {
            dayPart = hourPart.substr(0, dot);
            hasDays = true;
            hourPart = hourPart.substr(dot + 1);
        }
        minutePart = parts[1];
        if (parts.size() == 3) {
            secondPart = parts[2];
            const std::size_t point = secondPart.find('.');
            if (point != std::string_view::npos) {
                fractionPart = secondPart.substr(point + 1);
                secondPart = secondPart.substr(0, point);
                // A point with nothing after it is refused here, since an empty fractionPart later
                // means that no fraction was given.
                if (fractionPart.empty()) {
                    error = badFormat;
                    return std::nullopt;
                }
            }
        }
    } else {
        error = badFormat;
        return std::nullopt;
    }

    // Reads one field into out and picks the message on failure: a number above high, or more than
    // 8 digits even when they are leading zeros, is out of range; anything else is a format error.
    auto component = [&](std::string_view part, std::int64_t high, std::int64_t& out) {
        const std::optional<std::int64_t> value = Digits(part, 8);
        if (!value) {
            error = part.size() > 8 && part.find_first_not_of("0123456789") == std::string_view::npos
                        ? std::string(kSpanRange)
                        : badFormat;
            return false;
        }
        if (*value > high) {
            error = kSpanRange;
            return false;
        }
        out = *value;
        return true;
    };
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;
    if (hasDays && !component(dayPart, kMaxDays, days)) return std::nullopt;
    if (parts.size() > 1) {
        // Tested before the ranges, so "25:" is reported as badly formed and not as an hour out of
        // range.
        if (hourPart.empty() || minutePart.empty() || (parts.size() == 3 && secondPart.empty())) {
            error = badFormat;
            return std::nullopt;
        }
        if (!component(hourPart, 23, hours) || !component(minutePart, 59, minutes) ||
            (parts.size() == 3 && !component(secondPart, 59, seconds))) {
            return std::nullopt;
        }
        if (!fractionPart.empty()) {
            const std::optional<std::int64_t> ticks = FractionTicks(fractionPart);
            if (!ticks) {
                error = fractionPart.size() > 7 ? std::string(kSpanRange) : badFormat;
                return std::nullopt;
            }
            fraction = *ticks;
        }
    }
    // At most 10675199 days: well inside the 64-bit tick range.
    const std::int64_t ticks = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * kTicksPerSecond + fraction;
    // The sign covers the whole span: "-1.02:00" is minus 26 hours, not minus one day plus two
    // hours.
    return RecordTicks(negative ? -ticks : ticks);
}

std::string RecordValueText::FormatDate(RecordDate date)
{
    using namespace std::chrono;
    // Outside years 0001-9999 the day arithmetic below could overflow the tick count.
    const RecordDate first = RecordDate(sys_days(year(1) / January / 1).time_since_epoch());
    const RecordDate last = RecordDate(sys_days(year(10000) / January / 1).time_since_epoch()) - RecordTicks(1);
    // A date outside the range is written as the nearest end, without an error.
    date = std::clamp(date, first, last);
    // Rounds towards the past, so the time of day is not negative before 1970 either: one tick
    // before 1970 falls on 1969-12-31 with 863999999999 ticks in the day.
    const sys_days day = floor<days>(date);
    const year_month_day ymd(day);
    const std::int64_t inDay = (date - day).count();
    const std::int64_t seconds = inDay / kTicksPerSecond;
    const std::int64_t fraction = inDay % kTicksPerSecond;
    const int yearValue = static_cast<int>(ymd.year());
    std::string text =
        (yearValue < 0 ? "-" : "") + Padded(static_cast<std::uint64_t>(yearValue < 0 ? -yearValue : yearValue), 4) +
        "-" + Padded(static_cast<unsigned>(ymd.month()), 2) + "-" + Padded(static_cast<unsigned>(ymd.day()), 2) + "T" +
        Padded(static_cast<std::uint64_t>(seconds / 3600), 2) + ":" +
        Padded(static_cast<std::uint64_t>(seconds / 60 % 60), 2) + ":" +
        Padded(static_cast<std::uint64_t>(seconds % 60), 2);
    if (fraction != 0) {
        // Padded before the trailing zeros go: 500000 ticks become "0500000" and then ".05". The
        // loop ends because the fraction is not zero.
        std::string digits = Padded(static_cast<std::uint64_t>(fraction), 7);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text + "Z";
}

// Gives the UTC instant and drops the offset: "2020-01-01T02:00:00+02:00" comes back as midnight
// UTC. The message is set first and cleared on success, as ParseDateTime reports none of its own.
std::optional<RecordDate> RecordValueText::ParseDate(std::string_view text, std::string& error)
{
    error = Format("String '{0}' was not recognized as a valid DateTime.", std::string(text));
    const std::optional<RecordDateOffset> date = ParseDateTime(text);
    if (!date) return std::nullopt;
    error.clear();
    return date->utc;
}

std::optional<RecordDateOffset> RecordValueText::ParseDateOffset(std::string_view text, std::string& error)
{
    error = Format("String '{0}' was not recognized as a valid DateTimeOffset.", std::string(text));
    std::optional<RecordDateOffset> date = ParseDateTime(text);
    if (date) error.clear();
    return date;
}

// Reads yyyy-MM-ddTHH:mm:ss by fixed positions, then an optional fraction and an optional zone. A
// date without a time is refused, and text without a zone is taken as UTC.
std::optional<RecordDateOffset> RecordValueText::ParseDateTime(std::string_view text)
{
    using namespace std::chrono;
    const std::string_view body = Trim(text);
    // The length test must come first, as it makes the fixed positions below readable.
    if (body.size() < 19 || body[4] != '-' || body[7] != '-' || (body[10] != 'T' && body[10] != 't') ||
        body[13] != ':' || body[16] != ':') {
        return std::nullopt;
    }
    const auto y = Digits(body.substr(0, 4), 4);
    const auto mo = Digits(body.substr(5, 2), 2);
    const auto d = Digits(body.substr(8, 2), 2);
    const auto h = Digits(body.substr(11, 2), 2);
    const auto mi = Digits(body.substr(14, 2), 2);
    const auto s = Digits(body.substr(17, 2), 2);
    if (!y || !mo || !d || !h || !mi || !s || *y < 1 || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const year_month_day ymd{year(static_cast<int>(*y)), month(static_cast<unsigned>(*mo)),
                             day(static_cast<unsigned>(*d))};
    // Month and day are checked here against the calendar, so February 30 fails.
    if (!ymd.ok()) return std::nullopt;

    std::string_view rest = body.substr(19);
    std::int64_t fraction = 0;
    if (!rest.empty() && rest.front() == '.') {
        std::size_t count = 1;
        while (count < rest.size() && rest[count] >= '0' && rest[count] <= '9') ++count;
        // A lone point passes empty text, which fails; so do more than seven digits.
        const std::optional<std::int64_t> ticks = FractionTicks(rest.substr(1, count - 1));
        if (!ticks) return std::nullopt;
        fraction = *ticks;
        rest.remove_prefix(count);
    }
    std::int64_t offsetMinutes = 0;
    if (rest == "Z" || rest == "z") {
        rest = {};
    } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
        const auto oh = Digits(rest.substr(1, 2), 2);
        const auto om = Digits(rest.substr(4, 2), 2);
        if (!oh || !om || *oh > 14 || *om > 59) return std::nullopt;
        // "-05:30" gives -(5 * 60 + 30) = -330 minutes.
        offsetMinutes = (*oh * 60 + *om) * (rest[0] == '-' ? -1 : 1);
        rest = {};
    }
    // Whatever no branch above consumed is refused, such as an offset without its colon ("+0200").
    if (!rest.empty()) return std::nullopt;

    const RecordDate local = RecordDate(sys_days(ymd).time_since_epoch()) + hours(*h) + minutes(*mi) +
                             std::chrono::seconds(*s) + RecordTicks(fraction);
    // The offset is subtracted because local time runs ahead of UTC by that much; it is kept next
    // to the instant for ParseDateOffset.
    return RecordDateOffset{local - minutes(offsetMinutes), static_cast<std::int32_t>(offsetMinutes)};
}

// Checks for a scheme, a colon and something after it, then returns the trimmed text unchanged;
// nothing is normalised or decoded. Relative references fail for want of a scheme.
std::optional<std::string> RecordValueText::ParseUri(std::string_view text, std::string& error)
{
    const std::string_view body = Trim(text);
    if (body.empty()) {
        error = "Invalid URI: The URI is empty.";
        return std::nullopt;
    }
    error = "Invalid URI: The format of the URI could not be determined.";
    const std::size_t colon = body.find(':');
    if (colon == 0 || colon == std::string_view::npos || colon + 1 == body.size()) return std::nullopt;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(body[0])) return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = body[i];
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    for (char c : body) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and being
        // refused where char is signed.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::nullopt;
    }
    error.clear();
    return std::string(body);
}
