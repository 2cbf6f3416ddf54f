/*
 * Fills a catalogue of formations from a table in code and answers which of them a set of chosen
 * troop types can form. Each formation is stored in building order, by its own type, and under
 * each troop type it requests; the selections walk the per-troop lists. Those lists are sorted
 * after the whole table is in, going by the troop types TroopInfos lists. The star total is read
 * from the installed ICampaignStars at each selection, so the same call can answer differently
 * once that total changes.
 */
#include "battle/GameUtils/StrategyInfos.h"

#include <algorithm>
#include <utility>

#include "base/Format.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/UnitCatalogue.h"
#include "engine/core/Log.h"

StrategyInfos& StrategyInfos::Instance()
{
    // Built on the first call, which also builds TroopInfos because the sorting step reads it. The
    // reference is not const, unlike those of the other two catalogues, since SetCampaignStars has
    // to change the instance.
    static StrategyInfos instance;
    return instance;
}

StrategyInfos::StrategyInfos() : mCampaignStars(std::make_shared<NullCampaignStars>())
{
    InitPlayerStrategyInfos();
}

int StrategyInfos::ComparePlayerStrategy(const PlayerStrategy& left, const PlayerStrategy& right)
{
    return UnitCatalogue::CompareByControlAndStars(left, right);
}

void StrategyInfos::SetCampaignStars(std::shared_ptr<const ICampaignStars> stars)
{
    // The member is never left null, which is why TotalStarCount can call through it without a
    // check.
    mCampaignStars = stars ? std::move(stars) : std::make_shared<NullCampaignStars>();
}

int StrategyInfos::TotalStarCount() const
{
    return mCampaignStars->TotalStarCount();
}

void StrategyInfos::AddPlayerStrategy(StrategyType strategyType, std::string alias, int unlockedStar,
                                      std::vector<TroopType> requestedTroopTypes, bool isPlayerControlled)
{
    PlayerStrategy strategy{strategyType, std::move(alias), std::move(requestedTroopTypes), unlockedStar,
                            isPlayerControlled};
    // This loop has to come before the move below, which empties strategy. A formation requesting
    // two troop types is copied into two lists, so a selection covering both meets it twice.
    for (TroopType type : strategy.RequestedTroopTypeArray) playerStrategyRefsTroopTypeDict[type].Add(strategy);
    UnitCatalogue::Add(StrategyList, playerStrategyDict, strategyType, std::move(strategy));
}

void StrategyInfos::InitPlayerStrategyInfos()
{
    using T = TroopType;
    using S = StrategyType;
    // The lowest threshold among the player-controlled rows is 1 (THREE_LINES_CAVALRY). With a
    // total of 0 stars, a selection asking for both controlled and unlocked formations is
    // therefore empty.
    AddPlayerStrategy(S::SQUARE_CLOSE_PIKEMAN, "FSPK", 7, {T::PIKEMAN}, true);
    AddPlayerStrategy(S::THREE_LINES_CLOSE_PIKEMAN, "FLPK", 16, {T::PIKEMAN}, true);
    AddPlayerStrategy(S::THREE_LINES_V_CLOSE_PIKEMAN, "FVPK", 17, {T::PIKEMAN}, true);
    AddPlayerStrategy(S::WEDGE_CLOSE_PIKEMAN, "FWPK", 19, {T::PIKEMAN}, true);
    AddPlayerStrategy(S::SQUARE_CLOSE_ARCHER, "FSA", 15, {T::ARCHER}, true);
    AddPlayerStrategy(S::THREE_LINES_CLOSE_ARCHER, "FLA", 4, {T::ARCHER}, true);
    AddPlayerStrategy(S::THREE_LINES_V_CLOSE_ARCHER, "FVA", 4, {T::ARCHER}, true);
    AddPlayerStrategy(S::WEDGE_CLOSE_ARCHER, "FWA", 21, {T::ARCHER}, true);
    AddPlayerStrategy(S::SQUARE_CLOSE_PAVISER, "FSPV", 29, {T::PAVISER}, true);
    AddPlayerStrategy(S::THREE_LINES_CLOSE_PAVISER, "FLPV", 24, {T::PAVISER}, true);
    AddPlayerStrategy(S::THREE_LINES_V_CLOSE_PAVISER, "FVPV", 24, {T::PAVISER}, true);
    AddPlayerStrategy(S::WEDGE_CLOSE_PAVISER, "FWPV", 26, {T::PAVISER}, true);
    AddPlayerStrategy(S::SQUARE_CLOSE_SWORDSMAN, "FSS", 42, {T::SWORDSMAN}, true);
    AddPlayerStrategy(S::THREE_LINES_CLOSE_SWORDSMAN, "FLS", 43, {T::SWORDSMAN}, true);
    AddPlayerStrategy(S::THREE_LINES_V_CLOSE_SWORDSMAN, "FVS", 43, {T::SWORDSMAN}, true);
    AddPlayerStrategy(S::WEDGE_CLOSE_SWORDSMAN, "FWS", 44, {T::SWORDSMAN}, true);
    AddPlayerStrategy(S::BIG_SQUARE_CAVALRY, "FSC", 18, {T::CAVALRY}, true);
    AddPlayerStrategy(S::THREE_LINES_CAVALRY, "FLC", 1, {T::CAVALRY}, true);
    AddPlayerStrategy(S::THREE_LINES_V_CAVALRY, "FVC", 14, {T::CAVALRY}, true);
    AddPlayerStrategy(S::WEDGE_CAVALRY, "FWC", 22, {T::CAVALRY}, true);
    AddPlayerStrategy(S::MIX_SQUARE_PIKEMAN_PAVISER, "F;MSPP", 30, {T::PIKEMAN, T::PAVISER}, true);
    AddPlayerStrategy(S::MIX_SQUARE_SWORDSMAN_PIKEMAN, "F;MSSP", 54, {T::SWORDSMAN, T::PIKEMAN}, true);
    AddPlayerStrategy(S::MIX_SQUARE_ARCHER_PIKEMAN, "F;MSAP", 60, {T::ARCHER, T::PIKEMAN}, true);
    AddPlayerStrategy(S::MIX_BA_GUA_01_PAVISER_SWORDSMAN_PIKEMAN, "F;BA", 0, {T::PAVISER, T::SWORDSMAN, T::PIKEMAN},
                      false);

    const MFList<TroopInfos::PlayerTroop>& troops = TroopInfos::Instance().PlayerTroopInfosList;
    // Sorting waits until the table is complete because Add appends at the end. Only lists of
    // troop types known to TroopInfos are reached; a formation requesting another type would leave
    // that type's list in building order. The PIKEMAN list ends up with stars 7, 16, 17, 19, 30,
    // 54, 60, then the uncontrolled MIX_BA_GUA entry, although its threshold is 0.
    for (int i = 0; i < troops.size; ++i) {
        const auto it = playerStrategyRefsTroopTypeDict.find(troops[i].MType);
        // Using find rather than the index operator keeps troop types without formations, such as
        // OBSTACLE_DOOR, from gaining empty lists.
        if (it != playerStrategyRefsTroopTypeDict.end()) it->second.Sort(&StrategyInfos::ComparePlayerStrategy);
    }
}

const StrategyInfos::PlayerStrategy* StrategyInfos::GetPlayerStrategyByType(StrategyType strategyType) const
{
    // The pointer refers to the entry inside playerStrategyDict, so it stays valid as long as that
    // entry is not erased.
    return UnitCatalogue::Find(playerStrategyDict, strategyType, "StrategyInfos", "formation catalogue");
}

bool StrategyInfos::CheckControlledStrategyIsValid(StrategyType strategyType) const
{
    // Unlike GetPlayerStrategyByType, this gives a plain false for an unknown type and logs
    // nothing, so it suits probing.
    return UnitCatalogue::IsControlled(playerStrategyDict, strategyType);
}

std::string StrategyInfos::GetAliasNameByType(StrategyType strategyType) const
{
    return UnitCatalogue::AliasOf(playerStrategyDict, strategyType);
}

MFList<StrategyInfos::PlayerStrategy> StrategyInfos::GetPlayerStrategyListByTroopTypeList(
    const MFList<std::string>& troopTypeNameList, bool onlyPlayerControlled, bool onlyUnlocked, bool needSorted) const
{
    MFList<PlayerStrategy> result;
    MFList<PlayerStrategy> locked;
    if (troopTypeNameList.size <= 0) return result;

    // The names are all parsed before any formation is examined, because the all-chosen test below
    // needs the complete set. If none parses, the result is empty.
    std::vector<TroopType> chosen;
    for (int i = 0; i < troopTypeNameList.size; ++i) {
        const std::optional<TroopType> type = ParseEnumName<TroopType>(troopTypeNameList[i]);
        if (!type) {
            engine::Log::Error(Format("StrategyInfos: \"{0}\" is not a troop type; skipped", troopTypeNameList[i]));
            continue;
        }
        chosen.push_back(*type);
    }

    // Read once so that the unlock filter and the locked/unlocked split judge every formation by
    // the same total.
    const int totalStars = TotalStarCount();
    for (TroopType type : chosen) {
        const auto it = playerStrategyRefsTroopTypeDict.find(type);
        if (it == playerStrategyRefsTroopTypeDict.end()) continue;
        const MFList<PlayerStrategy>& list = it->second;
        for (int i = 0; i < list.size; ++i) {
            const PlayerStrategy& strategy = list[i];
            if (onlyPlayerControlled && !strategy.IsPlayerControlled) continue;
            if (onlyUnlocked && totalStars < strategy.UnlockedStar) continue;
            // Both lists must be searched, since a mixed formation seen under its first troop type
            // may have gone to either. This also absorbs a troop type that was chosen twice.
            if (result.Contains(strategy) || locked.Contains(strategy)) continue;
            // Being in the list of one chosen type is not enough: PIKEMAN alone reaches
            // MIX_SQUARE_PIKEMAN_PAVISER, which is dropped here unless PAVISER was chosen too.
            const bool allChosen =
                std::all_of(strategy.RequestedTroopTypeArray.begin(), strategy.RequestedTroopTypeArray.end(),
                            [&](TroopType requested) {
                                return std::find(chosen.begin(), chosen.end(), requested) != chosen.end();
                            });
            if (!allChosen) continue;
            // For PAVISER then PIKEMAN at 20 stars, controlled only and locked ones allowed, the
            // four pikeman formations (7 to 19) come first, followed by the paviser ones (24, 24,
            // 26, 29) and the mixed one (30). Without needSorted the paviser group would lead.
            // With onlyUnlocked set, nothing reaches locked and needSorted has no effect.
            if (needSorted && totalStars < strategy.UnlockedStar)
                locked.Add(strategy);
            else
                result.Add(strategy);
        }
    }
    if (needSorted) {
        for (int i = 0; i < locked.size; ++i) result.Add(locked[i]);
    }
    return result;
}

MFList<std::string> StrategyInfos::GetStrategyNameListByTroopTypeList(const MFList<std::string>& troopTypeNameList,
                                                                      bool onlyPlayerControlled, bool onlyUnlocked,
                                                                      bool needSorted) const
{
    const MFList<PlayerStrategy> strategies =
        GetPlayerStrategyListByTroopTypeList(troopTypeNameList, onlyPlayerControlled, onlyUnlocked, needSorted);
    MFList<std::string> names;
    // Keeps the order of the underlying selection.
    for (int i = 0; i < strategies.size; ++i) names.Add(std::string(EnumName(strategies[i].MType)));
    return names;
}

MFList<StrategyType> StrategyInfos::GetStrategyTypeListByTroopTypeList(const MFList<std::string>& troopTypeNameList,
                                                                       bool onlyPlayerControlled, bool onlyUnlocked,
                                                                       bool needSorted) const
{
    const MFList<PlayerStrategy> strategies =
        GetPlayerStrategyListByTroopTypeList(troopTypeNameList, onlyPlayerControlled, onlyUnlocked, needSorted);
    MFList<StrategyType> types;
    for (int i = 0; i < strategies.size; ++i) types.Add(strategies[i].MType);
    return types;
}
