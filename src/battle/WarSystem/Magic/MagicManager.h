#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/GameUtils/GameTexts.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/Interfaces/IWarRequest.h"
#include "battle/WarSystem/Magic/Magic.h"
#include "battle/WarSystem/Magic/MagicData.h"
#include "battle/WarSystem/MagicType.h"

class WarScene;

// The spells: loads the magic data files, runs the active magic effects on every tick and changes
// the player's spell stock. Every stock change (a cast, a purchase, a reward) is a request
// "mini_game_buy_skill" to the game server through IWarRequest; the stock in the profile changes
// only when the server accepts (code 0), and CE_MAGIC_ITEMS_COUNT_UPDATE tells the spell items.
//
// The requests wait in a queue: the next is sent only once the previous one has ended (answered,
// failed, not sent or timed out) and no sooner than MIN_REQUEST_INTERVAL after the previous send,
// by the injectable clock (the context clock's WarTime unless set). Casts whose request has not
// ended count against the stock (PendingCastCount), so a stock of one allows one cast.
//
// A single instance for the whole run: IMagicManager::Install(MagicManager::Instance()), then
// LoadDatas() once. The battlefield, the players, the clock, the attack rules and the projectiles
// come from the context the controller hands it (SetWarContext). Main thread only.
class MagicManager : public IMagicManager, public std::enable_shared_from_this<MagicManager> {
public:
    static constexpr int GET_FREE_MAGIC_ITEMS_PER_VIDEO = 2;
    static constexpr int GET_FREE_MAGIC_ITEMS_PER_VIDEO1 = 20;
    static constexpr int GET_FREE_MAGIC_ITEMS_REWARDS_1_PER_VIDEO = 4;
    static constexpr int GET_FREE_MAGIC_ITEMS_REWARDS_2_PER_VIDEO = 1;
    static constexpr int BUY_MAGIC_ITEMS_PER_TIMES = 20;
    static constexpr int BUY_MAGIC_ITEMS_PER_PKG_PER_TIMES = 2;
    static constexpr int PRICE_PER_ITEM = 50;
    static constexpr double MIN_REQUEST_INTERVAL = 0.2;
    static constexpr const char* NOT_ENOUGH_GOLD = GameTexts::NOT_ENOUGH_GOLD;
    static constexpr const char* ITEMS_MSG_PREF = "item_";

    // The argument of CE_MAGIC_ITEMS_COUNT_UPDATE.
    struct MagicCountInfos {
        MagicCountInfos(int count, MagicType magicType) : MType(magicType), Count(count) {}
        MagicType MType = MagicType::FIRE;
        int Count = 0;
    };

    // Seconds, for the pause between two stock requests.
    using Clock = std::function<double()>;

    static std::shared_ptr<MagicManager> Instance();
    // Drops the instance (tests, a new run).
    static void ResetInstance();

    MagicManager() = default;

    // --- data ---
    void LoadDatas();
    // Loads one type's file; a missing file disables the spell (logged) and answers null.
    const MagicData* LoadDataByType(MagicType magicType);
    const MagicData* GetMagicDataByType(MagicType magicType) const;
    bool HasMagicData(MagicType magicType) const override { return GetMagicDataByType(magicType) != nullptr; }

    // --- the battle ---
    void Reset() override;
    void ApplyWarDatas() override;
    void Clear();
    void CreateMagic(MagicType magicType, WarUtils::WarPos cell, std::int32_t playerId) override;
    void Update_PerTick(std::int64_t tick) override;
    void DestroyMagic(int index);
    const std::vector<std::unique_ptr<Magic>>& MagicList() const { return magicList; }
    void WarUpdate_Update() override { PumpRequests(); }
    void WarPause_Update() override { PumpRequests(); }

    // --- the stock ---
    void SetClock(Clock clock) { this->clock = std::move(clock); }
    void UpdateMagicItemCountByType(MagicType magicType, int diffCount) override;
    int PendingCastCount(MagicType magicType) const override;
    // Sends the next queued request when it may go now; called on every tick and frame.
    void PumpRequests();
    // Requests queued and not yet sent; whether one is sent and unanswered.
    int QueuedRequestCount() const { return static_cast<int>(requestQueue.size()); }
    bool IsRequestInFlight() const { return inFlight.has_value(); }

    void GetMoreMagicItemsByAds(MagicType magicType);
    void GetMoreMagicItemsByAds1(MagicType magicType);
    // Starts the store purchase of the type's pack of 20 (IMagicItemsStore) and shows "Purchasing..."
    // when it started; false when the store is not there or refused.
    bool GetMoreMagicItemsByIAP(MagicType magicType);
    // The rewards window's offers: a rewarded video for 4 of the type, or for 1 of every type.
    // False when the ads service could not play one (the reward then never comes).
    bool GetFreeMagicItemsRewards_1(MagicType magicType);
    bool GetFreeMagicItemsRewards_2();
    void GetMoreMagicItemByAdsCallback();
    void GetMoreMagicItemByAdsCallback1();
    void GetFreeMagicItemRewards_1_Callback();
    void GetFreeMagicItemRewards_2_Callback();
    static std::string GetIAPProductIdByMagicType(MagicType magicType);
    MagicType GetMagicTypeHaveTheLeastAmount() const;

private:
    struct StockRequest {
        MagicType type = MagicType::FIRE;
        int diffCount = 0;
        std::uint64_t serial = 0;
    };

    double Now() const;
    void Send(const StockRequest& request);
    void OnStockReply(const StockRequest& request, const WarRequestReply& reply);

    std::vector<std::unique_ptr<Magic>> magicList;
    std::map<MagicType, MagicData> magicDataDict;
    MagicType pendingGetMoreByAdsMagicType = MagicType::FIRE;

    Clock clock;
    std::deque<StockRequest> requestQueue;
    std::optional<StockRequest> inFlight;
    std::optional<double> lastSendTime;
    std::map<MagicType, int> pendingCasts;
    std::uint64_t nextSerial = 1;
};
