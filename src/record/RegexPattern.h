#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/RegexMatch.h"

// A compiled PCRE2 expression: Perl syntax, UTF-8 with Unicode properties (so \d, \w and \s
// know non-ASCII text), case-sensitive, ^ and $ at the ends of the whole text, . not matching a
// line break. Matching runs on the heap, so long texts cannot overflow the stack. A text is
// checked for valid UTF-8 once per operation; a text with invalid UTF-8 still matches in its valid
// parts, through a second, slower compilation. Immutable once built; safe to share.
class RegexPattern {
public:
    // None when the pattern does not compile; error then holds PCRE2's message and offset.
    static std::shared_ptr<const RegexPattern> Compile(std::string_view pattern, std::string& error);

    ~RegexPattern();
    RegexPattern(const RegexPattern&) = delete;
    RegexPattern& operator=(const RegexPattern&) = delete;

    const std::string& Pattern() const { return mPattern; }
    std::uint32_t GroupCount() const { return mGroups; }

    // The first match starting at or after byte offset start; none when there is none (a match
    // failure other than "no match" is logged).
    std::optional<RegexMatch> Match(std::string_view text, std::size_t start = 0) const;
    // All non-overlapping matches from left to right; after an empty match the search goes on one
    // character later.
    std::vector<RegexMatch> Matches(std::string_view text) const;
    // Every match replaced by replacement, whose $0, $1, ${1} and $$ refer to the groups; the
    // text unchanged when nothing matches or the substitution fails (logged).
    std::string Substitute(std::string_view text, std::string_view replacement) const;

private:
    struct Code;
    struct Walk;
    RegexPattern(std::string pattern, Code* code, std::uint32_t groups);
    std::optional<RegexMatch> Next(Walk& walk, std::size_t start) const;

    std::string mPattern;
    Code* mCode;
    std::uint32_t mGroups;
};
