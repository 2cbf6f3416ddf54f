/*
 * Runs a regular expression over UTF-8 text with PCRE2 and reports matches in both bytes and
 * UTF-16 units. Compile builds the pattern twice, a strict form and one that accepts invalid
 * UTF-8. Match and Matches pass a Walk to Next, which finds one match from a byte offset and keeps
 * the UTF-8 check result, the match data and the unit count there for the next call. Substitute
 * leaves the walking to PCRE2 and makes its own switch to the second form.
 */
#include "record/RegexPattern.h"

// Must stand before the include: it maps the pcre2_ names to the 8-bit library, where a code unit
// is a byte, so lengths here are byte counts.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

#include "base/Debuger.h"
#include "record/TextCompare.h"

namespace {

constexpr std::uint32_t kOptions = PCRE2_UTF | PCRE2_UCP;

std::string ErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof(buffer));
    if (length < 0) return "error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

// PCRE2's UTF-8 check failures are the codes from -3 down to -23.
bool IsUtfError(int code)
{
    return code <= PCRE2_ERROR_UTF8_ERR1 && code >= PCRE2_ERROR_UTF8_ERR21;
}

// The byte length of the UTF-8 character that starts at at (1 for a stray byte).
std::size_t CharLength(std::string_view text, std::size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0xC0 ? 1 : (lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4));
    // A character cut off by the end of the text is shortened: lead byte 0xE2 asks for 3, but as
    // the last byte it gives 1.
    if (at + length > text.size()) length = text.size() - at;
    return length == 0 ? 1 : length;
}

}  // namespace

struct RegexPattern::Code {
    pcre2_code* code;
    // The same pattern for texts with invalid UTF-8: correct there, but it rescans the text on every
    // call, so it is used only for such texts.
    pcre2_code* tolerant;
};

// One operation over one text: the UTF-8 check runs on the first call only, and the match data
// (with PCRE2's heap frames) is reused for every match of the walk.
struct RegexPattern::Walk {
    // A view without data becomes "", so PCRE2 gets a real pointer. The view is borrowed and must
    // outlive the walk.
    Walk(const Code& code, std::string_view text) : code(code), text(text.data() == nullptr ? "" : text) {}
    ~Walk()
    {
        if (data != nullptr) pcre2_match_data_free(data);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    const Code& code;
    std::string_view text;
    pcre2_match_data* data = nullptr;
    bool checked = false;
    bool tolerant = false;
    // Byte offset and UTF-16 count of the same place, the start of the last match; the two must
    // change together.
    std::size_t knownBytes = 0;
    std::int32_t knownUnits = 0;
};

std::shared_ptr<const RegexPattern> RegexPattern::Compile(std::string_view pattern, std::string& error)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const auto source = reinterpret_cast<PCRE2_SPTR>(pattern.data() == nullptr ? "" : pattern.data());
    pcre2_code* code = pcre2_compile(source, pattern.size(), kOptions, &errorCode, &errorOffset, nullptr);
    if (code == nullptr) {
        error = ErrorText(errorCode) + " at " + std::to_string(errorOffset);
        return nullptr;
    }
    pcre2_code* tolerant =
        pcre2_compile(source, pattern.size(), kOptions | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr);
    if (tolerant == nullptr) {
        pcre2_code_free(code);
        error = ErrorText(errorCode) + " at " + std::to_string(errorOffset);
        return nullptr;
    }
    std::uint32_t groups = 0;
    // Counts capture groups without group 0, which is why Next loops up to and including mGroups.
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    return std::shared_ptr<const RegexPattern>(
        new RegexPattern(std::string(pattern), new Code{code, tolerant}, groups));
}

RegexPattern::RegexPattern(std::string pattern, Code* code, std::uint32_t groups)
    : mPattern(std::move(pattern)), mCode(code), mGroups(groups)
{
}

RegexPattern::~RegexPattern()
{
    pcre2_code_free(mCode->code);
    pcre2_code_free(mCode->tolerant);
    delete mCode;
}

// start is a byte offset and has to lie on a character boundary, because later calls on a strict
// walk skip PCRE2's check of it.
std::optional<RegexMatch> RegexPattern::Next(Walk& walk, std::size_t start) const
{
    const std::string_view text = walk.text;
    if (start > text.size()) return std::nullopt;
    const pcre2_code* code = walk.tolerant ? mCode->tolerant : mCode->code;
    if (walk.data == nullptr) walk.data = pcre2_match_data_create_from_pattern(code, nullptr);
    if (walk.data == nullptr) return std::nullopt;
    const std::uint32_t options = walk.checked && !walk.tolerant ? PCRE2_NO_UTF_CHECK : 0;
    int result =
        pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, options, walk.data, nullptr);
    // Only the first call can switch forms. checked is set before the recursion, so it happens
    // once, and the match data is dropped because it was created from the strict code.
    if (!walk.checked && IsUtfError(result)) {
        walk.tolerant = true;
        walk.checked = true;
        pcre2_match_data_free(walk.data);
        walk.data = nullptr;
        return Next(walk, start);
    }
    walk.checked = true;
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) {
        Debuger::LogErrorFormat("Regex match failed:{0} error:{1}", mPattern, ErrorText(result));
        return std::nullopt;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(walk.data);
    const std::uint32_t pairs = pcre2_get_ovector_count(walk.data);
    RegexMatch found;
    found.groups.reserve(mGroups + 1);
    for (std::uint32_t group = 0; group <= mGroups; ++group) {
        const PCRE2_SIZE first = group < pairs ? ovector[2 * group] : PCRE2_UNSET;
        const PCRE2_SIZE last = group < pairs ? ovector[2 * group + 1] : PCRE2_UNSET;
        const bool set = first != PCRE2_UNSET && last != PCRE2_UNSET && last >= first;
        found.groups.push_back(set ? std::string(text.substr(first, last - first)) : std::string());
    }
    // \K can end a match before its start; such a match counts as empty.
    found.byteOffset = ovector[0];
    found.byteLength = ovector[1] >= ovector[0] ? ovector[1] - ovector[0] : 0;
    // Units are counted on from the previous match, so a walk over many matches stays linear.
    if (found.byteOffset < walk.knownBytes) {
        walk.knownBytes = 0;
        walk.knownUnits = 0;
    }
    // In "éab" a match of "b" has byteOffset 3 but Index 2, since "é" takes two bytes and one
    // unit.
    found.Index =
        walk.knownUnits + TextCompare::Utf16Length(text.substr(walk.knownBytes, found.byteOffset - walk.knownBytes));
    found.Length = TextCompare::Utf16Length(found.Value());
    walk.knownBytes = found.byteOffset;
    walk.knownUnits = found.Index;
    return found;
}

std::optional<RegexMatch> RegexPattern::Match(std::string_view text, std::size_t start) const
{
    Walk walk(*mCode, text);
    return Next(walk, start);
}

std::vector<RegexMatch> RegexPattern::Matches(std::string_view text) const
{
    Walk walk(*mCode, text);
    std::vector<RegexMatch> all;
    std::size_t at = 0;
    while (at <= walk.text.size()) {
        std::optional<RegexMatch> found = Next(walk, at);
        if (!found) break;
        const std::size_t end = found->byteOffset + found->byteLength;
        if (found->byteLength == 0) {
            // An empty match must move on by a whole character or it would be found again forever.
            // With "a*" on "baac" the matches are empty at 0, "aa" at 1, empty at 3 and empty at
            // 4; the last sets at to 5, past the size, and ends the loop.
            at = end < walk.text.size() ? end + CharLength(walk.text, end) : walk.text.size() + 1;
        } else {
            at = end;
        }
        all.push_back(std::move(*found));
    }
    return all;
}

std::string RegexPattern::Substitute(std::string_view text, std::string_view replacement) const
{
    if (text.data() == nullptr) text = "";
    if (replacement.data() == nullptr) replacement = "";
    // The last two flags together turn an unset or unknown group into empty text instead of an
    // error; OVERFLOW_LENGTH makes a too small buffer report the size it needs.
    const std::uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH |
                                  PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_UNKNOWN_UNSET;
    const pcre2_code* code = mCode->code;
    std::string output(text.size() + replacement.size() + 64, '\0');
    // Three tries cover the longest path: an invalid text moves to the tolerant code, a short
    // buffer grows, and the third try writes the result.
    for (int attempt = 0; attempt < 3; ++attempt) {
        PCRE2_SIZE length = output.size();
        const int result = pcre2_substitute(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, options,
                                            nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.data()),
                                            replacement.size(), reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
        if (result >= 0) {
            output.resize(length);
            return output;
        }
        if (IsUtfError(result) && code == mCode->code) {
            code = mCode->tolerant;
            continue;
        }
        // After a lack of room length holds the needed size, closing zero included; a retry makes
        // sense only when that exceeds the present buffer. Other failures return the text
        // unchanged.
        if (result != PCRE2_ERROR_NOMEMORY || length <= output.size()) {
            Debuger::LogErrorFormat("Regex replace failed:{0} error:{1}", mPattern, ErrorText(result));
            return std::string(text);
        }
        output.assign(length, '\0');
    }
    return std::string(text);
}
