/*
 * Checks campaign battle records against rules that go beyond their format and writes each breach
 * to a DataReport, without returning a verdict. CheckRecord looks at one record and passes each of
 * its two star conditions to CheckCondition, which picks the test by the condition's type.
 * CheckCampaign looks at the order of battle kinds across the records. A breach does not stop the
 * checks that follow it in either function, so one run can report several.
 */
#include "battle/WarSystem/CampaignRules.h"

#include <optional>

#include "base/DecimalText.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/UnitCatalogue.h"
#include "battle/WarSystem/WarSceneManager.h"

namespace {

// A catalogue entry the player of the lowest total may field; why not otherwise.
template <class Entry>
std::optional<std::string> NotFieldable(const Entry* entry, const char* what, int lowestTotal)
{
    auto why = UnitCatalogue::FieldingProblem(entry, what, lowestTotal);
    // The lowest total is mentioned only for an entry that exists and that the player controls.
    // For an unknown name or a type the player cannot command, more stars would change nothing.
    if (why && entry != nullptr && entry->IsPlayerControlled)
        *why += Format(", above the battle's lowest total of {0}", lowestTotal);
    return why;
}

void CheckCondition(const WarSceneRecord& record, CampaignStarType type, const std::string& target,
                    const std::string& key, int battleNumber, const std::string& path, DataReport& report)
{
    const std::string name(EnumName(type));
    // Each earlier battle is sure to have given one star, so battle 5 is judged with a total of 4.
    const int lowestTotal = battleNumber - 1;
    const auto problem = [&](const std::string& why) {
        report.Add(path, key, Format("the {0} target \"{1}\" {2}", name, target, why));
    };
    switch (type) {
        case CampaignStarType::V_IN_DAYS:
        case CampaignStarType::CASUALTIES:
        case CampaignStarType::KILLER: {
            // The target is stored as text. The early return below keeps a value that did not
            // parse, or is under 1, away from the comparisons with the battle's own limits.
            const std::optional<int> value = DecimalText::ParseInt(target);
            if (!value || *value < 1) {
                problem("must be a whole number of at least 1");
                return;
            }
            // Casualty and kill targets have no upper limit here; only the day count depends on
            // the kind of battle.
            if (type != CampaignStarType::V_IN_DAYS) return;
            if (record.CurWarType == WarType::DEFENCE_WAVES) {
                // Reported for any day count, since the target itself is out of reach in such a
                // battle.
                problem("cannot be met: a wave battle's commander is the hidden anchor, which cannot be killed");
            } else if (record.CurWarType == WarType::ASSAULT && *value >= record.WarValue) {
                // The limit itself is refused: with a "warValue" of 20, a target of 19 passes and
                // 20 is reported. Battles that are neither ASSAULT nor DEFENCE_WAVES get no upper
                // limit.
                problem(Format("must lie below the assault's \"warValue\" of {0} days, after which it is a draw",
                               record.WarValue));
            }
            return;
        }
        case CampaignStarType::WB_LIVE: {
            const std::optional<float> value = DecimalText::ParseFloat(target);
            if (!value || *value < 1.0f || *value > 99.0f) problem("must be a number from 1 to 99 (per cent of life)");
            return;
        }
        case CampaignStarType::SUPER_FORMATION: {
            // A name that leads to no catalogue entry is not handled here; the null entry goes on
            // to NotFieldable, which supplies the reason.
            const auto* entry = UnitCatalogue::Lookup(StrategyInfos::Instance().playerStrategyDict,
                                                      ParseEnumName<StrategyType>(target));
            if (auto why = NotFieldable(entry, "formation", lowestTotal)) problem(*why);
            return;
        }
        case CampaignStarType::SUPER_TROOPS: {
            const auto* entry =
                UnitCatalogue::Lookup(TroopInfos::Instance().playerTroopDict, ParseEnumName<TroopType>(target));
            if (auto why = NotFieldable(entry, "troop", lowestTotal)) problem(*why);
            return;
        }
        // This condition takes no target, so whatever text the record holds for it is not looked
        // at.
        case CampaignStarType::NO_FORMATION:
            return;
    }
}

}  // namespace

namespace CampaignRules {

void CheckRecord(const WarSceneRecord& record, int battleNumber, const std::string& path, DataReport& report)
{
    const WarSceneRecord::StageInfos& stage = record.Stage;
    // Compares the kinds only: two KILLER conditions with targets 10 and 20 are still a repeat.
    // Both targets are checked afterwards all the same.
    if (stage.S1 == stage.S2) {
        report.Add(path, "stageInfos.s2",
                   Format("repeats the condition of s1 ({0}); the two extra stars need different conditions",
                          EnumName(stage.S1)));
    }
    CheckCondition(record, stage.S1, stage.S1V, "stageInfos.s1v", battleNumber, path, report);
    CheckCondition(record, stage.S2, stage.S2V, "stageInfos.s2v", battleNumber, path, report);
    if (record.TerrainList.empty())
        report.Add(path, "terrainList", "is missing or empty; the campaign map decorates the battle's place with it");
}

void CheckCampaign(std::span<const WarSceneRecord* const> records, DataReport& report)
{
    const auto kindOf = [&](int battleNumber) -> const WarSceneRecord* {
        // Battle numbers start at 1 and indexes at 0. A number of 0 would wrap to a huge index and
        // come back as null, like a battle past the end.
        const auto index = static_cast<std::size_t>(battleNumber - 1);
        return index < records.size() ? records[index] : nullptr;
    };
    // Reads the record without a null check, so call it only once kindOf has returned one for that
    // battle.
    const auto wrongKind = [&](int battleNumber, const std::string& why) {
        report.Add(WarSceneManager::ResourcePath(battleNumber), "warType",
                   Format("is {0}; {1}", EnumName(kindOf(battleNumber)->CurWarType), why));
    };
    if (kindOf(1) && kindOf(1)->CurWarType != WarType::ASSAULT)
        wrongKind(1, "battle 1 must be an ASSAULT (its HUD shows the commander, troops and assault hints)");
    // Starts at 1 although battle 1 has its own rule above: a wave battle in that place breaks
    // both rules and is reported twice.
    for (int n = 1; n < FIRST_WAVES_BATTLE; ++n) {
        if (kindOf(n) && kindOf(n)->CurWarType == WarType::DEFENCE_WAVES) {
            wrongKind(n, Format("no battle before battle {0} may be a wave battle (the wave hint shows there first)",
                                FIRST_WAVES_BATTLE));
        }
    }
    // An absent record is passed over, so an incomplete campaign gets no complaint here. Battles
    // after this one may be of any kind.
    if (kindOf(FIRST_WAVES_BATTLE) && kindOf(FIRST_WAVES_BATTLE)->CurWarType != WarType::DEFENCE_WAVES) {
        wrongKind(FIRST_WAVES_BATTLE, Format("battle {0} must be the first DEFENCE_WAVES battle (the wave hint shows "
                                             "at its index)",
                                             FIRST_WAVES_BATTLE));
    }
}

}  // namespace CampaignRules
