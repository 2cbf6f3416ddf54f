#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The group values of one match, group 0 (the whole match) first.
class RegexInfo {
public:
    explicit RegexInfo(std::vector<std::string> arr) : arr(std::move(arr)) {}

    // Outside the values: "Invalid index:{0} arr:{1}" and "".
    std::string GetValue(std::int32_t index) const;

    std::vector<std::string> arr;
};
