#pragma once

#include <string>
#include <vector>

#include "record/DContainer.h"

// A constructor call of JSON text ("new Name(...)"): a name and a list of values.
class DConstructor : public DContainer {
public:
    explicit DConstructor(std::string name = {}) : _name(std::move(name)) {}
    ~DConstructor() override;

    std::string ClassName() const override { return "DConstructor"; }
    DTokenType Type() const override { return DTokenType::Constructor; }
    const std::string& Name() const { return _name; }

    // By int the element at that index (RecordException outside the list); other keys throw.
    DataRef ItemByKey(const AnyValue& key) const override;
    void SetItemByKey(const AnyValue& key, const DataRef& value) override;

    DataRef CloneToken(const JsonCloneSettings* settings) const override;
    // Another constructor: its name is taken, its values merge by the array handling.
    void MergeItem(const DataRef& content, const JsonMergeSettings* settings) override;
    using DataBase::DeepEquals;
    bool DeepEquals(const DataBase* node) const override;
    void WriteTo(JsonWriter& writer) const override;
    std::int32_t GetDeepHashCode() const override;

    std::int32_t ChildCount() const override { return static_cast<std::int32_t>(_values.size()); }
    const DataRef& ChildAt(std::int32_t index) const override { return _values[static_cast<std::size_t>(index)]; }
    std::int32_t HeldCount() const override { return ChildCount(); }
    const DataRef& HeldAt(std::int32_t index) const override { return ChildAt(index); }
    std::shared_ptr<DContainer> EmptyCopy(const JsonCloneSettings* settings) const override;

protected:
    void InsertChildAt(std::int32_t index, DataRef item) override
    {
        _values.insert(_values.begin() + index, std::move(item));
    }
    void RemoveChildAt(std::int32_t index) override { _values.erase(_values.begin() + index); }
    void ReplaceChildAt(std::int32_t index, DataRef item) override
    {
        _values[static_cast<std::size_t>(index)] = std::move(item);
    }
    void ClearChildren() override { _values.clear(); }

private:
    friend class RecordReader;

    std::string _name;
    std::vector<DataRef> _values;
};
