#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/input/KeyCode.h"
#include "engine/core/math/Vector2.h"

namespace engine {
class ScriptedInput;
}

// A developer battle's scripted input (`--dev-input FILE`, with --headless): touches, keys and
// pinches by frame, a JSON object of ours:
//
//     {"steps": [
//       {"frame": 200, "do": "tap", "at": [1180, 80]},
//       {"frame": 230, "do": "tap", "cell": [5, 3]},
//       {"frame": 300, "do": "press", "finger": 1, "at": [640, 360]},
//       {"frame": 310, "do": "move", "finger": 1, "at": [700, 360]},
//       {"frame": 320, "do": "release", "finger": 1},
//       {"frame": 400, "do": "key", "key": "Escape"},
//       {"frame": 500, "do": "pinch", "at": [640, 360], "from": 100, "to": 300, "frames": 10}
//     ]}
//
// "frame" is the frame of the run (the first is 1) whose input holds the step; frames do not
// decrease. "at" is a screen position in pixels from the bottom-left; "cell" ([row, col]) is where
// that battlefield cell is on screen in that frame. "tap" presses and lifts a finger one frame
// later, "key" presses and lifts a key in one frame, "pinch" moves two fingers apart (or together)
// about "at" from "from" to "to" pixels over "frames" frames. "finger" defaults to 0.
//
// Reading is one table of step kinds (`DevBattleInput.cpp`), so a kind joins with its reader.
class DevBattleInput {
public:
    // Where a touch is: a screen position, or a cell resolved when its frame comes.
    struct Position {
        std::optional<engine::Vector2> screen;
        std::optional<WarUtils::WarPos> cell;
    };

    // One thing the input source is told, in the frame it is seen.
    struct Event {
        enum class Kind { PRESS, MOVE, RELEASE, KEY };
        int frame = 1;
        Kind kind = Kind::PRESS;
        int finger = 0;
        Position position;
        engine::KeyCode key = engine::KeyCode::None;
        // The step it comes from (0-based), for messages.
        int step = 0;
    };

    // None with the located problems (under name) when the script breaks a rule.
    static std::optional<DevBattleInput> Read(const nlohmann::ordered_json& json, const std::string& name,
                                              DataReport& report);
    static std::optional<DevBattleInput> Load(const std::string& path, DataReport& report);

    // The events, by frame (stable within one).
    const std::vector<Event>& Events() const { return mEvents; }

    // Puts the events of this frame into the source; a cell no battlefield can place is logged and
    // its touch left out.
    void Feed(int frame, engine::ScriptedInput& source);

private:
    std::vector<Event> mEvents;
    std::size_t mNext = 0;
};
