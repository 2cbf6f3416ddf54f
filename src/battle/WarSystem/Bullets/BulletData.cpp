/*
 * Turns the projectile table's JSON into BulletData records keyed by kind. Load opens the file and
 * passes it to ReadTable, which picks out the wanted kinds, while ReadWholeTable goes through
 * every entry present; both leave the single entry to Read. Problems go to the report, and an
 * entry with a problem is left out while the others still load.
 */
#include "battle/WarSystem/Bullets/BulletData.h"

#include "base/Format.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/WarMeshTypeNames.h"

std::optional<BulletData> BulletData::Read(BulletType type, const DataRecordReader& entry)
{
    // The count may already include problems from elsewhere, so only a change from this value
    // marks the entry as bad. Reading goes on after a problem, so one pass reports all of them.
    const int before = entry.ProblemCount();
    if (!entry.RequireObject()) return std::nullopt;

    BulletData data;
    data.MType = type;
    if (const auto style = entry.RequiredEnum<::AttackStyle>("attackStyle")) data.AttackStyle = *style;
    data.AttackRadius = entry.Int("attackRadius");
    if (data.AttackRadius < 0) {
        entry.Problem("attackRadius", Format("must not be negative, found {0}", data.AttackRadius));
    }
    data.FlightSpeed = entry.Int("flightSpeed");
    if (data.FlightSpeed < 0) {
        entry.Problem("flightSpeed", Format("must not be negative, found {0}", data.FlightSpeed));
    }
    // Only exactly 1 switches the flag on; 0 and 2 both leave it off.
    data.HaveFlyEffect = entry.Int("haveFlyEffect") == 1;
    data.AllowError = entry.Int("allowError") == 1;
    // The look is read only for kinds that show a flight; others keep the defaults and may omit
    // these fields.
    if (data.HaveFlyEffect) {
        if (const auto obj = entry.RequiredEnum<ObjType>("objType")) data.BulletObjType = *obj;
        if (const auto mat = entry.RequiredEnum<WarMatType>("flyMatType")) data.FlyMatType = *mat;
        if (const auto mesh = entry.RequiredEnum<WarMeshType>("flyMeshType")) data.FlyMeshType = *mesh;
        data.ScaleX = entry.Float("scaleX");
        data.ScaleY = entry.Float("scaleY");
    }

    if (entry.ProblemCount() != before) return std::nullopt;
    return data;
}

BulletData::Table BulletData::ReadTable(const DataRecordReader& table, std::span<const BulletType> wanted)
{
    Table result;
    if (!table.RequireObject()) return result;
    for (const BulletType type : wanted) {
        // The wanted list may repeat a kind; one already read is not read again.
        if (result.count(type) != 0) continue;
        const std::string key(EnumName(type));
        if (!table.Has(key)) {
            table.ProblemHere("has no entry for " + key + ", which this battle fires; it will not fire");
            continue;
        }
        const auto entry = table.Object(key, true);
        if (!entry) continue;
        if (auto data = Read(type, *entry)) result.emplace(type, *data);
    }
    return result;
}

BulletData::Table BulletData::ReadWholeTable(const DataRecordReader& table)
{
    Table result;
    if (!table.RequireObject()) return result;
    for (const auto& item : table.Value().items()) {
        const auto type = ParseEnumName<BulletType>(item.key());
        // Goes by the file's own keys, so unlike ReadTable it catches names that are no kind, but
        // does not notice absent kinds.
        if (!type) {
            table.Problem(item.key(), "is not a projectile kind (" + EnumNameList<BulletType>() + ")");
            continue;
        }
        const auto entry = table.Object(item.key(), true);
        if (!entry) continue;
        if (auto data = Read(*type, *entry)) result.emplace(*type, *data);
    }
    return result;
}

BulletData::Table BulletData::Load(std::span<const BulletType> wanted, DataReport& report)
{
    bool missing = false;
    const auto json = DataFile::Load(BULLET_DATA_PATH, report, &missing);
    if (missing) report.Add(BULLET_DATA_PATH, "", "is missing; no projectile can fire");
    // Without JSON the table is empty, whatever the cause; only an absent file gets the message
    // above.
    if (!json) return {};
    return ReadTable(DataRecordReader(*json, BULLET_DATA_PATH, "", report), wanted);
}
