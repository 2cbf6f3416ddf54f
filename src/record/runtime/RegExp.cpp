/*
 * Fetches one expression at construction and hands both queries to RegexUtil, wrapping it in a
 * one-element list for test.
 */
#include "record/runtime/RegExp.h"

namespace runtime::utils {

RegExp::RegExp(std::string_view pattern, std::optional<std::string_view> /*flags*/) : _value(RegexUtil::Get(pattern)) {}

std::optional<std::vector<std::string>> RegExp::execToList(std::string_view text) const
{
    return RegexUtil::matchToIml(text, _value);
}

bool RegExp::test(std::string_view text) const
{
    return RegexUtil::test(text, std::vector<RegexUtil::Expression>{_value});
}

}  // namespace runtime::utils
