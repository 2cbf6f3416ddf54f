#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/Players/PlayerInfos.h"
#include "battle/WarSystem/Players/WarPlayer.h"

struct WarSceneRecord;
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/WarContext.h"

// The battle's players as the battle controller and the tick pipeline reach them: the registry of
// the players' settings (kept in WarInfos across a restart), their war players and the computer
// opponent's per-tick step. Players are named by their ids; the local player's is MyId. It reaches
// the other managers through the context the controller hands it.
class IPlayerManager : public WarContextUser {
public:
    using Factory = std::function<std::shared_ptr<IPlayerManager>()>;

    IPlayerManager() = default;
    IPlayerManager(const IPlayerManager&) = delete;
    IPlayerManager& operator=(const IPlayerManager&) = delete;
    virtual ~IPlayerManager() = default;

    // A new, empty manager from the installed factory, with the player id counter reset; never null.
    static std::shared_ptr<IPlayerManager> Create();
    // An empty factory puts the null one back.
    static void InstallFactory(Factory factory);

    virtual std::int32_t MyId() const = 0;

    // --- the players' settings ---
    virtual void CreateNewPlayer(std::int32_t playerId, bool isPlayer, bool isAI, bool isControlled) = 0;
    // Colour group 0: the player side's colours, 1: the opponent side's.
    virtual void SetupColorForPlayer(std::int32_t playerId, int group) = 0;
    virtual void SetPlayerWBType(std::int32_t playerId, TroopType warBaseType) = 0;
    // Item type ids ("TROOP_ARCHER", "FORMATION_...").
    virtual void SetPlayerItems(std::int32_t playerId, std::vector<std::string> items) = 0;
    // The army of a saved army text.
    virtual void ResetPlayerItemsByItemString(std::int32_t playerId, const std::string& itemString) = 0;
    // The army chosen in the army selection.
    virtual void ResetPlayerItems(std::int32_t playerId, const std::string& warBaseName,
                                  const std::vector<std::string>& troops,
                                  const std::vector<std::string>& strategies) = 0;
    // The player's army as an army text, for the profile.
    virtual std::string GetItemString(std::int32_t playerId) const = 0;

    // The opponent script "DB/AI/" + the battle's map name; none when missing or not an object.
    virtual std::optional<nlohmann::ordered_json> TryToGetAIDatas() const = 0;

    // --- the players of a running battle ---
    virtual void ResetWarPlayersAndLoadAIDatas() = 0;
    // Builds every computer player's tree from the opponent script against the battle's record
    // (null: none); a script that fails the opponent's check builds no tree at all.
    virtual void PrepareAI(const WarSceneRecord* scene) = 0;
    virtual void ProcessAIActionsPerTick() = 0;
    virtual void ClearWarPlayers() = 0;

    // --- read by the commanders manager (null until the player manager serves them) ---
    // The players of one side in player order; their commander types (DEFAULT: none).
    virtual std::vector<std::int32_t> GetSidePlayerIdsList(bool) const { return {}; }
    virtual TroopType GetPlayerWBType(std::int32_t) const { return TroopType::DEFAULT; }
    // The player's commander (its id; the commanders manager owns it) and its end.
    virtual void SetWarPlayerWarBase(std::int32_t, std::int32_t) {}
    virtual void RemoveWarPlayerByPlayerId(std::int32_t) {}

    // --- read by the formations (null until the player manager serves them) ---
    virtual bool IsControlled(std::int32_t) const { return false; }
    virtual std::int32_t MainColorId(std::int32_t) const { return 0; }
    virtual std::int32_t SecondColorId(std::int32_t) const { return 0; }
    // Every player of the battle, in player order.
    virtual std::vector<std::int32_t> GetAllPlayerIdsList() const { return {}; }

    // --- lookups for the battle's managers (the null one knows no player) ---
    // Null for an id that is not registered; use at once, never keep it (a new player of the same
    // id replaces it).
    virtual const PlayerInfos* GetPlayerInfosByPlayerId(std::int32_t) const { return nullptr; }
    // The index-th (from 0) player of that side in creation order; null past the end.
    virtual const PlayerInfos* GetPlayerInfosByCampAndIndex(bool /*isPlayer*/, int /*index*/) const { return nullptr; }
    virtual int PlayerCount() const { return 0; }
    virtual std::vector<std::int32_t> GetAllPlayerMainColorIdsList() const { return {}; }
    // The commander types of the side's players, DEFAULT left out, each once, in creation order.
    virtual std::vector<TroopType> GetWarBaseTypeListForCurWar(bool /*isPlayer*/) const { return {}; }

    // The war player of that player; none before ResetWarPlayersAndLoadAIDatas, after
    // ClearWarPlayers and once its commander has ended.
    virtual std::shared_ptr<WarPlayer> GetWarPlayerByPlayerId(std::int32_t) const { return nullptr; }
    // The index-th war player of the side; none past the end.
    virtual std::shared_ptr<WarPlayer> GetPlayerWarPlayer(int /*index*/) const { return nullptr; }
    virtual std::shared_ptr<WarPlayer> GetOpponentWarPlayer(int /*index*/) const { return nullptr; }

private:
    static Factory& FactorySlot()
    {
        static Factory factory;
        return factory;
    }
};

// Keeps nothing: no opponent script, no computer step, empty army texts.
class NullPlayerManager : public IPlayerManager {
public:
    std::int32_t MyId() const override { return 0; }

    void CreateNewPlayer(std::int32_t, bool, bool, bool) override {}
    void SetupColorForPlayer(std::int32_t, int) override {}
    void SetPlayerWBType(std::int32_t, TroopType) override {}
    void SetPlayerItems(std::int32_t, std::vector<std::string>) override {}
    void ResetPlayerItemsByItemString(std::int32_t, const std::string&) override {}
    void ResetPlayerItems(std::int32_t, const std::string&, const std::vector<std::string>&,
                          const std::vector<std::string>&) override
    {
    }
    std::string GetItemString(std::int32_t) const override { return {}; }

    std::optional<nlohmann::ordered_json> TryToGetAIDatas() const override { return std::nullopt; }

    void ResetWarPlayersAndLoadAIDatas() override {}
    void PrepareAI(const WarSceneRecord*) override {}
    void ProcessAIActionsPerTick() override {}
    void ClearWarPlayers() override {}
};

inline std::shared_ptr<IPlayerManager> IPlayerManager::Create()
{
    if (const Factory& factory = FactorySlot()) {
        if (auto made = factory()) return made;
    }
    return std::make_shared<NullPlayerManager>();
}

inline void IPlayerManager::InstallFactory(Factory factory)
{
    FactorySlot() = std::move(factory);
}
