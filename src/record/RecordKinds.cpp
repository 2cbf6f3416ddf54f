/*
 * Turns the two kind enumerations into names for use in texts such as conversion errors. The
 * switches list their enumerators without a default label, so a compiler that warns about
 * unhandled enumerators can point at one added later. The names are string literals, so the
 * returned views stay valid for the whole run.
 */
#include "record/RecordKinds.h"

std::string_view TokenTypeName(DTokenType type)
{
    switch (type) {
        case DTokenType::None:
            return "None";
        case DTokenType::Object:
            return "Object";
        case DTokenType::Array:
            return "Array";
        case DTokenType::Constructor:
            return "Constructor";
        case DTokenType::Property:
            return "Property";
        case DTokenType::Comment:
            return "Comment";
        case DTokenType::Integer:
            return "Integer";
        case DTokenType::Float:
            return "Float";
        case DTokenType::String:
            return "String";
        case DTokenType::Boolean:
            return "Boolean";
        case DTokenType::Null:
            return "Null";
        case DTokenType::Undefined:
            return "Undefined";
        case DTokenType::Date:
            return "Date";
        case DTokenType::Raw:
            return "Raw";
        case DTokenType::Bytes:
            return "Bytes";
        case DTokenType::Guid:
            return "Guid";
        case DTokenType::Uri:
            return "Uri";
        case DTokenType::TimeSpan:
            return "TimeSpan";
    }
    // Reached only by a number cast to the enum that matches no enumerator, for example 18.
    return "None";
}

// Has separate names for Long and Integer and for Float and Double, widths that TokenTypeName does
// not tell apart.
std::string_view MiscTypeName(DTokenMiscType type)
{
    switch (type) {
        case DTokenMiscType::None:
            return "None";
        case DTokenMiscType::Long:
            return "Long";
        case DTokenMiscType::Integer:
            return "Integer";
        case DTokenMiscType::Float:
            return "Float";
        case DTokenMiscType::Double:
            return "Double";
        case DTokenMiscType::Object:
            return "Object";
        case DTokenMiscType::Array:
            return "Array";
        case DTokenMiscType::String:
            return "String";
        case DTokenMiscType::Boolean:
            return "Boolean";
        case DTokenMiscType::Null:
            return "Null";
    }
    // An unlisted number such as 10 ends here and reads the same as None.
    return "None";
}
