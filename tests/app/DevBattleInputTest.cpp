#include "app/lib/DevBattleInput.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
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
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestBattles.h"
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
// An army the army window takes whole at progress 2 (two troops, two formations) with these stars.
const std::string kFullArmy =
    "WB_ARMS,TROOP_SWORDSMAN,TROOP_ARCHER,FORMATION_SQUARE_CLOSE_SWORDSMAN,FORMATION_SQUARE_CLOSE_ARCHER";
constexpr int kFullArmyStars = 50;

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

    // The developer battle of the command line, headless, with the data folder of the test, on the
    // test battles.
    std::optional<CommandLine> Options(std::vector<std::string> args)
    {
        args.insert(args.end(),
                    {"--headless", "--data", mData.path().string(), "--assets", TestBattlesAssets().string()});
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

// A broken script stops the start with one located line on stderr and exit 1; a window's
// screenshots without a script are refused by the command line.
TEST_F(DevBattleInputTest, ABrokenScriptIsOneLocatedMessage)
{
    {
        const std::vector<std::string_view> windowed = {"--dev-battle", "1", "--screenshot-dir", "shots"};
        std::string error;
        int exitCode = 0;
        EXPECT_FALSE(CommandLine::Parse(windowed, error, &exitCode).has_value());
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(error, "option '--screenshot-dir' needs '--headless' or '--dev-input'");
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
        {"tap at and cell", R"({"steps": [{"frame": 1, "do": "tap", "at": [1, 2], "cell": [3, 4]}]})",
         "takes one of \"at\", \"cell\" and \"widget\""},
        {"frame and after", R"({"steps": [{"frame": 1, "after": 2, "do": "key", "key": "Tab"}]})",
         "steps[0]: takes \"frame\" or \"after\", not both"},
        {"after going back", R"({"steps": [{"after": -1, "do": "key", "key": "Tab"}]})", "after: must be 0 or more"},
        {"widget of an empty name", R"({"steps": [{"do": "tap", "widget": "UIWar//QuitBtn"}]})",
         "widget: must be names joined by \"/\", found \"UIWar//QuitBtn\""},
        {"wait for nothing", R"({"steps": [{"do": "wait"}]})", "waits for a \"window\" or a \"widget\""},
        {"wait for both", R"({"steps": [{"do": "wait", "window": "UIWar", "widget": "UIWar/QuitBtn"}]})",
         "waits for a \"window\" or a \"widget\""},
        {"window as a path", R"({"steps": [{"do": "wait", "window": "UIWar/QuitBtn"}]})",
         "window: must be a window's name, found the path"},
        {"wait of no frames", R"({"steps": [{"do": "wait", "window": "UIWar", "limit": 0}]})",
         "limit: must be 1 to 360000 frames, found 0"},
        {"play of a missing file", R"({"steps": [{"do": "play", "commands": "nowhere.json"}]})",
         "steps[0].commands: \"nowhere.json\": "},
        {"play of a broken file", R"({"steps": [{"do": "play", "commands": "script.json"}]})",
         "steps[0].commands: \"script.json\": "},
        {"screenshot of a path", R"({"steps": [{"do": "screenshot", "name": "../hud"}]})",
         "name: must be 1 to 64 letters, digits"},
        {"screenshot without a folder", R"({"steps": [{"do": "screenshot", "name": "hud"}]})",
         "steps[0]: a screenshot needs --screenshot-dir"},
        {"chooseArmy not a flag", R"({"chooseArmy": 1, "steps": []})", "chooseArmy: must be true or false"},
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

namespace {

// A world of the test's own: windows and widgets shown by name, a clock standing at a tick, and
// what the script delivers, entered and saved, by the frame it was fed for.
class FakeWorld final : public DevBattleInput::World {
public:
    struct Seen {
        int frame;
        std::string what;
        bool operator==(const Seen&) const = default;
    };

    bool WindowShown(std::string_view name) const override { return windows.contains(std::string(name)); }
    std::optional<engine::Vector2> WidgetCentre(std::string_view path) const override
    {
        const auto found = widgets.find(std::string(path));
        if (found == widgets.end()) return std::nullopt;
        return found->second;
    }
    std::optional<engine::Vector2> CellCentre(WarUtils::WarPos cell) const override
    {
        return engine::Vector2(static_cast<float>(cell.Col * 10), static_cast<float>(cell.Row * 10));
    }
    std::optional<std::int64_t> TickDone() const override { return tick; }
    bool BattleEnded() const override { return ended; }
    void Enter(const HeadlessCommand& command) override
    {
        seen.push_back({frame, Format("enter {0} at tick {1}", command.itemId, *tick)});
    }
    void Deliver(const DevBattleInput::Event& event, std::optional<engine::Vector2> at) override
    {
        using Kind = DevBattleInput::Event::Kind;
        const char* kind = event.kind == Kind::PRESS     ? "press"
                           : event.kind == Kind::MOVE    ? "move"
                           : event.kind == Kind::RELEASE ? "release"
                                                         : "key";
        seen.push_back({frame, Format("{0} {1}", kind, event.finger) +
                                   (at ? Format(" {0},{1}", static_cast<int>(at->x), static_cast<int>(at->y)) : "")});
    }
    bool SaveScreen(const std::string& name, std::string& problem) override
    {
        if (!saves) problem = "the disk is full";
        seen.push_back({frame, "screenshot " + name});
        return saves;
    }

    // Feeds frames first..last as the run does, one a frame.
    DevBattleInput::Status Run(DevBattleInput& input, int first, int last)
    {
        DevBattleInput::Status status = DevBattleInput::Status::RUNNING;
        for (frame = first; frame <= last && status != DevBattleInput::Status::FAILED; ++frame) {
            if (onFrame) onFrame(frame);
            status = input.Feed(frame, *this);
        }
        return status;
    }

    std::set<std::string> windows;
    std::map<std::string, engine::Vector2> widgets;
    std::optional<std::int64_t> tick;
    bool ended = false;
    bool saves = true;
    std::function<void(int)> onFrame;
    int frame = 0;
    std::vector<Seen> seen;
};

DevBattleInput ReadScript(const std::string& text, const std::string& name = "script.json")
{
    DataReport report;
    std::optional<DevBattleInput> input = DevBattleInput::Read(nlohmann::ordered_json::parse(text), name, report);
    EXPECT_TRUE(input.has_value()) << report.ToString();
    return input ? std::move(*input) : DevBattleInput{};
}

}  // namespace

// A pinch is two fingers, pressed, moved every frame and lifted; a tap lifts the next frame; a
// multi-frame step's events fall among the next steps' in frame order.
TEST_F(DevBattleInputTest, StepsBecomeEventsInFrameOrder)
{
    DevBattleInput input = ReadScript(
        R"({"steps": [{"frame": 5, "do": "pinch", "at": [100, 50], "from": 20, "to": 60, "frames": 2},
                      {"frame": 6, "do": "tap", "cell": [2, 3]}]})");
    FakeWorld world;
    EXPECT_EQ(world.Run(input, 1, 10), DevBattleInput::Status::DONE);
    const std::vector<FakeWorld::Seen> expected = {
        {5, "press 8 90,50"},   {5, "press 9 110,50"},   {6, "move 8 80,50"},  {6, "move 9 120,50"},
        {6, "press 0 30,20"},   {7, "move 8 70,50"},     {7, "move 9 130,50"}, {7, "release 0"},
        {8, "release 8 70,50"}, {8, "release 9 130,50"},
    };
    EXPECT_EQ(world.seen, expected);
}

// A wait holds the steps behind it until its window or widget shows; "after" counts from the
// frame the previous step began; a tap by widget goes to the widget's centre as it stands then;
// a play step enters each command once the clock stands at its tick with its work done; a
// screenshot pictures the screen a frame later, when the frame it stands at has been drawn.
TEST_F(DevBattleInputTest, WaitsPlaysAndScreenshotsRunInOrder)
{
    TempFolder folder;
    folder.Write("commands.json", R"({"commands": [{"tick": 2, "item": 1, "cell": [5, 3]},
                                                    {"tick": 2, "item": 2, "cell": [6, 1]},
                                                    {"tick": 4, "item": 1, "cell": [2, 3]}]})");
    DevBattleInput input = ReadScript(R"({"chooseArmy": true, "steps": [
        {"do": "wait", "window": "UISelectCohorts"},
        {"do": "tap", "widget": "UISelectCohorts/ToolsRoot/StartBtn"},
        {"after": 3, "do": "key", "key": "Escape"},
        {"do": "play", "commands": "commands.json"},
        {"do": "wait", "widget": "UIWar/WarResultRoot", "limit": 50},
        {"do": "screenshot", "name": "result"}]})",
                                      (folder.path() / "road.json").string());
    EXPECT_TRUE(input.ChoosesArmy());
    FakeWorld world;
    world.onFrame = [&world](int frame) {
        // The state after frame - 1: the army window from frame 4, the battle's clock from frame
        // 12, a tick every other frame (at work between), the result panel at frame 30.
        const int last = frame - 1;
        if (last >= 4) world.windows.insert("UISelectCohorts");
        world.widgets["UISelectCohorts/ToolsRoot/StartBtn"] = engine::Vector2(static_cast<float>(last), 7.0f);
        world.tick = last >= 12 && last % 2 == 0 ? std::optional<std::int64_t>((last - 12) / 2) : std::nullopt;
        if (last >= 30) world.widgets["UIWar/WarResultRoot"] = engine::Vector2(1, 1);
    };
    EXPECT_EQ(world.Run(input, 1, 40), DevBattleInput::Status::DONE);
    const std::vector<FakeWorld::Seen> expected = {
        {5, "press 0 4,7"},        {6, "release 0"},          {8, "key 0"},
        {17, "enter 1 at tick 2"}, {17, "enter 2 at tick 2"}, {21, "enter 1 at tick 4"},
        {32, "screenshot result"},
    };
    EXPECT_EQ(world.seen, expected);
    EXPECT_FALSE(input.Incomplete(40).has_value());
}

// A battle that has its result before a play's last command (another random table ended it
// sooner) ends the play: the road goes on over the result instead of waiting for ever.
TEST_F(DevBattleInputTest, APlayIsOverWhenItsBattleEndsFirst)
{
    TempFolder folder;
    folder.Write("commands.json", R"({"commands": [{"tick": 1, "item": 1, "cell": [5, 3]},
                                                    {"tick": 300, "item": 1, "cell": [2, 3]}]})");
    DevBattleInput input = ReadScript(R"({"steps": [{"do": "play", "commands": "commands.json"},
                                                    {"do": "screenshot", "name": "result"}]})",
                                      (folder.path() / "road.json").string());
    FakeWorld world;
    world.onFrame = [&world](int frame) {
        // Ticks 0-4 over frames 1-5; from frame 7 the battle has its result.
        world.tick = frame <= 6 ? std::optional<std::int64_t>(frame - 1) : std::nullopt;
        world.ended = frame >= 7;
    };
    LogCapture log;
    EXPECT_EQ(world.Run(input, 1, 12), DevBattleInput::Status::DONE);
    const std::vector<FakeWorld::Seen> expected = {{2, "enter 1 at tick 1"}, {8, "screenshot result"}};
    EXPECT_EQ(world.seen, expected);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "the battle has its result before 1 of its commands, from tick 300"))
        << log.Dump();
}

// Each way a road fails is one located message and the failed status; a road the run leaves
// early is not complete.
TEST_F(DevBattleInputTest, ARoadFailsWithALocatedMessage)
{
    struct Case {
        const char* name;
        const char* script;
        bool saves;
        const char* failure;
    };
    const Case cases[] = {
        {"a wait past its limit", R"({"steps": [{"frame": 3, "do": "wait", "window": "UIWar", "limit": 5}]})", true,
         "--dev-input: script.json: steps[0]: waited 5 frames for the window \"UIWar\" (from frame 3); it was not "
         "shown"},
        {"a widget not shown", R"({"steps": [{"frame": 2, "do": "tap", "widget": "UIWar/QuitBtn"}]})", true,
         "--dev-input: script.json: steps[0]: the widget \"UIWar/QuitBtn\" is not shown at frame 2"},
        {"a screenshot not written", R"({"steps": [{"do": "screenshot", "name": "hud"}]})", false,
         "--dev-input: script.json: steps[0]: the screenshot \"hud\": the disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevBattleInput input = ReadScript(c.script);
        FakeWorld world;
        world.saves = c.saves;
        EXPECT_EQ(world.Run(input, 1, 20), DevBattleInput::Status::FAILED);
        EXPECT_EQ(input.Failure(), c.failure);
        EXPECT_EQ(input.Incomplete(20), std::optional<std::string>(c.failure));
    }
    DevBattleInput waiting = ReadScript(R"({"steps": [{"do": "key", "key": "Tab"},
                                                      {"do": "wait", "window": "UIWar", "limit": 100}]})");
    FakeWorld world;
    EXPECT_EQ(world.Run(waiting, 1, 20), DevBattleInput::Status::RUNNING);
    EXPECT_EQ(
        waiting.Incomplete(20),
        std::optional<std::string>("--dev-input: script.json: steps[1]: not over when the run ended at frame 20"));
}

namespace {

// The shown developer battle on the software screen, stepped frame by frame by the test, which
// presses the HUD and taps the field through the scripted input source as a player would.
class RenderedBattle {
public:
    explicit RenderedBattle(DevBattleOptions options)
    {
        engine::Paths::SetAssetsFolder(TestBattlesAssets());
        engine::EngineConfig config;
        auto backend = std::make_unique<engine::SdlSoftwareBackend>(kWidth, kHeight);
        engine::SdlSoftwareBackend* screen = backend.get();
        options.saveScreenshot = [screen](const std::string& path) { return screen->SaveScreenshot(path); };
        config.backend = std::move(backend);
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

    HeadlessBattle::Options headless = recorded.PlayOptions(0, TestBattlesAssets(), OpponentAI::ForHeadlessBattle());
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
                HeadlessBattle(recorded.PlayOptions(play, TestBattlesAssets(), opponent)).Run();
            EXPECT_EQ(result.refusedCommands, 0) << "play " << play + 1;
        }
        const BattleReplay::Replayed replayed = recorded.Replay(TestBattlesAssets(), opponent);
        EXPECT_TRUE(replayed.Matches()) << replayed.mismatch;
    }
}

// The road from the command line: veldoran --dev-battle 1 --headless --dev-input SCRIPT on the
// game's own screen plays the committed script's first deployment and writes a record that
// replays.
TEST_F(DevBattleInputTest, TheCommandLinePlaysTheScriptOnTheGamesScreen)
{
    const std::string record = (mData.path() / "input.replay.json").string();
    // The steps the run's 150 frames hold: a road the run leaves unfinished fails it.
    nlohmann::ordered_json script =
        nlohmann::ordered_json::parse(mData.Read(kSource / "tests/app/data/battle1-touches.json"));
    script["steps"].erase(script["steps"].begin() + 2, script["steps"].end());
    mData.Write("first.json", script.dump());
    const auto options = Options({"--dev-battle", "1", "--dev-progress", "2", "--dev-army", kArmy, "--dev-input",
                                  (mData.path() / "first.json").string(), "--frames", "150", "--dev-record", record});
    ASSERT_TRUE(options.has_value());
    ASSERT_EQ(RunGame(*options), 0);
    const BattleReplay replay = LoadRecord(record);
    ASSERT_EQ(replay.plays.size(), 1u);
    ASSERT_EQ(replay.plays[0].commands.size(), 2u);
    EXPECT_EQ(replay.plays[0].commands[1].action, HeadlessCommand::Action::TAP);
    EXPECT_EQ(replay.plays[0].commands[1].cell.Row, 5);
    EXPECT_EQ(replay.plays[0].commands[1].cell.Col, 3);
    const BattleReplay::Replayed replayed = replay.Replay(TestBattlesAssets(), OpponentAI::ForHeadlessBattle());
    EXPECT_TRUE(replayed.Matches()) << replayed.mismatch;
}

// The road over the shown battle: the army window waited for and its Start tapped by path, the
// Campaign 1 command file played, the result panel waited for and pictured. The taps are the
// file's, at its ticks, and the record replays with battle-run's hashes.
TEST_F(DevBattleInputTest, ARoadWaitsTapsByPathPlaysACommandFileAndPicturesTheResult)
{
    const std::filesystem::path commands = kSource / "tests/battle/data/headless/campaign1-commands.json";
    mData.Write("road.json", R"({"chooseArmy": true, "steps": [
        {"do": "wait", "window": "UISelectCohorts", "limit": 300},
        {"do": "screenshot", "name": "army"},
        {"after": 2, "do": "tap", "widget": "UISelectCohorts/ToolsRoot/StartBtn"},
        {"do": "play", "commands": ")" +
                                 commands.string() + R"("},
        {"do": "wait", "widget": "UIWar/WarResultRoot", "limit": 20000},
        {"do": "screenshot", "name": "result"}]})");
    engine::Paths::SetDataFolder(mData.path());
    DevBattleOptions options;
    options.progress = 2;
    options.stars = kFullArmyStars;
    options.army = kFullArmy;
    options.seed = 1;
    options.input = (mData.path() / "road.json").string();
    options.screenshotDir = mData.path().string();
    BattleReplay recorded;
    int frames = 0;
    {
        RenderedBattle battle(options);
        ASSERT_TRUE(battle.Started());
        for (; frames < 100000 && battle.Frame(); ++frames) {
        }
        recorded = DevBattle::Recorded();
    }
    EXPECT_LT(frames, 100000) << "the road never ended";
    EXPECT_TRUE(std::filesystem::is_regular_file(mData.path() / "army.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(mData.path() / "result.png"));
    DataReport report;
    const auto file = HeadlessCommandFile::Load(commands.string(), report);
    ASSERT_TRUE(file.has_value()) << report.ToString();
    ASSERT_EQ(recorded.plays.size(), 1u);
    EXPECT_EQ(recorded.plays[0].end.kind, BattleReplay::EndKind::RESULT);
    std::vector<std::string> taps;
    std::vector<std::string> expected;
    for (const HeadlessCommand& entry : recorded.plays[0].commands)
        if (entry.action == HeadlessCommand::Action::TAP)
            taps.push_back(Format("{0}: {1} [{2}, {3}]", entry.tick, entry.itemId, entry.cell.Row, entry.cell.Col));
    for (const HeadlessCommand& entry : *file)
        expected.push_back(Format("{0}: {1} [{2}, {3}]", entry.tick, entry.itemId, entry.cell.Row, entry.cell.Col));
    EXPECT_EQ(taps, expected);
    const BattleReplay::Replayed replayed = recorded.Replay(TestBattlesAssets(), OpponentAI::ForHeadlessBattle());
    EXPECT_TRUE(replayed.Matches()) << replayed.mismatch;
}

// From the command line: a road that completes exits 0 with its screenshot written; one whose
// wait runs out exits 1 with one located line.
TEST_F(DevBattleInputTest, TheCommandLineExitsByTheRoad)
{
    struct Case {
        const char* name;
        const char* wait;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"the HUD shows", R"({"do": "wait", "widget": "UIWar/WarToolsRoot/PauseBtn", "limit": 300})", 0, nullptr},
        {"a window that never opens", R"({"do": "wait", "window": "UIPay", "limit": 30})", 1,
         "steps[2]: waited 30 frames for the window \"UIPay\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path shots = mData.path() / c.name;
        std::filesystem::create_directories(shots);
        mData.Write("road.json", std::string(R"({"chooseArmy": true, "steps": [
            {"do": "wait", "window": "UISelectCohorts", "limit": 300},
            {"do": "tap", "widget": "UISelectCohorts/ToolsRoot/StartBtn"},
            )") + c.wait + R"(,
            {"do": "screenshot", "name": "hud"}]})");
        const std::string script = (mData.path() / "road.json").string();
        const auto options = Options({"--dev-battle", "1", "--dev-progress", "2", "--dev-stars",
                                      std::to_string(kFullArmyStars), "--dev-army", kFullArmy, "--dev-input", script,
                                      "--screenshot-dir", shots.string(), "--frames", "400"});
        ASSERT_TRUE(options.has_value());
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(*options), c.exitCode);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::filesystem::is_regular_file(shots / "hud.png"), c.exitCode == 0);
        if (c.message != nullptr) {
            EXPECT_NE(err.find("veldoran: --dev-input: " + script + ": " + c.message), std::string::npos) << err;
        }
    }
}
