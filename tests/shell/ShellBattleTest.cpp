/*
 * Plays a whole headless campaign battle with the shell's real profile, star and review classes
 * attached, and checks what reaches the request port and the windows afterwards. A recording port
 * answers the requests, so their order can be read back as text lines. The profile, windows and
 * tips are installed through the battle's own presentation hook. The battle then runs in two
 * stages, ticks until it is decided and frames until the rating request arrives, and the
 * singletons are cleared at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "battle/GameUtils/StrategyInfos.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/Presentation/IWarWindows.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "opponent/AI/OpponentAI.h"
#include "shell/GameUserProfile.h"
#include "shell/QuickTipsInfos.h"
#include "shell/ReviewManager.h"
#include "support/RecordingRequestPort.h"
#include "support/TestBattles.h"

namespace {

const std::filesystem::path kSource(VELDORAN_SOURCE_DIR);

// The headless windows, with the rating prompt reaching the shell as the game's windows do.
class ReviewingWindows : public NullWarWindows {
public:
    // The base call comes first and keeps the storeReviewRequests count that the test waits on;
    // the second call lets the real manager count the win.
    void TryToRequestStoreReview() override
    {
        NullWarWindows::TryToRequestStoreReview();
        ReviewManager::Instance().TryToRequestStoreReview();
    }
};

// Gives the position of the first line starting with the prefix, or sent.size() if there is none.
// rfind from position 0 can match only at the start of a line.
std::size_t IndexOf(const std::vector<std::string>& sent, const std::string& prefix)
{
    const auto found =
        std::find_if(sent.begin(), sent.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return static_cast<std::size_t>(found - sent.begin());
}

TEST(ShellBattleTest, AWonBattleSendsTheIndexTheStarsAndTheLevelPassInOrderAndEveryoneSeesTheSameTotal)
{
    auto port = std::make_shared<RecordingRequestPort>();
    port->records = RecordingRequestPort::Parse(
        R"({"yurb":{"property":{"CUR_BATTLE_KEY":"0","LAST_PLAYER_ITEMS_KEY":"WB_ARMS,TROOP_SWORDSMAN,TROOP_ARCHER"}}})");
    port->autoOutcome = RequestOutcome{RequestOutcome::Kind::Answered, RequestOutcome::Why::None, 0, {}};
    auto user = std::make_shared<GameUser>(port);
    auto stars = std::make_shared<CampaignStarInfos>(*user);
    stars->InitCampaignStarInfos();
    auto profile = std::make_shared<GameUserProfile>(user, stars);
    ReviewManager::Instance().SetUser(user);
    // Loading the stars and setting the user may already have sent requests; this mark lets the
    // test drop them and look only at what the battle sends.
    const std::size_t before = port->attempts.size();

    DataReport report;
    const auto commands =
        HeadlessCommandFile::Load((kSource / "tests/battle/data/headless/campaign1-commands.json").string(), report);
    ASSERT_TRUE(commands);
    auto windows = std::make_shared<ReviewingWindows>();
    auto tips = std::make_shared<QuickTipsInfos>();
    HeadlessBattle::Options options;
    options.assetsFolder = TestBattlesAssets();
    options.commands = *commands;
    options.opponent = OpponentAI::ForHeadlessBattle();
    options.profile = profile;
    // The lambda captures by reference, so the profile, windows and tips must outlive the battle.
    // Declaring them before it guarantees that.
    options.installPresentation = [&] {
        GameUserProfile::Install(profile);
        IWarWindows::Install(windows);
        IQuickTipsInfos::Install(tips);
    };
    HeadlessBattle battle(options);
    ASSERT_TRUE(battle.Open()) << battle.CurrentResult().error;
    while (battle.AdvanceTick()) {
    }
    // The rating request comes in the frames after the last tick. The limit of 2000 turns a
    // request that never comes into a failed expectation instead of an endless loop.
    for (int frame = 0; frame < 2000 && windows->storeReviewRequests == 0; ++frame) battle.RunFrame();
    ASSERT_EQ(battle.CurrentResult().result, WarResultType::PLAYER_WIN);

    std::vector<std::string> sent = port->Sent();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    const std::size_t index = IndexOf(sent, R"(minigame_yurb_property {"key":"CUR_BATTLE_KEY","value":"1"})");
    const std::size_t starText =
        IndexOf(sent, R"(minigame_yurb_property {"key":"CAMPAIGN_STAR_INFOS_KEY","value":"3,0)");
    const std::size_t pass = IndexOf(sent, R"(minigame_yurb_pass_level {"curBattle":1,"star":[1,1,1]})");
    // A missing line has the index sent.size(), so the three checks together prove presence as
    // well as order: pass below the size and the others below pass.
    EXPECT_LT(index, starText);
    EXPECT_LT(starText, pass);
    ASSERT_LT(pass, sent.size()) << ::testing::PrintToString(sent);

    EXPECT_EQ(profile->TotalStarCount(), 3) << "won inside 200 days with fewer than 30 losses";
    EXPECT_EQ(StrategyInfos::Instance().TotalStarCount(), profile->TotalStarCount());
    // The total rose from 0 to 3, so the window must have received the tips for exactly that step.
    EXPECT_EQ(windows->lastQuickTips, tips->GetQuickTipsAfterWarListByStar(0, 3));
    EXPECT_EQ(windows->storeReviewRequests, 1);
    EXPECT_EQ(user->GetTryToRequestReviewTimes(), 1);
    // The saved battle index counts from 0 and the level from 1: after the first win the index is
    // "1" and the level "2".
    EXPECT_EQ(IGameUserProfile::Instance()->GetPlayerCurLevel(), "2");

    // The battle is closed while its profile is still installed. The review manager outlives the
    // test, so it must not keep this test's user.
    battle.Close();
    GameUserProfile::Uninstall();
    ReviewManager::Instance().ResetForTest();
}

}  // namespace
