#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "record/AnyValue.h"
#include "record/DataRef.h"

class DContainer;

// Builds a record tree from a stream of JSON tokens: the object mapping writes through it
// (RecordConvert::FromObject, DContainer::CreateWriter). Containers and values join their
// parent the standard way (parent links set, a record that already has a parent is copied);
// numbers keep their kind as the JSON reader would give it.
//
// A token out of place (an end without its start, a member name outside an object, a second
// top-level value) throws RecordException (InvalidOperation); the tree built so far stays.
class DTokenWriter {
public:
    // Builds a new tree: Token is the first record written.
    DTokenWriter() = default;
    // Appends to container, which is then also Token.
    explicit DTokenWriter(std::shared_ptr<DContainer> container);

    void WriteStartObject();
    void WriteEndObject();
    void WriteStartArray();
    void WriteEndArray();
    void WriteStartConstructor(std::string_view name);
    void WriteEndConstructor();
    void WritePropertyName(std::string_view name);

    void WriteNull();
    void WriteUndefined();
    void WriteValue(bool value);
    void WriteValue(std::int32_t value);
    void WriteValue(std::int64_t value);
    void WriteValue(float value);
    void WriteValue(double value);
    // No text writes the JSON null.
    void WriteValue(const NullableText& text);
    void WriteValue(const char* text) { WriteValue(text != nullptr ? NullableText(text) : NullableText()); }
    // A plain value, or a record written whole.
    void WriteValue(const AnyValue& value);
    void WriteToken(const DataRef& record);
    void WriteComment(const NullableText& text);
    void WriteRaw(std::string_view json);
    // Ends every open container.
    void Close();

    // The finished tree (or the container given); none before anything was written.
    const DataRef& Token() const { return mToken; }
    // The record written last.
    const DataRef& CurrentToken() const { return mCurrent; }

private:
    void AddValue(const DataRef& value);
    void AddParent(const std::shared_ptr<DContainer>& container);
    void End(std::int32_t type);

    DataRef mToken;
    DataRef mCurrent;
    // Open containers, innermost last; a member stays open until its value is written.
    std::vector<std::shared_ptr<DContainer>> mOpen;
    bool mRootDone = false;
};
