/*
 * Turns JSON text into a stream of tokens, one for each successful Read call, without building a
 * tree. Read skips whitespace, then the current state decides whether a name, a colon, a value, a
 * comma or a closing bracket may follow, and the helper that consumes it sets the next state. A
 * stack of open brackets checks nesting and gives each token its depth. The token's content is
 * left in shared fields (text, integer, real or boolean) that later reads overwrite. Any syntax
 * error throws with the line and position reached so far.
 */
#include "record/JsonReader.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "base/Format.h"
#include "record/ParseUtil.h"
#include "record/RecordException.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
// Only ASCII letters count, so a property name containing other characters has to be quoted.
bool IsIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}
bool IsIdentifier(char c)
{
    return IsIdentifierStart(c) || IsDigit(c);
}

// Splits the code into six-bit groups behind a lead byte that tells the length: 0xE9 becomes C3
// A9. The caller must already have replaced surrogates, since they are not checked here.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The length of the well-formed UTF-8 character at p, or 0 when the bytes there do not form one.
std::size_t Utf8Length(const char* p, const char* end)
{
    // Reads the lead byte at once, so p must be before end.
    const auto lead = static_cast<unsigned char>(*p);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // These bounds apply to the second byte only; later bytes may be anything from 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // A character cut off by the end of the text counts as malformed, which also keeps the loop
    // below inside the buffer.
    if (end - p < static_cast<std::ptrdiff_t>(length)) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// The character at p as a message shows it: control characters as \u00XX and bytes that are not
// UTF-8 as \xXX, so a message never carries a raw NUL or a broken sequence.
std::string ShownChar(const char* p, const char* end)
{
    const auto c = static_cast<unsigned char>(*p);
    char escaped[8];
    if (c < 0x20 || c == 0x7F) {
        std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
        return escaped;
    }
    const std::size_t length = Utf8Length(p, end);
    if (length == 0) {
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        return escaped;
    }
    return std::string(p, length);
}

// What a byte of a text adds to "bytes minus 16-bit units".
std::int32_t UnitAdjust(unsigned char c)
{
    // A continuation byte adds 1 and a four-byte lead takes 1 away. C3 A9 sums to 1, so 2 bytes
    // minus 1 is one unit; F0 9F 98 80 sums to 2, so 4 bytes minus 2 is a surrogate pair.
    if ((c & 0xC0) == 0x80) return 1;
    return c >= 0xF0 ? -1 : 0;
}

}  // namespace

// Keeps pointers into the given text rather than a copy, so the text must outlive the reading. The
// end pointer bounds every scan, so no terminating NUL is needed.
JsonReader::JsonReader(std::string_view text)
    : mPos(text.data()), mEnd(text.data() + text.size()), mLineStart(text.data())
{
    // Room for ordinary nesting without reallocation; the actual limit is kMaxDepth, enforced in
    // Push.
    mStack.reserve(16);
}

std::string_view JsonReader::TokenName(Token token)
{
    switch (token) {
        case Token::None:
            return "None";
        case Token::StartObject:
            return "StartObject";
        case Token::StartArray:
            return "StartArray";
        case Token::StartConstructor:
            return "StartConstructor";
        case Token::PropertyName:
            return "PropertyName";
        case Token::Comment:
            return "Comment";
        case Token::Raw:
            return "Raw";
        case Token::Integer:
            return "Integer";
        case Token::Float:
            return "Float";
        case Token::String:
            return "String";
        case Token::Boolean:
            return "Boolean";
        case Token::Null:
            return "Null";
        case Token::Undefined:
            return "Undefined";
        case Token::EndObject:
            return "EndObject";
        case Token::EndArray:
            return "EndArray";
        case Token::EndConstructor:
            return "EndConstructor";
        case Token::Date:
            return "Date";
        case Token::Bytes:
            return "Bytes";
    }
    return "None";
}

// Always throws, and callers rely on that by continuing as if the check had passed. The position
// is taken from mPos, so callers leave it on the offending character where they can.
void JsonReader::Fail(std::string_view message) const
{
    const std::int32_t line = mLine;
    const std::int32_t position = static_cast<std::int32_t>(mPos - mLineStart) - mLineAdjust;
    throw RecordException(RecordException::Kind::Reader, Format("{0} Line {1}, position {2}.", message, line, position),
                          line, position);
}

std::string JsonReader::CharText() const
{
    return mPos < mEnd ? ShownChar(mPos, mEnd) : std::string("end of text");
}

// Call this after the token has been consumed: the recorded line and position are those just past
// it. For {"é": the name ends 5 bytes into the line with an adjustment of 1, giving position 4.
void JsonReader::SetToken(Token token, std::int32_t depth)
{
    mToken = token;
    mTokenDepth = depth;
    mTokenLine = mLine;
    mTokenPosition = static_cast<std::int32_t>(mPos - mLineStart) - mLineAdjust;
}

// The adjustment covers only the current line, so it has to restart together with the line start.
void JsonReader::NewLine(const char* next)
{
    ++mLine;
    mLineStart = next;
    mLineAdjust = 0;
}

void JsonReader::SkipWhitespace()
{
    while (mPos < mEnd) {
        const char c = *mPos;
        if (c == ' ' || c == '\t') {
            ++mPos;
        } else if (c == '\n') {
            ++mPos;
            NewLine(mPos);
        } else if (c == '\r') {
            ++mPos;
            // Takes CR LF as one line end; a CR alone also counts as one.
            if (mPos < mEnd && *mPos == '\n') ++mPos;
            NewLine(mPos);
        } else {
            return;
        }
    }
}

// Called before the bracket is consumed, so a depth error points at the bracket itself. Exactly
// kMaxDepth open brackets are allowed; the next one fails.
void JsonReader::Push(char open)
{
    if (static_cast<std::int32_t>(mStack.size()) >= kMaxDepth) {
        Fail(Format("The reader's MaxDepth of {0} has been exceeded.", kMaxDepth));
    }
    mStack.push_back(open);
}

// Answers false and changes nothing when the bracket does not match the innermost open one,
// leaving the error to the caller.
bool JsonReader::Close(char close)
{
    const char open = close == '}' ? '{' : close == ']' ? '[' : '(';
    if (mStack.empty() || mStack.back() != open) return false;
    mStack.pop_back();
    ++mPos;
    const Token token = close == '}' ? Token::EndObject : close == ']' ? Token::EndArray : Token::EndConstructor;
    // The pop comes first, so an end token has the same depth as its start token: in [1] the
    // depths are 0, 1, 0.
    SetToken(token, static_cast<std::int32_t>(mStack.size()));
    mState = State::PostValue;
    return true;
}

// Loops because colons and commas only move the state on and yield no token of their own. Every
// other path returns a token, reports the end or throws.
bool JsonReader::Read()
{
    for (;;) {
        SkipWhitespace();
        if (mPos == mEnd) {
            // Clears the previous token so that no stale text remains after the end. The state is
            // left alone, and calling again gives false again.
            mToken = Token::None;
            mText = {};
            return false;
        }
        const char c = *mPos;
        // Comments are accepted between any two tokens. ReadComment leaves mState unchanged, so
        // the next call resumes where the grammar stood, even between a name and its colon.
        if (c == '/') {
            ReadComment();
            return true;
        }
        switch (mState) {
            case State::Start:
            case State::ExpectValue:
                ReadValue(c);
                return true;
            case State::ArrayStart:
                // An immediate close is accepted only here, straight after the opening bracket.
                // After a comma the state is ExpectValue, so [1,] fails on the bracket.
                if (c == ']' && Close(']')) return true;
                ReadValue(c);
                return true;
            case State::ConstructorStart:
                if (c == ')' && Close(')')) return true;
                ReadValue(c);
                return true;
            case State::ObjectStart:
                if (c == '}' && Close('}')) return true;
                ReadName(c);
                return true;
            // Reached only after a comma, so a closing brace here is an error: {"a":1,} is
            // rejected.
            case State::ExpectName:
                ReadName(c);
                return true;
            case State::AfterName:
                if (c != ':')
                    Fail(Format("Invalid character after parsing property name. Expected ':' but got: {0}.",
                                CharText()));
                ++mPos;
                mState = State::ExpectValue;
                continue;
            case State::PostValue:
                // With nothing left open the top-level value is complete, and only whitespace and
                // comments may follow.
                if (mStack.empty())
                    Fail(Format("Additional text encountered after finished reading JSON content: {0}.", CharText()));
                if (c == ',') {
                    ++mPos;
                    // The innermost bracket decides what follows a comma: a name in an object, a
                    // value in an array or constructor.
                    mState = mStack.back() == '{' ? State::ExpectName : State::ExpectValue;
                    continue;
                }
                // A mismatched bracket, as in [1}, makes Close answer false and falls through to
                // the error.
                if ((c == '}' || c == ']' || c == ')') && Close(c)) return true;
                Fail(Format("After parsing a value an unexpected character was encountered: {0}.", CharText()));
        }
    }
}

void JsonReader::ReadValue(char c)
{
    // Taken before Push, so a start token carries the depth of its container and not that of its
    // contents.
    const auto depth = static_cast<std::int32_t>(mStack.size());
    switch (c) {
        case '{':
            Push('{');
            ++mPos;
            SetToken(Token::StartObject, depth);
            mState = State::ObjectStart;
            return;
        case '[':
            Push('[');
            ++mPos;
            SetToken(Token::StartArray, depth);
            mState = State::ArrayStart;
            return;
        case '"':
        case '\'':
            ReadString(c);
            SetToken(Token::String, depth);
            mState = State::PostValue;
            return;
        default:
            break;
    }
    // Both helpers set the token and the next state themselves, since a literal may turn out to
    // open a constructor.
    if (c == '-' || IsDigit(c)) {
        ReadNumber();
    } else if (IsIdentifierStart(c)) {
        ReadLiteral();
    } else {
        Fail(Format("Unexpected character encountered while parsing value: {0}.", CharText()));
    }
}

// Accepts a quoted string or a bare identifier. Bare names need no unescaping, so their text is
// taken straight from the input.
void JsonReader::ReadName(char c)
{
    const auto depth = static_cast<std::int32_t>(mStack.size());
    if (c == '"' || c == '\'') {
        ReadString(c);
    } else if (IsIdentifierStart(c)) {
        const char* start = mPos;
        while (mPos < mEnd && IsIdentifier(*mPos)) ++mPos;
        mText = std::string_view(start, static_cast<std::size_t>(mPos - start));
    } else {
        Fail(Format("Invalid property identifier character: {0}.", CharText()));
    }
    SetToken(Token::PropertyName, depth);
    mState = State::AfterName;
}

// Fast path: a string without escapes is a plain slice of the input and leaves mScratch untouched.
// The scan stops at the first backslash or control character and hands the rest to ReadStringSlow.
void JsonReader::ReadString(char quote)
{
    ++mPos;
    const char* start = mPos;
    const char* pos = mPos;
    std::int32_t adjust = 0;
    while (pos < mEnd) {
        const auto c = static_cast<unsigned char>(*pos);
        if (c == static_cast<unsigned char>(quote)) {
            mText = std::string_view(start, static_cast<std::size_t>(pos - start));
            mLineAdjust += adjust;
            mPos = pos + 1;
            return;
        }
        if (c == '\\' || c < 0x20) break;
        if (c >= 0x80) adjust += UnitAdjust(c);
        ++pos;
    }
    // The bytes scanned so far are counted here once; the slow path counts only those from mPos
    // on, so none is counted twice.
    mLineAdjust += adjust;
    mPos = pos;
    ReadStringSlow(quote, start);
}

void JsonReader::ReadStringSlow(char quote, const char* start)
{
    // Starts with the prefix the fast scan already accepted, which may be empty.
    mScratch.assign(start, static_cast<std::size_t>(mPos - start));
    while (mPos < mEnd) {
        const char c = *mPos;
        if (c == quote) {
            ++mPos;
            mText = mScratch;
            return;
        }
        // Line breaks are refused here too, so a string never spans lines and the line start stays
        // valid.
        if (static_cast<unsigned char>(c) < 0x20)
            Fail(Format("Unescaped control character in string: {0}.", CharText()));
        if (c != '\\') {
            if (static_cast<unsigned char>(c) >= 0x80) mLineAdjust += UnitAdjust(static_cast<unsigned char>(c));
            mScratch.push_back(c);
            ++mPos;
            continue;
        }
        ++mPos;
        // A backslash as the last byte leaves the loop and is reported as an unterminated string.
        if (mPos == mEnd) break;
        const char escape = *mPos++;
        switch (escape) {
            case '"':
                mScratch.push_back('"');
                break;
            case '\'':
                mScratch.push_back('\'');
                break;
            case '\\':
                mScratch.push_back('\\');
                break;
            case '/':
                mScratch.push_back('/');
                break;
            case 'b':
                mScratch.push_back('\b');
                break;
            case 'f':
                mScratch.push_back('\f');
                break;
            case 'n':
                mScratch.push_back('\n');
                break;
            case 'r':
                mScratch.push_back('\r');
                break;
            case 't':
                mScratch.push_back('\t');
                break;
            case 'u': {
                auto hex4 = [this](std::uint32_t& out) {
                    if (mEnd - mPos < 4) return false;
                    // Parsing stops at the first character that is not a hex digit, so comparing
                    // the end pointer enforces exactly four digits. mPos moves only on success.
                    const auto result = std::from_chars(mPos, mPos + 4, out, 16);
                    if (result.ptr != mPos + 4) return false;
                    mPos += 4;
                    return true;
                };
                std::uint32_t code = 0;
                if (!hex4(code)) Fail("Invalid Unicode escape sequence.");
                if (code >= 0xD800 && code <= 0xDBFF && mEnd - mPos >= 6 && mPos[0] == '\\' && mPos[1] == 'u') {
                    const char* mark = mPos;
                    mPos += 2;
                    std::uint32_t low = 0;
                    if (hex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        // Goes back to the second backslash, so an escape that is not a low
                        // surrogate is read again on its own by the main loop.
                        mPos = mark;
                    }
                }
                // A lone surrogate cannot be held in UTF-8; it reads as the replacement character.
                if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
                AppendUtf8(mScratch, code);
                break;
            }
            default:
                // mPos is already past the escape character, hence the step back to show it.
                Fail(Format("Bad JSON escape sequence: \\{0}.", ShownChar(mPos - 1, mEnd)));
        }
    }
    Fail(Format("Unterminated string. Expected delimiter: {0}.", std::string(1, quote)));
}

// Makes sure a number or word really ended, so 12abc is an error and not two tokens. The end of
// the text counts as a delimiter, and a slash is let through because a comment may begin there.
void JsonReader::ExpectDelimiter(std::string_view what)
{
    if (mPos == mEnd) return;
    const char c = *mPos;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ']' || c == '}' || c == ')' || c == '/') {
        return;
    }
    Fail(Format("Unexpected character encountered while parsing {0}: {1}.", what, CharText()));
}

// Checks the JSON grammar by hand before converting, because from_chars alone would accept looser
// forms. A fraction or exponent makes the token a Float even for a whole value: 1e2 is a Float,
// 100 an Integer.
void JsonReader::ReadNumber()
{
    const auto depth = static_cast<std::int32_t>(mStack.size());
    const char* start = mPos;
    if (*mPos == '-') {
        ++mPos;
        if (mPos < mEnd && *mPos == 'I') {
            // ReadLiteral sets the token and the state for Infinity, so only the sign remains to
            // be applied.
            ReadLiteral();
            if (mToken != Token::Float || mReal <= 0) Fail("Unexpected character encountered while parsing value: -.");
            mReal = -mReal;
            return;
        }
    }
    if (mPos == mEnd || !IsDigit(*mPos))
        Fail(Format("Unexpected character encountered while parsing number: {0}.", CharText()));
    // A leading zero must stand alone: in 012 the scan stops after the 0 and ExpectDelimiter
    // rejects the 1.
    if (*mPos == '0') {
        ++mPos;
    } else {
        while (mPos < mEnd && IsDigit(*mPos)) ++mPos;
    }
    bool real = false;
    if (mPos < mEnd && *mPos == '.') {
        real = true;
        ++mPos;
        if (mPos == mEnd || !IsDigit(*mPos))
            Fail(Format("Unexpected character encountered while parsing number: {0}.", CharText()));
        while (mPos < mEnd && IsDigit(*mPos)) ++mPos;
    }
    if (mPos < mEnd && (*mPos == 'e' || *mPos == 'E')) {
        real = true;
        ++mPos;
        if (mPos < mEnd && (*mPos == '+' || *mPos == '-')) ++mPos;
        if (mPos == mEnd || !IsDigit(*mPos))
            Fail(Format("Unexpected character encountered while parsing number: {0}.", CharText()));
        while (mPos < mEnd && IsDigit(*mPos)) ++mPos;
    }
    ExpectDelimiter("number");
    const std::string_view text(start, static_cast<std::size_t>(mPos - start));
    if (real) {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), mReal);
        // from_chars leaves its target unchanged when the value is out of range, so without this
        // fallback mReal would keep an earlier number.
        if (result.ec != std::errc()) mReal = ParseUtil::TryDouble(text).value_or(0.0);
        SetToken(Token::Float, depth);
    } else {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), mInteger);
        // Integers outside the 64-bit range are refused, not turned into a Float.
        if (result.ec != std::errc()) Fail(Format("JSON integer {0} is too large or small for an Int64.", text));
        SetToken(Token::Integer, depth);
    }
    mState = State::PostValue;
}

// Reads the whole identifier before comparing, so nullx is not taken for null. Words are
// case-sensitive, and new opens a constructor instead of giving a plain value.
void JsonReader::ReadLiteral()
{
    const auto depth = static_cast<std::int32_t>(mStack.size());
    const char* start = mPos;
    while (mPos < mEnd && IsIdentifier(*mPos)) ++mPos;
    const std::string_view word(start, static_cast<std::size_t>(mPos - start));
    if (word == "new") {
        SkipWhitespace();
        const char* nameStart = mPos;
        while (mPos < mEnd && (IsIdentifier(*mPos) || *mPos == '.')) ++mPos;
        const std::string_view name(nameStart, static_cast<std::size_t>(mPos - nameStart));
        SkipWhitespace();
        if (name.empty() || mPos == mEnd || *mPos != '(') Fail("Unexpected content while parsing JSON constructor.");
        mScratch.assign(name);
        mText = mScratch;
        Push('(');
        ++mPos;
        SetToken(Token::StartConstructor, depth);
        mState = State::ConstructorStart;
        return;
    }
    ExpectDelimiter("value");
    if (word == "true" || word == "false") {
        mBoolean = word == "true";
        SetToken(Token::Boolean, depth);
    } else if (word == "null") {
        SetToken(Token::Null, depth);
    } else if (word == "undefined") {
        SetToken(Token::Undefined, depth);
    } else if (word == "NaN") {
        mReal = std::numeric_limits<double>::quiet_NaN();
        SetToken(Token::Float, depth);
    } else if (word == "Infinity") {
        mReal = std::numeric_limits<double>::infinity();
        SetToken(Token::Float, depth);
    } else {
        // Steps back to the start of the word so that the message and position show its first
        // character.
        mPos = start;
        Fail(Format("Unexpected character encountered while parsing value: {0}.", CharText()));
    }
    mState = State::PostValue;
}

// Keeps the text between the markers, without the markers themselves, in mScratch.
void JsonReader::ReadComment()
{
    const auto depth = static_cast<std::int32_t>(mStack.size());
    ++mPos;
    if (mPos == mEnd) Fail("Unexpected end while parsing comment.");
    if (*mPos == '/') {
        ++mPos;
        const char* start = mPos;
        // Stops before the line end, leaving it to SkipWhitespace in the next Read so that the
        // line is counted once.
        while (mPos < mEnd && *mPos != '\n' && *mPos != '\r') {
            if (static_cast<unsigned char>(*mPos) >= 0x80) mLineAdjust += UnitAdjust(static_cast<unsigned char>(*mPos));
            ++mPos;
        }
        mScratch.assign(start, static_cast<std::size_t>(mPos - start));
    } else if (*mPos == '*') {
        ++mPos;
        mScratch.clear();
        for (;;) {
            if (mPos == mEnd) Fail("Unexpected end while parsing comment.");
            const char c = *mPos;
            if (c == '*' && mPos + 1 < mEnd && mPos[1] == '/') {
                mPos += 2;
                break;
            }
            mScratch.push_back(c);
            ++mPos;
            // For CR LF the CR is passed over and the LF counts the line; a lone CR counts at
            // once.
            if (c == '\n' || (c == '\r' && (mPos == mEnd || *mPos != '\n')))
                NewLine(mPos);
            else if (static_cast<unsigned char>(c) >= 0x80)
                mLineAdjust += UnitAdjust(static_cast<unsigned char>(c));
        }
    } else {
        Fail(Format("Error parsing comment. Expected: *, got {0}.", CharText()));
    }
    mText = mScratch;
    SetToken(Token::Comment, depth);
}
