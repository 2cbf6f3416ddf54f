#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The plain values a record can be converted to beyond numbers, and their fixed text forms.
// Records of the kinds Bytes, Guid, TimeSpan, Uri and Date keep their value as text (see
// RecordConvert::From*), so they compare, hash and print like any text value.
//
// Text forms (all culture-free):
// - bytes: standard Base64 with padding; white space between groups is skipped on decode;
// - GUID: "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (lower case); reading also takes the forms
//   without hyphens (32 digits) and inside braces or parentheses; hex digits in either case;
// - time span: "[-][d.]hh:mm:ss[.fffffff]" in 100 ns ticks; reading takes "d", "hh:mm",
//   "hh:mm:ss", with an optional "d." in front and up to seven fraction digits (hours 0-23,
//   minutes and seconds 0-59);
// - date: ISO-8601 "YYYY-MM-DDTHH:MM:SS[.fffffff][Z|+HH:MM|-HH:MM]" (years 0001-9999); written
//   as UTC with "Z" and the fraction only when non-zero, clamped to those years; a date without
//   a zone counts as UTC;
// - URI: absolute, "scheme:rest" with an RFC 3986 scheme and no white space or control chars.
using RecordBytes = std::vector<std::uint8_t>;
using RecordTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using RecordDate = std::chrono::sys_time<RecordTicks>;

// A date with its offset from UTC: the instant, and the offset in minutes its text carried.
struct RecordDateOffset {
    RecordDate utc;
    std::int32_t offsetMinutes = 0;

    bool operator==(const RecordDateOffset&) const = default;
};

// A GUID as its 16 bytes in the platform's byte-array order: the first three groups little-endian.
struct RecordGuid {
    std::array<std::uint8_t, 16> bytes{};

    bool operator==(const RecordGuid&) const = default;
    std::string ToString() const;
};

class RecordValueText {
public:
    RecordValueText() = delete;

    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    // No value for text that is not Base64; error then holds the failure's message.
    static std::optional<RecordBytes> FromBase64(std::string_view text, std::string& error);

    static std::optional<RecordGuid> ParseGuid(std::string_view text, std::string& error);

    static std::string FormatTimeSpan(RecordTicks span);
    static std::optional<RecordTicks> ParseTimeSpan(std::string_view text, std::string& error);

    static std::string FormatDate(RecordDate date);
    static std::optional<RecordDate> ParseDate(std::string_view text, std::string& error);
    // The same text form, keeping the offset ("Z" and no zone are offset 0); the message names
    // DateTimeOffset.
    static std::optional<RecordDateOffset> ParseDateOffset(std::string_view text, std::string& error);

    // The text itself when it is an absolute URI.
    static std::optional<std::string> ParseUri(std::string_view text, std::string& error);

private:
    static std::optional<RecordDateOffset> ParseDateTime(std::string_view text);
};
