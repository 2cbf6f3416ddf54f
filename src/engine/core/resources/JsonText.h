#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Where and why a JSON text was refused.
struct JsonTextError {
    std::string origin;      // the file or resource the text came from
    std::size_t byte = 0;    // offset of the offending character, from 0
    std::size_t line = 1;    // from 1
    std::size_t column = 1;  // in bytes, from 1
    // Located: "parse error at line 3, column 7: nesting deeper than 256 levels", or the parser's
    // own message for a syntax error (which names the line and column the same way).
    std::string message;

    // "origin: message".
    std::string ToString() const;
};

// The one way JSON text from outside (data files, command files, caches, preferences) becomes a
// document, and the one way a value is quoted back in a problem message.
//
// The library's own reader and writer recurse without a bound in places: a document nested
// 100,000 deep overflows the stack when an ordered object grows past it (its members are copied,
// recursively), when it is written out, or in any recursive walk over it. Parse refuses nesting past
// kMaxDepth while reading, before it is built, so no document from outside is deeper than that.
class JsonText {
public:
    static constexpr std::size_t kMaxDepth = 256;
    // Scalars are quoted up to this many bytes.
    static constexpr std::size_t kQuoteLength = 40;

    JsonText() = delete;

    // The document, or none with error filled in. Json is nlohmann::json or nlohmann::ordered_json.
    template <class Json>
    static std::optional<Json> Parse(std::string_view text, std::string_view origin, JsonTextError& error);

    // A container by its kind and size ("a list of 3", "an object"), anything else as its JSON text
    // cut to kQuoteLength bytes ("\"a long na..."). Never looks inside a container.
    template <class Json>
    static std::string Describe(const Json& value);
};

extern template std::optional<nlohmann::json> JsonText::Parse<nlohmann::json>(std::string_view, std::string_view,
                                                                              JsonTextError&);
extern template std::optional<nlohmann::ordered_json> JsonText::Parse<nlohmann::ordered_json>(std::string_view,
                                                                                              std::string_view,
                                                                                              JsonTextError&);
extern template std::string JsonText::Describe<nlohmann::json>(const nlohmann::json&);
extern template std::string JsonText::Describe<nlohmann::ordered_json>(const nlohmann::ordered_json&);

}  // namespace engine
