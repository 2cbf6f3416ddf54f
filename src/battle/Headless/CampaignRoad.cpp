/*
 * Builds the player profile with which a campaign battle is reached on the fewest stars, and
 * judges whether an army text can be fielded there. Both jobs take progress and star total from
 * the same two header functions, so a profile and a check for one battle number rest on the same
 * figures. The check splits the text at commas, looks each card up in the catalogue of its kind
 * and stops at the first problem, which it returns as a finished sentence.
 */
#include "battle/Headless/CampaignRoad.h"

#include <algorithm>
#include <vector>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/ArmySlots.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/UnitCatalogue.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_Strategy.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_Troop.h"

namespace {

// The fields are views into text, so the caller's characters must outlive them. Empty fields are
// kept: "A,,B" gives "A", "" and "B", and an empty text gives one empty field, so fields.front()
// in CheckArmy is valid for every input.
std::vector<std::string_view> Fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

// The catalogue entry's verdict for a player at totalStars: none when it may be fielded.
template <class Entry>
std::optional<std::string> EntryProblem(const Entry* entry, std::string_view field, const char* what, int totalStars)
{
    auto why = UnitCatalogue::FieldingProblem(entry, what, totalStars);
    if (!why) return std::nullopt;
    std::string text = Format("\"{0}\" {1}", field, *why);
    // A null entry has no flag to read, hence the test first. The star total is added only for a
    // player-controlled type, where it helps to explain the refusal.
    if (entry != nullptr && entry->IsPlayerControlled) text += Format("; the campaign road has {0} there", totalStars);
    return text;
}

}  // namespace

std::shared_ptr<MemoryWarProfile> CampaignRoad::Profile(int battleNumber, const std::string& army)
{
    auto profile = std::make_shared<MemoryWarProfile>();
    profile->curBattle = Progress(battleNumber);
    // Battle 4 sets star 1 at indexes 0, 1 and 2. The second condition stops the index at the
    // campaign's length when the battle number is larger.
    for (int i = 0; i < LowestTotal(battleNumber) && i < IWarProfile::CAMPAIGN_COUNT; ++i)
        profile->stars[static_cast<std::size_t>(i)].Star_1 = true;
    profile->ApplyNewCampaignStarInfos();
    profile->lastPlayerItems = army;
    return profile;
}

std::optional<std::string> CampaignRoad::CheckArmy(std::string_view army, int battleNumber)
{
    const int totalStars = LowestTotal(battleNumber);
    const ArmySlots slots = ArmySlots::At(Progress(battleNumber), totalStars);
    const auto problem = [&](const std::string& why) {
        return Format("the army \"{0}\" cannot be fielded in battle {1}: {2}", army, battleNumber, why);
    };
    const std::vector<std::string_view> fields = Fields(army);
    const WarBaseInfos& commanders = WarBaseInfos::Instance();
    if (auto why =
            EntryProblem(UnitCatalogue::Lookup(commanders.playerWBDict, ParseEnumName<TroopType>(fields.front())),
                         fields.front(), "commander", totalStars)) {
        return problem(*why);
    }
    const std::string_view troopPref = PlayerItem_Troop::PLAYER_ITEM_TROOP_TYPE_ID_PREF;
    const std::string_view formationPref = PlayerItem_Strategy::PLAYER_ITEM_FORMATION_TYPE_ID_PREF;
    std::vector<TroopType> troops;
    int formations = 0;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        if (field.starts_with(troopPref)) {
            const auto type = ParseEnumName<TroopType>(field.substr(troopPref.size()));
            if (auto why = EntryProblem(UnitCatalogue::Lookup(TroopInfos::Instance().playerTroopDict, type), field,
                                        "troop", totalStars)) {
                return problem(*why);
            }
            // Twins are found by the parsed type, not by comparing card texts.
            if (std::find(troops.begin(), troops.end(), *type) != troops.end())
                return problem(Format("\"{0}\" is there twice", field));
            troops.push_back(*type);
        } else if (field.starts_with(formationPref)) {
            const auto type = ParseEnumName<StrategyType>(field.substr(formationPref.size()));
            if (auto why = EntryProblem(UnitCatalogue::Lookup(StrategyInfos::Instance().playerStrategyDict, type),
                                        field, "formation", totalStars)) {
                return problem(*why);
            }
            // Formation cards are only counted: the same one given twice is accepted here and
            // takes two slots.
            ++formations;
        } else {
            return problem(Format("\"{0}\" is neither a {1}… nor a {2}… card", field, troopPref, formationPref));
        }
    }
    // Slots are compared after the loop, so a bad card is reported before an army that is too
    // large.
    if (static_cast<int>(troops.size()) > slots.troops || formations > slots.formations) {
        return problem(Format("it holds {0} troop and {1} formation cards; progress {2} opens {3} and {4}",
                              troops.size(), formations, Progress(battleNumber), slots.troops, slots.formations));
    }
    return std::nullopt;
}
