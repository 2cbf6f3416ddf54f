/*
 * Runs the commander manager through whole battles: players are added, SetupWarBases turns them
 * and a scene record into commanders with ids and cells, and ticks or direct hits then change
 * them. Death has two stages, since a killed commander stays listed as dying until
 * ClearDyingWarBase removes it, and WarJudge decides on the lists left after that. The tests
 * therefore keep the order of update, bullets and clearing. The last test counts heap allocations
 * to hold steady ticks to none.
 */
#include "battle/WarSystem/WarBase/WarBaseManager.h"

#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "battle/CombatFixture.h"
#include "battle/WarSystem/WarJudge/WarJudge.h"

namespace {

using WarPos = WarUtils::WarPos;

// Registers a moving WB_ARMS and an immobile WB_ARCHER. WB_CAVALRY has no data on purpose of the
// test for a missing type, so adding it here would break that test.
class WarBaseManagerTest : public CombatFixture {
protected:
    void SetUp() override
    {
        CombatFixture::SetUp();
        ApplyProjectiles();
        warBases->SetWarBaseData(CommanderData(TroopType::WB_ARMS));
        warBases->SetWarBaseData(CommanderData(TroopType::WB_ARCHER, false));
    }

    // The order of calls matters, because ids are handed out in that order within each side.
    // Colour id is 1 for the player side and 2 for the opponent.
    void AddPlayer(std::int32_t id, bool isPlayer, TroopType type, bool controlled = false)
    {
        players->players.push_back({id, isPlayer, type, controlled, isPlayer ? 1 : 2});
    }

    // The two columns place commanders for which the cell lists have no entry, so they matter only
    // when a list is shorter than its side.
    static WarSceneRecord Record(std::vector<WarPos> playerCells, std::vector<WarPos> opponentCells, int playerCol = 1,
                                 int opponentCol = 10)
    {
        WarSceneRecord record;
        record.WBPosInfos.PlayerPosList = std::move(playerCells);
        record.WBPosInfos.OpponentPosList = std::move(opponentCells);
        record.WBPosInfos.PlayerCol = playerCol;
        record.WBPosInfos.OpponentCol = opponentCol;
        return record;
    }

    // Keeps the list order, so comparing the result checks the order as well as the members.
    std::vector<std::int32_t> Ids(const MFList<std::shared_ptr<WarBase>>& list) const
    {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < list.size; ++i) ids.push_back(list[i]->Id());
        return ids;
    }
};

TEST_F(WarBaseManagerTest, IdsFollowThePlayerSideFirstAndEachSideIsShuffledOnce)
{
    // The full shuffle of two cells: one boolean draw (500 or more keeps the order), else a swap draw.
    struct Case {
        // draws feeds the random table and drawn is how many of them set-up must use up.
        // firstPlayerCell is where commander 50001 ends.
        const char* name;
        std::vector<long long> draws;
        int drawn;
        WarPos firstPlayerCell;
    };
    // With {0, 1} the first draw is below 500, so a swap draw follows. It picks the other cell,
    // and 50001 moves from (2, 1) to (9, 1). With {0, 0} the swap picks the same cell and nothing
    // moves, yet two draws are spent.
    const Case cases[] = {
        {"kept by the boolean", {700}, 1, {2, 1}},
        {"swapped with itself", {0, 0}, 2, {2, 1}},
        {"swapped", {0, 1}, 2, {9, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        players->players.clear();
        AddPlayer(0, true, TroopType::WB_ARMS);
        // Player 1 is added last and belongs to the opponent, so it gets 50003. Ids follow side
        // and list order, not the player id.
        AddPlayer(2, true, TroopType::WB_ARMS);
        AddPlayer(1, false, TroopType::WB_ARCHER);
        // Ids start again at 50001 after this, which lets every case expect the same three.
        warBases->Reset();
        // Installed right before set-up, so the index checked below counts the draws of
        // SetupWarBases alone.
        UseRandomTable(c.draws);
        warBases->SetupWarBases(Record({{2, 1}, {9, 1}}, {{5, 10}}));
        EXPECT_EQ(MyRandom::RandomSeedsIndex(), c.drawn) << "the one-cell opponent side draws nothing";
        EXPECT_EQ(Ids(warBases->WarBaseList()), (std::vector<std::int32_t>{50001, 50002, 50003}));
        EXPECT_EQ(warBases->PlayerWarBaseCount(), 2);
        EXPECT_EQ(warBases->OpponentWarBaseCount(), 1);
        EXPECT_EQ(warBases->FindWarBase(50001)->CurPos(), c.firstPlayerCell);
        EXPECT_EQ(warBases->FindWarBase(50003)->CurPos(), WarPos(5, 10));
        EXPECT_EQ(warBases->FindWarBase(50003)->IsBuilding(), true) << "the archer commander here is immobile";
        EXPECT_EQ(players->warBaseOfPlayer[2], 50002);
        EXPECT_EQ(warBases->GetWarBaseByPlayerId(1)->Id(), 50003);
        warBases->ClearAllWarBase();
    }
}

// A side's rows are divided by the number of cells it lacks, and each such cell sits in the middle
// of its share. One missing cell gets 12 / 2 = row 6. Two missing cells get shares of six rows, so
// rows 3 and 9.
TEST_F(WarBaseManagerTest, MissingListedCellsAreSpreadOverThePlayableRows)
{
    AddPlayer(0, true, TroopType::WB_ARMS);
    AddPlayer(2, true, TroopType::WB_ARMS);
    AddPlayer(1, false, TroopType::WB_ARMS);
    AddPlayer(3, false, TroopType::WB_ARMS);
    UseRandomTable({0, 0});
    warBases->SetupWarBases(Record({{2, 1}}, {}, 1, 10));
    // Sets are compared because the shuffle decides which commander gets which cell, and only the
    // cells matter here.
    std::set<std::pair<int, int>> player;
    std::set<std::pair<int, int>> opponent;
    for (const auto& warBase : Ids(warBases->PlayerWarBaseList())) {
        const WarPos at = warBases->FindWarBase(warBase)->CurPos();
        player.insert({at.Row, at.Col});
    }
    for (const auto& warBase : Ids(warBases->OpponentWarBaseList())) {
        const WarPos at = warBases->FindWarBase(warBase)->CurPos();
        opponent.insert({at.Row, at.Col});
    }
    EXPECT_EQ(player, (std::set<std::pair<int, int>>{{2, 1}, {6, 1}})) << "12 rows / 1 left: row 6";
    EXPECT_EQ(opponent, (std::set<std::pair<int, int>>{{3, 10}, {9, 10}})) << "12 rows / 2: rows 3 and 9";
}

TEST_F(WarBaseManagerTest, PlayerWithoutCommanderKeepsTheNextPlayersId)
{
    // A DEFAULT type means no commander. The player still uses up id 50001, so the next one is
    // 50002 and the ids do not close up.
    AddPlayer(0, true, TroopType::DEFAULT);
    AddPlayer(2, true, TroopType::WB_ARMS);
    AddPlayer(1, false, TroopType::WB_ARMS);
    warBases->SetupWarBases(Record({{2, 1}, {9, 1}}, {{5, 10}}));
    EXPECT_EQ(Ids(warBases->WarBaseList()), (std::vector<std::int32_t>{50002, 50003}));
    EXPECT_EQ(warBases->GetWarBaseByPlayerId(0), nullptr);
}

TEST_F(WarBaseManagerTest, DeadCommanderIsListedUntilTheTickEndsThenTheVictoryRulesSeeItGone)
{
    AddPlayer(0, true, TroopType::WB_ARMS);
    AddPlayer(1, false, TroopType::WB_ARMS);
    warBases->SetupWarBases(Record({{5, 1}}, {{5, 10}}));
    // The judge reads the same manager, so its answer changes as soon as the lists do.
    WarJudge judge(warBases);

    tick = 7;
    warBases->FindWarBase(50002)->BeHurted(10000);
    EXPECT_EQ(warBases->OpponentWarBaseCount(), 1) << "still listed, as dying, during its tick";
    EXPECT_EQ(warBases->GetActiveWarBaseByCamp(false), nullptr) << "but no longer active";
    EXPECT_FALSE(judge.JudgeWar(tick)) << "the battle goes on within the tick";

    // This is the point where the dead commander leaves the lists and its player is removed.
    // Before it the opponent count is still 1, so the judge cannot end the battle.
    warBases->ClearDyingWarBase();
    EXPECT_EQ(warBases->OpponentWarBaseCount(), 0);
    EXPECT_EQ(players->removed, (std::vector<std::int32_t>{1})) << "its player leaves the battle with it";
    EXPECT_TRUE(judge.JudgeWar(tick + 1));
    EXPECT_EQ(judge.Result(), WarResultType::PLAYER_WIN);
}

// Filling the gap with the last entry would give 50001, 50004, 50003. The remaining commanders
// must instead keep their relative order, in the side list and in the common one.
TEST_F(WarBaseManagerTest, RemovalKeepsTheOrderOfTheOtherCommanders)
{
    for (std::int32_t id : {0, 2, 4, 6}) AddPlayer(id, true, TroopType::WB_ARMS);
    AddPlayer(1, false, TroopType::WB_ARMS);
    warBases->SetupWarBases(Record({{1, 1}, {4, 1}, {7, 1}, {10, 1}}, {{5, 10}}));
    warBases->FindWarBase(50002)->Kill();
    warBases->ClearDyingWarBase();
    EXPECT_EQ(Ids(warBases->PlayerWarBaseList()), (std::vector<std::int32_t>{50001, 50003, 50004}));
    EXPECT_EQ(Ids(warBases->WarBaseList()), (std::vector<std::int32_t>{50001, 50003, 50004, 50005}));
}

TEST_F(WarBaseManagerTest, EndedCommanderStaysAValidMoveAnchor)
{
    AddPlayer(0, true, TroopType::WB_ARMS);
    AddPlayer(1, false, TroopType::WB_ARMS);
    warBases->SetupWarBases(Record({{5, 1}}, {{5, 10}}));
    // This shared pointer keeps the commander alive once the manager has dropped it, as a troop
    // following it would.
    const std::shared_ptr<IWarBase> anchor = warBases->GetWarBaseByPlayerId(0);
    ASSERT_NE(anchor, nullptr);
    tick = 1;
    anchor->SetupMoveTarget({5, 6});
    warBases->KillWarBaseByCamp(true);
    warBases->ClearDyingWarBase();
    EXPECT_EQ(warBases->GetWarBaseByPlayerId(0), nullptr);
    EXPECT_EQ(warBases->PlayerWarBaseCount(), 0);
    EXPECT_TRUE(anchor->IsDying());
    EXPECT_EQ(anchor->TargetPos(), WarPos(5, 6)) << "a troop holding it still reads its last target";
    // Calls by id no longer find the commander. They answer false or an empty optional and leave
    // the anchor's target alone.
    EXPECT_FALSE(warBases->SetupWarBaseMoveTarget(50001, {1, 1}));
    EXPECT_EQ(warBases->GetWarBaseNormalizedLive(50001), std::nullopt);
}

TEST_F(WarBaseManagerTest, MissingCommanderTypeRefusesTheBattleWithoutACrash)
{
    AddPlayer(0, true, TroopType::WB_ARMS);
    AddPlayer(1, false, TroopType::WB_CAVALRY);
    // Collects the types from the current players. The check that follows works on that list, so
    // it has to be rebuilt first.
    warBases->ResetWarBaseTypeList();
    const std::optional<std::string> problem = warBases->CheckWarBaseTypesForCurWar();
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("WB_CAVALRY"), std::string::npos);
    EXPECT_TRUE(quiet.Contains("WB_CAVALRY"));
    // Set-up is run despite the problem: the side with known data gets its commander and the other
    // stays empty.
    warBases->SetupWarBases(Record({{5, 1}}, {{5, 10}}));
    EXPECT_EQ(warBases->OpponentWarBaseCount(), 0);
    EXPECT_EQ(warBases->PlayerWarBaseCount(), 1);
}

// The player side adds WB_ARMS once for its two players, then the opponent adds only WB_ARCHER to
// the common list. The opponent's own list still holds both of its types.
TEST_F(WarBaseManagerTest, TypeListsArePlayerSideFirstWithoutRepeats)
{
    AddPlayer(0, true, TroopType::WB_ARMS);
    AddPlayer(2, true, TroopType::WB_ARMS);
    AddPlayer(1, false, TroopType::WB_ARCHER);
    AddPlayer(3, false, TroopType::WB_ARMS);
    warBases->ResetWarBaseTypeList();
    ASSERT_EQ(warBases->WarBaseTypeList().size, 2);
    EXPECT_EQ(warBases->WarBaseTypeList()[0], TroopType::WB_ARMS);
    EXPECT_EQ(warBases->WarBaseTypeList()[1], TroopType::WB_ARCHER);
    EXPECT_EQ(warBases->OpponentWarBaseTypeList().size, 2);
    EXPECT_EQ(warBases->CheckWarBaseTypesForCurWar(), std::nullopt);
}

TEST_F(WarBaseManagerTest, CommandersFightEachOtherToAResult)
{
    AddPlayer(0, true, TroopType::WB_ARMS);
    AddPlayer(1, false, TroopType::WB_ARMS);
    warBases->SetupWarBases(Record({{5, 5}}, {{5, 6}}));
    WarJudge judge(warBases);
    const std::shared_ptr<WarBase> mine = warBases->FindWarBase(50001);
    // Both commanders come from the same data, so this attack bonus is what tips the fight to the
    // player side.
    mine->AddEnvEffect(EnvironmentManager::EnvEffect(TroopAttribute{.Attack = 50}));
    // The judge runs before each tick and so sees the lists as the last clearing left them. The
    // limit of 200 ends a fight that never resolves, and the result check below then fails.
    for (tick = 1; tick <= 200 && !judge.JudgeWar(tick); ++tick) {
        warBases->UpdateWarBasePerTick(tick);
        RunBulletsTick();
        warBases->ClearDyingWarBase();
    }
    EXPECT_EQ(judge.Result(), WarResultType::PLAYER_WIN);
    EXPECT_EQ(warBases->OpponentWarBaseCount(), 0);
    // Each bullet must be either free or in flight; a smaller sum would mean the pool had lost
    // one.
    EXPECT_EQ(bullets->FreeBulletsCount() + bullets->FiredBulletsCount(), bullets->TotalBulletsCount());
}

}  // namespace

// Counts heap allocations through the sanitizer's malloc hooks (absent without sanitizers).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*)) __attribute__((weak));

namespace {

// The hook sees allocations from the whole process, so they are counted only while gCounting is
// set.
int gAllocations = 0;
bool gCounting = false;

// Only touches an integer, because allocating in here would enter the hook again.
void CountMalloc(const volatile void*, std::size_t)
{
    if (gCounting) ++gAllocations;
}

void IgnoreFree(const volatile void*) {}

TEST_F(WarBaseManagerTest, SteadyStateTicksAllocateNothing)
{
    // The symbol is weak, so its address is null in a build without sanitizers and must be tested
    // before the call.
    if (__sanitizer_install_malloc_and_free_hooks == nullptr) GTEST_SKIP() << "needs the sanitizer allocator hooks";
    // Static because hooks stay installed for the life of the process. Installing twice in a
    // repeated run would count each allocation twice.
    static bool installed = false;
    if (!installed) installed = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree) != 0;
    ASSERT_TRUE(installed);

    WarBaseData tough = CommanderData(TroopType::WB_ARMS);
    // Enough life to outlast the 60 ticks, so no death or removal disturbs the measurement. The
    // data must be replaced before SetupWarBases creates the commanders.
    tough.BaseAttr.Live = 1000000;
    warBases->SetWarBaseData(tough);
    AddPlayer(0, true, TroopType::WB_ARMS);
    AddPlayer(1, false, TroopType::WB_ARMS);
    warBases->SetupWarBases(Record({{5, 5}}, {{5, 6}}));
    HitTroop enemy(10000001, false, scene.get(), {4, 6}, 1000000);
    troops->troops[enemy.Id()] = &enemy;
    const std::shared_ptr<WarBase> walker = warBases->FindWarBase(50001);
    // A new target is set at ticks 1, 9, 17 and so on. Tick 1 gives 1 / 8 = 0 and row 4, tick 9
    // gives 1 and row 6, and tick 17 gives row 4 again.
    auto oneTick = [this, &walker] {
        // Walks up and down within reach of the opponent, shooting all the while.
        if (tick % 8 == 1) walker->SetupMoveTarget((tick / 8) % 2 == 0 ? WarPos(4, 5) : WarPos(6, 5));
        warBases->UpdateWarBasePerTick(tick);
        RunBulletsTick();
        warBases->ClearDyingWarBase();
        warBases->UpdateWarBase_PerFrame();
        bullets->UpdateBullets_PerFrame();
    };
    // Warm-up ticks, left out of the count, in which containers and the bullet pool may still
    // grow.
    for (tick = 1; tick <= 20; ++tick) oneTick();

    gAllocations = 0;
    gCounting = true;
    // Proves that the hook works. Without this a dead hook would count zero and the final check
    // would pass for nothing.
    delete new std::vector<int>(4);
    gCounting = false;
    ASSERT_GT(gAllocations, 0) << "the hook sees allocations";

    gAllocations = 0;
    gCounting = true;
    // Goes on from tick 21 where the warm-up stopped. The checks wait until counting is off, since
    // they may allocate themselves.
    for (; tick <= 60; ++tick) oneTick();
    gCounting = false;
    EXPECT_GT(warBases->FindWarBase(50002)->ShotsCount(), 8) << "the opponent kept shooting";
    EXPECT_GT(walker->ShotsCount(), 8) << "the walker kept shooting";
    EXPECT_NE(walker->CurPos(), WarPos(5, 5)) << "and walking";
    EXPECT_EQ(gAllocations, 0);
}

}  // namespace
