// The path queries and the typed child values of DataBase.
#include "record/DContainer.h"
#include "record/DProperty.h"
#include "record/DataBase.h"
#include "record/RecordConvert.h"
#include "record/RecordException.h"
#include "record/RecordPath.h"

DataRef DataBase::SelectToken(std::string_view path) const
{
    // The typed null names the settings overload, not the bool one.
    return SelectToken(path, static_cast<const JsonSelectSettings*>(nullptr));
}

DataRef DataBase::SelectToken(std::string_view path, bool errorWhenNoMatch) const
{
    if (!errorWhenNoMatch) return SelectToken(path);
    // The settings live on this stack frame, which is enough because they are needed only during
    // the call.
    const JsonSelectSettings settings{true};
    return SelectToken(path, &settings);
}

// Collects every match before counting them, so two matches throw even when the caller only wanted
// the first. No match gives an empty handle, unless evaluating the path with these settings
// throws.
DataRef DataBase::SelectToken(std::string_view path, const JsonSelectSettings* settings) const
{
    std::vector<DataRef> matches = SelectTokens(path, settings);
    if (matches.size() > 1) throw RecordException(RecordException::Kind::Argument, "Path returned multiple tokens.");
    return matches.empty() ? DataRef() : std::move(matches.front());
}

std::vector<DataRef> DataBase::SelectTokens(std::string_view path) const
{
    return SelectTokens(path, static_cast<const JsonSelectSettings*>(nullptr));
}

std::vector<DataRef> DataBase::SelectTokens(std::string_view path, bool errorWhenNoMatch) const
{
    if (!errorWhenNoMatch) return SelectTokens(path);
    const JsonSelectSettings settings{true};
    return SelectTokens(path, &settings);
}

std::vector<DataRef> DataBase::SelectTokens(std::string_view path, const JsonSelectSettings* settings) const
{
    const RecordPath query(path);
    // The handle keeps this record alive while the query runs. It is passed for both record
    // arguments, and Root() is not consulted here.
    const DataRef self = Self();
    return query.Evaluate(self, self, settings);
}

// --- Values -------------------------------------------------------------------------------------

std::vector<DataRef> DataBase::ValueChildren() const
{
    // Checked before Children() is called, so a record that is not a container goes to
    // ThrowNoChildren first.
    if (dynamic_cast<const DContainer*>(this) == nullptr) ThrowNoChildren(false);
    return Children();
}

// The unnamed pointer is never read: its type alone picks the overload for the wanted result. A
// property gives its value here, while other records and an empty handle come back unchanged.
DataRef DataBase::ConvertChild(const DataRef& child, DataRef*)
{
    if (child && child->Type() == DTokenType::Property) return static_cast<const DProperty*>(child.get())->ValueToken();
    return child;
}

// The child is passed on as it is, without the unwrapping of properties that the DataRef overload
// does, so treating a property is left to RecordConvert.
NullableText DataBase::ConvertChild(const DataRef& child, NullableText*)
{
    return RecordConvert::ToText(child);
}
// This and the number overloads below differ only in the target type. A further value type needs
// its own overload with a matching pointer parameter.
bool DataBase::ConvertChild(const DataRef& child, bool*)
{
    return RecordConvert::To<bool>(child);
}
std::int8_t DataBase::ConvertChild(const DataRef& child, std::int8_t*)
{
    return RecordConvert::To<std::int8_t>(child);
}
std::int16_t DataBase::ConvertChild(const DataRef& child, std::int16_t*)
{
    return RecordConvert::To<std::int16_t>(child);
}
std::int32_t DataBase::ConvertChild(const DataRef& child, std::int32_t*)
{
    return RecordConvert::To<std::int32_t>(child);
}
std::int64_t DataBase::ConvertChild(const DataRef& child, std::int64_t*)
{
    return RecordConvert::To<std::int64_t>(child);
}
std::uint8_t DataBase::ConvertChild(const DataRef& child, std::uint8_t*)
{
    return RecordConvert::To<std::uint8_t>(child);
}
std::uint16_t DataBase::ConvertChild(const DataRef& child, std::uint16_t*)
{
    return RecordConvert::To<std::uint16_t>(child);
}
std::uint32_t DataBase::ConvertChild(const DataRef& child, std::uint32_t*)
{
    return RecordConvert::To<std::uint32_t>(child);
}
float DataBase::ConvertChild(const DataRef& child, float*)
{
    return RecordConvert::To<float>(child);
}
double DataBase::ConvertChild(const DataRef& child, double*)
{
    return RecordConvert::To<double>(child);
}
