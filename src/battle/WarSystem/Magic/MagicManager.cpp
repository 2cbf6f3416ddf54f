/*
 * Keeps the loaded spell data, the running effects and the queue of stock changes. A cast goes
 * through CreateMagic, which looks up data and caster and adds a Magic; Update_PerTick then
 * advances the effects and drops those that ended. Stock changes take another path:
 * UpdateMagicItemCountByType queues a request, PumpRequests lets one out at a time, Send hands it
 * to the request layer, and OnStockReply applies the result and pumps again. LoadDatas must run
 * before ApplyWarDatas and CreateMagic, which work from the loaded data.
 */
#include "battle/WarSystem/Magic/MagicManager.h"

#include <algorithm>
#include <utility>

#include "base/ClientEventManager.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/GameTexts.h"
#include "battle/GameUtils/MagicInfos.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IAttackController.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "battle/WarSystem/Interfaces/IMagicItemsStore.h"
#include "battle/WarSystem/Interfaces/IRewardedAds.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/PlayerItems/IPlayerItemHud.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

std::shared_ptr<MagicManager>& InstanceSlot()
{
    static std::shared_ptr<MagicManager> instance;
    return instance;
}

}  // namespace

std::shared_ptr<MagicManager> MagicManager::Instance()
{
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_shared<MagicManager>();
    return slot;
}

void MagicManager::ResetInstance()
{
    // Releases this slot's reference only; other holders keep the old object alive, while the next
    // Instance call makes a fresh one with no data loaded.
    InstanceSlot().reset();
}

// --- data ---

void MagicManager::LoadDatas()
{
    // Invalidates pointers handed out by GetMagicDataByType. Running effects are not touched,
    // because each Magic holds its own copy of its data.
    magicDataDict.clear();
    for (const MagicInfos::PlayerMagic spell : MagicInfos::Instance().PlayerMagicInfosList) LoadDataByType(spell.MType);
}

const MagicData* MagicManager::LoadDataByType(MagicType magicType)
{
    DataReport report;
    bool missing = false;
    std::optional<MagicData> data = MagicData::Load(magicType, report, &missing);
    if (!data) {
        if (missing) {
            engine::Log::Error(Format("MagicManager: {0} is missing; the spell {1} is disabled",
                                      MagicData::ResourcePath(magicType), EnumName(magicType)));
        } else {
            report.LogErrors();
            engine::Log::Error(Format("MagicManager: {0} is broken; the spell {1} is disabled",
                                      MagicData::ResourcePath(magicType), EnumName(magicType)));
        }
        // Removes data from an earlier load too, so a failed reload disables the spell instead of
        // keeping old values.
        magicDataDict.erase(magicType);
        return nullptr;
    }
    // The pointer refers to a map node, so loading other types does not move it; it lasts until
    // this type is erased or the map is cleared.
    return &(magicDataDict[magicType] = std::move(*data));
}

const MagicData* MagicManager::GetMagicDataByType(MagicType magicType) const
{
    const auto found = magicDataDict.find(magicType);
    return found == magicDataDict.end() ? nullptr : &found->second;
}

// --- the battle ---

void MagicManager::Reset()
{
    Clear();
}

void MagicManager::ApplyWarDatas()
{
    // Stays 0 when the context has no player manager.
    std::int32_t myMainColorId = 0;
    if (const IPlayerManager* players = Context().players) myMainColorId = players->MainColorId(players->MyId());
    for (const auto& entry : magicDataDict) entry.second.RegisterResource(Context().Bullets(), myMainColorId);
}

// Ends the effects without touching queued or unanswered stock requests, which carry on across
// battles.
void MagicManager::Clear()
{
    for (const auto& entry : magicList) entry->Destory();
    magicList.clear();
}

void MagicManager::CreateMagic(MagicType magicType, WarUtils::WarPos cell, std::int32_t playerId)
{
    const MagicData* data = GetMagicDataByType(magicType);
    if (!data) {
        engine::Log::Error(Format("MagicManager: spell {0} has no data; nothing is cast", EnumName(magicType)));
        return;
    }
    const PlayerInfos* caster = Context().Players().GetPlayerInfosByPlayerId(playerId);
    if (!caster) {
        engine::Log::Error(Format("MagicManager: spell {0} cast by unknown player {1}", EnumName(magicType), playerId));
        return;
    }
    // The caster's side and colour are taken at the moment of the cast, and the current tick
    // becomes the start of the effect's lifetime.
    magicList.push_back(std::make_unique<Magic>(cell, playerId, caster->IsPlayer, caster->MainColorId, *data,
                                                Context().CurTick(), SharedContext()));
}

void MagicManager::Update_PerTick(std::int64_t tick)
{
    PumpRequests();
    for (std::size_t i = 0; i < magicList.size();) {
        magicList[i]->Update_PerTick(tick);
        if (magicList[i]->IsEnd()) {
            // Erasing shifts the next effect into slot i, so i stays put here; advancing would
            // skip that effect for this tick.
            DestroyMagic(static_cast<int>(i));
        } else {
            ++i;
        }
    }
}

void MagicManager::DestroyMagic(int index)
{
    if (index < 0 || index >= static_cast<int>(magicList.size())) return;
    // Must come before the erase: the destructor of Magic does not stop the emitter, and its
    // handle would be lost.
    magicList[static_cast<std::size_t>(index)]->Destory();
    magicList.erase(magicList.begin() + index);
}

// --- the stock ---

double MagicManager::Now() const
{
    if (clock) return clock();
    return static_cast<double>(Context().WarTime());
}

void MagicManager::UpdateMagicItemCountByType(MagicType magicType, int diffCount)
{
    // A change of zero sends no request. Negative counts are casts, positive ones are gains.
    if (diffCount == 0) return;
    StockRequest request;
    request.type = magicType;
    request.diffCount = diffCount;
    request.serial = nextSerial++;
    // A cast counts against the stock from now until its request has ended.
    if (diffCount < 0) pendingCasts[magicType] += -diffCount;
    requestQueue.push_back(request);
    PumpRequests();
}

// A type that was never cast has no entry and reads as 0.
int MagicManager::PendingCastCount(MagicType magicType) const
{
    const auto found = pendingCasts.find(magicType);
    return found == pendingCasts.end() ? 0 : found->second;
}

void MagicManager::PumpRequests()
{
    if (inFlight || requestQueue.empty()) return;
    // The first request has no earlier send and goes at once. After a send at 5.0 s, a call at 5.1
    // s leaves the queue as it is and one at 5.3 s sends.
    if (lastSendTime && Now() - *lastSendTime < MIN_REQUEST_INTERVAL) return;
    // Copied and removed before sending, because the reply may arrive inside Send and pump the
    // queue again; the same request must not still be at the front.
    const StockRequest request = requestQueue.front();
    requestQueue.pop_front();
    Send(request);
}

void MagicManager::Send(const StockRequest& request)
{
    const std::shared_ptr<IWarProfile> profile = IWarProfile::Instance();
    // A gain of 2 gives 2 x 50 = 100. A cast gives a negative amount, so a balance of zero or more
    // brings no warning.
    const int coin = request.diffCount * PRICE_PER_ITEM;
    // The server decides; the warning only forewarns.
    if (profile->GetCoin() < coin)
        IPlayerItemHud::Instance()->ShowWarning(ILocalization::Current().Get(NOT_ENOUGH_GOLD));
    // Both are set before the request goes out, since the handler may run inside the call. Set
    // afterwards, inFlight would make OnStockReply discard that reply and would then block the
    // queue for good.
    inFlight = request;
    lastSendTime = Now();
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["coin"] = coin;
    // A weak reference lets the manager be dropped while a reply is outstanding; the late reply
    // then does nothing. This relies on the manager being owned by a shared_ptr, as Instance makes
    // it.
    const std::weak_ptr<MagicManager> self = weak_from_this();
    IWarRequest::Instance()->Send(IWarRequest::MINI_GAME_BUY_SKILL, record,
                                  [self, request](const WarRequestReply& reply) {
                                      if (const auto manager = self.lock()) manager->OnStockReply(request, reply);
                                  });
}

void MagicManager::OnStockReply(const StockRequest& request, const WarRequestReply& reply)
{
    // The serial tells apart two requests with the same type and count, so a repeated or late
    // reply cannot settle the wrong one.
    if (!inFlight || inFlight->serial != request.serial) {
        engine::Log::Warning("MagicManager: a stock reply for a request no longer waiting is ignored");
        return;
    }
    inFlight.reset();
    if (request.diffCount < 0) {
        int& pending = pendingCasts[request.type];
        // The reservation is released whatever the outcome, so a refused cast becomes available
        // again. For a cast of 1, pending goes from 1 to 0.
        pending = std::max(0, pending + request.diffCount);
    }
    if (reply.IsAccepted()) {
        const std::shared_ptr<IWarProfile> profile = IWarProfile::Instance();
        profile->UpdateUserData(reply.Data);
        // Read after the profile has taken in the reply's data, so the change is applied on top of
        // that.
        const int n = profile->GetMagicItemsCountByType(request.type) + request.diffCount;
        // Stock never goes below zero: a count of 0 with a cast of 1 gives n = -1 and stores 0.
        const int stored = std::max(n, 0);
        profile->SetMagicItemsCountByType(request.type, stored);
        if (n > 0 && request.diffCount > 0) {
            // Shown for gains alone; 2 fire spells give the key "item_FIRE_2".
            IPlayerItemHud::Instance()->ShowHighlightMsg(
                Format("{0}{1}_{2}", ITEMS_MSG_PREF, EnumName(request.type), request.diffCount));
        }
        // Sent after the profile is updated and the cast's reservation released, so a listener
        // that reads either sees the new state.
        ClientEventManager::Instance().FireEvent(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                                 std::any(MagicCountInfos(stored, request.type)));
    } else if (reply.outcome != WarRequestReply::Outcome::NOT_SENT) {
        // A request that was not sent ends without this log line. No failed request is put back in
        // the queue.
        engine::Log::Warning(Format("MagicManager: stock change {0} of {1} refused or failed (code {2})",
                                    request.diffCount, EnumName(request.type), reply.Code));
    }
    // Usually the minimum interval still holds the next request here, and a later tick or frame
    // sends it.
    PumpRequests();
}

void MagicManager::GetMoreMagicItemsByAds(MagicType magicType)
{
    pendingGetMoreByAdsMagicType = magicType;
    UpdateMagicItemCountByType(magicType, GET_FREE_MAGIC_ITEMS_PER_VIDEO);
}

bool MagicManager::GetMoreMagicItemsByIAP(MagicType magicType)
{
    // Success means that the purchase has started; the stock is not changed here.
    if (!IMagicItemsStore::Instance()->PurchaseProductByProductId(IMagicItemsStore::ProductIdOf(magicType)))
        return false;
    IPlayerItemHud::Instance()->ShowHighlightMsg(ILocalization::Current().Get(GameTexts::IAP_PURCHASING));
    return true;
}

void MagicManager::GetMoreMagicItemsByAds1(MagicType magicType)
{
    pendingGetMoreByAdsMagicType = magicType;
    UpdateMagicItemCountByType(magicType, GET_FREE_MAGIC_ITEMS_PER_VIDEO1);
}

bool MagicManager::GetFreeMagicItemsRewards_1(MagicType magicType)
{
    // The reward callback takes no type, so it is remembered here, before the video starts and
    // could call back.
    pendingGetMoreByAdsMagicType = magicType;
    const std::weak_ptr<MagicManager> self = weak_from_this();
    const auto state = IRewardedAds::Instance()->ShowRewardedAds([self] {
        if (const auto manager = self.lock()) manager->GetFreeMagicItemRewards_1_Callback();
    });
    // The other states count as success, although the reward is queued only when the callback
    // runs.
    return state != IRewardedAds::VideoState::FAILED_TO_PLAY;
}

bool MagicManager::GetFreeMagicItemsRewards_2()
{
    const std::weak_ptr<MagicManager> self = weak_from_this();
    const auto state = IRewardedAds::Instance()->ShowRewardedAds([self] {
        if (const auto manager = self.lock()) manager->GetFreeMagicItemRewards_2_Callback();
    });
    return state != IRewardedAds::VideoState::FAILED_TO_PLAY;
}

void MagicManager::GetMoreMagicItemByAdsCallback()
{
    UpdateMagicItemCountByType(pendingGetMoreByAdsMagicType, GET_FREE_MAGIC_ITEMS_PER_VIDEO);
}

void MagicManager::GetMoreMagicItemByAdsCallback1()
{
    UpdateMagicItemCountByType(pendingGetMoreByAdsMagicType, GET_FREE_MAGIC_ITEMS_PER_VIDEO1);
}

void MagicManager::GetFreeMagicItemRewards_1_Callback()
{
    UpdateMagicItemCountByType(pendingGetMoreByAdsMagicType, GET_FREE_MAGIC_ITEMS_REWARDS_1_PER_VIDEO);
}

void MagicManager::GetFreeMagicItemRewards_2_Callback()
{
    // Queues one request per spell, so the stocks rise one after another: with three spells, the
    // last goes out at least 0.4 s after the first.
    for (const MagicInfos::PlayerMagic spell : MagicInfos::Instance().PlayerMagicInfosList)
        UpdateMagicItemCountByType(spell.MType, GET_FREE_MAGIC_ITEMS_REWARDS_2_PER_VIDEO);
}

std::string MagicManager::GetIAPProductIdByMagicType(MagicType magicType)
{
    switch (magicType) {
        case MagicType::FIRE:
            return "vd.fire";
        case MagicType::ROCK:
            return "vd.rock";
        // Every type other than fire and rock gets this id.
        default:
            return "vd.medkit";
    }
}

MagicType MagicManager::GetMagicTypeHaveTheLeastAmount() const
{
    const std::shared_ptr<IWarProfile> profile = IWarProfile::Instance();
    bool first = true;
    MagicType least = MagicType::FIRE;
    int leastCount = 0;
    for (const MagicInfos::PlayerMagic spell : MagicInfos::Instance().PlayerMagicInfosList) {
        const int stock = profile->GetMagicItemsCountByType(spell.MType);
        // The first flag lets the first spell in whatever its count, as the initial 0 is no real
        // stock. On a tie the later spell takes over about half the time, so with three equal
        // stocks the last is picked about half the time. Casts still pending are not subtracted.
        if (first || stock < leastCount || (stock == leastCount && engine::Random::Value() > 0.5f)) {
            least = spell.MType;
            leastCount = stock;
            first = false;
        }
    }
    // With an empty spell list this is still FIRE.
    return least;
}
