/*
 * Checks each kind of campaign star condition at its limits, on a battle put together from small
 * fakes. A parameterised fixture counts some kills in the real score manager and points a
 * WarContext at the fakes. Each case may then change the clock, the commander or the formations
 * before asking whether its star is earned. Two further tests cover the call made without a battle
 * and the tutorial indexes.
 */
#include "battle/GameUtils/CampaignStarConditions.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/GameUtils/TutorialSettings.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/ScoreManager.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/WarContext.h"
#include "battle/WarSystem/WarManager.h"

namespace {

// --- the conditions on a battle of fakes ---

class FakeCommander : public IWarBase {
public:
    bool IsPlayer() const override { return true; }
    TroopType MTroopType() const override { return TroopType::WB_ARMS; }
    TroopType RelateEnvTroopType() const override { return TroopType::WB_ARMS; }
    void AddEnvEffect(const EnvironmentManager::EnvEffect&) override {}
    void RemoveEnvEffect(const EnvironmentManager::EnvEffect&) override {}
    WarUtils::WarPos GetTheBestAttackTargetPos(WarUtils::WarPos source) const override { return source; }
    std::int32_t Id() const override { return 50001; }
    std::int32_t Score() const override { return 0; }
    bool IsBuilding() const override { return false; }
    WarUtils::WarPos CurPos() const override { return {}; }
    bool IsDying() const override { return dying; }
    float NormalizeLive() const override { return live; }

    bool dying = false;
    // Targets are in percent, so this counts as 60: a target of 50 is met and one of 60 is not, as
    // the live must be above it.
    float live = 0.6f;
};

class FakeWarBases : public NullWarBaseManager {
public:
    // Hands out the same commander whatever id is asked for, so a case that changes it changes
    // what the condition sees.
    std::shared_ptr<IWarBase> GetWarBaseByPlayerId(std::int32_t) const override { return commander; }
    std::shared_ptr<FakeCommander> commander = std::make_shared<FakeCommander>();
};

class FakeStrategies : public NullStrategyManager {
public:
    // True for the player's side alone; a condition that asked about the opponent would fail the
    // cases that should hold.
    bool CheckIfDidNoUseFormationByCamp(bool isPlayer) const override { return isPlayer && noFormation; }
    bool CheckIfOnlyUsedSpecialFormationByCamp(StrategyType type, bool isPlayer) const override
    {
        return isPlayer && type == onlyFormation;
    }
    // The starting values meet both formation conditions, so a case has to arrange something just
    // when it wants the opposite.
    bool noFormation = true;
    StrategyType onlyFormation = StrategyType::WEDGE_CAVALRY;
};

class FakeTroops : public NullTroopsManager {
public:
    bool CheckIfOnlyUsedSpecialTroopByCamp(TroopType type, bool isPlayer) const override
    {
        // Stands for a player who fielded nothing but archers.
        return isPlayer && type == TroopType::ARCHER;
    }
};

class FixedClock : public IWarClock {
public:
    std::int64_t CurTick() const override { return tick; }
    float WarTime() const override { return 0.0f; }
    float ScaledWarDeltaTime() const override { return 0.0f; }
    std::int64_t tick = 0;
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// An empty arrange leaves the fakes as they start.
struct ConditionCase {
    const char* name;
    CampaignStarType type;
    const char* target;
    std::function<void(FixedClock&, FakeCommander&, FakeStrategies&)> arrange;
    bool met;
};

class StarConditionTest : public ::testing::TestWithParam<ConditionCase> {
protected:
    void SetUp() override
    {
        // The score manager is shared by the whole process, so kills counted by an earlier test
        // have to go first.
        ScoreManager::ResetInstance();
        ScoreManager& score = ScoreManager::Instance();
        score.ApplyWarDatas();
        // The player killed 5; the opponent killed 2 of the player's.
        for (int i = 0; i < 5; ++i) score.TroopBeKill(false, false, 0);
        // These two are the player's casualties: a target of 3 is met, while a target of 2 is not,
        // because the count must stay below it.
        for (int i = 0; i < 2; ++i) score.TroopBeKill(true, false, 0);
        // The context borrows plain pointers to the fixture's members, which live as long as it
        // does. Each case gets a new fixture, so changes to the fakes do not carry over.
        context.score = &score;
        context.clock = &clock;
        context.warBases = &warBases;
        context.strategies = &strategies;
        context.troops = &troops;
    }
    void TearDown() override { ScoreManager::ResetInstance(); }

    FixedClock clock;
    FakeWarBases warBases;
    FakeStrategies strategies;
    FakeTroops troops;
    WarContext context;
};

TEST_P(StarConditionTest, Holds)
{
    const ConditionCase& c = GetParam();
    // Calling an empty std::function throws, hence the check for cases that arrange nothing.
    if (c.arrange) c.arrange(clock, *warBases.commander, strategies);
    EXPECT_EQ(CampaignStarConditions::TryToGetCampaignStar(context, c.type, c.target), c.met);
}

// Makes an arrange step that sets the clock. The tick is captured by value, since the step runs
// long after this call has returned.
const auto AtTick = [](std::int64_t tick) {
    return [tick](FixedClock& clock, FakeCommander&, FakeStrategies&) { clock.tick = tick; };
};

// Limits are tested in pairs: with a target of 10 days, tick 84 still holds and 85 fails. With
// five kills a target of 4 is met and 5 is not. Unknown names, a target that is no number and a
// type outside the named ones must all give no star.
INSTANTIATE_TEST_SUITE_P(
    Conditions, StarConditionTest,
    ::testing::Values(
        ConditionCase{"InDaysHoldsUpToTick84", CampaignStarType::V_IN_DAYS, "10", AtTick(84), true},
        ConditionCase{"InDaysFailsFromTick85", CampaignStarType::V_IN_DAYS, "10", AtTick(85), false},
        ConditionCase{"CasualtiesBelowTarget", CampaignStarType::CASUALTIES, "3", nullptr, true},
        ConditionCase{"CasualtiesAtTargetFail", CampaignStarType::CASUALTIES, "2", nullptr, false},
        ConditionCase{"KillerAboveTarget", CampaignStarType::KILLER, "4", nullptr, true},
        ConditionCase{"KillerAtTargetFails", CampaignStarType::KILLER, "5", nullptr, false},
        ConditionCase{"NoFormation", CampaignStarType::NO_FORMATION, "", nullptr, true},
        ConditionCase{"AFormationWasFormed", CampaignStarType::NO_FORMATION, "",
                      [](FixedClock&, FakeCommander&, FakeStrategies& s) { s.noFormation = false; }, false},
        ConditionCase{"OnlyTheNamedFormation", CampaignStarType::SUPER_FORMATION, "WEDGE_CAVALRY", nullptr, true},
        ConditionCase{"AnotherFormation", CampaignStarType::SUPER_FORMATION, "SQUARE_CLOSE_ARCHER", nullptr, false},
        ConditionCase{"AFormationNameUnknown", CampaignStarType::SUPER_FORMATION, "BANANA", nullptr, false},
        ConditionCase{"OnlyTheNamedTroop", CampaignStarType::SUPER_TROOPS, "ARCHER", nullptr, true},
        ConditionCase{"AnotherTroop", CampaignStarType::SUPER_TROOPS, "CAVALRY", nullptr, false},
        ConditionCase{"LiveAboveTarget", CampaignStarType::WB_LIVE, "50", nullptr, true},
        ConditionCase{"LiveAtTargetFails", CampaignStarType::WB_LIVE, "60", nullptr, false},
        ConditionCase{"ADyingCommanderFails", CampaignStarType::WB_LIVE, "10",
                      [](FixedClock&, FakeCommander& c, FakeStrategies&) { c.dying = true; }, false},
        ConditionCase{"ATargetThatIsNotANumberFails", CampaignStarType::KILLER, "four", nullptr, false},
        ConditionCase{"AnUnknownTypeFails", static_cast<CampaignStarType>(9), "1", nullptr, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST(StarConditionLiveTest, WithoutABattleNoConditionHolds)
{
    // The fakes grant this very condition by default, so the refusal here comes from there being
    // no battle to ask.
    EXPECT_FALSE(CampaignStarConditions::TryToGetCampaignStarInLiveBattle(CampaignStarType::NO_FORMATION, ""));
}

TEST(TutorialSettingsTest, TheBattleReadsItsIndexesFromTheTutorialSettings)
{
    EXPECT_EQ(WarManager::FIRST_INDEX_WITH_ARMY_SELECTION, 1);
    EXPECT_EQ(WarManager::FIRST_INDEX_WITH_TOOL_BUTTONS, 2);
    // Ties the battle's index to the tutorial setting, so the two cannot drift apart unnoticed.
    EXPECT_EQ(WarManager::FIRST_INDEX_WITH_TOOL_BUTTONS, TutorialSettings::UNLOCK_TOOLS_BTNS_WAR_INDEX);
}

}  // namespace
