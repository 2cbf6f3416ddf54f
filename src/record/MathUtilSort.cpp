/*
 * Three-way comparers for sorting: -1.0 puts a first, 1.0 puts b first and 0.0 is a tie, in
 * ascending or descending order. Overloads for loosely typed operands choose a common form, text
 * or number, and pass it on to a simpler overload. The two key-based builders settle the direction
 * once and return a closure that fetches each side's value under the key and compares the pair.
 */
#include <utility>

#include "base/Debuger.h"
#include "record/DataBase.h"
#include "record/MathUtil.h"
#include "record/PropertyBase.h"
#include "record/RecordOperators.h"
#include "record/TextCompare.h"

double MathUtil::sortSmallFirst(double a, double b)
{
    if (a == b) return 0.0;
    return a < b ? -1.0 : 1.0;
}

// The mirror of sortSmallFirst: 5 against 3 gives -1.0 here and 1.0 there.
double MathUtil::sortBigFirst(double a, double b)
{
    if (a == b) return 0.0;
    return a > b ? -1.0 : 1.0;
}

double MathUtil::sortSmallFirst(std::string_view a, std::string_view b)
{
    // Identical texts tie without a Collate call; otherwise only the sign of its result counts.
    if (a == b) return 0.0;
    return TextCompare::Collate(a, b) < 0 ? -1.0 : 1.0;
}

double MathUtil::sortBigFirst(std::string_view a, std::string_view b)
{
    if (a == b) return 0.0;
    return TextCompare::Collate(a, b) > 0 ? -1.0 : 1.0;
}

double MathUtil::sortSmallFirst(const AnyValue& a, const AnyValue& b)
{
    if (a.IsNone() && b.IsNone()) return 0.0;
    // One text operand is enough to compare both sides as text; a missing parse result counts as
    // empty.
    if (IsString(a) || IsString(b)) {
        return sortSmallFirst(parseString(a, false, "").value_or(""), parseString(b, false, "").value_or(""));
    }
    return sortSmallFirst(parseDouble(a, false, 0.0), parseDouble(b, false, 0.0));
}

double MathUtil::sortBigFirst(const AnyValue& a, const AnyValue& b)
{
    if (a.IsNone() && b.IsNone()) return 0.0;
    if (IsString(a) || IsString(b)) {
        return sortBigFirst(parseString(a, false, "").value_or(""), parseString(b, false, "").value_or(""));
    }
    return sortBigFirst(parseDouble(a, false, 0.0), parseDouble(b, false, 0.0));
}

double MathUtil::sortSmallFirst(const DataRef& a, const DataRef& b)
{
    // IsNum on either side sends both through ValidValue; other pairs use the DataRef operators.
    if (IsNum(a) || IsNum(b)) return sortSmallFirst(ValidValue(a), ValidValue(b));
    if (a == b) return 0.0;
    return a < b ? -1.0 : 1.0;
}

double MathUtil::sortBigFirst(const DataRef& a, const DataRef& b)
{
    if (IsNum(a) || IsNum(b)) return sortBigFirst(ValidValue(a), ValidValue(b));
    if (a == b) return 0.0;
    return a > b ? -1.0 : 1.0;
}

MathUtil::RecordComparer MathUtil::sortByKey(std::string key, bool bigFirst)
{
    using Compare = double (*)(const DataRef&, const DataRef&);
    // The casts pick the DataRef overload, since the function names alone are ambiguous.
    const Compare compare =
        bigFirst ? static_cast<Compare>(&MathUtil::sortBigFirst) : static_cast<Compare>(&MathUtil::sortSmallFirst);
    return [key = std::move(key), compare](const DataRef& a, const DataRef& b) {
        // A null record is logged and reported as a tie, before GetSortValue could dereference it.
        if (IsNull(a)) {
            Debuger::LogError("a is null");
            return 0.0;
        }
        if (IsNull(b)) {
            Debuger::LogError("b is null");
            return 0.0;
        }
        return compare(a->GetSortValue(key), b->GetSortValue(key));
    };
}

MathUtil::PropertyComparer MathUtil::sortByKey1(std::string key, bool bigFirst)
{
    using Compare = double (*)(const AnyValue&, const AnyValue&);
    const Compare compare =
        bigFirst ? static_cast<Compare>(&MathUtil::sortBigFirst) : static_cast<Compare>(&MathUtil::sortSmallFirst);
    // The closure owns its key, so it may outlive this call.
    return [key = std::move(key), compare](const PropertyBase& a, const PropertyBase& b) {
        return compare(a.GetValue(key), b.GetValue(key));
    };
}
