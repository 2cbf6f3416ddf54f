#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScreenshotScene.h"
#include "battle/GameUtils/ICampaignStars.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/Headless/PlayerEntries.h"
#include "battle/Presentation/IWarMessages.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarResultType.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/UIKit.h"
#include "engine/core/ui/UILabel.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlSoftwareBackend.h"
#include "opponent/AI/OpponentAI.h"
#include "shell/LangUtil.h"
#include "support/Campaign1Battle.h"
#include "support/CheckedTexts.h"
#include "support/TempFolder.h"
#include "support/TestBattles.h"
#include "ui/BattlePresentation.h"
#include "ui/Camera/CameraCtrls.h"
#include "ui/InputController.h"
#include "ui/LoadingController.h"
#include "ui/SelectCohorts/UISelectCohorts.h"
#include "ui/UIManager.h"
#include "ui/War/UIWar.h"

namespace {

// The software screen, drawn only for the frame a test asks to see: a battle plays hundreds of
// frames before its picture is taken, and drawing them would only cost time.
class ShotBackend final : public engine::IBackend {
public:
    ShotBackend(int width, int height) : mScreen(width, height) {}

    const char* Name() const override { return mScreen.Name(); }
    bool PumpEvents() override { return mScreen.PumpEvents(); }
    void Present() override
    {
        if (!mDraw) return;
        mDraw = false;
        mScreen.Present();
    }

    void DrawNextFrame() { mDraw = true; }
    engine::SdlSoftwareBackend& screen() { return mScreen; }

private:
    engine::SdlSoftwareBackend mScreen;
    bool mDraw = false;
};

// A campaign battle shown as the game shows it (the whole presentation installed over the real
// battle managers), on the software screen, played by the player's entries and the computer
// opponent; the engine's random is seeded, so the decoration and effects are the same every run.
class BattleScreenshotTest : public ::testing::Test {
public:
    // Only catalogued texts are shown; made before the fixture is set up, checked after it is torn down.
    CheckedTexts texts;

    static constexpr std::uint32_t kEngineSeed = 11;
    // Frames from the result until its panel has faded in.
    static constexpr int kResultFrames = 150;
    // Frames from the army window's showing until it has settled.
    static constexpr int kWindowFrames = 60;

    void TearDown() override
    {
        if (battle) battle->Close();
        battle.reset();
        UninstallBattlePresentation();
        UIManager::ResetForTest();
        InputController::ResetForTest();
        LoadingController::ResetForTest();
        engine::UIKit::ResetForTest();
    }

    static HeadlessBattle::Options Campaign(int battleIndex, int progress)
    {
        HeadlessBattle::Options options;
        options.assetsFolder = TestBattlesAssets();
        options.opponent = OpponentAI::ForHeadlessBattle();
        options.battleIndex = battleIndex;
        options.profileCurBattle = progress;
        options.randomSeed = 5;
        options.army = "WB_ARMS,TROOP_SWORDSMAN,TROOP_ARCHER,FORMATION_SQUARE_CLOSE_SWORDSMAN";
        options.magicStock = {3, 3, 3};
        return options;
    }

    void Open(HeadlessBattle::Options options, int width = 1280, int height = 720)
    {
        options.backend = [this, width, height] {
            auto backend = std::make_unique<ShotBackend>(width, height);
            mBackend = backend.get();
            return backend;
        };
        options.installPresentation = [] {
            UIManager::ResetForTest();
            InputController::ResetForTest();
            engine::Random::InitState(kEngineSeed);
            // The reference pictures were drawn with this font, whatever else the machine has.
            engine::SdlFontRasterizer::Install(engine::FontLocator::Default());
            InstallBattlePresentation([] {});
            // The battle's set-up put the null battle lookup back.
            CheckedTextLookup::Reinstall();
            engine::SceneManager::RegisterScene(WarManager::SCENE_NAME, [] {
                engine::GameObject::Create("WarManager")->AddComponent<WarManager>();
                CreateBattleCamera();
            });
        };
        battle = std::make_unique<HeadlessBattle>(std::move(options));
        ASSERT_TRUE(battle->Open()) << battle->CurrentResult().error;
        hud = dynamic_cast<UIWar*>(UIManager::Instance().GetWindow("UIWar"));
        ASSERT_NE(hud, nullptr);
    }

    // Carries the player's entry out and plays ticks up to the given one.
    bool Enter(HeadlessCommand::Action action, std::int32_t itemId, WarUtils::WarPos cell = {})
    {
        HeadlessCommand entry;
        entry.action = action;
        entry.itemId = itemId;
        entry.cell = cell;
        return PlayerEntries::Apply(entry);
    }
    void PlayTo(std::int64_t tick)
    {
        while (battle->CurTick() < tick && battle->AdvanceTick()) {
        }
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) battle->RunFrame();
    }

    // Draws the next frame and answers it.
    engine::DecodedImage Shot()
    {
        mBackend->DrawNextFrame();
        battle->RunFrame();
        engine::DecodedImage image;
        mBackend->screen().ReadScreen(image);
        return image;
    }

protected:
    // Items of the army above: 0 the commander, 1 swordsmen, 2 archers, 3 the formation.
    static constexpr std::int32_t kCommander = 0;
    static constexpr std::int32_t kSwordsmen = 1;
    static constexpr std::int32_t kArchers = 2;
    static constexpr std::int32_t kFormation = 3;

    // The battle in full swing: both sides' units, a formation massing, the archers' volley in the
    // air, an occupied area, messages in both columns, the big counter of the last seconds.
    void PlayIntoTheMiddle()
    {
        EXPECT_TRUE(Enter(HeadlessCommand::Action::TAP, kSwordsmen, {5, 3}));
        PlayTo(2);
        EXPECT_TRUE(Enter(HeadlessCommand::Action::TAP, kArchers, {6, 2}));
        PlayTo(4);
        EXPECT_TRUE(Enter(HeadlessCommand::Action::TAP, kSwordsmen, {3, 3}));
        PlayTo(30);
        EXPECT_TRUE(Enter(HeadlessCommand::Action::TAP, kFormation, {4, 4}));
        PlayTo(32);
        EXPECT_TRUE(Enter(HeadlessCommand::Action::TAP, kCommander, {6, 5}));
        PlayTo(88);
        // Troops sent where the player holds no ground: the refusal shows in the player's column.
        Enter(HeadlessCommand::Action::TAP, kArchers, {6, 18});
        Enter(HeadlessCommand::Action::UNSELECT, kArchers);
        // And one in the opponent's, as the battle sends it when the opponent takes an area.
        IWarMessages::Instance()->ShowWarMsg("Occupy new area!", false);
        PlayTo(90);
        // Both fronts in view.
        if (CameraCtrls* camera = CameraCtrls::Current()) camera->SetCamPos({4.0f, 0.0f, 0.0f});
    }

    // Plays the committed Campaign 1 command file to its result.
    void PlayToVictory()
    {
        const std::vector<HeadlessCommand> commands = Campaign1Commands();
        ASSERT_FALSE(commands.empty());
        std::size_t next = 0;
        do {
            while (next < commands.size() && commands[next].tick <= battle->CurTick())
                PlayerEntries::Apply(commands[next++]);
        } while (battle->AdvanceTick());
    }

    std::unique_ptr<HeadlessBattle> battle;
    UIWar* hud = nullptr;
    ShotBackend* mBackend = nullptr;
};

// The test battles' assets with Campaign 1 changed: by default on a clock short enough that its last
// seconds, with the big counter, come while the fight is on.
class TimedCampaign {
public:
    using Change = std::function<void(nlohmann::ordered_json& record)>;

    explicit TimedCampaign(const Change& change = [](nlohmann::ordered_json& record) {
        record["warType"] = "ASSAULT";
        // 17 war days of 8 ticks: 27 seconds.
        record["warValue"] = 17;
    })
    {
        std::filesystem::copy(TestBattlesAssets(), mFolder.path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path scene = mFolder.path() / "DB" / "Scenes" / "Campaign 1.json";
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(std::ifstream(scene));
        change(record);
        std::ofstream(scene, std::ios::trunc) << record.dump();
    }

    HeadlessBattle::Options Options() const
    {
        HeadlessBattle::Options options = BattleScreenshotTest::Campaign(0, 2);
        options.assetsFolder = mFolder.path();
        return options;
    }

private:
    TempFolder mFolder;
};

// The HUD in the middle of a fight at the three screen shapes it is laid out for.
TEST_F(BattleScreenshotTest, TheHudMidBattleAtEveryScreenShape)
{
    const TimedCampaign timed;
    struct Screen {
        const char* name;
        int width;
        int height;
    };
    const Screen screens[] = {{"hud_16x9", 1280, 720}, {"hud_4x3", 960, 720}, {"hud_21x9", 1680, 720}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        Open(timed.Options(), screen.width, screen.height);
        PlayIntoTheMiddle();
        const engine::DecodedImage image = Shot();
        EXPECT_TRUE(MatchReference(image, screen.name));
        TearDown();
    }
}

// The tolerance lets rasterisation noise pass, never a missing widget or a wrong colour.
TEST_F(BattleScreenshotTest, TheComparisonCatchesAMissingWidgetAndAWrongColour)
{
    const TimedCampaign timed;
    Open(timed.Options());
    PlayIntoTheMiddle();
    const engine::DecodedImage image = Shot();
    ASSERT_TRUE(MatchReference(image, "hud_16x9"));
    // The pause button (top right, 56 px square) gone: painted over with the pixel beside it.
    engine::DecodedImage missing = image;
    for (int y = 8; y < 56; ++y)
        for (int x = 1116; x < 1164; ++x) missing.pixels[y * 1280 + x] = image.pixels[y * 1280 + 1100];
    EXPECT_FALSE(CompareImages(image, missing, "hud_16x9_without_pause"));
    // The status zone's panel a little bluer.
    engine::DecodedImage recoloured = image;
    for (int y = 14; y < 66; ++y)
        for (int x = 560; x < 720; ++x) {
            engine::Color32& pixel = recoloured.pixels[y * 1280 + x];
            pixel.b = static_cast<std::uint8_t>(std::min(255, pixel.b + 40));
        }
    EXPECT_FALSE(CompareImages(image, recoloured, "hud_16x9_recoloured"));
}

// The quit confirmation over the HUD, drawn above it whatever was made first.
TEST_F(BattleScreenshotTest, TheConfirmationOverTheHud)
{
    const TimedCampaign timed;
    Open(timed.Options());
    PlayIntoTheMiddle();
    hud->OnClickQuitBtn();
    Frames(2);
    EXPECT_TRUE(MatchReference(Shot(), "hud_confirmation"));
}

// The result panel of a won battle: the win's star, the quick-victory star missed (a win within a
// second cannot be had) and the casualties star.
TEST_F(BattleScreenshotTest, TheResultPanelOfAVictoryWithTwoStars)
{
    const TimedCampaign quickVictoryMissed([](nlohmann::ordered_json& record) { record["stageInfos"]["s1v"] = "1"; });
    Open(quickVictoryMissed.Options());
    PlayToVictory();
    ASSERT_EQ(battle->CurrentResult().result, WarResultType::PLAYER_WIN);
    Frames(kResultFrames);
    EXPECT_TRUE(MatchReference(Shot(), "hud_result_victory"));
}

// In simplified Chinese the result panel names the battle by its place ("Campaign 1" is its key).
TEST_F(BattleScreenshotTest, TheResultPanelInSimplifiedChineseNamesTheBattle)
{
    const std::string language = engine::Localization::language();
    Open(Campaign(0, 2));
    engine::Localization::SetLanguage(LangUtil::LANGUAGE_CHINESESIMPLIFIED);
    PlayToVictory();
    ASSERT_EQ(battle->CurrentResult().result, WarResultType::PLAYER_WIN);
    Frames(kResultFrames);
    EXPECT_TRUE(MatchReference(Shot(), "hud_result_victory_cn"));
    engine::Localization::SetLanguage(language);
}

// In simplified Chinese the army window over the second battle's preview names the battle by its
// place ("Campaign 2" is its key) above its three goals.
TEST_F(BattleScreenshotTest, TheArmyWindowInSimplifiedChineseNamesTheBattle)
{
    const std::string language = engine::Localization::language();
    engine::Localization::SetLanguage(LangUtil::LANGUAGE_CHINESESIMPLIFIED);
    // The campaign's own second battle, with its goals, not the test battle of that index.
    HeadlessBattle::Options options = Campaign(1, 1);
    options.assetsFolder = std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets";
    options.army = "WB_ARMS,TROOP_CAVALRY";
    // The fewest stars a player at progress 1 holds: the cavalry's three lines are unlocked.
    auto profile = std::make_shared<MemoryWarProfile>();
    profile->curBattle = 1;
    profile->totalStarCount = 1;
    options.profile = profile;
    StrategyInfos::Instance().SetCampaignStars(std::make_shared<FixedCampaignStars>(1));
    bool shown = false;
    const auto look = [&] {
        auto* window = dynamic_cast<UISelectCohorts*>(UIManager::Instance().GetWindow(UISelectCohorts::WND_NAME));
        ASSERT_NE(window, nullptr);
        shown = true;
        const auto text = [window](const char* path) {
            const engine::Transform* node = window->transform()->Find(std::string("BattleInfosRoot/") + path);
            return node != nullptr ? node->gameObject()->GetComponent<engine::UILabel>()->text() : "(none)";
        };
        EXPECT_EQ(text("MapName"), "赤沙原");
        for (const char* goal : {"StarDesc_1", "StarDesc_2", "StarDesc_3"}) {
            const std::string shownGoal = text((std::string("CampaignHintsRoot/") + goal).c_str());
            EXPECT_FALSE(shownGoal.empty()) << goal;
            EXPECT_EQ(shownGoal.find('_'), std::string::npos) << goal << ": " << shownGoal;
        }
        Frames(kWindowFrames);
        EXPECT_TRUE(MatchReference(Shot(), "army_window_battle_cn"));
    };
    // The window is looked at while it waits for its choice, then the saved army starts the battle.
    options.armySelection = [&](WarManager& controller) {
        look();
        controller.TryToLoadWar();
    };
    Open(std::move(options));
    EXPECT_TRUE(shown) << "the army window came up";
    StrategyInfos::Instance().SetCampaignStars(nullptr);
    engine::Localization::SetLanguage(language);
}

// After the first battle's win the pointer shows the way on to the next battle.
TEST_F(BattleScreenshotTest, TheTutorialPointerAfterTheFirstWin)
{
    Open(Campaign(0, 0));
    PlayToVictory();
    ASSERT_EQ(battle->CurrentResult().result, WarResultType::PLAYER_WIN);
    Frames(kResultFrames);
    ASSERT_NE(UIManager::Instance().GetWindow("UITutorialIndicator"), nullptr);
    EXPECT_TRUE(MatchReference(Shot(), "hud_tutorial_pointer"));
}

// The scene fade half way (0.19 s of its 0.38 s) over the battle.
TEST_F(BattleScreenshotTest, TheFadeHalfWay)
{
    HeadlessBattle::Options options = Campaign(0, 2);
    options.clock = [] { return std::make_unique<engine::FixedStepClock>(LoadingController::ANIM_DURATION / 20.0); };
    Open(std::move(options));
    PlayTo(3);
    LoadingController::Play(nullptr);
    Frames(9);
    EXPECT_TRUE(MatchReference(Shot(), "fade_half_way"));
}

}  // namespace
