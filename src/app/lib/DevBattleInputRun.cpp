/*
 * Loads a play script and runs it against the live engine, one feed per frame. Begin installs the
 * scripted source, a feeder component and the checked text lookup, then feeds frame 1. From then
 * on the feeder's LateUpdate reaches the current run through a file-wide pointer and queues the
 * next frame's input. Finish ends the run and gives its verdict, and the destructor cleans up when
 * Finish was not called.
 */
#include "app/lib/DevBattleInputRun.h"

#include <utility>

#include "base/Format.h"
#include "battle/WarSystem/DataReport.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/input/Input.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/resources/Paths.h"
#include "engine/null/ScriptedInput.h"
#include "shell/TextCatalogue.h"

namespace {

DevBattleInputRun* gRun = nullptr;

// Hands the script's touches, keys and pinches to the input source a frame ahead: the events of
// frame n are queued at the end of frame n - 1 and seen by frame n's input.
class DevBattleInputFeeder final : public engine::Component {
public:
    DevBattleInputFeeder() : Component(engine::FrameHooks::LateUpdate) {}

protected:
    void LateUpdate() override
    {
        // The feeder object outlives the run, so after Finish or destruction it finds null here
        // and does nothing.
        if (gRun != nullptr) gRun->FeedNextFrame();
    }
};

}  // namespace

std::optional<DevBattleInput> DevBattleInputRun::Load(const std::string& path, bool hasScreenshotDir,
                                                      std::string& error)
{
    DataReport report;
    std::optional<DevBattleInput> input = DevBattleInput::Load(path, report);
    if (!input) {
        // One line: the first problem, and how many more there are.
        const std::size_t count = report.Problems().size();
        // With three problems the line holds the first, then " (and 2 more)"; with one, nothing is
        // added.
        error = "--dev-input: " + (count == 0 ? path + ": is refused" : report.Problems()[0].ToString()) +
                (count > 1 ? Format(" (and {0} more)", count - 1) : std::string());
        return std::nullopt;
    }
    if (const auto step = input->FirstScreenshotStep(); step && !hasScreenshotDir) {
        error = Format("--dev-input: {0}: steps[{1}]: a screenshot needs --screenshot-dir", path, *step);
        return std::nullopt;
    }
    return input;
}

DevBattleInputRun::DevBattleInputRun(DevBattleInput input, const std::optional<std::string>& screenshotDir,
                                     DevBattleInput::ScreenSaver save, Fed fed)
    : mInput(std::move(input)), mSource(std::make_shared<engine::ScriptedInput>()), mFed(std::move(fed))
{
    // The world is built on a reference to the source, so mSource must stay declared before
    // mWorld: it is then made first and destroyed last.
    mWorld = DevBattleInput::ForBattle(*mSource, screenshotDir.value_or(""), std::move(save));
}

std::unique_ptr<DevBattleInputRun> DevBattleInputRun::Begin(DevBattleInput input,
                                                            const std::optional<std::string>& screenshotDir,
                                                            DevBattleInput::ScreenSaver save, Fed fed)
{
    std::unique_ptr<DevBattleInputRun> run(
        new DevBattleInputRun(std::move(input), screenshotDir, std::move(save), std::move(fed)));
    gRun = run.get();
    engine::Input::SetSource(run->mSource);
    engine::GameObject* feeder = engine::GameObject::Create("DevBattleInput");
    feeder->AddComponent<DevBattleInputFeeder>();
    engine::Object::DontDestroyOnLoad(feeder);
    // A scripted road shows only catalogued texts.
    CheckedTextLookup::Install(TextCatalogue::Collect(engine::Paths::AssetsFolder()));
    // No LateUpdate comes before frame 1, so its input is queued here.
    run->mInput.Feed(1, *run->mWorld);
    return run;
}

DevBattleInputRun::~DevBattleInputRun()
{
    if (gRun == this) gRun = nullptr;
    if (!mFinished) CheckedTextLookup::Uninstall();
}

void DevBattleInputRun::FeedNextFrame()
{
    if (mFinished) return;
    // In the LateUpdate of frame 41 this feeds frame 42.
    const auto status = mInput.Feed(engine::Time::frameCount() + 1, *mWorld);
    if (status == DevBattleInput::Status::FAILED) {
        engine::Log::Error("DevBattle: " + mInput.Failure());
        engine::Application::Quit(1);
        // mFinished stays false, so a later Finish still collects the reason and uninstalls the
        // lookup.
        return;
    }
    if (mFed) mFed(status, mInput);
}

std::optional<std::string> DevBattleInputRun::Finish(int frame)
{
    // Only the first call gives a verdict; a repeat answers none even if the first reported a
    // problem.
    if (mFinished) return std::nullopt;
    mFinished = true;
    if (gRun == this) gRun = nullptr;
    const std::optional<std::string> incomplete = mInput.Incomplete(frame);
    const std::string unknown = CheckedTextLookup::UnknownList();
    CheckedTextLookup::Uninstall();
    // An incomplete road outranks unknown texts, which are then left out of the answer.
    if (incomplete) return incomplete;
    if (!unknown.empty()) return "--dev-input: texts outside the catalogue were shown: " + unknown;
    return std::nullopt;
}
