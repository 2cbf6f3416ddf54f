/*
 * Names, prints and compares a boxed value by switching on its kind, and lends out its text or
 * record by reference. The kind is the variant's index cast to Kind, so the enum and the variant's
 * alternatives must stay in the same order. A new kind needs a case in all three switches, or it
 * falls through to "null", empty text or unequal.
 */
#include "record/AnyValue.h"

#include "base/Format.h"
#include "record/DataBase.h"

// The fallback is static because a reference is returned. A reference to the boxed text itself
// lasts only until this value is changed or destroyed.
const std::string& AnyValue::AsString() const
{
    static const std::string kEmpty;
    const std::string* text = std::get_if<std::string>(&mValue);
    return text != nullptr ? *text : kEmpty;
}

const DataRef& AnyValue::AsRecord() const
{
    static const DataRef kNone;
    const DataRef* record = std::get_if<DataRef>(&mValue);
    return record != nullptr ? *record : kNone;
}

std::string AnyValue::TypeName() const
{
    switch (GetKind()) {
        case Kind::None:
            return "null";
        case Kind::Bool:
            return "Boolean";
        case Kind::Int16:
            return "Int16";
        case Kind::Int32:
            return "Int32";
        case Kind::Int64:
            return "Int64";
        case Kind::Float:
            return "Single";
        case Kind::Double:
            return "Double";
        case Kind::String:
            return "String";
        case Kind::Record:
            // The DataRef constructor boxes an empty reference as none, which is why the record is
            // called without a test.
            return AsRecord()->ClassName();
    }
    return "null";
}

std::string AnyValue::ToString() const
{
    switch (GetKind()) {
        case Kind::None:
            return {};
        case Kind::Bool:
            return AsBool() ? "True" : "False";
        case Kind::Int16:
            return std::to_string(AsInt16());
        case Kind::Int32:
            return std::to_string(AsInt32());
        case Kind::Int64:
            return std::to_string(AsInt64());
        case Kind::Float:
            // The leading :: is needed: inside the class, plain ToString finds the member, which
            // takes no argument.
            return ::ToString(FormatArg(AsFloat()));
        case Kind::Double:
            return ::ToString(FormatArg(AsDouble()));
        case Kind::String:
            return AsString();
        case Kind::Record:
            return AsRecord()->ToString();
    }
    return {};
}

bool AnyValue::operator==(const AnyValue& other) const
{
    // Numbers are not converted to compare them: an Int32 of 5 and an Int64 of 5 are unequal.
    if (GetKind() != other.GetKind()) return false;
    switch (GetKind()) {
        case Kind::None:
            return true;
        case Kind::Bool:
            return AsBool() == other.AsBool();
        case Kind::Int16:
            return AsInt16() == other.AsInt16();
        case Kind::Int32:
            return AsInt32() == other.AsInt32();
        case Kind::Int64:
            return AsInt64() == other.AsInt64();
        case Kind::Float:
            return AsFloat() == other.AsFloat();
        case Kind::Double:
            return AsDouble() == other.AsDouble();
        case Kind::String:
            return AsString() == other.AsString();
        case Kind::Record:
            return Same(AsRecord(), other.AsRecord());
    }
    return false;
}
