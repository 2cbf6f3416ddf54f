/*
 * Holds two layers of player data for a battle: the settings records, and the war players built
 * from them. Settings sit in a vector, with a map from player id to index beside it that must
 * match after each change. ResetWarPlayersAndLoadAIDatas builds the war players and reads the
 * computer players' script, PrepareAI checks that script and builds the trees, and
 * ProcessAIActionsPerTick steps them, so they have to run in that order. A step can remove war
 * players, so the loops over them allow for a shrinking list. The id counter and this device's
 * player id are statics shared by all managers.
 */
#include "battle/WarSystem/Players/PlayerManager.h"

#include <algorithm>
#include <utility>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarPlayerAI.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "engine/core/Log.h"

namespace {

// Returned by reference so that the reset and the increment act on the same counter, which
// outlives any one manager.
std::int32_t& NextIdSlot()
{
    static std::int32_t next = 0;
    return next;
}

std::int32_t& MyIdSlot()
{
    static std::int32_t myId = 0;
    return myId;
}

// The side's colours of a group: the player side's blue, the opponent side's red.
constexpr engine::Color PLAYER_MAIN_COLOR{0.2f, 0.45f, 0.9f, 1.0f};
constexpr engine::Color PLAYER_SECOND_COLOR{0.6f, 0.75f, 1.0f, 1.0f};
constexpr engine::Color OPPONENT_MAIN_COLOR{0.85f, 0.2f, 0.2f, 1.0f};
constexpr engine::Color OPPONENT_SECOND_COLOR{1.0f, 0.65f, 0.6f, 1.0f};

// The names of one member list of the script's "items"; entries that are not texts are skipped.
std::vector<std::string> ScriptNames(const nlohmann::ordered_json& items, const char* key)
{
    std::vector<std::string> names;
    const auto found = items.find(key);
    // A missing key or a value that is not an array gives an empty list, so the caller's loop
    // simply does nothing.
    if (found == items.end() || !found->is_array()) return names;
    for (const auto& entry : *found) {
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    }
    return names;
}

}  // namespace

PlayerManager::PlayerManager() = default;

// Both statics survive from the battle before, so they are reset before the new manager exists.
// Otherwise, after a battle that handed out ids 0 to 3, the next one would start at 4. My id goes
// back to 0, which is also the first id handed out.
std::shared_ptr<IPlayerManager> PlayerManager::MakeForBattle()
{
    ResetPlayerIdDispatcher();
    SetMyId(0);
    return std::make_shared<PlayerManager>();
}

void PlayerManager::ResetPlayerIdDispatcher()
{
    NextIdSlot() = 0;
}

std::int32_t PlayerManager::NextPlayerId()
{
    // The post-increment returns the old value: 0 first after a reset, then 1, then 2.
    return NextIdSlot()++;
}

void PlayerManager::SetMyId(std::int32_t id)
{
    MyIdSlot() = id;
}

std::int32_t PlayerManager::StaticMyId()
{
    return MyIdSlot();
}

// Group 0 gets the player side's palette; any other number, negative ones included, gets the
// opponent side's. Colours and their ids are set together so that they stay in step.
void PlayerManager::SetupColorForPlayerInfos(PlayerInfos& infos, int group)
{
    if (group == 0) {
        infos.MainColor = PLAYER_MAIN_COLOR;
        infos.MainColorId = PLAYER_MAIN_COLOR_ID;
        infos.SecondColor = PLAYER_SECOND_COLOR;
        infos.SecondColorId = PLAYER_SECOND_COLOR_ID;
    } else {
        infos.MainColor = OPPONENT_MAIN_COLOR;
        infos.MainColorId = OPPONENT_MAIN_COLOR_ID;
        infos.SecondColor = OPPONENT_SECOND_COLOR;
        infos.SecondColorId = OPPONENT_SECOND_COLOR_ID;
    }
}

// --- the players' settings ---

void PlayerManager::CreateNewPlayer(std::int32_t playerId, bool isPlayer, bool isAI, bool isControlled)
{
    // Removing first makes a repeated id a replacement: the old army, commander type and colours
    // are dropped, and the player moves to the end of the list.
    RemovePlayerInfos(playerId);
    PlayerInfos infos(playerId);
    infos.IsAI = isAI;
    infos.IsPlayer = isPlayer;
    // The player of this device is always controlled.
    infos.IsControlled = (isControlled && !isAI) || playerId == MyId();
    mPlayerInfosList.push_back(std::move(infos));
    // Taken after the push, so size minus one is the new record's own slot: the third player gets
    // index 2.
    mPlayerIdDict[playerId] = mPlayerInfosList.size() - 1;
}

void PlayerManager::RemovePlayerInfos(std::int32_t playerId)
{
    const auto found = mPlayerIdDict.find(playerId);
    if (found == mPlayerIdDict.end()) return;
    mPlayerInfosList.erase(mPlayerInfosList.begin() + static_cast<std::ptrdiff_t>(found->second));
    // The erase moves each later record down one slot, so the stored indices are rebuilt from
    // scratch. With ids 5, 6 and 7 at slots 0, 1 and 2, removing 6 leaves 7 at slot 1, while its
    // old entry would still say 2.
    mPlayerIdDict.clear();
    for (std::size_t i = 0; i < mPlayerInfosList.size(); ++i) mPlayerIdDict[mPlayerInfosList[i].PlayerId] = i;
}

// The pointer leads into the vector, so it must not be kept across CreateNewPlayer or
// RemovePlayerInfos, which can move the records.
PlayerInfos* PlayerManager::FindPlayerInfos(std::int32_t playerId)
{
    const auto found = mPlayerIdDict.find(playerId);
    return found == mPlayerIdDict.end() ? nullptr : &mPlayerInfosList[found->second];
}

void PlayerManager::SetupColorForPlayer(std::int32_t playerId, int group)
{
    // An unknown id is ignored without a message, as in the other setters below, so the player has
    // to be created first.
    if (PlayerInfos* infos = FindPlayerInfos(playerId)) SetupColorForPlayerInfos(*infos, group);
}

void PlayerManager::SetPlayerWBType(std::int32_t playerId, TroopType warBaseType)
{
    if (PlayerInfos* infos = FindPlayerInfos(playerId)) infos->WBType = warBaseType;
}

void PlayerManager::SetPlayerItems(std::int32_t playerId, std::vector<std::string> items)
{
    if (PlayerInfos* infos = FindPlayerInfos(playerId)) infos->Items = std::move(items);
}

void PlayerManager::ResetPlayerItemsByItemString(std::int32_t playerId, const std::string& itemString)
{
    if (PlayerInfos* infos = FindPlayerInfos(playerId))
        PlayerItemManager::ResetPlayerItemsByItemString(*infos, itemString);
}

void PlayerManager::ResetPlayerItems(std::int32_t playerId, const std::string& warBaseName,
                                     const std::vector<std::string>& troops, const std::vector<std::string>& strategies)
{
    if (PlayerInfos* infos = FindPlayerInfos(playerId))
        PlayerItemManager::ResetPlayerItems(*infos, warBaseName, troops, strategies);
}

std::string PlayerManager::GetItemString(std::int32_t playerId) const
{
    const PlayerInfos* infos = GetPlayerInfosByPlayerId(playerId);
    // An unknown player gives an empty string.
    if (!infos) return {};
    return PlayerItemManager::GetItemString(infos->WBType, infos->Items);
}

const PlayerInfos* PlayerManager::MyInfos() const
{
    return GetPlayerInfosByPlayerId(MyId());
}

const PlayerInfos* PlayerManager::GetPlayerInfosByPlayerId(std::int32_t playerId) const
{
    const auto found = mPlayerIdDict.find(playerId);
    return found == mPlayerIdDict.end() ? nullptr : &mPlayerInfosList[found->second];
}

// Indices follow the order of the settings list and shift when a player is removed or created
// again; ids do not.
const PlayerInfos* PlayerManager::GetPlayerInfosByIndex(int index) const
{
    if (index < 0 || index >= PlayerCount()) return nullptr;
    return &mPlayerInfosList[static_cast<std::size_t>(index)];
}

// The index counts only players of the asked side. With the sides player, opponent, player in the
// list, index 1 on the player side is the third record.
const PlayerInfos* PlayerManager::GetPlayerInfosByCampAndIndex(bool isPlayer, int index) const
{
    if (index < 0) return nullptr;
    int seen = 0;
    for (const PlayerInfos& infos : mPlayerInfosList) {
        if (infos.IsPlayer != isPlayer) continue;
        if (seen == index) return &infos;
        ++seen;
    }
    return nullptr;
}

int PlayerManager::PlayerPlayerCount() const
{
    return static_cast<int>(std::count_if(mPlayerInfosList.begin(), mPlayerInfosList.end(),
                                          [](const PlayerInfos& infos) { return infos.IsPlayer; }));
}

int PlayerManager::OpponentPlayerCount() const
{
    return PlayerCount() - PlayerPlayerCount();
}

std::vector<std::int32_t> PlayerManager::GetAllPlayerIdsList() const
{
    std::vector<std::int32_t> ids;
    for (const PlayerInfos& infos : mPlayerInfosList) ids.push_back(infos.PlayerId);
    return ids;
}

// Same order as GetAllPlayerIdsList, so entry i of both lists belongs to the same player as long
// as the settings do not change in between.
std::vector<std::int32_t> PlayerManager::GetAllPlayerMainColorIdsList() const
{
    std::vector<std::int32_t> ids;
    for (const PlayerInfos& infos : mPlayerInfosList) ids.push_back(infos.MainColorId);
    return ids;
}

// Lists each commander type once, in order of first appearance. Players still on DEFAULT are left
// out, so the result can be shorter than the side or empty.
std::vector<TroopType> PlayerManager::GetWarBaseTypeListForCurWar(bool isPlayer) const
{
    std::vector<TroopType> types;
    for (const PlayerInfos& infos : mPlayerInfosList) {
        if (infos.IsPlayer != isPlayer || infos.WBType == TroopType::DEFAULT) continue;
        if (std::find(types.begin(), types.end(), infos.WBType) == types.end()) types.push_back(infos.WBType);
    }
    return types;
}

std::vector<std::int32_t> PlayerManager::GetSidePlayerIdsList(bool isPlayer) const
{
    std::vector<std::int32_t> ids;
    for (const PlayerInfos& infos : mPlayerInfosList) {
        if (infos.IsPlayer == isPlayer) ids.push_back(infos.PlayerId);
    }
    return ids;
}

TroopType PlayerManager::GetPlayerWBType(std::int32_t playerId) const
{
    const PlayerInfos* infos = GetPlayerInfosByPlayerId(playerId);
    return infos ? infos->WBType : TroopType::DEFAULT;
}

// An unknown player counts as not controlled.
bool PlayerManager::IsControlled(std::int32_t playerId) const
{
    const PlayerInfos* infos = GetPlayerInfosByPlayerId(playerId);
    return infos && infos->IsControlled;
}

std::int32_t PlayerManager::MainColorId(std::int32_t playerId) const
{
    const PlayerInfos* infos = GetPlayerInfosByPlayerId(playerId);
    return infos ? infos->MainColorId : 0;
}

std::int32_t PlayerManager::SecondColorId(std::int32_t playerId) const
{
    const PlayerInfos* infos = GetPlayerInfosByPlayerId(playerId);
    return infos ? infos->SecondColorId : 0;
}

std::string PlayerManager::AIScriptPath() const
{
    // The map name is appended as it is, so AI_DATA_PATH has to bring its own separator.
    return std::string(AI_DATA_PATH) + Context().mapName;
}

std::optional<nlohmann::ordered_json> PlayerManager::TryToGetAIDatas() const
{
    // Reads the file anew on each call and leaves mAIDatas alone; the null says that this caller
    // does not ask whether the file was missing.
    return LoadAIDatas(nullptr);
}

std::optional<nlohmann::ordered_json> PlayerManager::LoadAIDatas(bool* missing) const
{
    const std::string path = AIScriptPath();
    DataReport report;
    std::optional<nlohmann::ordered_json> parsed = DataFile::Load(path, report, missing);
    // The later lookups go by member name, so a script that parses but is, say, an array is
    // reported and dropped here, and callers get the same empty result as for a failed load.
    if (parsed && !parsed->is_object()) {
        report.Add(path, "", "must be a JSON object, found " + DataRecordReader::Describe(*parsed));
        parsed.reset();
    }
    report.LogErrors();
    return parsed;
}

// --- the war players ---

void PlayerManager::RegisterAIItems(const PlayerInfos& infos) const
{
    // Registers the script's troop and formation types for one computer player. Without a script
    // or an "items" object nothing is registered; an unknown name is logged and skipped while the
    // others still go through.
    if (!mAIDatas) return;
    const auto items = mAIDatas->find("items");
    if (items == mAIDatas->end() || !items->is_object()) return;
    ITroopsManager& troops = Context().Troops();
    for (const std::string& name : ScriptNames(*items, "troops")) {
        if (const auto type = ParseEnumName<TroopType>(name)) {
            troops.RegisterTroopType(*type, infos.IsPlayer, infos.PlayerId);
        } else {
            engine::Log::Error(Format("PlayerManager: opponent script troop \"{0}\" is not a troop type", name));
        }
    }
    IStrategyManager& strategies = Context().Strategies();
    for (const std::string& name : ScriptNames(*items, "strategy")) {
        if (const auto type = ParseEnumName<StrategyType>(name)) {
            strategies.RegisterStrategyType(*type, infos.PlayerId);
        } else {
            engine::Log::Error(
                Format("PlayerManager: opponent script formation \"{0}\" is not a formation type", name));
        }
    }
}

void PlayerManager::ResetWarPlayersAndLoadAIDatas()
{
    // Emptied before the rebuild so that a restart does not add a second set of war players beside
    // the old one. The settings list is only read here.
    mWarPlayerList.clear();
    mWarPlayerDict.clear();
    mPlayerWarPlayerList.clear();
    mOpponentWarPlayerList.clear();
    mAIWarPlayerList.clear();
    mySelf.reset();
    mAIDatas.reset();
    mAIDatasMissing = false;
    // Stops ProcessAIActionsPerTick from stepping anyone until PrepareAI has succeeded for the new
    // war players.
    mAITreesBuilt = false;
    bool loaded = false;
    for (const PlayerInfos& infos : mPlayerInfosList) {
        std::shared_ptr<WarPlayer> warPlayer;
        if (infos.IsAI) {
            const auto computer = std::make_shared<WarPlayer_AI>(infos);
            computer->BehaviourTree()->SetWarContext(SharedContext());
            warPlayer = computer;
            // Every computer player of the map plays the same script: read (and reported) once.
            if (!loaded) mAIDatas = LoadAIDatas(&mAIDatasMissing);
            // Set even when the load failed, so a missing or broken script is not read and
            // reported again for the next computer player.
            loaded = true;
            RegisterAIItems(infos);
        } else {
            warPlayer = std::make_shared<WarPlayer>(infos);
        }
        // mySelf shares the very object put in the lists; it stays null when no settings carry my
        // id.
        if (infos.PlayerId == MyId()) mySelf = warPlayer;
        AddWarPlayer(warPlayer);
    }
}

void PlayerManager::PrepareAI(const WarSceneRecord* scene)
{
    if (mAIWarPlayerList.empty()) return;
    const std::string path = AIScriptPath();
    // Points into mAIDatas, or is null when there is no usable script; mAIDatasMissing lets the
    // check tell an absent file from a bad one.
    const nlohmann::ordered_json* script = mAIDatas ? &*mAIDatas : nullptr;
    // Checked once for all: either every computer player gets its tree or none does.
    DataReport problems;
    const bool usable = IWarPlayerAI::CheckScript(path, script, mAIDatasMissing, scene, problems);
    problems.LogErrors();
    // mAITreesBuilt is still false here, so after a failed check the computer players are never
    // stepped.
    if (!usable) return;
    mAITreesBuilt = true;
    // Trees that take any script (the stand-in) get an empty one.
    const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    if (!script)
        engine::Log::Warning(
            Format("PlayerManager: no opponent script {0}; the computer players play an empty one", path));
    // A copy: a tree's first step may end a commander and so remove its war player.
    const std::vector<std::shared_ptr<WarPlayer_AI>> players = mAIWarPlayerList;
    for (const auto& player : players) player->PrepareAI(path, script ? *script : empty, scene);
}

void PlayerManager::ProcessAIActionsPerTick()
{
    if (!mAITreesBuilt) return;
    // The size is read again on each round because a step can shrink the list.
    for (std::size_t i = 0; i < mAIWarPlayerList.size(); ++i) {
        // Held for the step: the step may remove this very player.
        const std::shared_ptr<WarPlayer_AI> player = mAIWarPlayerList[i];
        player->UpdateBehaviourTree();
        // A different player in slot i means the step removed an entry and the rest moved up, so
        // the slot is visited again. With A, B, C and i at 0, A's removal puts B in slot 0; i
        // wraps below zero, which is defined for an unsigned type, and the loop's increment brings
        // it back to 0, so B is not skipped.
        if (i < mAIWarPlayerList.size() && mAIWarPlayerList[i] != player) --i;
    }
}

// Takes war players out from the back until none is left. This ends because AddWarPlayer lets no
// null into the list; RemoveWarPlayer returns at once on a null and would leave it there.
void PlayerManager::ClearWarPlayers()
{
    while (!mWarPlayerList.empty()) RemoveWarPlayer(mWarPlayerList.back());
    mySelf.reset();
    mWarPlayerList.clear();
    mWarPlayerDict.clear();
    mPlayerWarPlayerList.clear();
    mOpponentWarPlayerList.clear();
    mAIWarPlayerList.clear();
    mAIDatas.reset();
}

void PlayerManager::AddWarPlayer(const std::shared_ptr<WarPlayer>& warPlayer)
{
    if (!warPlayer) return;
    mWarPlayerList.push_back(warPlayer);
    mWarPlayerDict[warPlayer->PlayerId()] = warPlayer;
    (warPlayer->IsPlayer() ? mPlayerWarPlayerList : mOpponentWarPlayerList).push_back(warPlayer);
    // The cast is unchecked, so IsAIPlayer must be true only for objects that really are
    // WarPlayer_AI.
    if (warPlayer->IsAIPlayer()) mAIWarPlayerList.push_back(std::static_pointer_cast<WarPlayer_AI>(warPlayer));
}

void PlayerManager::RemoveWarPlayer(const std::shared_ptr<WarPlayer>& warPlayer)
{
    if (!warPlayer) return;
    // The argument can be a reference to an element of the lists changed below, as with back() in
    // ClearWarPlayers. The copy keeps both the pointer and the war player valid while those
    // entries are erased.
    const std::shared_ptr<WarPlayer> held = warPlayer;
    auto drop = [&held](auto& list) {
        const auto found = std::find(list.begin(), list.end(), held);
        if (found != list.end()) list.erase(found);
    };
    drop(mWarPlayerList);
    drop(mPlayerWarPlayerList);
    drop(mOpponentWarPlayerList);
    const auto ai = std::find_if(mAIWarPlayerList.begin(), mAIWarPlayerList.end(),
                                 [&held](const auto& entry) { return entry == held; });
    if (ai != mAIWarPlayerList.end()) mAIWarPlayerList.erase(ai);
    const auto entry = mWarPlayerDict.find(held->PlayerId());
    // The entry goes only if it still names this war player; a newer one added under the same id
    // keeps its place.
    if (entry != mWarPlayerDict.end() && entry->second == held) mWarPlayerDict.erase(entry);
}

void PlayerManager::RemoveWarPlayerByPlayerId(std::int32_t playerId)
{
    if (const auto warPlayer = GetWarPlayerByPlayerId(playerId)) RemoveWarPlayer(warPlayer);
}

// Null for an id that was never added or is already removed. The caller shares ownership, so a war
// player it holds lives on after removal from the lists.
std::shared_ptr<WarPlayer> PlayerManager::GetWarPlayerByPlayerId(std::int32_t playerId) const
{
    const auto found = mWarPlayerDict.find(playerId);
    return found == mWarPlayerDict.end() ? nullptr : found->second;
}

// Counts within the player side in the order of adding; removing a war player moves the later ones
// down by one.
std::shared_ptr<WarPlayer> PlayerManager::GetPlayerWarPlayer(int index) const
{
    if (index < 0 || index >= static_cast<int>(mPlayerWarPlayerList.size())) return nullptr;
    return mPlayerWarPlayerList[static_cast<std::size_t>(index)];
}

std::shared_ptr<WarPlayer> PlayerManager::GetOpponentWarPlayer(int index) const
{
    if (index < 0 || index >= static_cast<int>(mOpponentWarPlayerList.size())) return nullptr;
    return mOpponentWarPlayerList[static_cast<std::size_t>(index)];
}

void PlayerManager::SetWarPlayerWarBase(std::int32_t playerId, std::int32_t warBaseId)
{
    // Does nothing when the war player is already gone. An id of 0 is what PlayerItem_WarBase
    // reads as having no commander.
    if (const auto warPlayer = GetWarPlayerByPlayerId(playerId)) warPlayer->MyWarBaseId = warBaseId;
}
