#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The one exception the dynamic record throws. Almost every record operation logs and answers a
// default instead; these are the failures a caller is expected to see:
// - reading JSON text (malformed text, nesting past the limit, text after the document, a
//   duplicate member under the Error setting): kind Reader, with the line and position;
// - "Cannot access child value on {0}.", "Cannot set child value on {0}." and
//   "The parent is missing.": kind InvalidOperation;
// - a missing or unusable argument of the token-tree operations (a name, a key, an index outside
//   a container's child list, a child of the wrong kind): kinds Argument and OutOfRange.
// The message is the record's own text; `what()` gives it unchanged.
class RecordException : public std::runtime_error {
public:
    enum class Kind { Reader, InvalidOperation, Argument, OutOfRange };

    RecordException(Kind kind, const std::string& message, std::int32_t line = 0, std::int32_t position = 0);

    Kind GetKind() const { return mKind; }
    // For reader errors: where the reader stood (1-based line, position in 16-bit units); else 0.
    std::int32_t LineNumber() const { return mLine; }
    std::int32_t LinePosition() const { return mPosition; }

private:
    Kind mKind;
    std::int32_t mLine;
    std::int32_t mPosition;
};
