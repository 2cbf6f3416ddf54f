#pragma once

#include <cstdint>
#include <vector>

#include "record/AnyValue.h"
#include "record/DataRef.h"
#include "record/JsonReader.h"

// Walks a record tree as a stream of JSON tokens, in the order the JSON writer would write them:
// starts and ends of objects, arrays and constructors, member names and values. An object's
// members come in member order (fast-way members included). Guids, URIs and time spans read as
// texts. The reader holds the tree alive; a record met again inside itself reads as a null (with
// an error logged), as the writer does.
class DTokenReader {
public:
    explicit DTokenReader(DataRef root);

    // The next token; false at the end.
    bool Read();
    JsonReader::Token TokenType() const { return mToken; }
    // The member name, the constructor name or the primitive value; none otherwise.
    const AnyValue& Value() const { return mValue; }
    // The record of the current token (for an end token, the container ended).
    const DataRef& CurrentToken() const { return mCurrent; }
    // Containers around the current token.
    std::int32_t Depth() const { return mDepth; }
    void Close();

private:
    struct Frame {
        DataRef node;
        std::int32_t next;
    };

    void Emit(const DataRef& node);
    void EmitValue(const DataRef& value);
    void Set(JsonReader::Token token, DataRef current, AnyValue value);
    std::int32_t ContainerDepth() const;

    DataRef mRoot;
    std::vector<Frame> mStack;
    JsonReader::Token mToken = JsonReader::Token::None;
    AnyValue mValue;
    DataRef mCurrent;
    std::int32_t mDepth = 0;
    bool mStarted = false;
    bool mDone = false;
};
