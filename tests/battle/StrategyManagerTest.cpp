/*
 * Exercises the formation manager on a shared rig: creation and ids, waiting lists, updates under
 * a budget, dismissal, removal and the usage questions of the campaign stars. A battle is prepared
 * in a fixed order: Reset, formation data and type registration, then ApplyWarDatas, which builds
 * the waiting lists, and after that creation. A massing formation enters its waiting list on a
 * tick. A dismissed one counts as ended at once but stays in the manager until
 * RemoveExpiredStrategy or Clear takes it out.
 */
#include "battle/WarSystem/Strategy/StrategyManager.h"

#include <filesystem>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/StrategyTestRig.h"
#include "battle/WarSystem/ErrorType.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "support/LogCapture.h"
#include "support/RecordingPresentation.h"

namespace {

using WarPos = WarUtils::WarPos;

class StrategyManagerTest : public StrategyRig {
protected:
    void SetUp() override
    {
        StrategyRig::SetUp();
        // Leaves the manager ready with a 2 by 2 swordsman formation. Tests about registration
        // call Reset first to drop what this step registered.
        Prepare(*ReadFormation(FormationJson(2, 2, 4, 0)));
    }

    // Turns the formations into plain ids, so a failed comparison of the list order prints
    // readable numbers.
    std::vector<std::int32_t> Ids(const MFList<Strategy*>& list) const
    {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < list.size; ++i) ids.push_back(list[i]->StrategyId());
        return ids;
    }

    // The first id of a battle. Both camps draw from the same counter, so an opponent's formation
    // created second gets ID0 + 1.
    static constexpr std::int32_t ID0 = StrategyManager::STRATEGY_ID_BASE;
};

// --- creation ---

TEST_F(StrategyManagerTest, FormationIdsStartAtTwentyMillionInEveryBattle)
{
    EXPECT_EQ(Create(5, 5)->StrategyId(), ID0);
    EXPECT_EQ(Create(5, 15, false)->StrategyId(), ID0 + 1);
    EXPECT_EQ(manager->GetUsageInfos(StrategyType::SQUARE_CLOSE_SWORDSMAN)->PlayerUse, 1);
    EXPECT_EQ(manager->GetUsageInfos(StrategyType::SQUARE_CLOSE_SWORDSMAN)->OpponentUse, 1);

    manager->Reset();
    EXPECT_EQ(manager->StrategyCount(), 0);
    // Reset drops the registered types along with the formations, so the type is registered and
    // applied again before the next creation. The formation data survives and is not set a second
    // time.
    manager->RegisterStrategyType(StrategyType::SQUARE_CLOSE_SWORDSMAN, PLAYER);
    manager->ApplyWarDatas();
    EXPECT_EQ(Create(5, 5)->StrategyId(), ID0);
}

TEST_F(StrategyManagerTest, FailedCreationAnswersNonZeroWithoutIdAndLeavesNoFormation)
{
    struct Case {
        const char* name;
        StrategyType type;
    };
    const Case cases[] = {
        {"type without data", StrategyType::WEDGE_KNIGHT},
        {"type not registered for the battle", StrategyType::WEDGE_CLOSE_SWORDSMAN},
    };
    // This type gets data but no registration, so its row fails for the missing registration and
    // not for missing data.
    manager->SetStrategyData(*ReadFormation(FormationJson(2, 2, 4, 0), StrategyType::WEDGE_CLOSE_SWORDSMAN));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no refusal returns, so the -1 below must have been written by the call.
        std::int32_t id = 12345;
        const int code = manager->CreateStrategy(PLAYER, true, c.type, 5, 5, StrategyOrientation::LEFT, id);
        EXPECT_NE(code, 0);
        // Never a code the opponent retries (1, 2) nor a command error (3..8).
        EXPECT_FALSE(code >= static_cast<int>(ErrorType::AREA_IS_OCCUPIED_BY_ENEMY) &&
                     code <= static_cast<int>(ErrorType::TOUCH_MAGIC_ITEMS_USAGE_LIMITATION));
        EXPECT_EQ(id, -1);
        EXPECT_EQ(manager->StrategyCount(), 0);
        EXPECT_EQ(manager->PlayerStrategyList().size, 0);
        // A refusal uses up no number: the counter still stands at 0.
        EXPECT_EQ(manager->NextStrategyId(), 0);
    }
}

TEST_F(StrategyManagerTest, EachRefusalHasItsOwnCodeAndTheNullManagerAnswersMinusOne)
{
    LogCapture log;
    manager->SetStrategyData(*ReadFormation(FormationJson(2, 2, 4, 0), StrategyType::WEDGE_CLOSE_SWORDSMAN));
    std::int32_t id = 7;
    EXPECT_EQ(manager->CreateStrategy(PLAYER, true, StrategyType::WEDGE_KNIGHT, 5, 5, StrategyOrientation::LEFT, id),
              IStrategyManager::CREATE_TYPE_NOT_LOADED);
    EXPECT_EQ(id, -1);
    id = 7;
    EXPECT_EQ(
        manager->CreateStrategy(PLAYER, true, StrategyType::WEDGE_CLOSE_SWORDSMAN, 5, 5, StrategyOrientation::LEFT, id),
        IStrategyManager::CREATE_TYPE_NOT_REGISTERED);
    EXPECT_EQ(id, -1);

    // A manager with default services and no war context. Data, registration and ApplyWarDatas are
    // all done as usual, so the missing battlefield is the one thing left that can refuse the
    // creation.
    StrategyServices services;
    StrategyManager unplaced(std::move(services));
    unplaced.Reset();
    unplaced.SetStrategyData(*ReadFormation(FormationJson(2, 2, 4, 0)));
    unplaced.RegisterStrategyType(StrategyType::SQUARE_CLOSE_SWORDSMAN, PLAYER);
    unplaced.ApplyWarDatas();
    // Set back to 7 before every attempt, or the -1 of the previous refusal would satisfy the
    // check.
    id = 7;
    EXPECT_EQ(unplaced.CreateStrategy(PLAYER, true, StrategyType::SQUARE_CLOSE_SWORDSMAN, 5, 5,
                                      StrategyOrientation::LEFT, id),
              IStrategyManager::CREATE_NO_BATTLEFIELD);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(unplaced.StrategyCount(), 0);

    NullStrategyManager none;
    id = 7;
    EXPECT_EQ(
        none.CreateStrategy(PLAYER, true, StrategyType::SQUARE_CLOSE_SWORDSMAN, 5, 5, StrategyOrientation::LEFT, id),
        -1);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(manager->StrategyCount(), 0);
    EXPECT_TRUE(log.Contains("no battlefield"));
}

TEST_F(StrategyManagerTest, StatusByIdIsTheFormationsOwnAndUnknownIdsAnswerTheDefaults)
{
    AddTroop({9, 9});
    Strategy* strategy = Create(10, 10);
    const std::int32_t id = strategy->StrategyId();
    const std::optional<IStrategyManager::StrategyStatus> status = manager->GetStrategyStatus(id);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->cell, WarPos(10, 10));
    EXPECT_EQ(status->moveTarget, strategy->MoveTargetPos());
    EXPECT_TRUE(status->isMassing);
    EXPECT_FALSE(status->isEnd);
    EXPECT_FALSE(status->isStanding);
    EXPECT_EQ(status->handlingTroopsCount, strategy->HandlingTroopsCount());
    EXPECT_EQ(manager->GetStrategyDemandTroopsCount(id, TroopType::SWORDSMAN),
              strategy->GetDemandTroopsCountByTroopType(TroopType::SWORDSMAN));
    // An unknown id answers 0 as well, so without this line the comparison above could pass on two
    // zeros.
    EXPECT_GT(manager->GetStrategyDemandTroopsCount(id, TroopType::SWORDSMAN), 0);
    EXPECT_EQ(manager->DetectStrategyCanFinishMassingAccordingFreeTroopsCount(id),
              strategy->DetectStrategyCanFinishMassingAccordingFreeTroopsCount());

    const std::int32_t unknown = id + 100;
    EXPECT_FALSE(manager->GetStrategyStatus(unknown).has_value());
    EXPECT_EQ(manager->GetStrategyDemandTroopsCount(unknown, TroopType::SWORDSMAN), 0);
    // For an unknown id both questions about finishing the massing answer true, although the
    // demand is 0 and the status is empty. A caller that must know whether the formation exists
    // has to ask for the status.
    EXPECT_TRUE(manager->DetectStrategyCanFinishMassingAccordingFreeTroopsCount(unknown));
    EXPECT_TRUE(manager->DetectStrategyCanFinishMassingAccordingCMDPoints(unknown, 3));
}

TEST_F(StrategyManagerTest, RegisteringATypeKeepsEachPlayerOnce)
{
    const StrategyType type = StrategyType::SQUARE_CLOSE_ARCHER;
    manager->RegisterStrategyType(type, 7);
    manager->RegisterStrategyType(type, 7);
    manager->RegisterStrategyType(type, 8);
    const MFList<std::int32_t>* players = manager->GetPlayersOfStrategyType(type);
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->ToArray(), (std::vector<std::int32_t>{7, 8}));
    // A newly registered type goes to the end of the list, behind the one that the setup
    // registered.
    EXPECT_EQ(manager->StrategyTypeList().ToArray().back(), type);
}

TEST_F(StrategyManagerTest, PreviewFormationRegistersItsTroopTypesForItsCamp)
{
    // Reset and the two cleared lists remove what the setup registered, so the types found below
    // come from this one call.
    manager->Reset();
    troopsManager->playerTypes.Clear();
    troopsManager->opponentTypes.Clear();
    manager->RegisterStrategyTypeForCamp(StrategyType::SQUARE_CLOSE_SWORDSMAN, OPPONENT, false);
    EXPECT_TRUE(troopsManager->opponentTypes.Contains(TroopType::SWORDSMAN));
    EXPECT_FALSE(troopsManager->playerTypes.Contains(TroopType::SWORDSMAN));
    manager->ApplyWarDatas();
    // ApplyWarDatas makes waiting lists for the troop types a camp registered. The player camp
    // registered none here, so its lookup gives null and not an empty list.
    EXPECT_NE(manager->GetWaitingList(TroopType::SWORDSMAN, false), nullptr);
    EXPECT_EQ(manager->GetWaitingList(TroopType::SWORDSMAN, true), nullptr);
}

TEST_F(StrategyManagerTest, SceneRecordFormationsRegisterForTheCampsThatShowThem)
{
    manager->Reset();
    troopsManager->playerTypes.Clear();
    troopsManager->opponentTypes.Clear();
    WarSceneRecord record;
    // The record holds one opponent formation at (4, 4) and none for the player, so the player's
    // troop types must stay empty and the type must belong to the opponent's player id alone.
    record.OpponentFormations.push_back({StrategyType::SQUARE_CLOSE_SWORDSMAN, 4, 4});
    manager->RegisterPreviewStrategyTypes(record);
    EXPECT_TRUE(troopsManager->opponentTypes.Contains(TroopType::SWORDSMAN));
    EXPECT_EQ(troopsManager->playerTypes.size, 0);
    const MFList<std::int32_t>* players = manager->GetPlayersOfStrategyType(StrategyType::SQUARE_CLOSE_SWORDSMAN);
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->ToArray(), (std::vector<std::int32_t>{WarManager::OPPONENT_PLAYER_ID}));
    manager->ApplyWarDatas();
    // The registration that came from the record is enough to create the formation; no separate
    // RegisterStrategyType call is needed.
    EXPECT_NE(Create(4, 4, false), nullptr);
}

TEST_F(StrategyManagerTest, SetUpLogsAFormationWhoseTroopTypesItsCampDidNotRegister)
{
    manager->Reset();
    troopsManager->opponentTypes.Clear();
    // RegisterStrategyType records the formation for a player but not its troop types for the
    // camp, unlike RegisterStrategyTypeForCamp. With the opponent's list cleared, ApplyWarDatas
    // finds SWORDSMAN missing.
    manager->RegisterStrategyType(StrategyType::SQUARE_CLOSE_SWORDSMAN, OPPONENT);
    quiet.Clear();
    manager->ApplyWarDatas();
    EXPECT_TRUE(quiet.ContainsAt(LogLevel::Error, "which the opponent camp did not register")) << quiet.Dump();
}

TEST_F(StrategyManagerTest, LoadingSkipsMissingFilesAndLogsBrokenOnes)
{
    struct Case {
        const char* name;
        std::filesystem::path folder;
        bool loaded;
    };
    const Case cases[] = {
        {"fixtures", BattleTestDataFolder(), true},
        {"broken fixtures", BattleTestDataFolder() / "broken", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedBattleTestAssets assets(c.folder);
        // A new manager, because the one from the rig already holds data for this type and would
        // hide a failed load.
        StrategyManager loader;
        quiet.Clear();
        loader.LoadDatas();
        EXPECT_EQ(loader.GetStrategyDataByType(StrategyType::SQUARE_CLOSE_SWORDSMAN) != nullptr, c.loaded);
        EXPECT_EQ(loader.GetStrategyDataByType(StrategyType::WEDGE_KNIGHT), nullptr);
        // WEDGE_KNIGHT has no data in the first folder either, yet no error may be logged there.
        // Errors are expected only where a file exists and cannot be used.
        EXPECT_EQ(quiet.Count(LogLevel::Error) > 0, !c.loaded) << quiet.Dump();
    }
}

// --- waiting formations ---

TEST_F(StrategyManagerTest, JoinRequestForATypeWithoutWaitingListIsRefused)
{
    Create(10, 10);
    // The tick puts the massing formation on the SWORDSMAN waiting list. ARCHER has no list in
    // this battle, and a join request must be refused without making one.
    Tick();
    WalkingTroop& archer = AddTroop({3, 3}, true, TroopType::ARCHER);
    EXPECT_EQ(manager->GetWaitingList(TroopType::ARCHER, true), nullptr);
    EXPECT_FALSE(manager->RequestJoinStrategy(archer));
    WalkingTroop& swordsman = AddTroop({3, 4});
    EXPECT_TRUE(manager->RequestJoinStrategy(swordsman));
}

TEST_F(StrategyManagerTest, RegisteringAsWaitingSkipsTroopTypesWithoutAList)
{
    // One row of two slots, the first for a SWORDSMAN and the second for an ARCHER, one of each
    // required.
    nlohmann::ordered_json json = FormationJson(1, 2, 2, 0);
    json["troopTypes"] = {"SWORDSMAN", "ARCHER"};
    json["quantityRequired"] = {1, 1};
    json["strategyPosInfos"]["typeMap"] = {{1, 2}};
    json["attrAdds"]["ARCHER"] = {{"normalTroopAttrAdd", {{"attack", 1}}}};
    manager->SetStrategyData(*ReadFormation(json, StrategyType::MIX_SQUARE_ARCHER_PIKEMAN));
    manager->RegisterStrategyType(StrategyType::MIX_SQUARE_ARCHER_PIKEMAN, PLAYER);
    Strategy* strategy = Create(10, 10, true, StrategyType::MIX_SQUARE_ARCHER_PIKEMAN);
    quiet.Clear();
    // The player camp registered no ARCHER, so the formation waits under SWORDSMAN alone and a
    // warning names the gap. It goes on massing all the same.
    Tick();
    EXPECT_TRUE(strategy->IsMassingMoreTroops());
    EXPECT_EQ(manager->GetWaitingList(TroopType::SWORDSMAN, true)->size, 1);
    EXPECT_EQ(manager->GetWaitingList(TroopType::ARCHER, true), nullptr);
    EXPECT_TRUE(quiet.ContainsAt(LogLevel::Warning, "which its camp did not register")) << quiet.Dump();
    // Dismissing takes the formation off the waiting list at once, with no further tick.
    strategy->Dismiss();
    EXPECT_EQ(manager->GetWaitingList(TroopType::SWORDSMAN, true)->size, 0);
}

TEST_F(StrategyManagerTest, WaitingListsKeepRegistrationOrderAndLoseTheFirstEqualEntry)
{
    Strategy* a = Create(4, 4);
    Strategy* b = Create(10, 10);
    Strategy* c = Create(15, 15);
    Tick();
    const MFList<Strategy*>* waiting = manager->GetWaitingList(TroopType::SWORDSMAN, true);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(Ids(*waiting), (std::vector<std::int32_t>{a->StrategyId(), b->StrategyId(), c->StrategyId()}));
    b->Dismiss();
    EXPECT_EQ(Ids(*waiting), (std::vector<std::int32_t>{a->StrategyId(), c->StrategyId()}));

    // The first waiting formation in order takes the troop.
    WalkingTroop& troop = AddTroop({12, 12});
    EXPECT_TRUE(manager->RequestJoinStrategy(troop));
    EXPECT_EQ(troop.strategyId, a->StrategyId());
}

// --- ticks ---

TEST_F(StrategyManagerTest, PerTickUpdateStopsAtTheCellChangeBudgetAfterEachFormation)
{
    Create(4, 4);
    Create(10, 10, false);
    Create(15, 15);
    manager->PrepareToUpdatePerTick();
    // The count stays at 5 for the whole test. With a limit of 5 or 0 it is reached after every
    // formation, so each call handles one and the index moves on by one.
    world.cellChanges = 5;
    // Player camp first, then the opponent's; at least one formation per call.
    EXPECT_FALSE(manager->UpdateStrategyFSMMachine_PerTick(1, 5));
    EXPECT_EQ(manager->StrategyIndexForUpdatingPerTick(), 1);
    EXPECT_FALSE(manager->UpdateStrategyFSMMachine_PerTick(1, 0));
    EXPECT_EQ(manager->StrategyIndexForUpdatingPerTick(), 2);
    EXPECT_FALSE(manager->UpdateStrategyFSMMachine_PerTick(1, 5));  // the last one reached it too
    EXPECT_EQ(manager->StrategyIndexForUpdatingPerTick(), 3);
    // A false answer means that the limit stopped the call, even after the last formation. It
    // takes one more call, with nothing left to update, to get true.
    EXPECT_TRUE(manager->UpdateStrategyFSMMachine_PerTick(1, 5));
    EXPECT_EQ(manager->StrategyIndexForUpdatingPerTick(), 3);

    manager->PrepareToUpdatePerTick();
    // With a limit of 6 the count of 5 never reaches it, so one call handles all three formations.
    // PrepareToUpdatePerTick has put the index back to the start before that.
    EXPECT_TRUE(manager->UpdateStrategyFSMMachine_PerTick(2, 6));
    EXPECT_EQ(manager->StrategyIndexForUpdatingPerTick(), 3);
}

TEST_F(StrategyManagerTest, RemovingAnEndedFormationMovesTheLastIntoItsPlace)
{
    Strategy* a = Create(4, 4);
    Strategy* b = Create(4, 10);
    Strategy* c = Create(10, 4);
    Strategy* d = Create(10, 10);
    const std::int32_t ia = a->StrategyId(), ic = c->StrategyId(), id = d->StrategyId();
    b->Dismiss();
    manager->RemoveExpiredStrategy(world.tick);
    // The ended formation sat in second place. The last one moves into the gap and the list gets
    // shorter by one, so the order becomes a, d, c; code that relies on creation order must not
    // run after a removal.
    EXPECT_EQ(Ids(manager->PlayerStrategyList()), (std::vector<std::int32_t>{ia, id, ic}));
    EXPECT_EQ(manager->StrategyCount(), 3);
}

TEST_F(StrategyManagerTest, DismissalsSkipEndedFormationsAndMatchTheOwner)
{
    Strategy* mine = Create(4, 4);
    Strategy* ally = nullptr;
    {
        std::int32_t allyId = -1;
        manager->RegisterStrategyType(StrategyType::SQUARE_CLOSE_SWORDSMAN, 5);
        ASSERT_EQ(manager->CreateStrategy(5, true, StrategyType::SQUARE_CLOSE_SWORDSMAN, 10, 10,
                                          StrategyOrientation::LEFT, allyId),
                  0);
        ally = manager->GetStrategyById(allyId);
    }
    Strategy* enemy = Create(15, 15, false);
    // With a player id, the call ends that player's formations in the camp and leaves the ally
    // with id 5 alone. The form without an id, used below, covers the whole camp.
    manager->DismissStrategies(PLAYER, true);
    EXPECT_TRUE(mine->IsEnd());
    EXPECT_FALSE(ally->IsEnd());
    EXPECT_FALSE(enemy->IsEnd());
    const int dismissSounds = static_cast<int>(sounds.size());
    manager->DismissStrategies(true);
    EXPECT_TRUE(ally->IsEnd());
    // A dismissal plays a sound, so one new sound means that just the ally's formation was ended
    // by the second call.
    EXPECT_EQ(static_cast<int>(sounds.size()), dismissSounds + 1);  // the ended one is skipped
    manager->DismissAllStrateiges();
    EXPECT_TRUE(enemy->IsEnd());
    manager->RemoveExpiredStrategy(world.tick);
    EXPECT_EQ(manager->StrategyCount(), 0);
}

TEST_F(StrategyManagerTest, ByIdOperationsAnswerTheDefaultForAnUnknownId)
{
    const std::int32_t unknown = ID0 + 99;
    EXPECT_FALSE(manager->IsStrategyLiving(unknown));
    EXPECT_FALSE(manager->IsStrategyMassing(unknown));
    EXPECT_EQ(manager->DetectMissingFreeTroopsType(unknown), TroopType::DEFAULT);
    EXPECT_FALSE(manager->TryToMoveStrategy(unknown, 1, 1));
    EXPECT_FALSE(manager->TryToDismissStrategy(unknown));
    // These two return nothing, so the check is that they come back without harm for an id that
    // has no formation.
    manager->MoveStrategy(unknown, 1, 1);
    manager->DismissStrategy(unknown);

    Strategy* strategy = Create(10, 10);
    EXPECT_TRUE(manager->IsStrategyLiving(strategy->StrategyId()));
    EXPECT_TRUE(manager->IsStrategyMassing(strategy->StrategyId()));
    manager->DismissStrategy(strategy->StrategyId());
    // The formation has not been removed yet, but it no longer counts as living once it is
    // dismissed.
    EXPECT_FALSE(manager->IsStrategyLiving(strategy->StrategyId()));
}

// --- campaign stars ---

TEST_F(StrategyManagerTest, UsageQuestionsOfTheCampaignStars)
{
    const StrategyType special = StrategyType::SQUARE_CLOSE_SWORDSMAN;
    const StrategyType other = StrategyType::WEDGE_CLOSE_SWORDSMAN;
    EXPECT_TRUE(manager->CheckIfDidNoUseFormationByCamp(true));
    // A camp that used no formation at all does not pass as having used only this one; at least
    // one use is needed.
    EXPECT_FALSE(manager->CheckIfOnlyUsedSpecialFormationByCamp(special, true));
    EXPECT_FALSE(manager->CheckIfOnlyUsedSpecialFormationByCamp(StrategyType::WEDGE_KNIGHT, true));

    Create(5, 5, true, special);
    EXPECT_FALSE(manager->CheckIfDidNoUseFormationByCamp(true));
    EXPECT_TRUE(manager->CheckIfDidNoUseFormationByCamp(false));
    EXPECT_TRUE(manager->CheckIfOnlyUsedSpecialFormationByCamp(special, true));
    EXPECT_FALSE(manager->CheckIfOnlyUsedSpecialFormationByCamp(special, false));

    // The second type needs its own data and registration before it can be created. Its first use
    // by the player camp ends the claim that only the special formation was used.
    manager->SetStrategyData(*ReadFormation(FormationJson(2, 2, 4, 0), other));
    manager->RegisterStrategyType(other, PLAYER);
    Create(15, 15, true, other);
    EXPECT_FALSE(manager->CheckIfOnlyUsedSpecialFormationByCamp(special, true));
}

TEST_F(StrategyManagerTest, ClearDestroysFormationsAndKeepsTheData)
{
    Create(5, 5);
    Create(15, 15, false);
    manager->DismissAllStrateiges();
    manager->Clear();
    EXPECT_EQ(manager->StrategyCount(), 0);
    EXPECT_EQ(manager->StrategyTypeList().size, 0);
    // Clear drops the formations and the registered types, but the loaded data stays available, so
    // the types can be registered again without loading.
    EXPECT_NE(manager->GetStrategyDataByType(StrategyType::SQUARE_CLOSE_SWORDSMAN), nullptr);
}

// A shown battle's formations prepare their two outline materials in every player's main colour.
TEST_F(StrategyManagerTest, ShownBattlesRegisterTheOutlineMaterialsWithTheInstalledManager)
{
    auto mats = std::make_shared<RecordingWarMatRegistry>();
    // Installed before the services are built from the running battle, so that the manager made
    // from them registers its materials with this recorder.
    IWarMatManager::Install(mats);
    StrategyManager shown(StrategyServices::FromRunningBattle());
    shown.SetWarContext(context);
    shown.Reset();
    shown.SetStrategyData(*ReadFormation(FormationJson(2, 2, 4, 0)));
    shown.RegisterStrategyType(StrategyType::SQUARE_CLOSE_SWORDSMAN, PLAYER);
    shown.ApplyWarDatas();
    // Taken out again as soon as the registration is done, so that later tests do not find it. The
    // local pointer keeps the recorder alive for the check below.
    IWarMatManager::Install(nullptr);

    std::vector<std::int32_t> colorIds;
    for (const std::int32_t playerId : context->Players().GetAllPlayerIdsList())
        colorIds.push_back(context->Players().MainColorId(playerId));
    // The comparison covers order as well: the flash material first, then the normal one, both
    // with the colours in the order of the player id list.
    EXPECT_EQ(mats->registered, (std::vector<RecordingWarMatRegistry::Registration>{
                                    {WarMatType::BG_STRATEGY_FLASH_MAT, colorIds},
                                    {WarMatType::BG_STRATEGY_NORMAL_MAT, colorIds},
                                }));
}

}  // namespace
