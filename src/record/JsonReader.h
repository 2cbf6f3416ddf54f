#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A streaming JSON token reader over a text. Beyond strict JSON it reads what the record's reader
// platform does, and only that: comments (/* */ and //), single-quoted texts, unquoted member
// names, undefined, NaN, Infinity and -Infinity, constructor calls (new Name(...)), and the escape
// \' in a text. No text is read as a date. Integers arrive as 64-bit values, numbers with a
// fraction or exponent as doubles.
//
// Everything else strict JSON refuses is refused: a raw control character (U+0000 to U+001F,
// tab and line breaks included) inside a text must be escaped, and white space is space, tab, line
// feed and carriage return only (no form feed or vertical tab). Bytes inside texts are not checked
// as UTF-8; they are kept as they are.
//
// At most 64 containers may be open at once. Malformed text throws RecordException (kind
// Reader) with the line (1-based) and position (16-bit units consumed on the line); a message
// shows a control character as \u00XX and a byte that is not UTF-8 as \xXX. The end of the text
// inside a container is not an error here: Read answers false and the caller decides.
class JsonReader {
public:
    enum class Token : std::uint8_t {
        None,
        StartObject,
        StartArray,
        StartConstructor,
        PropertyName,
        Comment,
        Raw,
        Integer,
        Float,
        String,
        Boolean,
        Null,
        Undefined,
        EndObject,
        EndArray,
        EndConstructor,
        Date,
        Bytes,
    };

    static constexpr std::int32_t kMaxDepth = 64;

    explicit JsonReader(std::string_view text);

    // Moves to the next token; false at the end of the text.
    bool Read();

    Token TokenType() const { return mToken; }
    // The member name, text, comment or constructor name; valid until the next Read.
    std::string_view Text() const { return mText; }
    std::int64_t Integer() const { return mInteger; }
    double Real() const { return mReal; }
    bool Boolean() const { return mBoolean; }
    // Open containers around the token; a start or end token counts at its container's level.
    std::int32_t Depth() const { return mTokenDepth; }
    std::int32_t LineNumber() const { return mTokenLine; }
    std::int32_t LinePosition() const { return mTokenPosition; }

    static std::string_view TokenName(Token token);

private:
    enum class State : std::uint8_t {
        Start,
        ObjectStart,
        ExpectName,
        AfterName,
        ArrayStart,
        ConstructorStart,
        ExpectValue,
        PostValue
    };

    [[noreturn]] void Fail(std::string_view message) const;
    std::string CharText() const;
    void SetToken(Token token, std::int32_t depth);
    void SkipWhitespace();
    void NewLine(const char* next);
    void Push(char open);
    bool Close(char close);
    void ReadValue(char c);
    void ReadName(char c);
    void ReadString(char quote);
    void ReadStringSlow(char quote, const char* start);
    void ReadNumber();
    void ReadLiteral();
    void ReadComment();
    void ExpectDelimiter(std::string_view what);

    const char* mPos;
    const char* mEnd;
    const char* mLineStart;
    std::int32_t mLine = 1;
    // Bytes minus 16-bit units consumed so far on the current line.
    std::int32_t mLineAdjust = 0;

    Token mToken = Token::None;
    State mState = State::Start;
    std::string_view mText;
    std::string mScratch;
    std::int64_t mInteger = 0;
    double mReal = 0.0;
    bool mBoolean = false;
    std::int32_t mTokenDepth = 0;
    std::int32_t mTokenLine = 0;
    std::int32_t mTokenPosition = 0;
    std::vector<char> mStack;
};
