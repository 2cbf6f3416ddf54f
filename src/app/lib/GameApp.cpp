#include "app/lib/GameApp.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/lib/BootController.h"
#include "app/lib/InterruptibleBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/null/NullBackend.h"

#ifndef VELDORAN_DEFAULT_ASSETS
#define VELDORAN_DEFAULT_ASSETS "assets"
#endif

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr int kFrameRate = 60;

bool ApplySettings(const CommandLine& options)
{
    engine::Paths::SetDefaultAssetsFolder(VELDORAN_DEFAULT_ASSETS);
    if (options.assetsFolder) engine::Paths::SetAssetsFolder(*options.assetsFolder);
    if (options.dataFolder) engine::Paths::SetDataFolder(*options.dataFolder);
    if (options.language && !engine::Device::LanguageFromName(*options.language)) {
        std::cerr << "veldoran: unknown language '" << *options.language << "' (use en, zh-CN or zh-TW)\n";
        return false;
    }
    if (options.language) engine::Device::SetLanguageOverride(*options.language);
    const auto logFile = options.logFile ? std::filesystem::path(*options.logFile)
                                         : engine::Paths::DataFolder() / "veldoran.log";
    if (!engine::Log::SetFile(logFile)) engine::Log::Warning("cannot write the log file " + logFile.string());
    engine::Log::InstallAsDebugerSink();
    engine::Random::InstallAsMyRandomGenerator();
    return true;
}

}  // namespace

int RunGame(const CommandLine& options)
{
    if (!ApplySettings(options)) return 2;

    // A fixed step makes a headless run with a frame count repeatable; otherwise frames follow the
    // wall clock. There is no window back end yet, so both run on the null one.
    const bool fixedStep = options.headless && options.frames >= 0;
    engine::EngineConfig config;
    config.backend = std::make_unique<InterruptibleBackend>(std::make_unique<engine::NullBackend>());
    if (fixedStep) config.clock = std::make_unique<engine::FixedStepClock>(kHeadlessFrameSeconds);
    else config.clock = std::make_unique<engine::SteadyClock>();

    engine::Engine game(std::move(config));
    if (!fixedStep) game.SetTargetFrameRate(kFrameRate);
    engine::Log::Info(std::string("veldoran starting (") + (options.headless ? "headless" : "no window yet") +
                      ", assets " + engine::Paths::AssetsFolder().string() + ")");

    engine::SceneManager::RegisterScene(BootController::kSceneName, &BootController::BuildScene);
    engine::SceneManager::LoadScene(BootController::kSceneName);
    const int exitCode = game.Run(options.frames);
    engine::Preferences::Save();
    engine::Log::Info("veldoran stopped with exit code " + std::to_string(exitCode));
    return exitCode;
}
