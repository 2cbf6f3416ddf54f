#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "battle/WarSystem/DataReport.h"

// Reads one JSON value of a battle data file and reports what is wrong with it into a DataReport,
// under the file's name and the value's JSON path ("troops.player[0].type"). The reader refers to
// the value and the report; both must outlive it.
//
// Integers: an absent key reads as the fallback; a present value that is not a whole number of the
// field's width (a string, 2.5, 1e12 for a 32-bit field) is reported and reads as the fallback too.
// Enumeration names are matched exactly; an unknown one that differs from a member in its last
// word alone (a renamed member's old spelling) is reported with the member to write instead.
class DataRecordReader {
public:
    using Json = nlohmann::ordered_json;

    DataRecordReader(const Json& value, std::string file, std::string path, DataReport& report);

    const Json& Value() const { return *mValue; }
    const std::string& File() const { return mFile; }
    const std::string& Path() const { return mPath; }
    DataReport& Report() const { return *mReport; }

    bool IsObject() const { return mValue->is_object(); }
    bool IsArray() const { return mValue->is_array(); }
    // Elements of an array, 0 for anything else.
    int Size() const;
    bool Has(std::string_view key) const;

    std::string KeyPath(std::string_view key) const;
    std::string IndexPath(int index) const;
    // A problem of the member key, or of this value itself.
    void Problem(std::string_view key, std::string message) const;
    void ProblemHere(std::string message) const;
    // True for an object; anything else is reported as "must be <shape>, found ...".
    bool RequireObject(std::string_view shape = "an object") const;
    // The problems reported so far, to tell whether a part read cleanly.
    int ProblemCount() const { return mReport->Count(); }

    std::int32_t Int(std::string_view key, std::int32_t fallback = 0) const;
    std::int64_t Int64(std::string_view key, std::int64_t fallback = 0) const;
    // Absent: reported as missing.
    std::optional<std::int32_t> RequiredInt(std::string_view key) const;
    float Float(std::string_view key, float fallback = 0.0f) const;
    // Absent: none without a report; present but not a string: reported.
    std::optional<std::string> String(std::string_view key) const;
    std::optional<std::string> RequiredString(std::string_view key) const;

    template <class E>
    std::optional<E> RequiredEnum(std::string_view key) const
    {
        const std::optional<std::string> name = RequiredString(key);
        if (!name) return std::nullopt;
        const std::optional<E> value = ParseEnumName<E>(*name);
        if (!value) Problem(key, UnknownName<E>(*name));
        return value;
    }

    // An element that must be an enumeration name (for lists of names).
    template <class E>
    std::optional<E> EnumElement(int index) const
    {
        const DataRecordReader element = Element(index);
        if (!element.Value().is_string()) {
            element.ProblemHere("must be a name, found " + Describe(element.Value()));
            return std::nullopt;
        }
        const std::string name = element.Value().get<std::string>();
        const std::optional<E> value = ParseEnumName<E>(name);
        if (!value) element.ProblemHere(UnknownName<E>(name));
        return value;
    }

    // Member readers; a present value of the wrong JSON type is reported, an absent one only when
    // required.
    std::optional<DataRecordReader> Object(std::string_view key, bool required) const;
    std::optional<DataRecordReader> Array(std::string_view key, bool required) const;
    // The element at index of this array (a null value past the end).
    DataRecordReader Element(int index) const;

    // A whole number element of this array, reported when it is not one.
    std::optional<std::int32_t> IntElement(int index) const;
    // An array of whole numbers.
    std::optional<std::vector<std::int32_t>> IntList(std::string_view key, bool required) const;
    // An array of rows, each an array of whole numbers; rows may differ in length.
    std::optional<std::vector<std::vector<std::int32_t>>> IntGrid(std::string_view key, bool required) const;

    // A short text of a found value for messages: 14, "ARCHERS", an object, a list of 3.
    static std::string Describe(const Json& value);

    template <class E>
    static std::string UnknownName(std::string_view name)
    {
        std::string message = "must be one of " + EnumNameList<E>() + ", found \"" + std::string(name) + "\"";
        if (const auto like = EnumNameLike<E>(name)) message += "; write \"" + std::string(*like) + "\" instead";
        return message;
    }

private:
    const Json* Member(std::string_view key) const;
    // A member that must be an object (wantObject) or a list.
    std::optional<DataRecordReader> Container(std::string_view key, bool required, bool wantObject) const;
    std::optional<std::int64_t> WholeNumber(const Json& value, std::int64_t min, std::int64_t max) const;

    const Json* mValue;
    std::string mFile;
    std::string mPath;
    DataReport* mReport;
};
