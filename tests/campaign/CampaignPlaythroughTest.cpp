// The campaign played through in order as a player meets it: the shell's user record over a
// recording port and its campaign stars, each battle with the progress and star total it really has
// by then, the army of its committed data saved before it, as the army window would.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CampaignSelfTest.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/Presentation/IWarWindows.h"
#include "opponent/AI/OpponentAI.h"
#include "shell/GameUserProfile.h"
#include "shell/QuickTipsInfos.h"
#include "support/RecordingRequestPort.h"
#include "support/TestBattles.h"

namespace {

using namespace CampaignSelfTest;

struct Playthrough {
    std::vector<std::string> failures;
    int curBattle = -1;
    std::string starText;
    // The unlock tips in the order the battles showed them.
    QuickTipsList tips;
    // Per battle: where its index, star text and level pass requests stand among the sent ones.
    std::vector<std::array<std::size_t, 3>> requestPlaces;
    std::vector<std::string> sent;
};

std::size_t IndexOf(const std::vector<std::string>& sent, const std::string& prefix, std::size_t from)
{
    for (std::size_t i = from; i < sent.size(); ++i)
        if (sent[i].rfind(prefix, 0) == 0) return i;
    return sent.size();
}

Playthrough PlayThrough(const std::filesystem::path& assets, const std::vector<std::filesystem::path>& dirs)
{
    Playthrough out;
    auto port = std::make_shared<RecordingRequestPort>();
    port->records = RecordingRequestPort::Parse(R"({"yurb":{"property":{"CUR_BATTLE_KEY":"0"}}})");
    port->autoOutcome = RequestOutcome{RequestOutcome::Kind::Answered, RequestOutcome::Why::None, 0, {}};
    auto user = std::make_shared<GameUser>(port);
    auto stars = std::make_shared<CampaignStarInfos>(*user);
    stars->InitCampaignStarInfos();
    auto profile = std::make_shared<GameUserProfile>(user, stars);
    auto windows = std::make_shared<NullWarWindows>();
    auto tips = std::make_shared<QuickTipsInfos>();
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        const int battle = static_cast<int>(i) + 1;
        std::string problem;
        const auto data = ReadBattleData(dirs[i], problem);
        if (!data) {
            out.failures.push_back(problem);
            break;
        }
        profile->SetLastPlayerItems(data->army);
        const std::size_t before = port->Sent().size();
        windows->lastQuickTips.clear();
        const int reviewsBefore = windows->storeReviewRequests;

        HeadlessBattle::Options options;
        options.assetsFolder = assets;
        options.battleIndex = battle - 1;
        options.randomTable = data->tables.front();
        options.commands = data->commands;
        options.opponent = OpponentAI::ForHeadlessBattle();
        options.profile = profile;
        options.maxTicks = IDLE_LIMIT_TICKS;
        options.installPresentation = [&] {
            GameUserProfile::Install(profile);
            IWarWindows::Install(windows);
            IQuickTipsInfos::Install(tips);
        };
        HeadlessBattle headless(options);
        if (headless.Open()) {
            while (headless.AdvanceTick()) {
            }
            // The result window comes after the tips.
            for (int frame = 0; frame < 2000 && windows->storeReviewRequests == reviewsBefore; ++frame)
                headless.RunFrame();
        }
        const HeadlessBattle::Result result = headless.CurrentResult();
        headless.Close();
        if (result.result != WarResultType::PLAYER_WIN) {
            out.failures.push_back(
                Format("battle {0}: {1} at tick {2} {3}", battle, EnumName(result.result), result.ticks, result.error));
            break;
        }
        out.tips.insert(out.tips.end(), windows->lastQuickTips.begin(), windows->lastQuickTips.end());
        const std::vector<std::string> sent = port->Sent();
        const std::size_t index = IndexOf(
            sent, R"(minigame_yurb_property {"key":"CUR_BATTLE_KEY","value":")" + std::to_string(battle) + R"("})",
            before);
        // The star text the win stores after the index (set-up may store one of its own before).
        const std::size_t starText = IndexOf(sent, R"(minigame_yurb_property {"key":"CAMPAIGN_STAR_INFOS_KEY")", index);
        const std::size_t pass =
            IndexOf(sent, R"(minigame_yurb_pass_level {"curBattle":)" + std::to_string(battle) + ",", before);
        out.requestPlaces.push_back({index, starText, pass});
    }
    out.sent = port->Sent();
    out.curBattle = profile->GetPlayerCurBattle();
    out.starText = user->GetString(CampaignStarInfos::PLAYER_PREFS_KEY_CAMPAIGN_STAR_INFOS, "");
    GameUserProfile::Uninstall();
    IWarWindows::Install(nullptr);
    IQuickTipsInfos::Install(nullptr);
    return out;
}

void ExpectInOrder(const Playthrough& played, std::size_t battles)
{
    ASSERT_EQ(played.requestPlaces.size(), battles);
    std::size_t last = 0;
    for (std::size_t i = 0; i < battles; ++i) {
        SCOPED_TRACE("battle " + std::to_string(i + 1));
        const auto& [index, starText, pass] = played.requestPlaces[i];
        EXPECT_LE(last, index);
        EXPECT_LT(index, starText);
        EXPECT_LT(starText, pass);
        EXPECT_LT(pass, played.sent.size()) << ::testing::PrintToString(played.sent);
        last = pass;
    }
    EXPECT_TRUE(std::is_sorted(played.tips.begin(), played.tips.end(),
                               [](const QuickTip& a, const QuickTip& b) { return a.UnlockedStar < b.UnlockedStar; }));
}

TEST(CampaignPlaythroughTest, TheTwentyBattlesInOrderEndWithTheIndexAt20AndEveryStar)
{
    std::vector<std::filesystem::path> dirs;
    for (int battle = 1; battle <= 20; ++battle) {
        if (!std::filesystem::is_directory(DataDir(battle)))
            GTEST_SKIP() << DataDir(battle).string() << " is absent: the playthrough needs all 20 battles' data";
        dirs.push_back(DataDir(battle));
    }
    const Playthrough played = PlayThrough(GameAssets(), dirs);
    ASSERT_TRUE(played.failures.empty()) << ::testing::PrintToString(played.failures);
    EXPECT_EQ(played.curBattle, 20);
    EXPECT_EQ(played.starText, "3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3");
    ExpectInOrder(played, 20);
    // Sixty stars unlock every tip up to sixty, each shown once.
    EXPECT_EQ(played.tips, QuickTipsInfos().GetQuickTipsAfterWarListByStar(0, 60));
}

// The same road on the fixture battle: one battle, its index, its three stars and its tips.
TEST(CampaignPlaythroughTest, TheFixtureBattleThroughTheShell)
{
    const Playthrough played = PlayThrough(
        TestBattlesAssets(), {std::filesystem::path(VELDORAN_SOURCE_DIR) / "tests/campaign/fixture/battle1"});
    ASSERT_TRUE(played.failures.empty()) << ::testing::PrintToString(played.failures);
    EXPECT_EQ(played.curBattle, 1);
    EXPECT_EQ(played.starText, "3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    ExpectInOrder(played, 1);
    EXPECT_EQ(played.tips, QuickTipsInfos().GetQuickTipsAfterWarListByStar(0, 3));
}

}  // namespace
