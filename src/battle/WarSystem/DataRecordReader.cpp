/*
 * Reads typed values out of one JSON value and reports whatever does not fit, with the file and
 * the path of the offending spot. Object, Array and Element return readers for nested values that
 * share the same report and extend the path, so a problem deep down still names its place. An
 * optional key that is absent passes silently, while a present value of the wrong type is reported
 * in either case. The reader copies neither the JSON nor the report, so both must outlive it and
 * its nested readers.
 */
#include "battle/WarSystem/DataRecordReader.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/resources/JsonText.h"

namespace {

// A lasting null value that Element can point to, so that a reader's mValue is never a null
// pointer.
const DataRecordReader::Json& NullJson()
{
    static const DataRecordReader::Json value;
    return value;
}

std::string TypeName(const DataRecordReader::Json& value)
{
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_float:
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a number";
        // Covers the kinds nlohmann has beyond plain JSON, such as binary and discarded values.
        default:
            return "an unreadable value";
    }
}

}  // namespace

DataRecordReader::DataRecordReader(const Json& value, std::string file, std::string path, DataReport& report)
    : mValue(&value), mFile(std::move(file)), mPath(std::move(path)), mReport(&report)
{
}

// Anything but a list counts as empty, so a loop up to Size does nothing on it. The limit keeps
// the conversion to int from overflowing.
int DataRecordReader::Size() const
{
    return mValue->is_array() ? static_cast<int>(std::min<std::size_t>(mValue->size(), std::numeric_limits<int>::max()))
                              : 0;
}

// A key whose value is null counts as present. RequiredInt therefore does not call it missing but
// reports the wrong type, "found nothing".
bool DataRecordReader::Has(std::string_view key) const
{
    return Member(key) != nullptr;
}

// At the root the key stands alone: "count" there, but "waves[2].count" under the path "waves[2]".
std::string DataRecordReader::KeyPath(std::string_view key) const
{
    if (mPath.empty()) return std::string(key);
    return mPath + "." + std::string(key);
}

std::string DataRecordReader::IndexPath(int index) const
{
    return mPath + "[" + std::to_string(index) + "]";
}

void DataRecordReader::Problem(std::string_view key, std::string message) const
{
    mReport->Add(mFile, KeyPath(key), std::move(message));
}

void DataRecordReader::ProblemHere(std::string message) const
{
    mReport->Add(mFile, mPath, std::move(message));
}

bool DataRecordReader::RequireObject(std::string_view shape) const
{
    if (IsObject()) return true;
    ProblemHere("must be " + std::string(shape) + ", found " + Describe(*mValue));
    return false;
}

// The pointer leads into the document itself. Asking a value that is not an object is allowed and
// finds nothing.
const DataRecordReader::Json* DataRecordReader::Member(std::string_view key) const
{
    if (!mValue->is_object()) return nullptr;
    const auto it = mValue->find(key);
    if (it == mValue->end()) return nullptr;
    return &*it;
}

// Returns the number when it is whole and inside min to max, and reports nothing itself, since
// only the caller knows the path to name. The three branches follow the ways nlohmann stores a
// number.
std::optional<std::int64_t> DataRecordReader::WholeNumber(const Json& value, std::int64_t min, std::int64_t max) const
{
    // is_number_integer is true for unsigned values too, so they are excluded here and get their
    // own branch.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const std::int64_t number = value.get<std::int64_t>();
        if (number >= min && number <= max) return number;
        return std::nullopt;
    }
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        // Compared as unsigned, so a value above the int64 range is refused instead of turning
        // negative. min is not tested, which holds as long as callers pass a min of zero or less,
        // as those here do.
        if (number <= static_cast<std::uint64_t>(max)) return static_cast<std::int64_t>(number);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        // 3.0 and 1e3 pass, 3.5 does not. The range is tested before the cast because converting
        // an out-of-range double to an integer is undefined. The limits used here, int32 and 2^53,
        // are exact as doubles.
        const double number = value.get<double>();
        // Whole values written with a fraction part ("3.0") are accepted.
        if (std::isfinite(number) && std::trunc(number) == number && number >= static_cast<double>(min) &&
            number <= static_cast<double>(max)) {
            return static_cast<std::int64_t>(number);
        }
    }
    return std::nullopt;
}

// The fallback is returned both for an absent key and for a bad value; only the bad value leaves a
// problem in the report. A whole number outside int32, such as 2147483648, counts as bad.
std::int32_t DataRecordReader::Int(std::string_view key, std::int32_t fallback) const
{
    const Json* value = Member(key);
    if (value == nullptr) return fallback;
    const auto number =
        WholeNumber(*value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!number) {
        Problem(key, "must be a whole number, found " + Describe(*value));
        return fallback;
    }
    return static_cast<std::int32_t>(*number);
}

std::int64_t DataRecordReader::Int64(std::string_view key, std::int64_t fallback) const
{
    const Json* value = Member(key);
    if (value == nullptr) return fallback;
    // Kept to 53 bits: beyond that a JSON number is no longer exact in most writers.
    constexpr std::int64_t kLimit = (std::int64_t{1} << 53);
    // Both ends are included: 9007199254740992 passes, while the integer 9007199254740993 is
    // refused.
    const auto number = WholeNumber(*value, -kLimit, kLimit);
    if (!number) {
        Problem(key, "must be a whole number, found " + Describe(*value));
        return fallback;
    }
    return *number;
}

std::optional<std::int32_t> DataRecordReader::RequiredInt(std::string_view key) const
{
    if (!Has(key)) {
        Problem(key, "is required (a whole number)");
        return std::nullopt;
    }
    // Int's fallback looks like a real value, so a failed read is recognised by the problem count
    // having moved.
    const int before = ProblemCount();
    const std::int32_t value = Int(key);
    if (ProblemCount() != before) return std::nullopt;
    return value;
}

float DataRecordReader::Float(std::string_view key, float fallback) const
{
    const Json* value = Member(key);
    if (value == nullptr) return fallback;
    if (!value->is_number()) {
        Problem(key, "must be a number, found " + Describe(*value));
        return fallback;
    }
    const double number = value->get<double>();
    // Tested as a double: 1e39 is finite there but beyond float, and is reported here rather than
    // converted.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Problem(key, "must be a number within the float range, found " + Describe(*value));
        return fallback;
    }
    return static_cast<float>(number);
}

// None means either absent, with nothing reported, or not a text, with a problem reported.
std::optional<std::string> DataRecordReader::String(std::string_view key) const
{
    const Json* value = Member(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) {
        Problem(key, "must be a text, found " + Describe(*value));
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::string> DataRecordReader::RequiredString(std::string_view key) const
{
    if (!Has(key)) {
        Problem(key, "is required (a text)");
        return std::nullopt;
    }
    // A present key with the wrong type is reported by String, so each case yields exactly one
    // problem.
    return String(key);
}

// The shared part of Object and Array. required matters only when the key is absent; a value of
// the wrong type is reported for an optional key too.
std::optional<DataRecordReader> DataRecordReader::Container(std::string_view key, bool required, bool wantObject) const
{
    const Json* value = Member(key);
    if (value == nullptr) {
        if (required) Problem(key, wantObject ? "is required (an object)" : "is required (a list)");
        return std::nullopt;
    }
    if (wantObject ? !value->is_object() : !value->is_array()) {
        Problem(key, std::string(wantObject ? "must be an object" : "must be a list") + ", found " + Describe(*value));
        return std::nullopt;
    }
    return DataRecordReader(*value, mFile, KeyPath(key), *mReport);
}

std::optional<DataRecordReader> DataRecordReader::Object(std::string_view key, bool required) const
{
    return Container(key, required, true);
}

std::optional<DataRecordReader> DataRecordReader::Array(std::string_view key, bool required) const
{
    return Container(key, required, false);
}

// Never fails: an index outside the list gives a reader on the null value that still carries the
// index path, so a later complaint names the spot, for example "rows[7]".
DataRecordReader DataRecordReader::Element(int index) const
{
    if (!mValue->is_array() || index < 0 || static_cast<std::size_t>(index) >= mValue->size()) {
        return DataRecordReader(NullJson(), mFile, IndexPath(index), *mReport);
    }
    return DataRecordReader((*mValue)[static_cast<std::size_t>(index)], mFile, IndexPath(index), *mReport);
}

std::optional<std::int32_t> DataRecordReader::IntElement(int index) const
{
    const DataRecordReader element = Element(index);
    const auto number = WholeNumber(element.Value(), std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
    if (!number) {
        // Reported through the element's reader, so the path ends in the index and not at the
        // list.
        element.ProblemHere("must be a whole number, found " + Describe(element.Value()));
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

std::optional<std::vector<std::int32_t>> DataRecordReader::IntList(std::string_view key, bool required) const
{
    const std::optional<DataRecordReader> list = Array(key, required);
    if (!list) return std::nullopt;
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(list->Size()));
    // A bad element does not stop the loop, so all of them are reported in one pass: [1, "x", 3.5]
    // gives two problems. The result is then none rather than a shortened list with shifted
    // positions.
    bool whole = true;
    for (int i = 0; i < list->Size(); ++i) {
        const std::optional<std::int32_t> value = list->IntElement(i);
        if (!value)
            whole = false;
        else
            values.push_back(*value);
    }
    if (!whole) return std::nullopt;
    return values;
}

// Follows IntList one level deeper. Rows may differ in length, and empty ones are kept; a caller
// that needs a rectangle has to check for it.
std::optional<std::vector<std::vector<std::int32_t>>> DataRecordReader::IntGrid(std::string_view key,
                                                                                bool required) const
{
    const std::optional<DataRecordReader> rows = Array(key, required);
    if (!rows) return std::nullopt;
    std::vector<std::vector<std::int32_t>> grid;
    grid.reserve(static_cast<std::size_t>(rows->Size()));
    bool whole = true;
    for (int r = 0; r < rows->Size(); ++r) {
        const DataRecordReader row = rows->Element(r);
        if (!row.IsArray()) {
            row.ProblemHere("must be a list of whole numbers, found " + Describe(row.Value()));
            whole = false;
            // The row is left out of the grid, which shifts the later ones, but the cleared flag
            // already makes the result none. Later rows are still read for their problems.
            continue;
        }
        std::vector<std::int32_t> values;
        values.reserve(static_cast<std::size_t>(row.Size()));
        for (int c = 0; c < row.Size(); ++c) {
            const std::optional<std::int32_t> value = row.IntElement(c);
            if (!value)
                whole = false;
            else
                values.push_back(*value);
        }
        grid.push_back(std::move(values));
    }
    if (!whole) return std::nullopt;
    return grid;
}

// Words the "found ..." end of a message. Null reads as "nothing", and a boolean is given its type
// name in front of its text.
std::string DataRecordReader::Describe(const Json& value)
{
    if (value.is_null()) return "nothing";
    const std::string text = engine::JsonText::Describe(value);
    if (value.is_boolean()) return TypeName(value) + " " + text;
    return text;
}
