#pragma once

#include <string>
#include <string_view>

#include "record/DContainer.h"
#include "record/MemberName.h"

// One member of an object record: a name, a value and an optional comment. The value is held
// either the standard way (a child with its parent link set to the member) or the fast way (the
// value slot, no parent link); the fast slot wins when both are set.
//
// C++ spelling: the member's value record is ValueToken / SetValueToken (Value() is the record
// interface's boxed value and stays the not-implemented answer here).
class DProperty : public DContainer {
public:
    explicit DProperty(std::string_view name);
    // The value in the fast slot.
    DProperty(std::string_view name, DataRef value, NullableText comment = std::nullopt);
    ~DProperty() override;

    std::string ClassName() const override { return "DProperty"; }
    DTokenType Type() const override { return DTokenType::Property; }

    std::string_view Name() const { return _name.View(); }
    // The comment, or none.
    const std::string* Comment() const
    {
        const RecordSpare* spare = recordSpareIfAny();
        return spare ? spare->comment.get() : nullptr;
    }
    NullableText CommentText() const
    {
        const std::string* comment = Comment();
        return comment ? NullableText(*comment) : NullableText();
    }
    // The fast-slot value, else the standard child, else none.
    const DataRef& ValueToken() const { return _value; }
    // None becomes the JSON null; replaces the fast-slot value (comment kept), else the standard
    // child, else inserts it the standard way.
    void SetValueToken(DataRef value);
    bool HoldsFastValue() const { return _fast; }

    using DataBase::SetPValue;
    void SetPValue(float value, NullableText comment = std::nullopt) override;
    void SetPValue(std::int32_t value, NullableText comment = std::nullopt) override;
    void SetPValue(std::int64_t value, NullableText comment = std::nullopt) override;
    void SetPValue(double value, NullableText comment = std::nullopt) override;
    void SetPValue(bool value, NullableText comment = std::nullopt) override;
    void SetPValue(NullableText value, NullableText comment = std::nullopt) override;
    void SetPValue(const DataRef& value, NullableText comment = std::nullopt) override;

    bool InsertItem(std::int32_t index, DataRef item, bool skipParentCheck, bool copyAnnotations) override;
    void RemoveItemAt(std::int32_t index) override;
    bool RemoveItem(const DataBase* item) override;
    void ClearItems() override;
    DataRef GetItem(std::int32_t index) const override;

    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    // Another member's value, unless it is none or the JSON null.
    void MergeItem(const DataRef& content, const JsonMergeSettings* settings) override;
    // Replaces the standard child, announced to the owning object record.
    void SetItem(std::int32_t index, DataRef item) override;
    using DataBase::DeepEquals;
    bool DeepEquals(const DataBase* node) const override;
    void WriteTo(JsonWriter& writer) const override;
    std::int32_t GetDeepHashCode() const override;

    // The standard child only; a fast-slot value is no child.
    std::int32_t ChildCount() const override { return _value && !_fast ? 1 : 0; }
    const DataRef& ChildAt(std::int32_t) const override { return _value; }
    // The value, either way.
    std::int32_t HeldCount() const override { return _value ? 1 : 0; }
    const DataRef& HeldAt(std::int32_t) const override { return _value; }
    std::shared_ptr<DContainer> EmptyCopy(const JsonCloneSettings* settings) const override;

protected:
    void InsertChildAt(std::int32_t, DataRef item) override { SetChild(std::move(item)); }
    void RemoveChildAt(std::int32_t) override { SetChild(nullptr); }
    void ReplaceChildAt(std::int32_t, DataRef item) override { SetChild(std::move(item)); }
    void ClearChildren() override { SetChild(nullptr); }

private:
    friend class RecordReader;

    // The comment lives in the side table; none removes it.
    void SetComment(NullableText comment);

    void SetChild(DataRef item)
    {
        _value = std::move(item);
        _fast = false;
    }

    // One slot for both ways: _fast (in the base) tells a fast-slot value (no parent link) from a
    // child.
    DataRef _value;
    MemberName _name;
};
