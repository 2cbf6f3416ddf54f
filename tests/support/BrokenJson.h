#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// JSON texts from outside that every loader must refuse with a located reason, never a crash.
struct BrokenJson {
    const char* name;
    std::string text;
    // Part of the located reason the loader passes on.
    const char* reason;
};

// Deep enough to overflow the stack of any recursive reader, walker or writer.
constexpr std::size_t kOverflowingDepth = 100000;

// depth levels of "{"a": ...}" around an empty object.
inline std::string NestedObjects(std::size_t depth)
{
    std::string text;
    text.reserve(depth * 7);
    for (std::size_t i = 1; i < depth; ++i) text += "{\"a\": ";
    text += "{}";
    text.append(depth - 1, '}');
    return text;
}

inline std::vector<BrokenJson> BrokenJsonTexts()
{
    const std::string arrays = std::string(kOverflowingDepth, '[') + std::string(kOverflowingDepth, ']');
    return {
        // The sibling member makes the reader grow the outer object after the deep value is built.
        {"arrays nested 100,000 deep, then a sibling member", "{\"a\": " + arrays + ", \"b\": 1}",
         "line 1, column 262: nesting deeper than 256 levels"},
        {"objects nested 100,000 deep on the second line",
         "{\n\"a\": " + NestedObjects(kOverflowingDepth) + ", \"b\": 1}",
         "line 2, column 1536: nesting deeper than 256 levels"},
        {"a syntax error on the third line", "{\n  \"a\": 1,\n  \"b\": }", "parse error at line 3, column 8"},
        {"a file cut short", "{\"a\": [1, 2", "parse error at line 1, column 12"},
    };
}

// A list nested depth deep, built without recursion. Copying it would recurse: move it into place.
template <class Json>
Json DeepList(std::size_t depth)
{
    Json value = Json::array();
    for (std::size_t i = 1; i < depth; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}
