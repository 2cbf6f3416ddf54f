#include "app/lib/DevBattleInput.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/Format.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/Presentation/IWarCamera.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/Log.h"
#include "engine/null/ScriptedInput.h"

namespace {

using Event = DevBattleInput::Event;
using Kind = DevBattleInput::Event::Kind;

// The keys a script may name.
struct KeyName {
    std::string_view name;
    engine::KeyCode key;
};
constexpr std::array<KeyName, 5> kKeys{{
    {"Escape", engine::KeyCode::Escape},
    {"Return", engine::KeyCode::Return},
    {"Space", engine::KeyCode::Space},
    {"Backspace", engine::KeyCode::Backspace},
    {"Tab", engine::KeyCode::Tab},
}};

// A pinch's two fingers, apart from those a script names for single touches.
constexpr int kPinchFingers[2] = {8, 9};
constexpr int kMaxFinger = 7;
constexpr int kMaxPinchFrames = 600;

// What one step's reader sees: the step, its frame and where its events go.
struct StepContext {
    const DataRecordReader& step;
    int frame;
    int index;
    std::vector<Event>& events;

    void Add(Event event) const
    {
        event.step = index;
        event.frame = frame + event.frame;
        events.push_back(event);
    }
};

std::optional<engine::Vector2> Pixels(const DataRecordReader& step, std::string_view key)
{
    const auto list = step.IntList(key, false);
    if (!list) return std::nullopt;
    if (list->size() != 2) {
        step.Problem(key, Format("must be an [x, y] pair of pixels, found {0} values", list->size()));
        return std::nullopt;
    }
    return engine::Vector2(static_cast<float>((*list)[0]), static_cast<float>((*list)[1]));
}

// "at" or "cell", exactly one of them when required.
std::optional<DevBattleInput::Position> ReadPosition(const DataRecordReader& step, bool required)
{
    const bool hasAt = step.Has("at");
    const bool hasCell = step.Has("cell");
    if (hasAt && hasCell) {
        step.ProblemHere("takes \"at\" or \"cell\", not both");
        return std::nullopt;
    }
    if (!hasAt && !hasCell) {
        if (required) step.ProblemHere("needs \"at\" ([x, y] pixels) or \"cell\" ([row, col])");
        return std::nullopt;
    }
    DevBattleInput::Position position;
    if (hasAt) {
        position.screen = Pixels(step, "at");
        if (!position.screen) return std::nullopt;
        return position;
    }
    const auto cell = step.IntList("cell", true);
    if (!cell) return std::nullopt;
    if (cell->size() != 2) {
        step.Problem("cell", Format("must be a [row, col] pair, found {0} values", cell->size()));
        return std::nullopt;
    }
    position.cell = WarUtils::WarPos((*cell)[0], (*cell)[1]);
    return position;
}

std::optional<int> ReadFinger(const DataRecordReader& step)
{
    if (!step.Has("finger")) return 0;
    const auto finger = step.RequiredInt("finger");
    if (!finger) return std::nullopt;
    if (*finger < 0 || *finger > kMaxFinger) {
        step.Problem("finger", Format("must be 0 to {0}, found {1}", kMaxFinger, *finger));
        return std::nullopt;
    }
    return *finger;
}

void ReadTouch(const StepContext& c, Kind kind)
{
    const auto finger = ReadFinger(c.step);
    const auto position = ReadPosition(c.step, kind != Kind::RELEASE);
    if (!finger || (kind != Kind::RELEASE && !position)) return;
    Event event;
    event.frame = 0;
    event.kind = kind;
    event.finger = *finger;
    if (position) event.position = *position;
    c.Add(event);
}

void ReadTap(const StepContext& c)
{
    const auto finger = ReadFinger(c.step);
    const auto position = ReadPosition(c.step, true);
    if (!finger || !position) return;
    c.Add({0, Kind::PRESS, *finger, *position});
    // Lifted where it was pressed, the next frame.
    c.Add({1, Kind::RELEASE, *finger, {}});
}

void ReadKey(const StepContext& c)
{
    const auto name = c.step.RequiredString("key");
    if (!name) return;
    const auto* known = std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyName& k) { return k.name == *name; });
    if (known == kKeys.end()) {
        c.step.Problem("key", Format("must be Escape, Return, Space, Backspace or Tab, found \"{0}\"", *name));
        return;
    }
    Event event;
    event.frame = 0;
    event.kind = Kind::KEY;
    event.key = known->key;
    c.Add(event);
}

void ReadPinch(const StepContext& c)
{
    const auto centre = Pixels(c.step, "at");
    const auto from = c.step.RequiredInt("from");
    const auto to = c.step.RequiredInt("to");
    const auto frames = c.step.RequiredInt("frames");
    if (!c.step.Has("at")) c.step.Problem("at", "is required: the pinch's centre as [x, y] pixels");
    if (from && *from < 2) c.step.Problem("from", Format("must be 2 pixels or more, found {0}", *from));
    if (to && *to < 2) c.step.Problem("to", Format("must be 2 pixels or more, found {0}", *to));
    if (frames && (*frames < 1 || *frames > kMaxPinchFrames))
        c.step.Problem("frames", Format("must be 1 to {0}, found {1}", kMaxPinchFrames, *frames));
    if (!centre || !from || !to || !frames || *from < 2 || *to < 2 || *frames < 1 || *frames > kMaxPinchFrames) return;
    const auto place = [&](int frame, Kind kind, float spread) {
        for (int side = 0; side < 2; ++side) {
            const float offset = (side == 0 ? -0.5f : 0.5f) * spread;
            Event event;
            event.frame = frame;
            event.kind = kind;
            event.finger = kPinchFingers[side];
            event.position.screen = engine::Vector2(centre->x + offset, centre->y);
            c.Add(event);
        }
    };
    place(0, Kind::PRESS, static_cast<float>(*from));
    for (int f = 1; f <= *frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(*frames);
        place(f, Kind::MOVE, static_cast<float>(*from) + t * static_cast<float>(*to - *from));
    }
    place(*frames + 1, Kind::RELEASE, static_cast<float>(*to));
}

struct StepKind {
    std::string_view name;
    void (*read)(const StepContext&);
};
constexpr std::array<StepKind, 6> kStepKinds{{
    {"tap", &ReadTap},
    {"press", [](const StepContext& c) { ReadTouch(c, Kind::PRESS); }},
    {"move", [](const StepContext& c) { ReadTouch(c, Kind::MOVE); }},
    {"release", [](const StepContext& c) { ReadTouch(c, Kind::RELEASE); }},
    {"key", &ReadKey},
    {"pinch", &ReadPinch},
}};

std::string KindNames()
{
    std::string names;
    for (const StepKind& kind : kStepKinds) names += (names.empty() ? "" : ", ") + std::string(kind.name);
    return names;
}

// Where the cell's centre is on the screen now, through the camera the battle converts taps with;
// none without a battlefield.
std::optional<engine::Vector2> CellOnScreen(WarUtils::WarPos cell)
{
    const WarManager* controller = WarManager::Instance();
    if (controller == nullptr || !controller->CurWarScene()) return std::nullopt;
    const engine::Vector3 world = controller->CurWarScene()->ConvertScenePosToWorldPos(cell, 0.0f);
    const engine::Vector3 screen = IWarCamera::Instance()->WorldToScreenPoint(world);
    return engine::Vector2(screen.x, screen.y);
}

}  // namespace

std::optional<DevBattleInput> DevBattleInput::Read(const nlohmann::ordered_json& json, const std::string& name,
                                                   DataReport& report)
{
    const int before = report.Count();
    const DataRecordReader root(json, name, "", report);
    if (!root.RequireObject()) return std::nullopt;
    const auto steps = root.Array("steps", true);
    if (!steps) return std::nullopt;

    DevBattleInput input;
    int lastFrame = 1;
    for (int i = 0; i < steps->Size(); ++i) {
        const DataRecordReader step = steps->Element(i);
        if (!step.RequireObject("an object with frame and do")) continue;
        const auto frame = step.RequiredInt("frame");
        const auto kindName = step.RequiredString("do");
        if (frame && *frame < 1) step.Problem("frame", Format("must be 1 or more, found {0}", *frame));
        if (frame && *frame < lastFrame)
            step.Problem("frame",
                         Format("must not be before the previous step's frame {0}, found {1}", lastFrame, *frame));
        if (!frame || !kindName || *frame < lastFrame) continue;
        lastFrame = *frame;
        const auto* kind =
            std::find_if(kStepKinds.begin(), kStepKinds.end(), [&](const StepKind& k) { return k.name == *kindName; });
        if (kind == kStepKinds.end()) {
            step.Problem("do", Format("must be one of {0}, found \"{1}\"", KindNames(), *kindName));
            continue;
        }
        kind->read({step, *frame, i, input.mEvents});
    }
    if (report.Count() != before) return std::nullopt;
    // A multi-frame step's later events fall among the next steps'.
    std::stable_sort(input.mEvents.begin(), input.mEvents.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return input;
}

std::optional<DevBattleInput> DevBattleInput::Load(const std::string& path, DataReport& report)
{
    const std::optional<nlohmann::ordered_json> json = HeadlessCommandFile::LoadJson(path, report);
    if (!json) return std::nullopt;
    return Read(*json, path, report);
}

void DevBattleInput::Feed(int frame, engine::ScriptedInput& source)
{
    for (; mNext < mEvents.size() && mEvents[mNext].frame <= frame; ++mNext) {
        const Event& event = mEvents[mNext];
        if (event.kind == Kind::KEY) {
            source.TapKey(event.key);
            continue;
        }
        std::optional<engine::Vector2> at = event.position.screen;
        if (event.position.cell) {
            at = CellOnScreen(*event.position.cell);
            if (!at) {
                engine::Log::Error(
                    Format("DevBattle: --dev-input step {0} (frame {1}): no battlefield on screen for "
                           "cell [{2}, {3}]; the touch is left out",
                           event.step, event.frame, event.position.cell->Row, event.position.cell->Col));
                continue;
            }
        }
        switch (event.kind) {
            case Kind::PRESS:
                source.Press(event.finger, *at);
                break;
            case Kind::MOVE:
                source.Move(event.finger, *at);
                break;
            case Kind::RELEASE:
                if (at)
                    source.Release(event.finger, *at);
                else
                    source.Release(event.finger);
                break;
            case Kind::KEY:
                break;
        }
    }
}
