#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/DataRef.h"
#include "record/RegexInfo.h"
#include "record/RegexMatch.h"
#include "record/RegexPattern.h"

// Script-style matching over PCRE2 expressions, with one cache that compiles each pattern once.
// A pattern that does not compile logs "Invalid regex:{0} error:{1}" and is not cached; a missing
// expression (null) never matches, so every operation then answers "no match".
// An empty text never matches either; a missing text is passed as "".
//
// The literal replaces (replaceLiteral, the one-text and the four-text function forms) replace every
// occurrence of each match's text in the text built so far; empty matches are skipped, since
// an empty text has no occurrences to replace.
class RegexUtil {
public:
    using Expression = std::shared_ptr<const RegexPattern>;
    using Replacer1 = std::function<std::string(const std::string&)>;
    using Replacer4 =
        std::function<std::string(const std::string&, const std::string&, const std::string&, const std::string&)>;

    RegexUtil() = delete;

    // Null for an empty pattern; "@" in a pattern logs "Invalid pattern" and compiles all the same.
    static Expression Get(std::string_view pattern);

    static std::optional<RegexMatch> match(std::string_view t, std::string_view regices);
    static std::optional<RegexMatch> match(std::string_view t, const Expression& regices);
    // The patterns in order; the first that matches.
    static std::optional<RegexMatch> match(std::string_view t, const std::vector<std::string>& regices);
    static std::optional<RegexMatch> exec(const Expression& regices, std::string_view t) { return match(t, regices); }

    // Every match with all its groups; none (never an empty list) when nothing matches.
    static std::optional<std::vector<RegexInfo>> matchToArrIml(std::string_view t, const Expression& regices);
    static std::optional<std::vector<RegexInfo>> matchToArr(std::string_view t, std::string_view regice);
    static std::optional<std::vector<RegexInfo>> matchToArr(std::string_view txt, const Expression& t);
    static std::optional<std::vector<RegexInfo>> matchToArr(const Expression& t, std::string_view txt);
    static std::optional<std::vector<RegexInfo>> execToList(const Expression& regices, std::string_view t);
    static std::optional<std::vector<RegexInfo>> execToList(std::string_view regices, std::string_view t);

    // The group values of the first match; none when nothing matches.
    static std::optional<std::vector<std::string>> matchToIml(std::string_view t, const Expression& regices);
    static std::optional<std::vector<std::string>> matchTo(std::string_view t, std::string_view regices);
    static std::optional<std::vector<std::string>> matchTo(std::string_view t, const Expression& regices);
    static std::optional<std::vector<std::string>> matchTo(const Expression& regices, std::string_view t);

    // 0 when the expression matches anywhere (found, not a position), else -1.
    static std::int32_t search(std::string_view t, std::string_view regices);
    static std::int32_t search(std::string_view t, const Expression& regices);

    // False for a null record, an object or an array, or an empty StringValue.
    static bool test(const Expression& item, const DataRef& t1);
    static bool test(const Expression& item, std::string_view t);
    static bool test(std::string_view t, const std::vector<Expression>& regices);

    // Split at the first match's text: one character splits at each occurrence (empty parts kept);
    // a longer text logs "Invalid sign:{0}" and splits at its first character.
    static std::vector<std::string> split(std::string_view arr, const Expression& sign);

    // The replace with a RegExp: every match's text replaced, literally, by replacement.
    static std::string replaceLiteral(std::string_view arr, const Expression& regex, std::string_view replacement);
    // Every match's text replaced by the function of its group 1.
    static std::string replace(std::string_view arr, const Expression& regex, const Replacer1& func);
    // Every match replaced by replacement, with $0, $1 ... for the groups.
    static std::string replace(std::string_view arr, const Expression& sign, std::string_view replacement);
    // Every match's text replaced by func("", group 1, "", "").
    static std::string replace(std::string_view arr, std::string_view sign, const Replacer4& func);
    static std::string replaceIml(std::string_view arr, const RegexInfo& n, const Replacer4& func);
};
