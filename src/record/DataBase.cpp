#include "record/DataBase.h"

#include "base/Format.h"
#include "base/NumberCast.h"
#include "record/BoolData.h"
#include "record/DContainer.h"
#include "record/DValue.h"
#include "record/DoubleData.h"
#include "record/FloatData.h"
#include "record/IntData.h"
#include "record/JsonWriter.h"
#include "record/LongData.h"
#include "record/MathUtil.h"
#include "record/ParseUtil.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/RecordReader.h"
#include "record/SecretScope.h"
#include "record/StringData.h"

bool IsNull(const DataBase* record)
{
    return record == nullptr || record->Type() == DTokenType::Null;
}

std::string DataBase::ToString() const
{
    return ToString(Formatting::Indented);
}

std::string DataBase::ToString(Formatting formatting) const
{
    JsonWriter writer(formatting);
    WriteTo(writer);
    return writer.TakeText();
}

std::int32_t DataBase::SortForPrintSign() const
{
    std::uint32_t sum = 0;
    for (unsigned char c : ToString()) sum += c;
    return static_cast<std::int32_t>(sum);
}

void DataBase::ThrowNoChildren(bool setting) const
{
    throw RecordException(
        RecordException::Kind::InvalidOperation,
        Format(setting ? "Cannot set child value on {0}." : "Cannot access child value on {0}.", ClassName()));
}

DataRef DataBase::ItemByKey(const AnyValue&) const
{
    ThrowNoChildren(false);
}
void DataBase::SetItemByKey(const AnyValue&, const DataRef&)
{
    ThrowNoChildren(true);
}
DataRef DataBase::First() const
{
    ThrowNoChildren(false);
}
DataRef DataBase::Last() const
{
    ThrowNoChildren(false);
}

std::vector<DataRef> DataBase::ChildrenByKey(const AnyValue& key) const
{
    DataRef child = ItemByKey(key);
    if (!child) return {};
    return {child};
}

bool DataBase::DeepEquals(const DataRef& a, const DataRef& b)
{
    if (!a || !b) return !a && !b;
    return a->DeepEquals(b.get());
}

DataRef DataBase::Self() const
{
    std::shared_ptr<Caller> self = std::const_pointer_cast<Caller>(weak_from_this().lock());
    return std::static_pointer_cast<DataBase>(self);
}

std::shared_ptr<DContainer> DataBase::Parent() const
{
    return std::static_pointer_cast<DContainer>(_parent.lock());
}

// --- Factories ----------------------------------------------------------------------------------

DataRef DataBase::Parse(std::int32_t value)
{
    return MakeRecord<IntData>(value);
}
DataRef DataBase::Parse(float value)
{
    return MakeRecord<FloatData>(value);
}
DataRef DataBase::Parse(NullableText value)
{
    return MakeRecord<StringData>(std::move(value));
}
DataRef DataBase::Parse(bool value)
{
    return MakeRecord<BoolData>(value);
}
DataRef DataBase::Parse(std::int64_t value)
{
    return MakeRecord<LongData>(value);
}
DataRef DataBase::Parse(double value)
{
    return MakeRecord<DoubleData>(value);
}

DataRef DataBase::Parse(const AnyValue& value)
{
    switch (value.GetKind()) {
        case AnyValue::Kind::None:
            return DValue::CreateNull();
        case AnyValue::Kind::Record:
            return value.AsRecord();
        case AnyValue::Kind::Int32:
            return Parse(value.AsInt32());
        case AnyValue::Kind::String:
            return Parse(NullableText(value.AsString()));
        case AnyValue::Kind::Float:
            return Parse(value.AsFloat());
        case AnyValue::Kind::Bool:
            return Parse(value.AsBool());
        case AnyValue::Kind::Int64:
            return Parse(value.AsInt64());
        case AnyValue::Kind::Double:
            return Parse(value.AsDouble());
        case AnyValue::Kind::Int16:
            break;
    }
    Debuger::LogErrorFormat("Invalid type:{0}", value.TypeName());
    return DValue::CreateNull();
}

DataRef DataBase::Parse(std::string_view json, const JsonLoadSettings* settings)
{
    return RecordReader::Parse(json, settings);
}

// --- The exceptions to the not-implemented answer -------------------------------------------------

DataRef DataBase::unshift(const AnyValue&)
{
    OverrideLose();
    return Self();
}

bool DataBase::every(Predicate)
{
    OverrideLose();
    return true;
}

bool DataBase::every(IndexedPredicate)
{
    OverrideLose();
    return true;
}

std::string DataBase::join(std::string_view)
{
    OverrideLose();
    return "";
}

DataRef DataBase::reverse()
{
    OverrideLose();
    return Self();
}

DataBase::KeyList DataBase::Keys() const
{
    OverrideLose();
    static const KeyList kNone = std::make_shared<const std::vector<std::string>>();
    return kNone;
}

KeyWalk DataBase::GetEnumerator() const
{
    return OverrideLose<KeyWalk>();
}

std::int32_t DataBase::indexOf(const AnyValue&) const
{
    return OverrideLose(), -1;
}
std::int32_t DataBase::indexOf(std::string_view) const
{
    return OverrideLose(), -1;
}
std::int32_t DataBase::indexOf(float) const
{
    return OverrideLose(), -1;
}
std::int32_t DataBase::indexOf(const DataRef&) const
{
    return OverrideLose(), -1;
}
std::int32_t DataBase::indexOf(Predicate) const
{
    return OverrideLose(), -1;
}

// --- Record keys ----------------------------------------------------------------------------------

namespace {

std::string KeyText(const DataBase* key)
{
    return IsNull(key) ? std::string("null") : key->ToString();
}

}  // namespace

std::optional<std::int32_t> DataBase::IndexOfKey(const DataBase& key)
{
    // Only a number that is an int exactly addresses an element; anything else would land on 0.
    bool exact = false;
    std::int32_t index = 0;
    switch (key.Type()) {
        case DTokenType::Integer: {
            const std::int64_t value = key.LongValue();
            exact = value >= -2147483648LL && value <= 2147483647LL;
            index = static_cast<std::int32_t>(value);
            break;
        }
        case DTokenType::Float: {
            const double value = key.DoubleValue();
            exact = NumberCast::IsExactInt32(value);
            if (exact) index = static_cast<std::int32_t>(value);
            break;
        }
        default: {
            const NullableText text = key.StringValue();
            const std::optional<double> value = text ? ParseUtil::TryDouble(*text) : std::nullopt;
            exact = value && NumberCast::IsExactInt32(*value);
            if (exact) index = static_cast<std::int32_t>(*value);
            break;
        }
    }
    if (exact) return index;
    Debuger::LogErrorFormat("Invalid key:{0}", SecretScope::Shown(KeyText(&key)));
    return std::nullopt;
}

DataRef DataBase::Set(const DataRef& key, const DataRef& value)
{
    if (MathUtil::IsNum(key.get())) {
        if (const auto index = IndexOfKey(*key)) Set(*index, value);
        return value;
    }
    if (!IsNull(key) && key->Type() == DTokenType::String)
        return Set(std::string_view(key->StringValue().value_or("")), value);
    Debuger::LogErrorFormat("Invalid key:{0}", KeyText(key.get()));
    return value;
}

DataRef DataBase::Item(const DataRef& key) const
{
    if (MathUtil::IsNum(key.get())) {
        const auto index = IndexOfKey(*key);
        return index ? GetDataBase(*index) : DataRef();
    }
    if (!IsNull(key) && key->Type() == DTokenType::String)
        return GetDataBase(std::string_view(key->StringValue().value_or("")));
    Debuger::LogErrorFormat("Invalid key:{0}", KeyText(key.get()));
    return nullptr;
}
