#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/input/KeyCode.h"
#include "engine/core/math/Vector2.h"

namespace engine {
class ScriptedInput;
}

// A developer battle's play script (`--dev-input FILE`, with --headless): touches, keys, pinches,
// waits for windows and widgets, battles played from command files and screenshots, a JSON
// object of ours:
//
//     {"chooseArmy": true, "steps": [
//       {"do": "wait", "window": "UISelectCohorts", "limit": 600},
//       {"do": "tap", "widget": "UISelectCohorts/ToolsRoot/StartBtn"},
//       {"frame": 200, "do": "tap", "at": [1180, 80]},
//       {"after": 6, "do": "tap", "cell": [5, 3]},
//       {"frame": 300, "do": "press", "finger": 1, "at": [640, 360]},
//       {"frame": 310, "do": "move", "finger": 1, "at": [700, 360]},
//       {"frame": 320, "do": "release", "finger": 1},
//       {"frame": 400, "do": "key", "key": "Escape"},
//       {"frame": 500, "do": "pinch", "at": [640, 360], "from": 100, "to": 300, "frames": 10},
//       {"do": "play", "commands": "campaign1-commands.json"},
//       {"do": "wait", "widget": "UIWar/WarResultRoot", "limit": 6000},
//       {"do": "screenshot", "name": "result"}
//     ]}
//
// Steps run in order. A step begins no earlier than its "frame" (the frame of the run whose input
// holds it, the first is 1; frames do not decrease) or "after" frames after the previous step
// began, and never before the previous step is over. "wait" is over in the frame its window (a
// window by name) or widget (a path of child names from its window) is shown, not under the
// loading fade; after "limit" frames (600 unless given) the run fails. "play" enters a battle-run command file's
// commands (its path from the script's folder) at their ticks and is over with its last, or when
// the battle has its result first (another random table can end it sooner; the rest are logged). "screenshot" writes
// the screen as it stands at the step into the --screenshot-dir folder as NAME.png. "at" is a screen position in pixels
// from the bottom-left; "cell" ([row, col]) is where that battlefield cell is on screen in that frame; "widget" is the
// widget's centre through the UI camera in that frame. "tap" presses and lifts a finger one frame later, "key" presses
// and lifts a key in one frame, "pinch" moves two fingers apart (or together) about "at" from "from" to "to" pixels
// over "frames" frames while the next steps go on. "finger" defaults to 0. "chooseArmy" leaves the army window to the
// script; else the saved army loads as it stands.
//
// The road completes when every step is over; a wait past its limit, a widget tapped that is not
// shown, or a run that ends first fails it with one located message.
//
// Reading is one table of step kinds (`DevBattleInput.cpp`), so a kind joins with its reader.
class DevBattleInput {
public:
    // Where a touch is: a screen position, or a cell or widget placed when its frame comes.
    struct Position {
        std::optional<engine::Vector2> screen;
        std::optional<WarUtils::WarPos> cell;
        std::optional<std::string> widget;
    };

    // One thing the run is told, in the frame it is seen.
    struct Event {
        enum class Kind { PRESS, MOVE, RELEASE, KEY, SCREENSHOT };
        // From the step's first frame while read; the frame of the run once its step began.
        int frame = 0;
        Kind kind = Kind::PRESS;
        int finger = 0;
        Position position;
        engine::KeyCode key = engine::KeyCode::None;
        // The screenshot's file name.
        std::string name;
        // The step it comes from (0-based), for messages.
        int step = 0;
    };

    struct Step {
        enum class Wait { NONE, WINDOW, WIDGET };
        // The earliest frame, and the frames after the previous step's beginning.
        int frame = 1;
        int after = 0;
        Wait wait = Wait::NONE;
        std::string target;
        int limit = 0;
        std::vector<Event> events;
        std::vector<HeadlessCommand> commands;
    };

    // What a script acts on: the shown battle in a run (`ForBattle`), a fake in tests.
    class World {
    public:
        virtual ~World() = default;
        virtual bool WindowShown(std::string_view name) const = 0;
        // The centre of a shown widget on screen; none when it is not shown.
        virtual std::optional<engine::Vector2> WidgetCentre(std::string_view path) const = 0;
        // Where a battlefield cell is on screen; none without a battlefield.
        virtual std::optional<engine::Vector2> CellCentre(WarUtils::WarPos cell) const = 0;
        // The tick the battle's clock stands at with its work done; none while it works or out of play.
        virtual std::optional<std::int64_t> TickDone() const = 0;
        // Whether the battle has its result: a play's commands after it can never be entered.
        virtual bool BattleEnded() const = 0;
        virtual void Enter(const HeadlessCommand& command) = 0;
        // A touch or key event, placed.
        virtual void Deliver(const Event& event, std::optional<engine::Vector2> at) = 0;
        // False with why when the screen could not be written.
        virtual bool SaveScreen(const std::string& name, std::string& problem) = 0;
    };

    enum class Status { RUNNING, DONE, FAILED };

    // None with the located problems (under name) when the script breaks a rule; a play step's
    // command file is read from name's folder.
    static std::optional<DevBattleInput> Read(const nlohmann::ordered_json& json, const std::string& name,
                                              DataReport& report);
    static std::optional<DevBattleInput> Load(const std::string& path, DataReport& report);

    const std::vector<Step>& Steps() const { return mSteps; }
    bool ChoosesArmy() const { return mChoosesArmy; }
    // The first step that writes a screenshot, if any.
    std::optional<int> FirstScreenshotStep() const;

    // Runs the steps that the state after frame - 1 lets begin and hands the world what frame's
    // input holds.
    Status Feed(int frame, World& world);
    bool Done() const { return mNext == mSteps.size() && mPending.empty(); }
    // The located reason of a failed road.
    const std::string& Failure() const { return mFailure; }
    // Why the road is not complete when the run ended at frame (none when it is).
    std::optional<std::string> Incomplete(int frame) const;

    // Writes the screen to a PNG file; false when it could not.
    using ScreenSaver = std::function<bool(const std::string& path)>;
    // The shown battle of the running engine, its input going to source, its screenshots through
    // save into screenshotDir.
    static std::unique_ptr<World> ForBattle(engine::ScriptedInput& source, std::string screenshotDir, ScreenSaver save);

private:
    bool Begin(const Step& step, int frame, World& world);
    void Fail(int step, const std::string& message);

    std::string mName;
    bool mChoosesArmy = false;
    std::vector<Step> mSteps;
    // The step under way and its progress.
    std::size_t mNext = 0;
    int mLastBegin = 1;
    std::optional<int> mWaitSince;
    std::size_t mNextCommand = 0;
    // Events of begun steps, by frame.
    std::vector<Event> mPending;
    std::string mFailure;
};
