/*
 * Refuses bad text with an empty optional instead of an exception: a flat bracket count comes
 * first, then the library's parse, then in ParseJsonObject a check of the kind.
 */
#include "server/lib/Json.h"

namespace gameserver {

namespace {

bool WithinDepth(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and
            // brackets inside strings stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[') {
            // With maxDepth 2, "[[1]]" passes and "[[[" stops at its third bracket.
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']')
            --depth;
    }
    // Unbalanced brackets can pass here; the parser refuses them.
    return true;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, int maxDepth)
{
    if (!WithinDepth(text, maxDepth)) return std::nullopt;
    // The false turns exceptions off: a syntax error gives a discarded value.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<Json> ParseJsonObject(std::string_view text, int maxDepth)
{
    std::optional<Json> value = ParseJson(text, maxDepth);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

std::string DumpJson(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace gameserver
