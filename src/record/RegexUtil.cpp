/*
 * Runs script-style match, test, split and replace calls over compiled expressions. Pattern text
 * is first turned into an expression by Get, which looks it up in a process-wide map under a mutex
 * and compiles it on a miss. Single matches then pass through the match overload that takes an
 * Expression, and full scans through matchToArrIml; both answer "no match" for an empty text or a
 * null expression. The literal replaces collect their matches from the original text first and
 * then rewrite a copy, one match after another.
 */
#include "record/RegexUtil.h"

#include <map>
#include <mutex>

#include "base/Debuger.h"
#include "record/DataBase.h"
#include "record/SecretScope.h"

namespace {

// Compiled once per pattern for the whole run. The lock is cheap and lets worker threads match too.
std::mutex gCacheMutex;
// A function-local static is built on first use, so it does not depend on the start-up order of
// globals. Callers must hold gCacheMutex. std::less<> lets find take a string_view without
// building a string.
std::map<std::string, RegexUtil::Expression, std::less<>>& Cache()
{
    static std::map<std::string, RegexUtil::Expression, std::less<>> cache;
    return cache;
}

// Every occurrence of from in text replaced by to, left to right; from must not be empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    std::size_t at = 0;
    // The search resumes in the source, behind the occurrence just consumed, so a replacement that
    // contains from is not replaced again: "aba" with "a" to "aa" gives "aabaa". An empty from
    // would be found at the same offset forever.
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, at)) {
        result.append(text.substr(at, found - at));
        result.append(to);
        at = found + from.size();
    }
    result.append(text.substr(at));
    return result;
}

// Gives one part more than there are separators, so leading and neighbouring ones yield empty
// parts: ",a,,b" at "," becomes "", "a", "", "b". An empty separator would never let the loop end.
std::vector<std::string> SplitAt(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos; found = text.find(separator, at)) {
        parts.emplace_back(text.substr(at, found - at));
        at = found + separator.size();
    }
    parts.emplace_back(text.substr(at));
    return parts;
}

// Byte length of the first UTF-8 character, judged by its lead byte alone: 0x41 gives 1, 0xE2
// gives 3, and a stray continuation byte counts as 1. text must not be empty, since front() does
// not check.
std::size_t FirstCharLength(std::string_view text)
{
    const unsigned char lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0xC0 ? 1 : (lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4));
    // A character cut off by the end of the text counts just the bytes that are there.
    return std::min(length, text.size());
}

bool IsSingleChar(std::string_view text)
{
    return !text.empty() && FirstCharLength(text) == text.size();
}

}  // namespace

RegexUtil::Expression RegexUtil::Get(std::string_view pattern)
{
    if (pattern.empty()) return nullptr;
    // Held through the compilation as well, so two threads that want the same new pattern compile
    // it once; other lookups wait meanwhile.
    std::lock_guard lock(gCacheMutex);
    auto& cache = Cache();
    if (const auto found = cache.find(pattern); found != cache.end()) return found->second;
    // Reached on a cache miss only, so a pattern that compiles logs this once and not on each use.
    if (pattern.find('@') != std::string_view::npos) Debuger::LogError("Invalid pattern");
    std::string error;
    Expression compiled = RegexPattern::Compile(pattern, error);
    // Because a failure is not cached, each later request for the same pattern compiles and logs
    // again.
    if (!compiled) {
        Debuger::LogErrorFormat("Invalid regex:{0} error:{1}", std::string(pattern), error);
        return nullptr;
    }
    cache.emplace(std::string(pattern), compiled);
    return compiled;
}

std::optional<RegexMatch> RegexUtil::match(std::string_view t, std::string_view regices)
{
    return match(t, Get(regices));
}

std::optional<RegexMatch> RegexUtil::match(std::string_view t, const Expression& regices)
{
    if (t.empty() || !regices) return std::nullopt;
    return regices->Match(t);
}

std::optional<RegexMatch> RegexUtil::match(std::string_view t, const std::vector<std::string>& regices)
{
    if (t.empty()) return std::nullopt;
    for (const std::string& pattern : regices) {
        // An empty or uncompilable pattern gives a null expression, which counts as no match, so
        // the loop goes on to the next pattern.
        if (auto found = match(t, Get(pattern))) return found;
    }
    return std::nullopt;
}

std::optional<std::vector<RegexInfo>> RegexUtil::matchToArrIml(std::string_view t, const Expression& regices)
{
    if (t.empty() || !regices) return std::nullopt;
    std::vector<RegexMatch> matches = regices->Matches(t);
    if (matches.empty()) return std::nullopt;
    std::vector<RegexInfo> infos;
    infos.reserve(matches.size());
    for (RegexMatch& found : matches) infos.emplace_back(std::move(found.groups));
    return infos;
}

std::optional<std::vector<RegexInfo>> RegexUtil::matchToArr(std::string_view t, std::string_view regice)
{
    return matchToArrIml(t, Get(regice));
}
std::optional<std::vector<RegexInfo>> RegexUtil::matchToArr(std::string_view txt, const Expression& t)
{
    return matchToArrIml(txt, t);
}
std::optional<std::vector<RegexInfo>> RegexUtil::matchToArr(const Expression& t, std::string_view txt)
{
    return matchToArrIml(txt, t);
}
std::optional<std::vector<RegexInfo>> RegexUtil::execToList(const Expression& regices, std::string_view t)
{
    return matchToArrIml(t, regices);
}
// Takes the pattern first, the reverse of matchToArr with two strings. Both arguments are string
// views, so swapping them still compiles.
std::optional<std::vector<RegexInfo>> RegexUtil::execToList(std::string_view regices, std::string_view t)
{
    return matchToArrIml(t, Get(regices));
}

std::optional<std::vector<std::string>> RegexUtil::matchToIml(std::string_view t, const Expression& regices)
{
    std::optional<RegexMatch> found = match(t, regices);
    if (!found) return std::nullopt;
    return std::move(found->groups);
}

std::optional<std::vector<std::string>> RegexUtil::matchTo(std::string_view t, std::string_view regices)
{
    return matchToIml(t, Get(regices));
}
std::optional<std::vector<std::string>> RegexUtil::matchTo(std::string_view t, const Expression& regices)
{
    return matchToIml(t, regices);
}
std::optional<std::vector<std::string>> RegexUtil::matchTo(const Expression& regices, std::string_view t)
{
    return matchToIml(t, regices);
}

std::int32_t RegexUtil::search(std::string_view t, std::string_view regices)
{
    return search(t, Get(regices));
}
std::int32_t RegexUtil::search(std::string_view t, const Expression& regices)
{
    return match(t, regices) ? 0 : -1;
}

bool RegexUtil::test(const Expression& item, const DataRef& t1)
{
    if (IsNull(t1)) return false;
    const DTokenType type = t1->Type();
    if (type == DTokenType::Object || type == DTokenType::Array) return false;
    const NullableText text = t1->StringValue();
    // A null text stops at the left operand; an empty one goes on and fails in match.
    return text && test(item, std::string_view(*text));
}

bool RegexUtil::test(const Expression& item, std::string_view t)
{
    return match(t, item).has_value();
}

bool RegexUtil::test(std::string_view t, const std::vector<Expression>& regices)
{
    if (t.empty()) return false;
    for (const Expression& item : regices) {
        if (test(item, t)) return true;
    }
    return false;
}

std::vector<std::string> RegexUtil::split(std::string_view arr, const Expression& sign)
{
    const std::optional<std::vector<std::string>> groups = matchToIml(arr, sign);
    // An empty first match offers no separator, so the whole text comes back as one part; SplitAt
    // could not finish with it.
    if (!groups || groups->front().empty()) return {std::string(arr)};
    // A view into groups, which therefore has to outlive the SplitAt call.
    std::string_view separator = groups->front();
    if (!IsSingleChar(separator)) {
        Debuger::LogErrorFormat("Invalid sign:{0}", SecretScope::Shown(separator));
        // If the match is "ab", the text "xabya" is split at "a" into "x", "by" and "".
        separator = separator.substr(0, FirstCharLength(separator));
    }
    return SplitAt(arr, separator);
}

std::string RegexUtil::replaceLiteral(std::string_view arr, const Expression& regex, std::string_view replacement)
{
    const auto infos = matchToArr(arr, regex);
    std::string result(arr);
    if (!infos) return result;
    // Matches come from arr but are replaced in result, so a later step also hits text that an
    // earlier one put in: "ab" with [ab] and replacement "xb" becomes "xbb" and then "xxbxb".
    for (const RegexInfo& info : *infos) {
        const std::string& old = info.arr.front();
        if (!old.empty()) result = ReplaceAll(result, old, replacement);
    }
    return result;
}

std::string RegexUtil::replace(std::string_view arr, const Expression& regex, const Replacer1& func)
{
    const auto infos = matchToArr(arr, regex);
    std::string result(arr);
    if (!infos) return result;
    for (const RegexInfo& info : *infos) {
        const std::string old = info.GetValue(0);
        // Called once per match, including empty and repeated ones, so the number of calls can
        // exceed the number of replacements made.
        const std::string fresh = func(info.GetValue(1));
        if (!old.empty()) result = ReplaceAll(result, old, fresh);
    }
    return result;
}

std::string RegexUtil::replace(std::string_view arr, const Expression& sign, std::string_view replacement)
{
    if (arr.empty() || !sign) return std::string(arr);
    // Replaces at the match positions, so inserted text is not searched again, unlike in the
    // literal forms.
    return sign->Substitute(arr, replacement);
}

std::string RegexUtil::replace(std::string_view arr, std::string_view sign, const Replacer4& func)
{
    const auto infos = matchToArr(arr, Get(sign));
    std::string result(arr);
    if (!infos) return result;
    for (const RegexInfo& info : *infos) result = replaceIml(result, info, func);
    return result;
}

std::string RegexUtil::replaceIml(std::string_view arr, const RegexInfo& n, const Replacer4& func)
{
    const std::string old = n.GetValue(0);
    // Runs before the check for an empty match, so func is also called for matches that replace
    // nothing.
    const std::string fresh = func(std::string(), n.GetValue(1), std::string(), std::string());
    if (old.empty()) return std::string(arr);
    return ReplaceAll(arr, old, fresh);
}
