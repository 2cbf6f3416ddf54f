#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/lib/DevBattleInput.h"

// A play script running in the current engine, on a developer battle or the game's own start: the
// scripted input in place of the back end's, the world of the shown battle and the windows, the
// checked text lookup (a key outside the catalogue fails the road), and a component kept across
// scenes that feeds the script once a frame. One at a time; main thread only.
class DevBattleInputRun {
public:
    // What the run is told after each frame's feed.
    using Fed = std::function<void(DevBattleInput::Status status, const DevBattleInput& input)>;

    // The script read and checked; none with one located line (for stderr) when it is refused. A
    // screenshot step needs a screenshot folder.
    static std::optional<DevBattleInput> Load(const std::string& path, bool hasScreenshotDir, std::string& error);
    // Installs the run; its first frame is fed at once. A failed feed logs the located line and
    // quits with exit 1 before fed hears of it.
    static std::unique_ptr<DevBattleInputRun> Begin(DevBattleInput input,
                                                    const std::optional<std::string>& screenshotDir,
                                                    DevBattleInput::ScreenSaver save, Fed fed);
    ~DevBattleInputRun();
    DevBattleInputRun(const DevBattleInputRun&) = delete;
    DevBattleInputRun& operator=(const DevBattleInputRun&) = delete;

    const DevBattleInput& input() const { return mInput; }
    void FeedNextFrame();
    // Why the road failed: a failure, a road not over at frame, or texts outside the catalogue; puts
    // the plain lookup back.
    std::optional<std::string> Finish(int frame);

private:
    DevBattleInputRun(DevBattleInput input, const std::optional<std::string>& screenshotDir,
                      DevBattleInput::ScreenSaver save, Fed fed);

    DevBattleInput mInput;
    std::shared_ptr<engine::ScriptedInput> mSource;
    std::unique_ptr<DevBattleInput::World> mWorld;
    Fed mFed;
    bool mFinished = false;
};
