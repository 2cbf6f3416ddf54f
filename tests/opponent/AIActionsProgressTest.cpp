/*
 * Runs the actions that deal with time, script progress, waves and the next-wave countdown, with
 * the fake world's tick set by hand. Waiting actions answer RUNNING until their condition holds,
 * while checks answer SUCCESS or FAILED at once. State lasts between runs in three places: the
 * context record passed in, the AIActions object for progress, and the world for waves. A
 * countdown therefore needs START_COUNTER on the same context first.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/EnumNames.h"
#include "opponent/support/ActionsFixture.h"
#include "support/LogCapture.h"

namespace {

using S = BehaviourStatus;

class AIActionsProgressTest : public ActionsFixture {};

TEST_F(AIActionsProgressTest, ClockWaitsAnswerRunningUntilTheirTickAndChecksAnswerAtOnce)
{
    struct Case {
        const char* name;
        AIActionType action;
        std::int64_t recordTick;
        std::int64_t ticks;
        bool greaterThan;
        std::int64_t now;
        S expected;
    };
    // The largest tick value: adding a recorded tick of 30 to it would overflow, and the wait must
    // not end early because of that.
    constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
    // A war day is 8 ticks, so three days after tick 10 end at 10 + 3 * 8 = 34. For
    // CHECK_WAR_TICK, greater than includes the tick itself: at 50 with a limit of 50 it succeeds,
    // and its opposite holds only up to 49.
    const Case cases[] = {
        {"wait ticks without a recorded tick waits for tick Ticks", AIActionType::WAIT_TICKS, 0, 10, false, 9,
         S::RUNNING},
        {"... and is done there", AIActionType::WAIT_TICKS, 0, 10, false, 10, S::SUCCESS},
        {"wait ticks counts from the recorded tick", AIActionType::WAIT_TICKS, 30, 10, false, 39, S::RUNNING},
        {"a wait past the end of time never ends", AIActionType::WAIT_TICKS, 30, kHuge, false, kHuge, S::RUNNING},
        {"three war days after tick 10: not at 33", AIActionType::WAIT_WAR_DAYS, 10, 3, false, 33, S::RUNNING},
        {"three war days after tick 10: at 34", AIActionType::WAIT_WAR_DAYS, 10, 3, false, 34, S::SUCCESS},
        {"until war tick", AIActionType::WAITING_UNTIL_WAR_TICK, 0, 50, false, 49, S::RUNNING},
        {"until war tick reached", AIActionType::WAITING_UNTIL_WAR_TICK, 0, 50, false, 50, S::SUCCESS},
        {"check at the tick, greater than", AIActionType::CHECK_WAR_TICK, 0, 50, true, 50, S::SUCCESS},
        {"check at the tick, below", AIActionType::CHECK_WAR_TICK, 0, 50, false, 50, S::FAILED},
        {"check before the tick, greater than", AIActionType::CHECK_WAR_TICK, 0, 50, true, 49, S::FAILED},
        {"check before the tick, below", AIActionType::CHECK_WAR_TICK, 0, 50, false, 49, S::SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.tick = c.now;
        AIContext_TickRecord record;
        record.Tick = c.recordTick;
        Params_Ticks ticks;
        ticks.Ticks = c.ticks;
        Params_Check_Ticks check;
        check.Ticks = c.ticks;
        check.IsGreaterThan = c.greaterThan;
        Params_Int_Num days;
        // Narrowing is harmless here: the record is used only by WAIT_WAR_DAYS, whose rows hold 3,
        // and not by the row with kHuge.
        days.IntNum = static_cast<std::int32_t>(c.ticks);
        // An action accepts only its own kind of parameter record, so the record is picked by
        // action.
        BehaviourRecord* params = &ticks;
        if (c.action == AIActionType::CHECK_WAR_TICK) params = &check;
        if (c.action == AIActionType::WAIT_WAR_DAYS) params = &days;
        // Comparing names rather than values makes a failure print the status by name.
        EXPECT_EQ(EnumName(Run(c.action, &record, params)), EnumName(c.expected));
    }
}

TEST_F(AIActionsProgressTest, GetCurTickAndStartCounterWriteTheirContext)
{
    world.tick = 10;
    AIContext_TickRecord tick;
    EXPECT_EQ(Run(AIActionType::GET_CUR_TICK, &tick), S::SUCCESS);
    EXPECT_EQ(tick.Tick, 10);
    AIContext_CounterRecord counter;
    // A leftover value, to show that starting overwrites it.
    counter.Counter = 7;
    EXPECT_EQ(Run(AIActionType::START_COUNTER, &counter), S::SUCCESS);
    EXPECT_EQ(counter.StartTick, 10);
    // The value -1 stands for no second shown yet; 0 would not do, as it is the last second of a
    // countdown.
    EXPECT_EQ(counter.Counter, -1);
}

TEST_F(AIActionsProgressTest, ProgressIsPerProviderAndWarStartedWaitsForTheBattle)
{
    Params_Int_Num two;
    two.IntNum = 2;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_AI_GLOBAL_PROGRESS_EQUALS, nullptr, &two), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::SET_AI_GLOBAL_PROGRESS, nullptr, &two), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_AI_GLOBAL_PROGRESS_EQUALS, nullptr, &two), S::SUCCESS);
    // A second provider on the same world starts at 0, so progress is kept in the AIActions object
    // and not in the world.
    AIActions other(world, FakeWorld::OPPONENT_ID, false);
    EXPECT_EQ(other.GlobalProgress(), 0);

    world.started = false;
    EXPECT_EQ(Run(AIActionType::WAR_STARTED), S::RUNNING);
    world.started = true;
    EXPECT_EQ(Run(AIActionType::WAR_STARTED), S::SUCCESS);
}

TEST_F(AIActionsProgressTest, WavesAreCountedOnlyUpToTheBattlesTotal)
{
    world.totalWaves = 2;
    Params_Int_Num two;
    two.IntNum = 2;
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_AI_WAVES, nullptr, &two), S::RUNNING);
    EXPECT_EQ(Run(AIActionType::CHECK_CUR_AI_WAVES, nullptr, &two), S::FAILED);
    // The third call still succeeds but adds nothing, as the total of 2 has been reached.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Run(AIActionType::INCREASE_AI_WAVES), S::SUCCESS);
    EXPECT_EQ(world.curWaves, 2);
    EXPECT_EQ(Run(AIActionType::WAITING_UNTIL_AI_WAVES, nullptr, &two), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::CHECK_CUR_AI_WAVES, nullptr, &two), S::SUCCESS);
}

// Plays a countdown tick by tick. The counter context carries the start tick and the last second
// counted from one run to the next, and shownAt records how many messages had appeared after each
// running tick.
class AIActionsCountdownTest : public ActionsFixture {
protected:
    // Ticks from `from` while the countdown runs: the tick it succeeds on, or -1.
    std::int64_t RunCountdown(std::int64_t from, int seconds, std::vector<std::int32_t> areas = {})
    {
        hints.Seconds = seconds;
        hints.ComingAreaIndexes = std::move(areas);
        world.tick = from;
        EXPECT_EQ(Run(AIActionType::START_COUNTER, &counter), S::SUCCESS);
        // The limit of 1000 ticks keeps a countdown that never succeeds from hanging the test.
        for (; world.tick < from + 1000; ++world.tick) {
            const S status = Run(AIActionType::WAITING_AND_SHOW_NEXT_WAVE_IN_DAYS_COUNTER, &counter, &hints);
            if (status == S::SUCCESS) return world.tick;
            EXPECT_EQ(status, S::RUNNING);
            // The expectation above does not stop the function, so a failed status has to leave
            // the loop here.
            if (status != S::RUNNING) return -1;
            // Entry i belongs to tick from + i; the tick that succeeds adds none.
            shownAt.push_back(static_cast<std::int64_t>(world.messages.size()));
        }
        return -1;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& [text, isPlayerSide] : world.messages) {
            // Countdown messages are expected on the opponent's side only.
            EXPECT_FALSE(isPlayerSide);
            texts.push_back(text);
        }
        return texts;
    }

    AIContext_CounterRecord counter;
    Params_Wave_Coming_Hints hints;
    std::vector<std::int64_t> shownAt;
};

TEST_F(AIActionsCountdownTest, ShowsEverySecondDownToZeroAndSucceedsFiveTicksLater)
{
    // The English text with its placeholder is the lookup key, and the number is filled in after
    // translation.
    world.translations["Next wave is coming in {0} !"] = "Wave in {0}";
    // A second lasts five ticks and zero gets its own five: 0:02 at tick 100, 0:01 at 105, 0:00 at
    // 110, success at 115.
    EXPECT_EQ(RunCountdown(100, 2, {5}), 100 + 5 * (2 + 1));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Wave in 0:02", "Wave in 0:01", "Wave in 0:00"}));
    // A new message on ticks 100, 105 and 110 only.
    EXPECT_EQ(shownAt[0], 1);
    EXPECT_EQ(shownAt[4], 1);
    EXPECT_EQ(shownAt[5], 2);
    EXPECT_EQ(shownAt[10], 3);
    // One flash for each of the three messages, since one area is listed. The check is fatal
    // because the first flash is read below.
    ASSERT_EQ(world.particles.size(), 3u);
    const World::Area area = *world.AreaByIndex(5);
    const FakeWorld::Particle& flash = world.particles[0];
    EXPECT_EQ(flash.type, WarParticleType::WAVE_COMING_HINTS_PARTICLE);
    EXPECT_EQ(flash.colorId, 102);
    EXPECT_FLOAT_EQ(flash.worldPos.x, area.CenterWorldPos.x);
    EXPECT_FLOAT_EQ(flash.worldPos.y, area.CenterWorldPos.y);
    EXPECT_FLOAT_EQ(flash.worldPos.z, 56.0f);
    EXPECT_FLOAT_EQ(flash.scaleX, area.Width);
    EXPECT_FLOAT_EQ(flash.scaleY, area.Height);
}

TEST_F(AIActionsCountdownTest, MinutesAndAZeroCountdown)
{
    // Even a countdown of zero seconds shows 0:00 and holds it for five ticks.
    EXPECT_EQ(RunCountdown(0, 0), 5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Next wave is coming in 0:00 !"}));
    world.messages.clear();
    hints.Seconds = 75;
    world.tick = 0;
    // Puts the context back by hand to the state START_COUNTER would leave at tick 0, so the first
    // run shows the full time: 75 seconds as 1:15.
    counter.StartTick = 0;
    counter.Counter = -1;
    EXPECT_EQ(Run(AIActionType::WAITING_AND_SHOW_NEXT_WAVE_IN_DAYS_COUNTER, &counter, &hints), S::RUNNING);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Next wave is coming in 1:15 !"}));
}

TEST_F(AIActionsCountdownTest, WithoutAHudTheCountGoesOnUnseen)
{
    world.hasWarWindow = false;
    // The same tick as with a window, so what the player can see does not change the battle's
    // timing.
    EXPECT_EQ(RunCountdown(100, 2, {5}), 115);
    EXPECT_TRUE(world.messages.empty());
    EXPECT_TRUE(world.particles.empty());
    // The seconds were still counted down to the last one.
    EXPECT_EQ(counter.Counter, 0);
}

TEST_F(AIActionsCountdownTest, AnAreaOffTheBattlefieldFailsWithALineAndShowsNothing)
{
    LogCapture log;
    hints.Seconds = 3;
    // Area 1 exists and comes first, yet gets no flash: the indexes are all checked before
    // anything is shown.
    hints.ComingAreaIndexes = {1, 12};
    EXPECT_EQ(Run(AIActionType::START_COUNTER, &counter), S::SUCCESS);
    EXPECT_EQ(Run(AIActionType::WAITING_AND_SHOW_NEXT_WAVE_IN_DAYS_COUNTER, &counter, &hints), S::FAILED);
    EXPECT_TRUE(world.messages.empty());
    EXPECT_TRUE(world.particles.empty());
    EXPECT_TRUE(log.Contains("WAITING_AND_SHOW_NEXT_WAVE_IN_DAYS_COUNTER: area 12"));
}

// A missing context fails just as one of the wrong kind does. The log line starts with the
// action's name and says which kind it needed.
TEST_F(AIActionsProgressTest, AContextOrRecordOfAnotherKindFailsWithALine)
{
    LogCapture log;
    AIContext_CounterRecord counter;
    Params_Ticks ticks;
    Params_Int_Num number;
    EXPECT_EQ(Run(AIActionType::GET_CUR_TICK, &counter), S::FAILED);
    EXPECT_EQ(Run(AIActionType::WAIT_TICKS, nullptr, &ticks), S::FAILED);
    EXPECT_EQ(Run(AIActionType::SET_AI_GLOBAL_PROGRESS, nullptr, &ticks), S::FAILED);
    AIContext_TickRecord record;
    EXPECT_EQ(Run(AIActionType::WAIT_TICKS, &record, &number), S::FAILED);
    EXPECT_TRUE(log.Contains("GET_CUR_TICK: needs a TICK_RECORD context"));
    EXPECT_TRUE(log.Contains("SET_AI_GLOBAL_PROGRESS: needs a parameter record of kind INT_NUM"));
    EXPECT_TRUE(log.Contains("WAIT_TICKS: needs a parameter record of kind TICKS"));
}

}  // namespace
