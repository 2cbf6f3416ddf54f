#include "app/lib/DevBattleInput.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/lib/CommandLine.h"
#include "app/lib/DevBattle.h"
#include "app/lib/GameApp.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/Headless/HeadlessBattle.h"
#include "battle/Presentation/IWarCamera.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/IPlayerItemManager.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/resources/Paths.h"
#include "engine/null/ScriptedInput.h"
#include "engine/sdl/SdlSoftwareBackend.h"
#include "opponent/AI/OpponentAI.h"
#include "runtime/Runtime.h"
#include "support/TempFolder.h"
#include "ui/UIBehaviour.h"
#include "ui/UIManager.h"
#include "ui/War/PlayerItemBtnCtrl.h"

namespace {

const std::filesystem::path kSource = VELDORAN_SOURCE_DIR;
// The shown battles here draw on a small software screen: the HUD scales with the screen's
// height, and a frame's cost is then mostly the battle's and the presentation's own.
constexpr int kWidth = 320;
constexpr int kHeight = 180;
// The committed touch script is written for a 1280 x 720 screen at 60 frames a second.
constexpr float kScriptWidth = 1280.0f;
constexpr double kScriptFps = 60.0;
const std::string kArmy = "WB_ARMS,TROOP_SWORDSMAN,FORMATION_SQUARE_CLOSE_SWORDSMAN";

// A clock whose frames last from 4 ms to 40 ms, drawn from its own seeded stream.
class JitteredClock final : public engine::ManualClock {
public:
    void OnFrame() override { Advance(std::uniform_real_distribution<double>(0.004, 0.040)(mDraw)); }

private:
    std::mt19937 mDraw{23};
};

class DevBattleInputTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        engine::Paths::RestoreSettings(mPaths);
        engine::Log::SetFile({});
    }

    // The developer battle of the command line, headless, with the data folder of the test.
    std::optional<CommandLine> Options(std::vector<std::string> args)
    {
        args.insert(args.end(), {"--headless", "--data", mData.path().string()});
        const std::vector<std::string_view> views(args.begin(), args.end());
        std::string problem;
        auto options = CommandLine::Parse(views, problem);
        EXPECT_TRUE(options.has_value()) << problem;
        return options;
    }

    static BattleReplay LoadRecord(const std::string& path)
    {
        DataReport report;
        std::optional<BattleReplay> replay = BattleReplay::Load(path, report);
        EXPECT_TRUE(replay.has_value()) << report.ToString();
        return replay ? *replay : BattleReplay{};
    }

    engine::Paths::Settings mPaths = engine::Paths::CurrentSettings();
    TempFolder mData;
};

}  // namespace

// A broken script stops the start with one located line on stderr and exit 1; a script without
// --headless is refused by the command line.
TEST_F(DevBattleInputTest, ABrokenScriptIsOneLocatedMessage)
{
    {
        const std::vector<std::string_view> windowed = {"--dev-battle", "1", "--dev-input", "script.json"};
        std::string error;
        int exitCode = 0;
        EXPECT_FALSE(CommandLine::Parse(windowed, error, &exitCode).has_value());
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(error, "option '--dev-input' needs '--headless'");
    }
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "{\"steps\": [", "is not valid JSON"},
        {"no steps", "{}", "steps"},
        {"frames going back",
         R"({"steps": [{"frame": 9, "do": "key", "key": "Escape"}, {"frame": 3, "do": "key", "key": "Escape"}]})",
         "steps[1].frame: must not be before the previous step's frame 9, found 3"},
        {"unknown kind", R"({"steps": [{"frame": 1, "do": "swipe"}]})", "must be one of tap, press"},
        {"tap nowhere", R"({"steps": [{"frame": 1, "do": "tap"}]})", "needs \"at\""},
        {"tap at and cell", R"({"steps": [{"frame": 1, "do": "tap", "at": [1, 2], "cell": [3, 4]}]})", "not both"},
        {"cell not a pair", R"({"steps": [{"frame": 1, "do": "tap", "cell": [3]}]})", "[row, col] pair"},
        {"unknown key", R"({"steps": [{"frame": 1, "do": "key", "key": "Home"}]})", "found \"Home\""},
        {"finger out of range", R"({"steps": [{"frame": 1, "do": "press", "finger": 12, "at": [1, 1]}]})",
         "finger: must be 0 to 7"},
        {"pinch of no frames", R"({"steps": [{"frame": 1, "do": "pinch", "at": [9, 9], "from": 50, "to": 90,
           "frames": 0}]})",
         "frames: must be 1 to 600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mData.Write("script.json", c.text);
        const std::string script = (mData.path() / "script.json").string();
        const auto options = Options({"--dev-battle", "1", "--dev-input", script});
        ASSERT_TRUE(options.has_value());
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(*options), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("--dev-input: " + script), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // The log shares stderr; the program's own refusal is one line.
        std::size_t lines = 0;
        for (std::size_t at = err.find("veldoran: "); at != std::string::npos; at = err.find("veldoran: ", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << err;
    }
}

// A pinch is two fingers, pressed, moved every frame and lifted; a tap lifts the next frame; the
// events come out in frame order whatever step they belong to.
TEST_F(DevBattleInputTest, StepsBecomeEventsInFrameOrder)
{
    const auto json = nlohmann::ordered_json::parse(
        R"({"steps": [{"frame": 5, "do": "pinch", "at": [100, 50], "from": 20, "to": 60, "frames": 2},
                      {"frame": 6, "do": "tap", "cell": [2, 3]}]})");
    DataReport report;
    const std::optional<DevBattleInput> input = DevBattleInput::Read(json, "script", report);
    ASSERT_TRUE(input.has_value()) << report.ToString();
    using Kind = DevBattleInput::Event::Kind;
    struct Seen {
        int frame;
        Kind kind;
        int finger;
        float x;
    };
    std::vector<Seen> seen;
    for (const DevBattleInput::Event& e : input->Events())
        seen.push_back({e.frame, e.kind, e.finger, e.position.screen ? e.position.screen->x : -1.0f});
    const std::vector<Seen> expected = {
        {5, Kind::PRESS, 8, 90},   {5, Kind::PRESS, 9, 110},   {6, Kind::MOVE, 8, 80},  {6, Kind::MOVE, 9, 120},
        {6, Kind::PRESS, 0, -1},   {7, Kind::MOVE, 8, 70},     {7, Kind::MOVE, 9, 130}, {7, Kind::RELEASE, 0, -1},
        {8, Kind::RELEASE, 8, 70}, {8, Kind::RELEASE, 9, 130},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].frame, expected[i].frame);
        EXPECT_EQ(seen[i].kind, expected[i].kind);
        EXPECT_EQ(seen[i].finger, expected[i].finger);
        EXPECT_FLOAT_EQ(seen[i].x, expected[i].x);
    }
    EXPECT_EQ(input->Events()[4].position.cell->Row, 2);
}

namespace {

// The shown developer battle on the software screen, stepped frame by frame by the test, which
// presses the HUD and taps the field through the scripted input source as a player would.
class RenderedBattle {
public:
    explicit RenderedBattle(DevBattleOptions options)
    {
        engine::Paths::SetAssetsFolder(kSource / "assets");
        engine::EngineConfig config;
        config.backend = std::make_unique<engine::SdlSoftwareBackend>(kWidth, kHeight);
        config.clock = options.clock ? options.clock() : std::make_unique<engine::FixedStepClock>(1.0 / 60.0);
        mEngine = std::make_unique<engine::Engine>(std::move(config));
        engine::Input::SetSource(mInput);
        options.show = true;
        options.quitAtResult = true;
        std::string error;
        mStarted = DevBattle::Start(options, error);
        EXPECT_TRUE(mStarted) << error;
        runtime::Runtime::Start();
    }
    ~RenderedBattle()
    {
        runtime::Runtime::Reset();
        std::string error;
        EXPECT_TRUE(DevBattle::Finish(error)) << error;
        mEngine.reset();
    }

    bool Started() const { return mStarted; }
    bool Over() const { return mEngine->quitRequested(); }
    bool Frame()
    {
        if (Over()) return false;
        mEngine->RunFrame();
        return true;
    }
    // Frames until the clock stands at the tick with its work done; false if the battle ends first.
    bool UntilTickDone(std::int64_t tick)
    {
        for (int frame = 0; frame < 100000; ++frame) {
            const std::shared_ptr<TickManager> clock = TickManager::Instance();
            const WarManager* controller = WarManager::Instance();
            if (clock && controller != nullptr && controller->State() == FSMState::WAR_PLAY &&
                clock->CurTick() >= tick && !clock->IsCurTickProcessing())
                return true;
            if (!Frame()) return false;
        }
        return false;
    }
    // A finger down and up at a screen position, a frame each.
    void Touch(engine::Vector2 at)
    {
        mInput->Press(0, at);
        Frame();
        mInput->Release(0, at);
        Frame();
    }
    // Where the command item's HUD button is on screen.
    static std::optional<engine::Vector2> ButtonOf(std::int32_t itemId)
    {
        UIBehaviour* hud = UIManager::Instance().GetWindow("UIWar");
        if (hud == nullptr) return std::nullopt;
        for (PlayerItemBtnCtrl* btn : hud->GetComponentsInChildren<PlayerItemBtnCtrl>()) {
            if (btn->ItemId() != itemId || !btn->gameObject()->activeInHierarchy()) continue;
            const engine::Vector3 s = UIManager::Instance().UICam()->WorldToScreenPoint(btn->transform()->position());
            return engine::Vector2(s.x, s.y);
        }
        return std::nullopt;
    }
    static engine::Vector2 CellOf(WarUtils::WarPos cell)
    {
        const engine::Vector3 world = WarManager::Instance()->CurWarScene()->ConvertScenePosToWorldPos(cell, 0.0f);
        const engine::Vector3 s = IWarCamera::Instance()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

private:
    std::unique_ptr<engine::Engine> mEngine;
    std::shared_ptr<engine::ScriptedInput> mInput = std::make_shared<engine::ScriptedInput>();
    bool mStarted = false;
};

}  // namespace

// The committed Campaign 1 command file, played as a player plays it (the item's HUD button
// pressed unless its item is selected, then its cell tapped on the shown battlefield), enters the
// same taps at the same ticks and gives battle-run's hashes.
TEST_F(DevBattleInputTest, TheCampaignCommandFileThroughTheShownBattleGivesBattleRunsHashes)
{
    DataReport report;
    const auto commands =
        HeadlessCommandFile::Load((kSource / "tests/battle/data/headless/campaign1-commands.json").string(), report);
    ASSERT_TRUE(commands.has_value()) << report.ToString();

    DevBattleOptions options;
    options.progress = 0;
    options.army = "WB_ARMS,TROOP_SWORDSMAN,TROOP_ARCHER";
    options.seed = 1;
    engine::Paths::SetDataFolder(mData.path());
    BattleReplay recorded;
    {
        RenderedBattle battle(options);
        ASSERT_TRUE(battle.Started());
        for (const HeadlessCommand& command : *commands) {
            SCOPED_TRACE(testing::Message() << "tick " << command.tick << " item " << command.itemId);
            ASSERT_TRUE(battle.UntilTickDone(command.tick));
            if (IPlayerItemManager::Instance()->CurSelectedItemId() != command.itemId) {
                const auto button = RenderedBattle::ButtonOf(command.itemId);
                ASSERT_TRUE(button.has_value());
                battle.Touch(*button);
            }
            battle.Touch(RenderedBattle::CellOf(command.cell));
        }
        while (battle.Frame()) {
        }
        recorded = DevBattle::Recorded();
    }
    ASSERT_EQ(recorded.plays.size(), 1u);
    const BattleReplay::Play& play = recorded.plays[0];
    std::vector<HeadlessCommand> taps;
    for (const HeadlessCommand& entry : play.commands)
        if (entry.action == HeadlessCommand::Action::TAP) taps.push_back(entry);
    ASSERT_EQ(taps.size(), commands->size());
    for (std::size_t i = 0; i < taps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taps[i].tick, (*commands)[i].tick);
        EXPECT_EQ(taps[i].itemId, (*commands)[i].itemId);
        EXPECT_EQ(taps[i].cell.Row, (*commands)[i].cell.Row);
        EXPECT_EQ(taps[i].cell.Col, (*commands)[i].cell.Col);
    }

    HeadlessBattle::Options headless = recorded.PlayOptions(0, kSource / "assets", OpponentAI::ForHeadlessBattle());
    headless.commands = *commands;
    headless.maxTicks = HeadlessBattle::DEFAULT_MAX_TICKS;
    const HeadlessBattle::Result run = HeadlessBattle(headless).Run();
    ASSERT_TRUE(run.opened) << run.error;
    EXPECT_EQ(play.end.kind, BattleReplay::EndKind::RESULT);
    EXPECT_EQ(play.end.result, run.result);
    EXPECT_EQ(play.end.tick, run.ticks);
    ASSERT_GT(play.hashes.size(), 10u);
    EXPECT_EQ(play.hashes, run.hashes);
}

namespace {

// The committed script made for another screen and frame rate: positions scaled with the screen,
// frames with the frame rate, so each run does the same things at about the same battle time.
std::string ScaledScript(double framesPerSecond, const TempFolder& folder, const std::string& name)
{
    std::string problem;
    const auto text =
        HeadlessCommandFile::ReadFileText((kSource / "tests/app/data/battle1-touches.json").string(), &problem);
    EXPECT_TRUE(text.has_value()) << problem;
    nlohmann::ordered_json script = nlohmann::ordered_json::parse(*text);
    const double frames = framesPerSecond / kScriptFps;
    const float pixels = static_cast<float>(kWidth) / kScriptWidth;
    for (auto& step : script["steps"]) {
        step["frame"] = static_cast<int>(step["frame"].get<int>() * frames);
        if (step.contains("at"))
            for (auto& v : step["at"]) v = static_cast<int>(v.get<float>() * pixels);
        for (const char* spread : {"from", "to"})
            if (step.contains(spread)) step[spread] = static_cast<int>(step[spread].get<float>() * pixels);
    }
    const std::filesystem::path path = folder.path() / name;
    std::ofstream(path) << script.dump();
    return path.string();
}

}  // namespace

// The committed touch script presses the HUD and taps cells in battle 1 (troops deployed twice, a
// formation formed, moved and dismissed, a spell cast, a pinch, a restart confirmed, troops
// deployed in the restarted battle), at 60 and 144 frames a second and with jittered frames. Every
// press and tap reaches the battle through the entries, all are taken, and each run's record
// replays headless with the same hashes, play by play.
TEST_F(DevBattleInputTest, TheTouchScriptsRecordReplaysAtAnyFrameRate)
{
    struct Case {
        const char* name;
        double framesPerSecond;
        std::function<std::unique_ptr<engine::IClock>()> clock;
    };
    const Case cases[] = {
        {"60 frames a second", 60.0, [] { return std::make_unique<engine::FixedStepClock>(1.0 / 60.0); }},
        {"144 frames a second", 144.0, [] { return std::make_unique<engine::FixedStepClock>(1.0 / 144.0); }},
        // Frames of 4 to 40 ms: 22 ms on average.
        {"jittered frames", 1.0 / 0.022, [] { return std::make_unique<JitteredClock>(); }},
    };
    engine::Paths::SetDataFolder(mData.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevBattleOptions options;
        options.progress = 2;
        options.army = kArmy;
        options.seed = 3;
        options.clock = c.clock;
        options.input = ScaledScript(c.framesPerSecond, mData, "script.json");
        options.record = (mData.path() / "touches.replay.json").string();
        {
            RenderedBattle battle(options);
            ASSERT_TRUE(battle.Started());
            const int frames = static_cast<int>(1500 * c.framesPerSecond / kScriptFps);
            for (int frame = 0; frame < frames && battle.Frame(); ++frame) {
            }
        }
        const BattleReplay recorded = LoadRecord(*options.record);
        ASSERT_EQ(recorded.plays.size(), 2u);
        EXPECT_EQ(recorded.plays[0].end.kind, BattleReplay::EndKind::RESTART);
        std::vector<std::string> taps;
        for (const HeadlessCommand& entry : recorded.plays[0].commands)
            if (entry.action != HeadlessCommand::Action::SELECT)
                taps.push_back(Format("{0} {1}", EnumName(entry.action), entry.itemId));
        EXPECT_EQ(taps, (std::vector<std::string>{"TAP 1", "TAP 1", "TAP 2", "TAP 2", "DISMISS 2", "TAP 3"}));
        ASSERT_FALSE(recorded.plays[1].commands.empty());
        EXPECT_EQ(recorded.plays[1].commands.back().action, HeadlessCommand::Action::TAP);

        const HeadlessBattle::Opponent opponent = OpponentAI::ForHeadlessBattle();
        for (std::size_t play = 0; play < recorded.plays.size(); ++play) {
            const HeadlessBattle::Result result =
                HeadlessBattle(recorded.PlayOptions(play, kSource / "assets", opponent)).Run();
            EXPECT_EQ(result.refusedCommands, 0) << "play " << play + 1;
        }
        const BattleReplay::Replayed replayed = recorded.Replay(kSource / "assets", opponent);
        EXPECT_TRUE(replayed.Matches()) << replayed.mismatch;
    }
}

// The road from the command line: veldoran --dev-battle 1 --headless --dev-input SCRIPT on the
// game's own screen plays the committed script's first deployment and writes a record that
// replays.
TEST_F(DevBattleInputTest, TheCommandLinePlaysTheScriptOnTheGamesScreen)
{
    const std::string record = (mData.path() / "input.replay.json").string();
    const auto options = Options({"--dev-battle", "1", "--dev-progress", "2", "--dev-army", kArmy, "--dev-input",
                                  (kSource / "tests/app/data/battle1-touches.json").string(), "--frames", "150",
                                  "--dev-record", record});
    ASSERT_TRUE(options.has_value());
    ASSERT_EQ(RunGame(*options), 0);
    const BattleReplay replay = LoadRecord(record);
    ASSERT_EQ(replay.plays.size(), 1u);
    ASSERT_EQ(replay.plays[0].commands.size(), 2u);
    EXPECT_EQ(replay.plays[0].commands[1].action, HeadlessCommand::Action::TAP);
    EXPECT_EQ(replay.plays[0].commands[1].cell.Row, 5);
    EXPECT_EQ(replay.plays[0].commands[1].cell.Col, 3);
    const BattleReplay::Replayed replayed = replay.Replay(kSource / "assets", OpponentAI::ForHeadlessBattle());
    EXPECT_TRUE(replayed.Matches()) << replayed.mismatch;
}
