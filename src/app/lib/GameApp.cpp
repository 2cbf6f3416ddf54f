#include "app/lib/GameApp.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/lib/DemoScene.h"
#include "app/lib/DevBattle.h"
#include "app/lib/DevBattleInputRun.h"
#include "app/lib/GameStartup.h"
#include "app/lib/GameState.h"
#include "app/lib/InterruptibleBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/audio/Audio.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/resources/Preferences.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlInputSource.h"
#include "engine/sdl/SdlSoftwareBackend.h"
#include "engine/sdl/SdlWindowBackend.h"
#include "runtime/Runtime.h"

#ifndef VELDORAN_DEFAULT_ASSETS
#define VELDORAN_DEFAULT_ASSETS "assets"
#endif

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr int kFrameRate = 60;
constexpr int kDemoWidth = 1280;
constexpr int kDemoHeight = 720;
// A headless demo screenshot without --frames shows the scene after this many frames.
constexpr int kDemoScreenshotFrames = 60;

// Applies the options; answers the exit code of a refused start (the message is on stderr), or 0.
// The folders and the log file are checked here, once, so a bad one stops the start-up with one
// clear message rather than errors from every later use.
int ApplySettings(const CommandLine& options)
{
    if (options.language && !engine::Device::LanguageFromName(*options.language)) {
        std::cerr << "veldoran: unknown language '" << *options.language << "' (use en, zh-CN or zh-TW)\n";
        return 2;
    }
    engine::Paths::SetDefaultAssetsFolder(VELDORAN_DEFAULT_ASSETS);
    if (options.assetsFolder) engine::Paths::SetAssetsFolder(*options.assetsFolder);
    if (options.dataFolder) engine::Paths::SetDataFolder(*options.dataFolder);
    const std::filesystem::path assets = engine::Paths::AssetsFolder();
    if (const std::string problem = engine::Paths::ReadableFolderProblem(assets); !problem.empty()) {
        std::cerr << "veldoran: the assets folder '" << assets.string() << "' " << problem << "\n";
        return 1;
    }
    const std::filesystem::path data =
        options.dataFolder ? std::filesystem::path(*options.dataFolder) : engine::Paths::DefaultDataFolder();
    if (const std::string problem = engine::Paths::WritableFolderProblem(data); !problem.empty()) {
        std::cerr << "veldoran: the data folder '" << data.string() << "' " << problem << "\n";
        return 1;
    }
    if (options.language) engine::Device::SetLanguageOverride(*options.language);
    const auto logFile =
        options.logFile ? std::filesystem::path(*options.logFile) : engine::Paths::DataFolder() / "veldoran.log";
    if (std::string problem; !engine::Log::SetFile(logFile, &problem)) {
        std::cerr << "veldoran: the log file '" << logFile.string() << "' cannot be written: " << problem << "\n";
        return 1;
    }
    engine::Log::InstallAsDebugerSink();
    engine::Random::InstallAsMyRandomGenerator();
    return 0;
}

// A window with its input and sound.
std::unique_ptr<engine::IBackend> MakeWindowBackend(const char* title)
{
    auto backend = std::make_unique<engine::SdlWindowBackend>(title, kDemoWidth, kDemoHeight, true);
    if (!backend->ok()) return nullptr;
    engine::SdlInputSource::InstallOn(*backend);
    if (auto audio = engine::SdlAudioDevice::Create()) engine::Audio::SetDevice(audio);
    return backend;
}

// Reads the window's renderer into a PNG file.
std::function<bool(const std::string&)> WindowScreenSaver(engine::IBackend& backend)
{
    auto* raw = static_cast<engine::SdlWindowBackend*>(&backend);
    return [raw](const std::string& path) { return raw->SaveScreenshot(path); };
}

// The demo's back end: a window, or the software renderer with --headless. Null (logged) when SDL
// cannot provide it. saveScreenshot is set to write the last frame.
std::unique_ptr<engine::IBackend> MakeDemoBackend(const CommandLine& options,
                                                  std::function<bool(const std::string&)>& saveScreenshot)
{
    // A missing font is one error in the log; labels then draw nothing.
    engine::SdlFontRasterizer::Install();
    if (options.headless) {
        auto backend = std::make_unique<engine::SdlSoftwareBackend>(kDemoWidth, kDemoHeight);
        if (!backend->ok()) return nullptr;
        engine::SdlSoftwareBackend* raw = backend.get();
        saveScreenshot = [raw](const std::string& path) { return raw->SaveScreenshot(path); };
        return backend;
    }
    auto backend = MakeWindowBackend("Veldoran demo");
    if (backend == nullptr) return nullptr;
    saveScreenshot = WindowScreenSaver(*backend);
    return backend;
}

}  // namespace

int RunGame(const CommandLine& options)
{
    if (const int refused = ApplySettings(options); refused != 0) return refused;

    // A fixed step makes a headless run with a frame count repeatable; otherwise frames follow the
    // wall clock. The game and the demo have a window, or the software renderer when headless.
    int frames = options.frames;
    if (options.demo && options.headless && options.screenshot && frames < 0) frames = kDemoScreenshotFrames;
    // A headless developer battle always runs on the fixed step: nobody watches it in real time.
    const bool fixedStep = options.headless && (frames >= 0 || options.devBattle);
    engine::EngineConfig config;
    std::function<bool(const std::string&)> saveScreenshot;
    std::optional<std::string> screenshotPath = options.screenshot;
    std::unique_ptr<engine::IBackend> backend;
    if (options.demo) {
        backend = MakeDemoBackend(options, saveScreenshot);
        if (backend == nullptr) {
            std::cerr << "veldoran: the demo cannot start: SDL could not make its "
                      << (options.headless ? "renderer" : "window") << " (see the log)\n";
            return 1;
        }
    } else if (options.devBattle && options.headless && options.devBattle->show) {
        engine::SdlFontRasterizer::Install();
        auto software = std::make_unique<engine::SdlSoftwareBackend>(kDemoWidth, kDemoHeight);
        if (!software->ok()) {
            std::cerr << "veldoran: the battle cannot start: SDL could not make its renderer (see the log)\n";
            return 1;
        }
        if (options.devBattle->screenshotDir) {
            engine::SdlSoftwareBackend* raw = software.get();
            saveScreenshot = [raw](const std::string& path) { return raw->SaveScreenshot(path); };
            screenshotPath = (std::filesystem::path(*options.devBattle->screenshotDir) / "battle.png").string();
        }
        backend = std::move(software);
    } else if (options.devBattle && !options.headless) {
        engine::SdlFontRasterizer::Install();
        backend = MakeWindowBackend("Veldoran");
        if (backend == nullptr) {
            std::cerr << "veldoran: the battle cannot start: SDL could not make its window (see the log)\n";
            return 1;
        }
        if (options.devBattle->screenshotDir) saveScreenshot = WindowScreenSaver(*backend);
    } else if (options.headless) {
        // The same game on the software screen.
        engine::SdlFontRasterizer::Install();
        auto software = std::make_unique<engine::SdlSoftwareBackend>(kDemoWidth, kDemoHeight);
        if (!software->ok()) {
            std::cerr << "veldoran: the game cannot start: SDL could not make its renderer (see the log)\n";
            return 1;
        }
        engine::SdlSoftwareBackend* raw = software.get();
        saveScreenshot = [raw](const std::string& path) { return raw->SaveScreenshot(path); };
        backend = std::move(software);
    } else {
        engine::SdlFontRasterizer::Install();
        backend = MakeWindowBackend("Veldoran");
        if (backend == nullptr) {
            std::cerr << "veldoran: no window can be opened here (no display?); use --headless to run without one\n";
            return 1;
        }
        saveScreenshot = WindowScreenSaver(*backend);
    }
    config.backend = std::make_unique<InterruptibleBackend>(std::move(backend));
    if (options.devBattle && options.devBattle->clock)
        config.clock = options.devBattle->clock();
    else if (fixedStep)
        config.clock = std::make_unique<engine::FixedStepClock>(kHeadlessFrameSeconds);
    else
        config.clock = std::make_unique<engine::SteadyClock>();

    engine::Engine game(std::move(config));
    if (!fixedStep) game.SetTargetFrameRate(kFrameRate);
    const char* mode = options.demo        ? (options.headless ? "demo, off-screen" : "demo, window")
                       : options.devBattle ? (options.headless ? "battle, headless" : "battle, window")
                                           : (options.headless ? "headless" : "window");
    engine::Log::Info(std::string("veldoran starting (") + mode + ", assets " + engine::Paths::AssetsFolder().string() +
                      ")");

    // The one per-frame pump, with the game clock and the global timer. A run before in this
    // process (tests) left the last one marked gone.
    GameState::ResetForTest();
    GameState::Instance();
    // The global timer goes with the run, however it ends: one left to static destruction would
    // look itself up as it goes.
    struct TimerReset {
        ~TimerReset() { runtime::Runtime::Reset(); }
    } timerReset;
    if (options.demo) {
        engine::SceneManager::RegisterScene(DemoScene::kSceneName, &DemoScene::BuildScene);
        engine::SceneManager::LoadScene(DemoScene::kSceneName);
    } else if (options.devBattle) {
        DevBattleOptions dev = *options.devBattle;
        dev.saveScreenshot = saveScreenshot;
        if (std::string error; !DevBattle::Start(dev, error)) {
            std::cerr << "veldoran: " << error << "\n";
            return 1;
        }
    }
    // The game proper plays against a game server; developer runs play offline.
    std::unique_ptr<GameStartup> online;
    std::unique_ptr<DevBattleInputRun> road;
    if (!options.demo && !options.devBattle) {
        std::string error;
        std::optional<DevBattleInput> script;
        if (options.road) {
            script = DevBattleInputRun::Load(options.road->input, options.road->screenshotDir.has_value(), error);
            if (!script) {
                std::cerr << "veldoran: " << error << "\n";
                return 1;
            }
        }
        online = GameStartup::Start(
            {engine::Paths::DataFolder(), options.server, options.road ? options.road->seed : std::nullopt}, error);
        if (!online) {
            runtime::Runtime::Reset();
            std::cerr << "veldoran: " << error << "\n";
            return 1;
        }
        if (script) {
            road = DevBattleInputRun::Begin(std::move(*script), options.road->screenshotDir, saveScreenshot,
                                            [](DevBattleInput::Status status, const DevBattleInput&) {
                                                if (status != DevBattleInput::Status::DONE) return;
                                                engine::Log::Info("the play script's road is complete");
                                                engine::Application::Quit(0);
                                            });
        }
    }
    int exitCode = game.Run(frames);
    if (road) {
        if (const auto problem = road->Finish(engine::Time::frameCount())) {
            std::cerr << "veldoran: " << *problem << "\n";
            exitCode = 1;
        }
    }
    if (online) online->Stop();
    runtime::Runtime::Reset();
    if (options.devBattle) {
        if (std::string error; !DevBattle::Finish(error)) {
            std::cerr << "veldoran: " << error << "\n";
            if (exitCode == 0) exitCode = 1;
        }
    }
    if (screenshotPath && saveScreenshot) {
        if (saveScreenshot(*screenshotPath)) {
            engine::Log::Info("wrote the screenshot " + *screenshotPath);
        } else {
            std::cerr << "veldoran: cannot write the screenshot '" << *screenshotPath << "'\n";
            if (exitCode == 0) exitCode = 1;
        }
    }
    // SDL2_mixer closes now, while SDL is still up, rather than at static destruction.
    engine::Audio::SetDevice(nullptr);
    engine::Preferences::Save();
    engine::Log::Info("veldoran stopped with exit code " + std::to_string(exitCode));
    return exitCode;
}
