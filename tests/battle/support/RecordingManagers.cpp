/*
 * Turns calls on the fakes into log text and plays the little behaviour the battle depends on. The
 * troops and strategies fakes simulate work that stops at a limit and resumes on the next call,
 * counting in one shared counter. The item, player and profile fakes also store what they are
 * given, so a test can check state as well as the order of calls. Tests compare the texts
 * literally, so changing a format string changes what they must expect.
 */
#include "battle/support/RecordingManagers.h"

#include "base/Format.h"
#include "base/MyRandom.h"

namespace {

// The word that stands for the isPlayer flag in the log texts, so that a failed comparison reads
// without counting booleans.
std::string Side(bool isPlayer)
{
    return isPlayer ? "player" : "opponent";
}

}  // namespace

// --- troops ---

RecordingTroopsManager::RecordingTroopsManager(std::shared_ptr<CallLog> log, std::shared_ptr<CellChangeCounter> counter)
    : RecordingHooks("Troops", std::move(log)), mCounter(std::move(counter))
{
}

void RecordingTroopsManager::RegisterTroopType(TroopType type, bool isPlayer, std::int32_t playerId)
{
    Record(Format("RegisterTroopType({0},{1},{2})", EnumName(type), Side(isPlayer), playerId));
}

void RecordingTroopsManager::SetupMaxTroopsPerSide(std::int32_t max)
{
    Record(Format("SetupMaxTroopsPerSide({0})", max));
}

void RecordingTroopsManager::CreateAndDeployTroops(std::int32_t playerId, bool isPlayer, TroopType type,
                                                   int entranceRow, int entranceCol)
{
    // The player id is kept only here; the log text leaves it out. A test that cares who owns a
    // troop has to read deployed.
    deployed.push_back({playerId, isPlayer, type, entranceRow, entranceCol});
    // The draw advances the shared random stream, so it shifts the values of all later draws from
    // it. It is off by default, and then deploying leaves the stream alone.
    if (drawOnDeploy) draws.push_back(MyRandom::GetValue());
    Record(Format("CreateAndDeployTroops({0},{1},{2},{3})", EnumName(type), Side(isPlayer), entranceRow, entranceCol));
}

std::int32_t RecordingTroopsManager::GetUpdatingPosTroopsCountAtTick(std::int64_t tick) const
{
    // Recording works in a const method because the log sits behind a pointer, so queries can show
    // up in the call order too.
    Record(Format("GetUpdatingPosTroopsCountAtTick({0})", tick));
    // Uses find because operator[] would insert and can't be called in a const method. A tick that
    // the test didn't set counts as 0.
    const auto found = updatingPosCounts.find(tick);
    return found == updatingPosCounts.end() ? 0 : found->second;
}

void RecordingTroopsManager::SetCurUpdatedPosTroopsCountOnCurTick(std::int32_t count)
{
    // Overwrites the shared counter rather than adding to it, so both update loops go on counting
    // from this value.
    mCounter->count = count;
    Record(Format("SetCurUpdatedPosTroopsCountOnCurTick({0})", count));
}

void RecordingTroopsManager::PrepareToUpdatePerTick()
{
    // Starts the tick's work from the first troop. Without this call mResume would still equal
    // troopsPerTick after a finished tick, and the next update would report done without a single
    // change.
    mResume = 0;
    Record("PrepareToUpdatePerTick");
}

// Returns false when it stopped with troops left; the next call goes on from mResume. With 5
// troops, a limit of 2 and the counter set back to 0 before each call, the calls handle 2, 2 and 1
// troops and the third returns true. With no troops it is done at once.
bool RecordingTroopsManager::UpdateTroops_OnTick(std::int64_t tick, std::int32_t limit)
{
    bool finished = true;
    while (mResume < troopsPerTick) {
        ++mResume;
        ++mCounter->count;
        // The check comes after the work, so a call moves at least one troop even when the counter
        // is already at the limit, and repeated calls come to an end. The second condition makes
        // the last troop count as finished even if it reaches the limit.
        if (mCounter->count >= limit && mResume < troopsPerTick) {
            finished = false;
            break;
        }
    }
    Record(Format("UpdateTroops_OnTick({0},{1})->{2}", tick, limit, finished ? "done" : "stopped"));
    return finished;
}

void RecordingTroopsManager::DropUpdatingPosDataAtTick(std::int64_t tick)
{
    Record(Format("DropUpdatingPosDataAtTick({0})", tick));
}

// --- formations ---

RecordingStrategyManager::RecordingStrategyManager(std::shared_ptr<CallLog> log,
                                                   std::shared_ptr<CellChangeCounter> counter)
    : RecordingHooks("Strategies", std::move(log)), mCounter(std::move(counter))
{
}

int RecordingStrategyManager::CreateStrategy(std::int32_t playerId, bool isPlayer, StrategyType strategyType,
                                             int initRow, int initCol, StrategyOrientation initOrientation,
                                             std::int32_t& strategyId)
{
    // The id goes back through the reference and isn't in the log text; the return value is a
    // fixed 0, whatever the arguments.
    strategyId = mNextId++;
    Record(Format("CreateStrategy({0},{1},{2},{3},{4},{5})", playerId, Side(isPlayer), EnumName(strategyType), initRow,
                  initCol, static_cast<int>(initOrientation)));
    return 0;
}

void RecordingStrategyManager::PrepareToUpdatePerTick()
{
    mResume = 0;
    Record("PrepareToUpdatePerTick");
}

// Works like the troops' loop, but a formation isn't split, so the counter can pass the limit.
// With 3 formations of 3 changes and a limit of 4 it reads 3, then 6, and stops; the next call
// adds the last 3 and is done. What it leaves in the counter also counts against the troops.
bool RecordingStrategyManager::UpdateStrategyFSMMachine_PerTick(std::int64_t tick, std::int32_t limit)
{
    bool finished = true;
    while (mResume < formationsPerTick) {
        ++mResume;
        mCounter->count += cellChangesPerFormation;
        if (mCounter->count >= limit && mResume < formationsPerTick) {
            finished = false;
            break;
        }
    }
    Record(Format("UpdateStrategyFSMMachine_PerTick({0},{1})->{2}", tick, limit, finished ? "done" : "stopped"));
    return finished;
}

void RecordingStrategyManager::RemoveExpiredStrategy(std::int64_t tick)
{
    Record(Format("RemoveExpiredStrategy({0})", tick));
}

// --- commanders ---

void RecordingWarBaseManager::UpdateWarBasePerTick(std::int64_t tick)
{
    Record(Format("UpdateWarBasePerTick({0})", tick));
}

std::optional<engine::Vector3> RecordingWarBaseManager::GetWarBaseWorldPosByPlayerId(std::int32_t playerId) const
{
    Record(Format("GetWarBaseWorldPosByPlayerId({0})", playerId));
    // The same position for any player id, and never an empty result. It differs from the default
    // lastDeadPos, so a test can tell which of the two was used.
    return engine::Vector3{1.0f, 2.0f, 0.0f};
}

// --- command items ---

WarCommandRecordList RecordingPlayerItemManager::GetItemNotificationsByTick()
{
    // Logs the size before the swap, since the queue is empty afterwards.
    Record(Format("GetItemNotificationsByTick({0})", static_cast<int>(queued.size())));
    WarCommandRecordList taken;
    // Hands the queued records over once: a second call returns an empty list until the test
    // queues more.
    taken.swap(queued);
    return taken;
}

void RecordingPlayerItemManager::ProcessItems(const WarCommandRecordList& records)
{
    // Only the number of records is logged; their contents are not kept.
    Record(Format("ProcessItems({0})", static_cast<int>(records.size())));
}

void RecordingPlayerItemManager::UpdatePlayerItems_OnTick(std::int64_t tick)
{
    Record(Format("UpdatePlayerItems_OnTick({0})", tick));
}

// --- magic, projectiles ---

void RecordingMagicManager::Update_PerTick(std::int64_t tick)
{
    Record(Format("Update_PerTick({0})", tick));
}

void RecordingBulletsManager::UpdateBulletsFSM_PerTick(std::int64_t tick)
{
    Record(Format("UpdateBulletsFSM_PerTick({0})", tick));
}

// --- players ---

RecordingPlayerManager::RecordingPlayerManager(std::shared_ptr<CallLog> log, int serial)
    : mLog(std::move(log)), mSerial(serial)
{
}

void RecordingPlayerManager::Record(std::string_view call) const
{
    // The serial tells the managers of successive battles apart, as in "Players#2.PrepareAI".
    mLog->Add("Players#" + std::to_string(mSerial) + "." + std::string(call));
}

void RecordingPlayerManager::CreateNewPlayer(std::int32_t playerId, bool isPlayer, bool isAI, bool isControlled)
{
    Player& player = players[playerId];
    // An id that is used again starts from the defaults, so no colour, base type or items of the
    // earlier player remain.
    player = Player{};
    player.isPlayer = isPlayer;
    player.isAI = isAI;
    player.isControlled = isControlled;
    Record(Format("CreateNewPlayer({0},{1},{2},{3})", playerId, Side(isPlayer), isAI ? "ai" : "human",
                  isControlled ? "controlled" : "not controlled"));
}

void RecordingPlayerManager::SetupColorForPlayer(std::int32_t playerId, int group)
{
    // This and the setters below create a default entry for an unknown id, so they also work
    // before CreateNewPlayer.
    players[playerId].colorGroup = group;
    Record(Format("SetupColorForPlayer({0},{1})", playerId, group));
}

void RecordingPlayerManager::SetPlayerWBType(std::int32_t playerId, TroopType warBaseType)
{
    players[playerId].warBaseType = warBaseType;
    Record(Format("SetPlayerWBType({0},{1})", playerId, EnumName(warBaseType)));
}

void RecordingPlayerManager::SetPlayerItems(std::int32_t playerId, std::vector<std::string> items)
{
    std::string joined;
    // The text is built before the move below, which leaves the parameter without its items. "A"
    // and "B" become "A,B".
    for (const auto& item : items) joined += (joined.empty() ? "" : ",") + item;
    // Fills only the list. GetItemString answers from itemString, so it doesn't see what is set
    // here.
    players[playerId].items = std::move(items);
    Record(Format("SetPlayerItems({0},[{1}])", playerId, joined));
}

void RecordingPlayerManager::ResetPlayerItemsByItemString(std::int32_t playerId, const std::string& itemString)
{
    players[playerId].itemString = itemString;
    Record(Format("ResetPlayerItemsByItemString({0},{1})", playerId, itemString));
}

void RecordingPlayerManager::ResetPlayerItems(std::int32_t playerId, const std::string& warBaseName,
                                              const std::vector<std::string>& troops,
                                              const std::vector<std::string>& strategies)
{
    // Builds the item string from its parts, with a prefix for each kind: base "W", troop "A" and
    // formation "B" give "W,TROOP_A,FORMATION_B". The items list stays as it was.
    std::string text = warBaseName;
    for (const auto& troop : troops) text += ",TROOP_" + troop;
    for (const auto& strategy : strategies) text += ",FORMATION_" + strategy;
    players[playerId].itemString = text;
    Record(Format("ResetPlayerItems({0},{1})", playerId, text));
}

std::string RecordingPlayerManager::GetItemString(std::int32_t playerId) const
{
    // Looks the player up without creating one. An unknown id gives an empty string, just like a
    // player whose string was never set, and the query is not logged.
    const auto found = players.find(playerId);
    return found == players.end() ? std::string() : found->second.itemString;
}

// --- profile ---

bool RecordingWarProfile::SetPlayerCurBattle(int battleIndex)
{
    // The base class decides whether the value is raised, so it must run before the text can name
    // the result.
    const bool raised = MemoryWarProfile::SetPlayerCurBattle(battleIndex);
    mLog->Add(Format("Profile.SetPlayerCurBattle({0})->{1}", battleIndex, raised ? "raised" : "kept"));
    return raised;
}

void RecordingWarProfile::SendLevelPass(int warIndex, const CampaignStarFlags& stars)
{
    // Keeps the pass for the test and doesn't call the base class, unlike the setters around it.
    levelPasses.push_back({warIndex, stars});
    mLog->Add(Format("Profile.SendLevelPass({0},[{1},{2},{3}])", warIndex, stars.Star_1 ? 1 : 0, stars.Star_2 ? 1 : 0,
                     stars.Star_3 ? 1 : 0));
}

void RecordingWarProfile::SetLastPlayerItems(const std::string& itemString)
{
    // Forwards first, so the in-memory profile behaves as usual and the log only adds a trace.
    MemoryWarProfile::SetLastPlayerItems(itemString);
    mLog->Add(Format("Profile.SetLastPlayerItems({0})", itemString));
}

void RecordingWarProfile::SetCampaignStarByIndex(int campaignIndex, const CampaignStarFlags& value)
{
    MemoryWarProfile::SetCampaignStarByIndex(campaignIndex, value);
    mLog->Add(Format("Profile.SetCampaignStarByIndex({0},[{1},{2},{3}])", campaignIndex, value.Star_1 ? 1 : 0,
                     value.Star_2 ? 1 : 0, value.Star_3 ? 1 : 0));
}

bool RecordingWarProfile::TryToGetCampaignStar(CampaignStarType starType, const std::string& targetValue) const
{
    const auto found = starAnswers.find(starType);
    // A condition without an entry in starAnswers counts as not met. The target value is logged
    // but has no part in the answer.
    const bool met = found != starAnswers.end() && found->second;
    mLog->Add(
        Format("Profile.TryToGetCampaignStar({0},{1})->{2}", EnumName(starType), targetValue, met ? "met" : "not met"));
    return met;
}

void RecordingWarProfile::ApplyNewCampaignStarInfos()
{
    MemoryWarProfile::ApplyNewCampaignStarInfos();
    mLog->Add("Profile.ApplyNewCampaignStarInfos");
}

// --- tips, HUD ---

QuickTipsList CountingQuickTipsInfos::GetQuickTipsAfterWarListByStar(int oldStar, int newStar) const
{
    QuickTipsList tips;
    // From 1 to 3 stars gives "Tip2" and "Tip3"; without a gain the loop doesn't run and the list
    // is empty.
    for (int star = oldStar + 1; star <= newStar; ++star)
        tips.push_back({"Tip" + std::to_string(star), TipType::UNLOCK_TROOP, star, ""});
    return tips;
}

void RecordingWarHud::SetupWarToolsBtns(BattleType, bool allButtonsLocked)
{
    // The battle type is ignored; only the lock state reaches the log.
    Record(allButtonsLocked ? "SetupWarToolsBtns(locked)" : "SetupWarToolsBtns(unlocked)");
}

void RecordingWarHud::ShowWarResult(WarResultType resultType, bool canGoToNextBattle)
{
    Record(Format("ShowWarResult({0},{1})", EnumName(resultType), canGoToNextBattle ? "next" : "no next"));
}
