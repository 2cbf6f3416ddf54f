/*
 * Turns a JSON play script into steps with frame-stamped events and plays them into the shown
 * battle. Read gathers the problems of the whole script and gives nothing if it found one, so Feed
 * meets only steps that passed. Touches, keys and screenshots become events; waits and command
 * lists become conditions that hold a step back. Feed begins steps in order as frames rise, moves
 * their events to a pending list and delivers those due. It reaches the engine through World,
 * which BattleWorld implements over windows, cameras, the tick clock and the scripted input. The
 * first failure sticks.
 */
#include "app/lib/DevBattleInput.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <utility>

#include "base/Format.h"
#include "battle/Headless/HeadlessCommand.h"
#include "battle/Presentation/ILoadingFade.h"
#include "battle/Presentation/IWarCamera.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/Interfaces/IPlayerEntries.h"
#include "battle/WarSystem/TickManager.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/resources/JsonText.h"
#include "engine/null/ScriptedInput.h"
#include "ui/UIBehaviour.h"
#include "ui/UIManager.h"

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
// Stops short of the pinch's fingers 8 and 9, so a named touch can be held during a pinch without
// taking over one of its fingers.
constexpr int kMaxFinger = 7;
// Bounds the events one step can add: 600 frames give 1200 moves, besides two presses and two
// releases.
constexpr int kMaxPinchFrames = 600;
// A wait's frames unless the step says: ten seconds at 60 frames a second.
constexpr int kDefaultWaitLimit = 600;
// 100 minutes at 60 frames a second.
constexpr int kMaxWaitLimit = 360000;

// What one step's reader sees: the step's record, where its events go and the script's folder.
struct StepContext {
    // The context holds references to Read's locals, so it lasts for one reader call and must not
    // be kept.
    const DataRecordReader& step;
    int index;
    DevBattleInput::Step& into;
    const std::filesystem::path& folder;

    // event.frame is from the step's first frame.
    void Add(Event event) const
    {
        // Events outlive the reading and mix with those of other steps in the pending list, so
        // each carries its step's index for failure messages.
        event.step = index;
        into.events.push_back(event);
    }
};

// An absent key is not reported here: ReadPosition asks only when the key is there, and ReadPinch
// reports the absence itself.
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

// A window name, or a widget's path of child names from its window ("UIWar/WarResultRoot").
std::optional<std::string> ReadPath(const DataRecordReader& step, std::string_view key)
{
    const auto path = step.RequiredString(key);
    if (!path) return std::nullopt;
    // Refuses "", "/A", "A/" and "A//B", so each name between slashes has at least one character
    // when WidgetCentre splits the path.
    const bool emptyPart =
        path->empty() || path->front() == '/' || path->back() == '/' || path->find("//") != std::string::npos;
    if (emptyPart) {
        step.Problem(key, Format("must be names joined by \"/\", found \"{0}\"", *path));
        return std::nullopt;
    }
    return path;
}

// "at", "cell" or "widget", exactly one of them when required.
std::optional<DevBattleInput::Position> ReadPosition(const DataRecordReader& step, bool required)
{
    // Counted before anything is read, so a step with two positions is an error and neither
    // quietly wins.
    const int given = int(step.Has("at")) + int(step.Has("cell")) + int(step.Has("widget"));
    if (given > 1) {
        step.ProblemHere("takes one of \"at\", \"cell\" and \"widget\"");
        return std::nullopt;
    }
    // An empty result has two meanings: a problem already reported, or, when the position is
    // optional, simply none given.
    if (given == 0) {
        if (required) step.ProblemHere("needs \"at\" ([x, y] pixels), \"cell\" ([row, col]) or \"widget\" (a path)");
        return std::nullopt;
    }
    DevBattleInput::Position position;
    if (step.Has("at")) {
        position.screen = Pixels(step, "at");
        if (!position.screen) return std::nullopt;
        return position;
    }
    if (step.Has("widget")) {
        position.widget = ReadPath(step, "widget");
        if (!position.widget) return std::nullopt;
        return position;
    }
    const auto cell = step.IntList("cell", true);
    if (!cell) return std::nullopt;
    if (cell->size() != 2) {
        step.Problem("cell", Format("must be a [row, col] pair, found {0} values", cell->size()));
        return std::nullopt;
    }
    // Kept as a cell and turned into pixels only when its event is due, so the touch lands where
    // the camera shows the cell by then.
    position.cell = WarUtils::WarPos((*cell)[0], (*cell)[1]);
    return position;
}

// Finger 0 when the step names none; an empty result means the problem has been reported.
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
    // Finger and position are both read before either is tested, so one pass reports the problems
    // of both. A release goes on without a position; if that position was given but refused, the
    // reported problem makes Read drop the whole script anyway.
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
    Event press;
    press.kind = Kind::PRESS;
    press.finger = *finger;
    press.position = *position;
    c.Add(press);
    // Lifted where it was pressed, the next frame.
    Event release;
    release.frame = 1;
    release.kind = Kind::RELEASE;
    // No position is set, so the release needs no second lookup: a widget that the press itself
    // closed would otherwise fail the script one frame later.
    release.finger = *finger;
    c.Add(release);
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

// Lays two fingers on a horizontal line around the centre and changes the distance between them
// evenly. With the centre at x 400, from 100, to 200 and frames 4, the presses fall at 350 and 450
// in frame 0, the moves spread them to 125, 150, 175 and 200 pixels in frames 1 to 4, and the
// releases at 300 and 500 come in frame 5.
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
    // The ranges are tested again because the checks above only report. The first four tests guard
    // the dereferences after them, and at least one frame keeps the division below from being by
    // zero.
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
        // The last move has t at 1 and so reaches the full "to" distance before the fingers lift
        // there.
        place(f, Kind::MOVE, static_cast<float>(*from) + t * static_cast<float>(*to - *from));
    }
    place(*frames + 1, Kind::RELEASE, static_cast<float>(*to));
}

void ReadWait(const StepContext& c)
{
    const bool window = c.step.Has("window");
    // Equal means both keys or neither, and each is refused.
    if (window == c.step.Has("widget")) {
        c.step.ProblemHere("waits for a \"window\" or a \"widget\", one of them");
        return;
    }
    const auto target = ReadPath(c.step, window ? "window" : "widget");
    // Reading goes on after this problem, so a bad limit is reported in the same pass. The path is
    // refused because WindowShown looks up the whole text as one window name.
    if (target && window && target->find('/') != std::string::npos)
        c.step.Problem("window", Format("must be a window's name, found the path \"{0}\"", *target));
    int limit = kDefaultWaitLimit;
    if (c.step.Has("limit")) {
        const auto given = c.step.RequiredInt("limit");
        if (!given) return;
        if (*given < 1 || *given > kMaxWaitLimit) {
            c.step.Problem("limit", Format("must be 1 to {0} frames, found {1}", kMaxWaitLimit, *given));
            return;
        }
        limit = *given;
    }
    // Tested only after the limit has been checked, so a bad target does not hide a bad limit. The
    // step is filled in only once both are known.
    if (!target) return;
    c.into.wait = window ? DevBattleInput::Step::Wait::WINDOW : DevBattleInput::Step::Wait::WIDGET;
    c.into.target = *target;
    c.into.limit = limit;
}

void ReadPlay(const StepContext& c)
{
    const auto file = c.step.RequiredString("commands");
    if (!file) return;
    // A relative name is taken from the script's own folder, not from the working directory; an
    // absolute one replaces the folder, as path joining does.
    const std::filesystem::path path = c.folder / *file;
    // A report of its own keeps the command file's problems apart; only the first is passed on,
    // under this step's "commands" key.
    DataReport commands;
    auto read = HeadlessCommandFile::Load(path.string(), commands);
    if (!read) {
        const std::string first = commands.Problems().empty() ? "is refused" : commands.Problems()[0].ToString();
        c.step.Problem("commands", Format("\"{0}\": {1}", *file, first));
        return;
    }
    // Begin tells a play step by its list not being empty, so an empty one would pass as a step
    // with nothing to do.
    if (read->empty()) {
        c.step.Problem("commands", Format("\"{0}\" holds no commands", *file));
        return;
    }
    c.into.commands = std::move(*read);
}

void ReadScreenshot(const StepContext& c)
{
    const auto name = c.step.RequiredString("name");
    if (!name) return;
    // The name becomes a file name in the screenshot folder, so slashes and dots are kept out. The
    // cast is needed because isalnum is undefined for negative char values.
    const bool plain = !name->empty() && name->size() <= 64 && std::all_of(name->begin(), name->end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_';
    });
    if (!plain) {
        c.step.Problem("name", Format("must be 1 to 64 letters, digits, '-' or '_', found \"{0}\"", *name));
        return;
    }
    Event event;
    // The screen holds a frame's picture once the next frame runs.
    event.frame = 1;
    event.kind = Kind::SCREENSHOT;
    event.name = *name;
    c.Add(event);
}

// Ties a script's "do" word to its reader. The table serves both the lookup in Read and the list
// of names in its error message, so a new kind needs an entry here and no other registration.
struct StepKind {
    std::string_view name;
    void (*read)(const StepContext&);
};
constexpr std::array<StepKind, 9> kStepKinds{{
    {"tap", &ReadTap},
    {"press", [](const StepContext& c) { ReadTouch(c, Kind::PRESS); }},
    {"move", [](const StepContext& c) { ReadTouch(c, Kind::MOVE); }},
    {"release", [](const StepContext& c) { ReadTouch(c, Kind::RELEASE); }},
    {"key", &ReadKey},
    {"pinch", &ReadPinch},
    {"wait", &ReadWait},
    {"play", &ReadPlay},
    {"screenshot", &ReadScreenshot},
}};

std::string KindNames()
{
    std::string names;
    for (const StepKind& kind : kStepKinds) names += (names.empty() ? "" : ", ") + std::string(kind.name);
    return names;
}

// The running engine's shown battle.
class BattleWorld final : public DevBattleInput::World {
public:
    BattleWorld(engine::ScriptedInput& source, std::string screenshotDir, DevBattleInput::ScreenSaver save)
        : mSource(source), mScreenshotDir(std::move(screenshotDir)), mSave(std::move(save))
    {
    }

    // Nothing under the loading fade is shown: it hides the screen and swallows taps.
    bool WindowShown(std::string_view name) const override
    {
        if (ILoadingFade::Current().IsActiving()) return false;
        const UIBehaviour* window = UIManager::Instance().GetWindow(name);
        // A window that exists but is hidden, itself or through a parent, does not count as shown.
        return window != nullptr && window->gameObject()->activeInHierarchy();
    }

    // Gives the screen point of the widget's transform position, seen through the UI camera.
    // "UIWar/WarResultRoot" looks up the window UIWar and then its child path WarResultRoot.
    std::optional<engine::Vector2> WidgetCentre(std::string_view path) const override
    {
        if (ILoadingFade::Current().IsActiving()) return std::nullopt;
        const std::size_t slash = path.find('/');
        // Without a slash the substring is the whole path, and the window itself is taken as the
        // widget.
        const UIBehaviour* window = UIManager::Instance().GetWindow(path.substr(0, slash));
        const engine::Camera* camera = UIManager::Instance().UICam();
        if (window == nullptr || camera == nullptr) return std::nullopt;
        const engine::Transform* widget =
            slash == std::string_view::npos ? window->transform() : window->transform()->Find(path.substr(slash + 1));
        if (widget == nullptr || !widget->gameObject()->activeInHierarchy()) return std::nullopt;
        const engine::Vector3 screen = camera->WorldToScreenPoint(widget->position());
        return engine::Vector2(screen.x, screen.y);
    }

    // Through the camera the battle converts taps with.
    std::optional<engine::Vector2> CellCentre(WarUtils::WarPos cell) const override
    {
        const WarManager* controller = WarManager::Instance();
        // Until the battle scene exists there is no place to convert to; Feed then leaves the
        // touch out.
        if (controller == nullptr || !controller->CurWarScene()) return std::nullopt;
        const engine::Vector3 world = controller->CurWarScene()->ConvertScenePosToWorldPos(cell, 0.0f);
        const engine::Vector3 screen = IWarCamera::Instance()->WorldToScreenPoint(world);
        return engine::Vector2(screen.x, screen.y);
    }

    // A value only while the battle is in play and between ticks, so commands are entered at tick
    // boundaries. Empty does not mean that the battle is over, as a tick may be under way or the
    // battle in another state; Begin therefore asks BattleEnded as well.
    std::optional<std::int64_t> TickDone() const override
    {
        const WarManager* controller = WarManager::Instance();
        const std::shared_ptr<TickManager> clock = TickManager::Instance();
        if (controller == nullptr || !clock || controller->State() != FSMState::WAR_PLAY ||
            clock->IsCurTickProcessing())
            return std::nullopt;
        return clock->CurTick();
    }

    bool BattleEnded() const override
    {
        const WarManager* controller = WarManager::Instance();
        return controller != nullptr && controller->WarResult() != WarResultType::NONE;
    }

    void Enter(const HeadlessCommand& command) override { IPlayerEntries::Instance()->Enter(command); }

    // A press or a move must come with a position. The readers refuse such a step without one, and
    // Feed either resolves it or does not deliver the event.
    void Deliver(const Event& event, std::optional<engine::Vector2> at) override
    {
        switch (event.kind) {
            case Kind::PRESS:
                mSource.Press(event.finger, *at);
                break;
            case Kind::MOVE:
                mSource.Move(event.finger, *at);
                break;
            case Kind::RELEASE:
                // Without a position the finger is lifted with no new place given, as at the end
                // of a tap.
                if (at)
                    mSource.Release(event.finger, *at);
                else
                    mSource.Release(event.finger);
                break;
            case Kind::KEY:
                mSource.TapKey(event.key);
                break;
            case Kind::SCREENSHOT:
                // Feed saves screenshots itself through SaveScreen and does not send them here.
                break;
        }
    }

    bool SaveScreen(const std::string& name, std::string& problem) override
    {
        const std::string path = (std::filesystem::path(mScreenshotDir) / (name + ".png")).string();
        // Both the folder and the saver are needed; a missing one comes back as a problem, which
        // Feed turns into the script's failure.
        if (!mSave || mScreenshotDir.empty()) {
            problem = "the run has no --screenshot-dir";
            return false;
        }
        if (!mSave(path)) {
            problem = Format("cannot write \"{0}\"", path);
            return false;
        }
        engine::Log::Info("DevBattle: wrote the screenshot " + path);
        return true;
    }

private:
    // Borrowed, not owned: the input source must outlive this world.
    engine::ScriptedInput& mSource;
    std::string mScreenshotDir;
    DevBattleInput::ScreenSaver mSave;
};

}  // namespace

std::optional<DevBattleInput> DevBattleInput::Read(const nlohmann::ordered_json& json, const std::string& name,
                                                   DataReport& report)
{
    // The report may already hold problems from elsewhere, so success is judged by whether the
    // count grew during this call.
    const int before = report.Count();
    const DataRecordReader root(json, name, "", report);
    if (!root.RequireObject()) return std::nullopt;
    const auto steps = root.Array("steps", true);
    if (!steps) return std::nullopt;

    DevBattleInput input;
    input.mName = name;
    if (root.Has("chooseArmy")) {
        if (root.Value()["chooseArmy"].is_boolean())
            input.mChoosesArmy = root.Value()["chooseArmy"].get<bool>();
        else
            root.Problem("chooseArmy",
                         "must be true or false, found " + engine::JsonText::Describe(root.Value()["chooseArmy"]));
    }
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    // Follows only the frames that steps name. A step with "after" leaves it alone, since its real
    // frame is known only in play. Feed treats a named frame as the earliest one, so such a step
    // may still begin later.
    int lastFrame = 1;
    for (int i = 0; i < steps->Size(); ++i) {
        const DataRecordReader step = steps->Element(i);
        // A bad step is skipped and the loop goes on, so one reading reports the problems of all
        // the steps.
        if (!step.RequireObject("an object with do")) continue;
        Step read;
        const auto kindName = step.RequiredString("do");
        if (step.Has("frame") && step.Has("after")) {
            step.ProblemHere("takes \"frame\" or \"after\", not both");
            continue;
        }
        if (step.Has("frame")) {
            const auto frame = step.RequiredInt("frame");
            if (!frame) continue;
            if (*frame < 1) step.Problem("frame", Format("must be 1 or more, found {0}", *frame));
            // The same frame as before is allowed: several steps may begin in one frame, in script
            // order.
            if (*frame < lastFrame)
                step.Problem("frame",
                             Format("must not be before the previous step's frame {0}, found {1}", lastFrame, *frame));
            if (*frame < lastFrame) continue;
            lastFrame = read.frame = *frame;
        } else if (step.Has("after")) {
            const auto after = step.RequiredInt("after");
            if (!after) continue;
            if (*after < 0) step.Problem("after", Format("must be 0 or more frames, found {0}", *after));
            read.after = std::max(*after, 0);
        }
        // Tested only here, so that a step without a kind still has its timing checked.
        if (!kindName) continue;
        const auto* kind =
            std::find_if(kStepKinds.begin(), kStepKinds.end(), [&](const StepKind& k) { return k.name == *kindName; });
        if (kind == kStepKinds.end()) {
            step.Problem("do", Format("must be one of {0}, found \"{1}\"", KindNames(), *kindName));
            continue;
        }
        // The reader fills the step through the context's reference, so it has to run before the
        // step is moved into the list.
        kind->read({step, i, read, folder});
        // A step whose reader found a problem is added too; the count check after the loop then
        // discards the whole input.
        input.mSteps.push_back(std::move(read));
    }
    if (report.Count() != before) return std::nullopt;
    return input;
}

// The path doubles as the script's name: it appears in messages, and Read takes the folder for
// command files from it.
std::optional<DevBattleInput> DevBattleInput::Load(const std::string& path, DataReport& report)
{
    const std::optional<nlohmann::ordered_json> json = HeadlessCommandFile::LoadJson(path, report);
    if (!json) return std::nullopt;
    return Read(*json, path, report);
}

std::optional<int> DevBattleInput::FirstScreenshotStep() const
{
    for (const Step& step : mSteps)
        for (const Event& event : step.events)
            if (event.kind == Event::Kind::SCREENSHOT) return event.step;
    return std::nullopt;
}

// The message is also the failed state. Once it is set, each later Feed returns FAILED at once and
// Incomplete hands the message out.
void DevBattleInput::Fail(int step, const std::string& message)
{
    mFailure = Format("--dev-input: {0}: steps[{1}]: {2}", mName, step, message);
}

// Whether the step is over as it begins (a wait that holds, a play not yet done are not).
bool DevBattleInput::Begin(const Step& step, int frame, World& world)
{
    const auto index = static_cast<int>(mNext);
    if (step.wait != Step::Wait::NONE) {
        const bool window = step.wait == Step::Wait::WINDOW;
        // Looked at before the limit, so a target already on screen ends the wait in its first
        // frame, and one that appears in the very last frame still counts.
        if (window ? world.WindowShown(step.target) : world.WidgetCentre(step.target).has_value()) return true;
        // Counts from the first frame the step could begin, not from the start of the step before
        // it. With a limit of 600 and a first look at frame 50, the wait fails at frame 650.
        if (!mWaitSince) mWaitSince = frame;
        if (frame - *mWaitSince >= step.limit)
            Fail(index, Format("waited {0} frames for the {1} \"{2}\" (from frame {3}); it was not shown", step.limit,
                               window ? "window" : "widget", step.target, *mWaitSince));
        return false;
    }
    if (!step.commands.empty()) {
        const std::optional<std::int64_t> tick = world.TickDone();
        // Goes on from where the last frame stopped. With commands at ticks 10, 10 and 25 and tick
        // 12 just done, the first two are entered and the third waits. Commands go in list order,
        // and one whose tick was passed by is entered at the next boundary seen.
        for (; tick && mNextCommand < step.commands.size() && step.commands[mNextCommand].tick <= *tick; ++mNextCommand)
            world.Enter(step.commands[mNextCommand]);
        // Once the battle has its result and reports no more ticks, the remaining commands could
        // never come due. The step counts as over, not failed, so later steps can still act on the
        // result screen.
        if (mNextCommand < step.commands.size() && !tick && world.BattleEnded()) {
            engine::Log::Warning(
                Format("DevBattle: --dev-input {0}: steps[{1}]: the battle has its result before "
                       "{2} of its commands, from tick {3}; they are left out",
                       mName, index, step.commands.size() - mNextCommand, step.commands[mNextCommand].tick));
            return true;
        }
        // Entering the last command ends the step in the same frame; until then Feed calls again
        // with the same step.
        return mNextCommand == step.commands.size();
    }
    return true;
}

// Meant to be called with rising frame numbers. First it begins the steps that may begin, then it
// delivers the events that are due, so a step's frame 0 events go out in the call that begins it.
DevBattleInput::Status DevBattleInput::Feed(int frame, World& world)
{
    if (!mFailure.empty()) return Status::FAILED;
    while (mNext < mSteps.size()) {
        const Step& step = mSteps[mNext];
        // Both bounds must be met. If the previous step began at frame 100, an "after" of 30 holds
        // this one until frame 130.
        if (std::max(step.frame, mLastBegin + step.after) > frame) break;
        const bool over = Begin(step, frame, world);
        if (!mFailure.empty()) return Status::FAILED;
        // Holds back the steps behind this one but not the events already pending, so a pinch
        // begun earlier goes on moving during a wait.
        if (!over) break;
        // A step whose wait or play went on begins its events in the frame after it is over.
        for (Event event : step.events) {
            // Turns the step's own frame count into the run's: a tap begun at frame 40 presses at
            // 40 and releases at 41.
            event.frame += frame;
            mPending.push_back(event);
        }
        // For a wait or a play this is the frame it ended, so the next step's "after" counts from
        // there. The wait's start and the command index belong to one step and are cleared for the
        // next.
        mLastBegin = frame;
        mWaitSince.reset();
        mNextCommand = 0;
        ++mNext;
    }
    // A multi-frame step's later events fall among the next steps'.
    std::stable_sort(mPending.begin(), mPending.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    // The stable sort leaves events of the same frame in script order. Comparing with <= also
    // delivers events whose frame was passed without a call.
    std::size_t due = 0;
    for (; due < mPending.size() && mPending[due].frame <= frame; ++due) {
        const Event& event = mPending[due];
        if (event.kind == Event::Kind::SCREENSHOT) {
            if (std::string problem; !world.SaveScreen(event.name, problem)) {
                Fail(event.step, "the screenshot \"" + event.name + "\": " + problem);
                return Status::FAILED;
            }
            continue;
        }
        std::optional<engine::Vector2> at = event.position.screen;
        // Looked up at delivery, so a widget that has moved is touched where it is now. One that
        // is not shown fails the script, because the touch would have no target.
        if (event.position.widget) {
            at = world.WidgetCentre(*event.position.widget);
            if (!at) {
                Fail(event.step, Format("the widget \"{0}\" is not shown at frame {1}", *event.position.widget, frame));
                return Status::FAILED;
            }
        }
        if (event.position.cell) {
            at = world.CellCentre(*event.position.cell);
            if (!at) {
                engine::Log::Error(
                    Format("DevBattle: --dev-input step {0} (frame {1}): no battlefield on screen for "
                           "cell [{2}, {3}]; the touch is left out",
                           event.step, event.frame, event.position.cell->Row, event.position.cell->Col));
                // Unlike a missing widget, a missing battlefield does not fail the script: the
                // event counts as handled and is removed with the others.
                continue;
            }
        }
        world.Deliver(event, at);
    }
    // The failure returns above skip this, which does no harm because a failed script delivers
    // nothing more.
    mPending.erase(mPending.begin(), mPending.begin() + static_cast<std::ptrdiff_t>(due));
    return Done() ? Status::DONE : Status::RUNNING;
}

// Gives the failure if there was one, nothing if the script ran to its end, and otherwise names
// the step it was at.
std::optional<std::string> DevBattleInput::Incomplete(int frame) const
{
    if (!mFailure.empty()) return mFailure;
    if (Done()) return std::nullopt;
    // With all steps begun, what remains is a pending event, so front() relies on Done() being
    // false only while a step or an event is left. The list is sorted, so the front is the
    // earliest.
    const int step = mNext < mSteps.size() ? static_cast<int>(mNext) : mPending.front().step;
    return Format("--dev-input: {0}: steps[{1}]: not over when the run ended at frame {2}", mName, step, frame);
}

// The returned world keeps a reference to the source, so the caller must keep the source alive for
// as long as the world is used.
std::unique_ptr<DevBattleInput::World> DevBattleInput::ForBattle(engine::ScriptedInput& source,
                                                                 std::string screenshotDir, ScreenSaver save)
{
    return std::make_unique<BattleWorld>(source, std::move(screenshotDir), std::move(save));
}
