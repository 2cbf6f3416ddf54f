#include "battle/Headless/CampaignRoad.h"

#include <algorithm>
#include <vector>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/ArmySlots.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_Strategy.h"
#include "battle/WarSystem/PlayerItems/PlayerItem_Troop.h"

namespace {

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
    if (entry == nullptr || !entry->IsPlayerControlled)
        return Format("\"{0}\" is not a {1} the player commands", field, what);
    if (entry->UnlockedStar > totalStars) {
        return Format("\"{0}\" is unlocked at {1} stars; the campaign road has {2} there", field, entry->UnlockedStar,
                      totalStars);
    }
    return std::nullopt;
}

template <class Entry, class Type>
const Entry* FindEntry(const std::map<Type, Entry>& dict, std::optional<Type> type)
{
    if (!type) return nullptr;
    const auto found = dict.find(*type);
    return found == dict.end() ? nullptr : &found->second;
}

}  // namespace

std::shared_ptr<MemoryWarProfile> CampaignRoad::Profile(int battleNumber, const std::string& army)
{
    auto profile = std::make_shared<MemoryWarProfile>();
    profile->curBattle = Progress(battleNumber);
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
    if (auto why = EntryProblem(FindEntry(commanders.playerWBDict, ParseEnumName<TroopType>(fields.front())),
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
            if (auto why =
                    EntryProblem(FindEntry(TroopInfos::Instance().playerTroopDict, type), field, "troop", totalStars)) {
                return problem(*why);
            }
            if (std::find(troops.begin(), troops.end(), *type) != troops.end())
                return problem(Format("\"{0}\" is there twice", field));
            troops.push_back(*type);
        } else if (field.starts_with(formationPref)) {
            const auto type = ParseEnumName<StrategyType>(field.substr(formationPref.size()));
            if (auto why = EntryProblem(FindEntry(StrategyInfos::Instance().playerStrategyDict, type), field,
                                        "formation", totalStars)) {
                return problem(*why);
            }
            ++formations;
        } else {
            return problem(Format("\"{0}\" is neither a {1}… nor a {2}… card", field, troopPref, formationPref));
        }
    }
    if (static_cast<int>(troops.size()) > slots.troops || formations > slots.formations) {
        return problem(Format("it holds {0} troop and {1} formation cards; progress {2} opens {3} and {4}",
                              troops.size(), formations, Progress(battleNumber), slots.troops, slots.formations));
    }
    return std::nullopt;
}
