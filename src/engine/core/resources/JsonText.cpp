/*
 * Reads JSON text into a document with bounded nesting, and words values and errors for messages.
 * Parse runs the library's event parser into DepthLimitedBuilder, which counts open containers and
 * passes accepted events on to the library's document builder. When parsing stops, Parse asks the
 * builder why: for excess depth it scans the text again to find the bracket, for a syntax error it
 * takes the stored position, and Locate turns either offset into line and column.
 */
#include "engine/core/resources/JsonText.h"

#include <algorithm>

namespace engine {

namespace {

// The library's document builder, with the nesting counted: an array or object past kMaxDepth
// stops the parse before anything of it is built.
template <class Json>
class DepthLimitedBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    // false turns the library builder's exceptions off, so a syntax error comes back as a false
    // result instead of a throw. The builder writes into result by reference, so result must
    // outlive it.
    explicit DepthLimitedBuilder(Json& result) : mBuilder(result, false) {}

    bool null() { return mBuilder.null(); }
    bool boolean(bool value) { return mBuilder.boolean(value); }
    bool number_integer(number_integer_t value) { return mBuilder.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return mBuilder.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) { return mBuilder.number_float(value, text); }
    bool string(string_t& value) { return mBuilder.string(value); }
    bool binary(binary_t& value) { return mBuilder.binary(value); }
    bool key(string_t& value) { return mBuilder.key(value); }

    // Enter comes first, so a refused container never reaches mBuilder. The false result makes the
    // parser stop at once.
    bool start_object(std::size_t size) { return Enter() && mBuilder.start_object(size); }
    bool end_object()
    {
        --mDepth;
        return mBuilder.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && mBuilder.start_array(size); }
    bool end_array()
    {
        --mDepth;
        return mBuilder.end_array();
    }

    // Called for syntax errors only; a stop forced by Enter does not come through here. Position
    // and text are kept because Parse needs them once the parser has returned.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error)
    {
        mErrorPosition = position;
        mErrorMessage = error.what();
        return mBuilder.parse_error(position, token, error);
    }

    bool TooDeep() const { return mTooDeep; }
    // Characters read when the parser failed, the failing one included.
    std::size_t ErrorPosition() const { return mErrorPosition; }
    const std::string& ErrorMessage() const { return mErrorMessage; }

private:
    bool Enter()
    {
        // With the limit at 256, the 256th open container is accepted; the 257th raises mDepth to
        // 257 and is refused. Siblings do not add up, since each end event lowers the count again.
        if (++mDepth <= JsonText::kMaxDepth) return true;
        mTooDeep = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> mBuilder;
    std::size_t mDepth = 0;
    bool mTooDeep = false;
    std::size_t mErrorPosition = 0;
    std::string mErrorMessage;
};

// Where the nesting first passes limit. The parser read everything before it without a syntax
// error, so strings can be told from structure with a plain scan.
std::size_t OffsetPastDepth(std::string_view text, std::size_t limit)
{
    // Brackets inside strings must not count: for ["[",[ and a limit of 1, the quoted bracket is
    // skipped and the answer is offset 5. The escaped flag keeps \" from ending a string early.
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The same comparison as in Enter, so the scan stops at the very bracket the builder
            // refused.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

void Locate(std::string_view text, std::size_t byte, JsonTextError& error)
{
    error.byte = std::min(byte, text.size());
    const std::string_view before = text.substr(0, error.byte);
    error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    // A newline belongs to the line it ends. For "{\n  x" and byte 4, one newline precedes, so the
    // line is 2; it starts at offset 2, so the column is 4 - 2 + 1 = 3.
    error.column = error.byte - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
}

// The last byte of a UTF-8 sequence is not cut in half.
std::string Cut(std::string text, std::size_t length)
{
    if (text.size() <= length) return text;
    // text[end] is the first byte to be dropped. If it continues a character, end moves back to
    // that character's first byte, which is dropped whole: a two-byte character at 39 and 40 cut
    // at 40 leaves 39 bytes. The dots come on top of length.
    std::size_t end = length;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "...";
}

}  // namespace

std::string JsonTextError::ToString() const
{
    return origin.empty() ? message : origin + ": " + message;
}

template <class Json>
std::optional<Json> JsonText::Parse(std::string_view text, std::string_view origin, JsonTextError& error)
{
    Json document;
    DepthLimitedBuilder<Json> builder(document);
    // False for both syntax errors and excess depth. The document may be half built by then and is
    // thrown away. On success error is not touched.
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return document;

    error = JsonTextError{};
    error.origin = std::string(origin);
    if (builder.TooDeep()) {
        Locate(text, OffsetPastDepth(text, kMaxDepth), error);
        error.message = "parse error at line " + std::to_string(error.line) + ", column " +
                        std::to_string(error.column) + ": nesting deeper than " + std::to_string(kMaxDepth) + " levels";
    } else {
        // The position counts the failing character, so its offset is one less: [1,] fails after 4
        // characters, at offset 3. Zero is kept as it is, since subtracting from it would wrap
        // around.
        const std::size_t read = builder.ErrorPosition();
        Locate(text, read > 0 ? read - 1 : 0, error);
        error.message = builder.ErrorMessage();
    }
    return std::nullopt;
}

template <class Json>
std::string JsonText::Describe(const Json& value)
{
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list of " + std::to_string(value.size());
    // Only scalars get here, so dump has no nesting to recurse into. With the replace handler,
    // invalid UTF-8 in a string becomes a replacement character; the default handler would throw.
    return Cut(value.dump(-1, ' ', false, Json::error_handler_t::replace), kQuoteLength);
}

// The template bodies are visible only here, so these instantiations are what other sources link
// against. Another Json type needs its own lines here and in the header.
template std::optional<nlohmann::json> JsonText::Parse<nlohmann::json>(std::string_view, std::string_view,
                                                                       JsonTextError&);
template std::optional<nlohmann::ordered_json> JsonText::Parse<nlohmann::ordered_json>(std::string_view,
                                                                                       std::string_view,
                                                                                       JsonTextError&);
template std::string JsonText::Describe<nlohmann::json>(const nlohmann::json&);
template std::string JsonText::Describe<nlohmann::ordered_json>(const nlohmann::ordered_json&);

}  // namespace engine
