/*
 * Builds the data of a troop type from its JSON file, and can later re-read its look from another
 * record. Load finds the file by the name of the type and hands the record to Read, which goes on
 * after a broken key so that one pass collects many problems, and then rejects the whole record if
 * the problem count rose. ReadLook is shared with CreateDatasWithOptions, which works on a copy
 * and takes it over only when no key was broken.
 */
#include "battle/WarSystem/Troops/TroopData.h"

#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/WarMeshTypeNames.h"

std::string TroopData::ResourcePath(TroopType troopType)
{
    return std::string(TROOP_DATA_PATH) + std::string(EnumName(troopType));
}

bool TroopData::ReadLook(const DataRecordReader& record)
{
    const int before = record.ProblemCount();
    // A broken enumeration key leaves its field alone, while IgnoreBG and Scale are overwritten in
    // any case; a caller that must keep old values therefore reads into a copy.
    if (const auto bullet = record.RequiredEnum<BulletType>("bulletType")) BType = *bullet;
    IgnoreBG = record.Int("ignoreBG") == 1;
    if (const auto mat = record.RequiredEnum<WarMatType>("idleMatType")) IdleMatType = *mat;
    if (const auto mesh = record.RequiredEnum<WarMeshType>("meshType")) TroopMeshType = *mesh;
    Scale = record.Float("scale");
    return record.ProblemCount() == before;
}

std::optional<TroopData> TroopData::Read(TroopType troopType, const DataRecordReader& record)
{
    const int before = record.ProblemCount();
    // Nothing can be read by key from a record that is not an object, so this is the one early
    // exit.
    if (!record.RequireObject()) return std::nullopt;

    TroopData data;
    data.MType = troopType;
    if (record.Has("name")) {
        // A name that is not a text reads as none; it is still worth a report.
        data.Name = record.String("name");
    }
    data.IsRelateEnv = record.Int("isRelateEnv") == 1;
    // An absent "canMove" makes a building; a terrain-bound type is always one.
    data.IsBuilding = data.IsRelateEnv || record.Int("canMove") != 1;
    data.BattleSpace = record.Int("space", 1);
    // The answer can be ignored: a broken look key raises the problem count tested at the end.
    data.ReadLook(record);

    if (const auto attrs = record.Object("attrs", true)) {
        data.BaseAttr = TroopAttribute{};
        data.BaseAttr.LoadAllDatas(*attrs);
        if (data.BaseAttr.Live < 1)
            attrs->Problem("live", "must be at least 1, found " + std::to_string(data.BaseAttr.Live));
        if (data.BaseAttr.AttackInterval < 1) {
            attrs->Problem("attackInterval",
                           "must be at least 1, found " + std::to_string(data.BaseAttr.AttackInterval));
        }
        if (data.BaseAttr.AttackRange < 0) {
            attrs->Problem("range", "must not be negative, found " + std::to_string(data.BaseAttr.AttackRange));
        }
    }

    data.Score = record.Int("score");
    // Without its own key the reward equals the cost, so Score must be read first.
    data.KilledReward = record.Int("killedReward", data.Score);
    // IsBuilding must be settled by now, as it picks the default: 1 for a building, 15 for other
    // troops.
    data.Units = record.Int("units", data.IsBuilding ? BUILDING_UNITS_COUNT : SOLDIER_UNITS_COUNT);
    // A negative cost or unit count would pay a side for deploying.
    if (data.Score < 0) record.Problem("score", "must not be negative, found " + std::to_string(data.Score));
    if (data.KilledReward < 0) {
        record.Problem("killedReward", "must not be negative, found " + std::to_string(data.KilledReward));
    }
    if (data.Units < 1) record.Problem("units", "must be at least 1, found " + std::to_string(data.Units));
    if (data.Units > MAX_UNITS) {
        record.Problem("units",
                       "must be at most " + std::to_string(MAX_UNITS) + ", found " + std::to_string(data.Units));
    }
    if (data.BattleSpace < 0) {
        record.Problem("space", "must not be negative, found " + std::to_string(data.BattleSpace));
    }

    // Live 103 gives a quarter of 25 and levels of 78, 53 and 28; the rest of the division stays
    // in each level.
    const std::int32_t quarter = data.BaseAttr.Live / 4;
    data.LiveLevel1 = data.BaseAttr.Live - quarter;
    data.LiveLevel2 = data.BaseAttr.Live - 2 * quarter;
    data.LiveLevel3 = data.BaseAttr.Live - 3 * quarter;

    if (const auto sound = record.RequiredEnum<AudioType>("atkSound")) data.AttackEffectSound = *sound;
    if (const auto sound = record.RequiredEnum<AudioType>("injuredSound")) data.InjuredEffectSound = *sound;
    data.Desc = record.String("desc").value_or("");

    if (record.ProblemCount() != before) return std::nullopt;
    return data;
}

std::optional<TroopData> TroopData::Load(TroopType troopType, DataReport& report, bool* missing)
{
    const std::string path = ResourcePath(troopType);
    const auto json = DataFile::Load(path, report, missing);
    if (!json) return std::nullopt;
    return Read(troopType, DataRecordReader(*json, path, "", report));
}

void TroopData::CreateDatasWithOptions(const nlohmann::ordered_json& record)
{
    DataReport report;
    TroopData look = *this;
    const DataRecordReader reader(record, ResourcePath(MType), "", report);
    // One broken key discards the whole copy, valid keys included.
    if (reader.RequireObject() && look.ReadLook(reader)) *this = look;
    report.LogErrors();
}
