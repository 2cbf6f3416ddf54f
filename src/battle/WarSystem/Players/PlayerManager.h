#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Players/PlayerInfos.h"
#include "battle/WarSystem/Players/WarPlayer.h"
#include "battle/WarSystem/Players/WarPlayer_AI.h"

// The battle's players: their settings in creation order (kept across a restart of the same
// battle) and, while a battle is set up or runs, one war player each, with the computer players'
// behaviour trees. Other battle code finds players, sides and colours here.
//
// Made by the battle controller through IPlayerManager::Create; install it with
//     IPlayerManager::InstallFactory(&PlayerManager::MakeForBattle);
// The opponent script is the one of its context's map (mapName); the opponent's troop and
// formation types are registered with its context's managers. Main thread only.
class PlayerManager : public IPlayerManager {
public:
    static constexpr const char* AI_DATA_PATH = "DB/AI/";

    // Colour ids of the two colour groups.
    static constexpr std::int32_t PLAYER_MAIN_COLOR_ID = 1;
    static constexpr std::int32_t PLAYER_SECOND_COLOR_ID = 101;
    static constexpr std::int32_t OPPONENT_MAIN_COLOR_ID = 2;
    static constexpr std::int32_t OPPONENT_SECOND_COLOR_ID = 102;

    PlayerManager();

    // A new manager for a campaign battle: the id dispatcher reset, MyId 0.
    static std::shared_ptr<IPlayerManager> MakeForBattle();

    // --- the id dispatcher and the local player ---
    static void ResetPlayerIdDispatcher();
    static std::int32_t NextPlayerId();
    static void SetMyId(std::int32_t id);
    static std::int32_t StaticMyId();
    std::int32_t MyId() const override { return StaticMyId(); }

    // Group 0 gives the player side's colours, 1 the opponent side's.
    static void SetupColorForPlayerInfos(PlayerInfos& infos, int group);

    // "DB/AI/Campaign 3" for the map "Campaign 3".
    std::string AIScriptPath() const;

    // --- the players' settings ---
    void CreateNewPlayer(std::int32_t playerId, bool isPlayer, bool isAI, bool isControlled) override;
    void RemovePlayerInfos(std::int32_t playerId);
    void SetupColorForPlayer(std::int32_t playerId, int group) override;
    void SetPlayerWBType(std::int32_t playerId, TroopType warBaseType) override;
    void SetPlayerItems(std::int32_t playerId, std::vector<std::string> items) override;
    void ResetPlayerItemsByItemString(std::int32_t playerId, const std::string& itemString) override;
    void ResetPlayerItems(std::int32_t playerId, const std::string& warBaseName, const std::vector<std::string>& troops,
                          const std::vector<std::string>& strategies) override;
    std::string GetItemString(std::int32_t playerId) const override;

    const PlayerInfos* MyInfos() const;
    const PlayerInfos* GetPlayerInfosByPlayerId(std::int32_t playerId) const override;
    // Null past the end.
    const PlayerInfos* GetPlayerInfosByIndex(int index) const;
    const PlayerInfos* GetPlayerInfosByCampAndIndex(bool isPlayer, int index) const override;
    const PlayerInfos* GetPlayerPlayerInfosByIndex(int index) const
    {
        return GetPlayerInfosByCampAndIndex(true, index);
    }
    const PlayerInfos* GetOpponentPlayerInfosByIndex(int index) const
    {
        return GetPlayerInfosByCampAndIndex(false, index);
    }
    int PlayerCount() const override { return static_cast<int>(mPlayerInfosList.size()); }
    int PlayerPlayerCount() const;
    int OpponentPlayerCount() const;
    std::vector<std::int32_t> GetAllPlayerIdsList() const override;
    std::vector<std::int32_t> GetAllPlayerMainColorIdsList() const override;
    std::vector<TroopType> GetWarBaseTypeListForCurWar(bool isPlayer) const override;
    std::vector<std::int32_t> GetSidePlayerIdsList(bool isPlayer) const override;
    TroopType GetPlayerWBType(std::int32_t playerId) const override;
    bool IsControlled(std::int32_t playerId) const override;
    std::int32_t MainColorId(std::int32_t playerId) const override;
    std::int32_t SecondColorId(std::int32_t playerId) const override;

    std::optional<nlohmann::ordered_json> TryToGetAIDatas() const override;

    // --- the war players ---
    void ResetWarPlayersAndLoadAIDatas() override;
    void PrepareAI(const WarSceneRecord* scene) override;
    void ProcessAIActionsPerTick() override;
    void ClearWarPlayers() override;

    void AddWarPlayer(const std::shared_ptr<WarPlayer>& warPlayer);
    void RemoveWarPlayer(const std::shared_ptr<WarPlayer>& warPlayer);
    void RemoveWarPlayerByPlayerId(std::int32_t playerId) override;
    std::shared_ptr<WarPlayer> GetWarPlayerByPlayerId(std::int32_t playerId) const override;
    std::shared_ptr<WarPlayer> GetPlayerWarPlayer(int index) const override;
    std::shared_ptr<WarPlayer> GetOpponentWarPlayer(int index) const override;
    void SetWarPlayerWarBase(std::int32_t playerId, std::int32_t warBaseId) override;
    const std::shared_ptr<WarPlayer>& MySelf() const { return mySelf; }
    const std::vector<std::shared_ptr<WarPlayer>>& WarPlayerList() const { return mWarPlayerList; }
    const std::vector<std::shared_ptr<WarPlayer_AI>>& AIWarPlayerList() const { return mAIWarPlayerList; }
    const std::optional<nlohmann::ordered_json>& AIDatas() const { return mAIDatas; }

private:
    PlayerInfos* FindPlayerInfos(std::int32_t playerId);
    void RegisterAIItems(const PlayerInfos& infos) const;
    // The script, its loading problems logged; none when missing (*missing set) or unusable.
    std::optional<nlohmann::ordered_json> LoadAIDatas(bool* missing) const;

    std::map<std::int32_t, std::size_t> mPlayerIdDict;  // id -> index in mPlayerInfosList
    std::vector<PlayerInfos> mPlayerInfosList;
    std::vector<std::shared_ptr<WarPlayer>> mWarPlayerList;
    std::map<std::int32_t, std::shared_ptr<WarPlayer>> mWarPlayerDict;
    std::vector<std::shared_ptr<WarPlayer>> mPlayerWarPlayerList;
    std::vector<std::shared_ptr<WarPlayer>> mOpponentWarPlayerList;
    std::vector<std::shared_ptr<WarPlayer_AI>> mAIWarPlayerList;
    std::optional<nlohmann::ordered_json> mAIDatas;
    // The script file was not there at the last load.
    bool mAIDatasMissing = false;
    // The computer players got their trees in this set-up; until then (or when the script was
    // refused) they do nothing on a tick.
    bool mAITreesBuilt = false;
    std::shared_ptr<WarPlayer> mySelf;
};
