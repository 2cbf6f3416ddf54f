/*
 * Plays a recorded campaign battle to its win without a display and compares the star totals seen
 * by the battle, the formation catalogue and the installed profile. The request port answers from
 * canned records, and the profile is installed from a hook of the battle, so it must be taken down
 * after the battle closes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/lib/GameStartup.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "opponent/AI/OpponentAI.h"
#include "runtime/Runtime.h"
#include "shell/CampaignStarInfos.h"
#include "support/RecordingRequestPort.h"
#include "support/TestBattles.h"

namespace {

const std::filesystem::path kSource(VELDORAN_SOURCE_DIR);

// The profile as the app installs it: after a won battle the battle's total and the formation
// catalogue's are one and the same.
TEST(GameProfileTest, AfterAWonBattleTheBattleAndTheCatalogueSeeOneStarTotal)
{
    auto port = std::make_shared<RecordingRequestPort>();
    port->records = RecordingRequestPort::Parse(
        R"({"yurb":{"property":{"CUR_BATTLE_KEY":"0","LAST_PLAYER_ITEMS_KEY":"WB_ARMS,TROOP_SWORDSMAN,TROOP_ARCHER"}}})");
    port->autoOutcome = RequestOutcome{RequestOutcome::Kind::Answered, RequestOutcome::Why::None, 0, {}};
    DataReport report;
    const auto commands =
        HeadlessCommandFile::Load((kSource / "tests/battle/data/headless/campaign1-commands.json").string(), report);
    ASSERT_TRUE(commands);

    // Filled by the hook below through a reference, so it is declared outside the lambda and
    // before the battle that may call it.
    InstalledProfile installed;
    HeadlessBattle::Options options;
    options.assetsFolder = TestBattlesAssets();
    options.commands = *commands;
    options.opponent = OpponentAI::ForHeadlessBattle();
    options.installPresentation = [&] {
        installed = InstallGameProfile(port, {});
        installed.stars->InitCampaignStarInfos();
    };
    HeadlessBattle battle(options);
    ASSERT_TRUE(battle.Open()) << battle.CurrentResult().error;
    // The ticks do all the work; the loop ends when AdvanceTick() reports that there is no further
    // one.
    while (battle.AdvanceTick()) {
    }
    // The stars may be credited some frames after the last tick. The limit of 600 frames turns a
    // total that stays at zero into a failed check instead of an endless loop.
    for (int frame = 0; frame < 600 && IWarProfile::Instance()->TotalStarCount() == 0; ++frame) battle.RunFrame();
    ASSERT_EQ(battle.CurrentResult().result, WarResultType::PLAYER_WIN);

    EXPECT_EQ(IWarProfile::Instance()->TotalStarCount(), 3);
    EXPECT_EQ(StrategyInfos::Instance().TotalStarCount(), IWarProfile::Instance()->TotalStarCount());
    EXPECT_EQ(installed.stars->TotalStarCount(), 3);
    battle.Close();
    UninstallGameProfile();
    runtime::Runtime::Reset();
}

}  // namespace
