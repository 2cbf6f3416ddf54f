#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/RegexUtil.h"

namespace runtime::utils {

// One regular expression, taken from the shared pattern cache. The flags are accepted for the
// script form and ignored. An empty pattern keeps no expression; such a RegExp never matches
// (test is false, execToList gives none), as a missing expression does everywhere in RegexUtil.
class RegExp {
public:
    explicit RegExp(std::string_view pattern, std::optional<std::string_view> flags = std::nullopt);

    // The group values of the first match, group 0 first; none for an empty text or no match.
    std::optional<std::vector<std::string>> execToList(std::string_view text) const;
    // True when the expression matches somewhere in the text; false for an empty text.
    bool test(std::string_view text) const;

    const RegexUtil::Expression& Value() const { return _value; }

private:
    RegexUtil::Expression _value;
};

}  // namespace runtime::utils
