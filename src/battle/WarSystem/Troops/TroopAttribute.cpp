/*
 * Fills attribute sets and differences from data records and combines them field by field. Both
 * readers go through ReadCommonKeys and then derive AttackablePFPoint, with the base of 500
 * present in full sets alone, so that adding a difference to a set counts the base once. The
 * arithmetic saturates at the ends of each type, which keeps extreme data values from wrapping
 * round.
 */
#include "battle/WarSystem/Troops/TroopAttribute.h"

#include <limits>

#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/DataReport.h"

namespace {

template <class T>
T SaturatingAdd(T a, T b)
{
    T result{};
    // An addition overflows only when both operands have the same sign, so the sign of b tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return result;
}

template <class T>
T SaturatingSub(T a, T b)
{
    T result{};
    // Taking away a negative b can overflow only upwards, a positive b only downwards.
    if (__builtin_sub_overflow(a, b, &result))
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return result;
}

template <class T>
T SaturatingMul(T a, T b)
{
    T result{};
    if (__builtin_mul_overflow(a, b, &result)) {
        // Operands of different signs have a negative product, which passes the lower end.
        return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return result;
}

// The keys shared by the full and the difference readers.
void ReadCommonKeys(TroopAttribute& attr, const DataRecordReader& attrs)
{
    attr.Attack = attrs.Int("attack");
    attr.BuildingDamage = attrs.Int("damage");
    attr.Defense = attrs.Int("defense");
    attr.TicksPerGrid = attrs.Int64("ticksPerGrid");
    attr.StrikeLevel = attrs.Int("strikeLevel");
    attr.Stability = attrs.Int("stability");
    attr.Chongjili = attrs.Int("chongjili");
    attr.AttackInterval = attrs.Int64("attackInterval");
    attr.AttackRange = attrs.Int("range");
}

void LogProblems(const DataReport& report)
{
    report.LogErrors();
}

}  // namespace

void TroopAttribute::LoadAllDatas(const DataRecordReader& attrs)
{
    attrs.RequireObject();
    ReadCommonKeys(*this, attrs);
    Live = attrs.Int("live");
    // Integer division drops the rest: Live 60 gives level 2.
    LiveLevel = Live / LIVE_PER_LIVE_LEVEL;
    // A longer range lowers the threshold: range 3 gives 500 - 60 = 440, so weaker attack-map
    // entries are enough.
    AttackablePFPoint = SaturatingSub(MAX_ATTACKABLE_PF_POINT, SaturatingMul(ATTACK_RANGE_PF_DIFF, AttackRange));
}

void TroopAttribute::LoadDiffDatas(const DataRecordReader& attrs)
{
    attrs.RequireObject();
    ReadCommonKeys(*this, attrs);
    // Without the base of 500, a range change of 1 gives -20; added to the 440 of range 3 it makes
    // 420, the value of range 4.
    AttackablePFPoint = SaturatingMul(-ATTACK_RANGE_PF_DIFF, AttackRange);
}

void TroopAttribute::LoadAllDatas(const nlohmann::ordered_json& attrs)
{
    DataReport report;
    LoadAllDatas(DataRecordReader(attrs, "attrs", "", report));
    LogProblems(report);
}

void TroopAttribute::LoadDiffDatas(const nlohmann::ordered_json& attrs)
{
    DataReport report;
    LoadDiffDatas(DataRecordReader(attrs, "attrs", "", report));
    LogProblems(report);
}

namespace {

// Field by field with op, LiveLevel from the left side.
template <class Op>
TroopAttribute Combine(const TroopAttribute& a, const TroopAttribute& b, Op op)
{
    TroopAttribute out;
    out.Attack = op(a.Attack, b.Attack);
    out.Defense = op(a.Defense, b.Defense);
    out.BuildingDamage = op(a.BuildingDamage, b.BuildingDamage);
    out.TicksPerGrid = op(a.TicksPerGrid, b.TicksPerGrid);
    out.Stability = op(a.Stability, b.Stability);
    out.Chongjili = op(a.Chongjili, b.Chongjili);
    out.StrikeLevel = op(a.StrikeLevel, b.StrikeLevel);
    out.Live = op(a.Live, b.Live);
    out.LiveLevel = a.LiveLevel;
    out.AttackInterval = op(a.AttackInterval, b.AttackInterval);
    out.AttackRange = op(a.AttackRange, b.AttackRange);
    out.AttackablePFPoint = op(a.AttackablePFPoint, b.AttackablePFPoint);
    return out;
}

}  // namespace

TroopAttribute operator+(const TroopAttribute& a, const TroopAttribute& b)
{
    return Combine(a, b, [](auto x, auto y) { return SaturatingAdd(x, y); });
}

TroopAttribute operator-(const TroopAttribute& a, const TroopAttribute& b)
{
    return Combine(a, b, [](auto x, auto y) { return SaturatingSub(x, y); });
}
