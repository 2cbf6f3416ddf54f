/*
 * Turns one spell's data file into a checked MagicData and registers what the spell needs for
 * battle. Load finds the file by type and hands its JSON to Read, which collects problems in the
 * shared report instead of stopping at the first. The caller gets either a complete record or
 * none, and calls RegisterResource on a loaded one later.
 */
#include "battle/WarSystem/Magic/MagicData.h"

#include "base/Format.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/IWarMatManager.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/WarParticleTypeNames.h"

std::string MagicData::ResourcePath(MagicType type)
{
    return std::string(MAGIC_DATAS__PATH) + std::string(EnumName(type));
}

std::optional<MagicData> MagicData::Read(MagicType type, const DataRecordReader& record)
{
    // The report may already hold problems from earlier reads, so success is judged by the change
    // in the count, not by zero.
    const int before = record.ProblemCount();
    if (!record.RequireObject()) return std::nullopt;

    MagicData data;
    data.MType = type;
    data.Name = record.String("name").value_or("");
    if (const auto attrs = record.Object("attrs", true)) {
        data.BaseAttr = TroopAttribute{};
        data.BaseAttr.LoadAllDatas(*attrs);
        // A spell with no lifetime never fires; an interval of 0 would fire on no tick at all.
        if (data.BaseAttr.Live < 1) {
            // Reading goes on after a problem, so one pass reports as many mistakes as it can; a
            // file with live 0 and range -1 gets both messages.
            attrs->Problem("live", Format("must be at least 1 (the lifetime in ticks), found {0}", data.BaseAttr.Live));
        }
        if (data.BaseAttr.AttackInterval < 1) {
            attrs->Problem("attackInterval", Format("must be at least 1, found {0}", data.BaseAttr.AttackInterval));
        }
        if (data.BaseAttr.AttackRange < 0) {
            attrs->Problem("range", Format("must not be negative, found {0}", data.BaseAttr.AttackRange));
        }
    }
    // A value that cannot be read leaves the member's default in place.
    if (const auto mat = record.RequiredEnum<WarMatType>("readyMat")) data.ReadyMat = *mat;
    if (const auto effect = record.RequiredEnum<WarParticleType>("effect")) data.Effect = *effect;
    if (const auto bullet = record.RequiredEnum<BulletType>("bullet")) data.BType = *bullet;
    if (const auto sound = record.RequiredEnum<AudioType>("sound")) data.Sound = *sound;
    data.Desc = record.String("desc").value_or("");

    // With 3 problems before this record and 4 now, the half-filled data is dropped rather than
    // returned with defaults in it.
    if (record.ProblemCount() != before) return std::nullopt;
    return data;
}

std::optional<MagicData> MagicData::Load(MagicType type, DataReport& report, bool* missing)
{
    const std::string path = ResourcePath(type);
    const auto json = DataFile::Load(path, report, missing);
    if (!json) return std::nullopt;
    return Read(type, DataRecordReader(*json, path, "", report));
}

// Registers the sound and the ready material as well; the material uses its own fixed colour, and
// the player's colour goes to the bullets alone.
void MagicData::RegisterResource(IBulletsManager& bullets, std::int32_t myMainColorId) const
{
    IWarAudio::Current().RegisterWarEffectSounds(Sound);
    IWarMatManager::Instance()->RegisterCurWarMatType(ReadyMat, {READY_MAT_COLOR_ID});
    bullets.RegisterBulletType(BType, myMainColorId);
}
