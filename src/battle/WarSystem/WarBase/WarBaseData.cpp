/*
 * Turns a commander's data file into a WarBaseData and registers the resources that the commander
 * will need. Load finds the file by type and hands its content to Read, which fills a local record
 * and reports each broken rule as it goes. Reading continues after most problems, so one pass
 * shows as many as possible, but a record with a problem is never returned. RegisterResource works
 * on a finished record and covers both main colours.
 */
#include "battle/WarSystem/WarBase/WarBaseData.h"

#include <set>

#include "base/Format.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarMatManager.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/WarMeshTypeNames.h"

namespace {

// The rules every commander's attribute set keeps, so that its schedules and its death work.
void CheckBaseAttr(const DataRecordReader& attrs, const TroopAttribute& attr, bool canMove)
{
    // Problems are reported and not returned, so all the checks run. Life below 1 would mean a
    // commander that starts out dead by the test in WarBase::BeHurted.
    if (attr.Live < 1) attrs.Problem("live", Format("must be at least 1, found {0}", attr.Live));
    // TryToAttack adds this interval to its counter. It still enforces a minimum of 1 there, since
    // terrain can lower the value after loading.
    if (attr.AttackInterval < 1) {
        attrs.Problem("attackInterval", Format("must be at least 1, found {0}", attr.AttackInterval));
    }
    if (attr.AttackRange < 0) attrs.Problem("range", Format("must not be negative, found {0}", attr.AttackRange));
    // An immobile commander may leave this at 0, as it is not held to a walking pace.
    if (canMove && attr.TicksPerGrid < 1) {
        attrs.Problem("ticksPerGrid",
                      Format("must be at least 1 for a commander that moves, found {0}", attr.TicksPerGrid));
    }
}

}  // namespace

std::string WarBaseData::ResourcePath(TroopType type)
{
    // The type's name is also the file name, so renaming a type means renaming its file.
    return std::string(WAR_BASE_DATA_PATH) + std::string(EnumName(type));
}

std::optional<WarBaseData> WarBaseData::Read(TroopType type, const DataRecordReader& record)
{
    // Success is judged by the difference, since the report may already hold problems from other
    // reading. With 3 before and 3 after the record is good; with 5 after it is refused.
    const int before = record.ProblemCount();
    if (!record.RequireObject()) return std::nullopt;

    WarBaseData data;
    data.MType = type;
    if (record.Has("name")) data.Name = record.String("name");
    // Just the number 1 switches a flag on; 0 or 2 both read as false.
    data.CanMove = record.Int("canMove") == 1;
    data.IsHidden = record.Int("isHidden") == 1;
    data.Score = record.Int("score");
    if (data.Score < 0) record.Problem("score", Format("must not be negative, found {0}", data.Score));
    // When no value comes back the default stays in place and reading goes on, so that problems in
    // later fields show up in the same pass.
    if (const auto bullet = record.RequiredEnum<BulletType>("bulletType")) data.BType = *bullet;
    if (const auto mat = record.RequiredEnum<WarMatType>("idleMatType")) data.IdleMatType = *mat;
    if (const auto mesh = record.RequiredEnum<WarMeshType>("meshType")) data.WBMeshType = *mesh;
    data.BgScale = record.Float("bgScale");
    data.ScaleX = record.Float("scaleX");
    data.ScaleY = record.Float("scaleY");
    if (const auto sound = record.RequiredEnum<AudioType>("strikeSound")) data.StrikeEffectSound = *sound;
    if (const auto sound = record.RequiredEnum<AudioType>("injuredSound")) data.InjuredEffectSound = *sound;

    if (const auto attrs = record.Object("attrs", true)) {
        data.BaseAttr = TroopAttribute{};
        data.BaseAttr.LoadAllDatas(*attrs);
        // Depends on CanMove, so "canMove" has to be read before this block.
        CheckBaseAttr(*attrs, data.BaseAttr, data.CanMove);
    }

    if (const auto adds = record.Array("add", false)) {
        std::set<TroopType> seen;
        for (int i = 0; i < adds->Size(); ++i) {
            const DataRecordReader add = adds->Element(i);
            if (!add.RequireObject("an object with troopType and attrs")) continue;
            const std::optional<TroopType> troopType = add.RequiredEnum<TroopType>("troopType");
            // insert answers false in second for a type already seen. The repeated entry is still
            // read to the end, so mistakes in its attributes are reported too.
            if (troopType && !seen.insert(*troopType).second) {
                add.Problem("troopType", "names " + std::string(EnumName(*troopType)) + " a second time");
            }
            const auto attrs = add.Object("attrs", true);
            if (!attrs) continue;
            // LoadDiffDatas never reads it, so a "live" here would be a silent no-op.
            if (attrs->Has("live")) attrs->Problem("live", "is not read in an addition; remove it");
            TroopAttribute diff;
            diff.LoadDiffDatas(*attrs);
            // The entry's attributes are read even when its type is not valid, but without a type
            // there is no key to store them under.
            if (troopType) data.TroopsAttrsAddDict[*troopType] = diff;
        }
    }
    // A missing description becomes an empty string, whereas a missing name leaves Name without a
    // value.
    data.Desc = record.String("desc").value_or("");

    // Has to stay the last step, after every check that can add a problem.
    if (record.ProblemCount() != before) return std::nullopt;
    return data;
}

std::optional<WarBaseData> WarBaseData::Load(TroopType type, DataReport& report, bool* missing)
{
    const std::string path = ResourcePath(type);
    const auto json = DataFile::Load(path, report, missing);
    // An empty result can come from here or from Read; the missing flag is handed to the file step
    // alone.
    if (!json) return std::nullopt;
    return Read(type, DataRecordReader(*json, path, "", report));
}

MFList<std::int32_t> WarBaseData::RelatedColorIds()
{
    MFList<std::int32_t> ids;
    // A commander fires in its own mMainColorId, so a further main colour would have to be added
    // here to have its projectiles and idle material registered.
    ids.Add(PLAYER_COLOR_ID);
    ids.Add(OPPONENT_COLOR_ID);
    return ids;
}

const TroopAttribute* WarBaseData::GetTroopAttrAdd(TroopType troopType) const
{
    const auto found = TroopsAttrsAddDict.find(troopType);
    // The pointer leads into this record's map and is valid as long as the record lives; callers
    // must not keep it longer.
    return found == TroopsAttrsAddDict.end() ? nullptr : &found->second;
}

void WarBaseData::RegisterResource(IBulletsManager& bullets) const
{
    // Covers what WarBase uses later: the sounds of Attack and BeHurted, the idle material set in
    // ResetBodyLook and the projectile kind that Attack fires.
    IWarAudio::Current().RegisterWarEffectSounds(StrikeEffectSound);
    IWarAudio::Current().RegisterWarEffectSounds(InjuredEffectSound);
    const MFList<std::int32_t> colorIds = RelatedColorIds();
    IWarMatManager::Instance()->RegisterCurWarMatType(IdleMatType, colorIds.ToArray());
    bullets.RegisterBulletType(BType, colorIds);
}
