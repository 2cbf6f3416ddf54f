#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/lib/OnlineStartup.h"
#include "engine/core/Engine.h"
#include "engine/core/resources/Paths.h"
#include "online/SdkFakes.h"
#include "online/net/NetSocket.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

// The game's client in this process against a game server over loopback, paced by the steady
// clock: an engine with the null back end, the online start-up over a fresh data folder, and the
// dialogs recorded. A client restart is a stop and a start over the same data folder, with the
// layer's process-wide state put back as a new process would find it.
class OnlineGameFixture : public ::testing::Test {
protected:
    static constexpr auto kWait = std::chrono::seconds(10);

    void SetUp() override;
    void TearDown() override;

    // Starts the client against root, or the local server when none; fails the test on refusal.
    void StartClient(std::optional<std::string> root = std::nullopt);
    void StopClient();
    void RestartClient(std::optional<std::string> root = std::nullopt);

    // Runs paced frames until done() holds or the wait is over; answers done().
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds wait = kWait);
    // From the loading window to the game: start, and on a first start the character with the
    // server's random name. Answers the name shown on the create-role view (empty for a return).
    std::string EnterGame();
    // Sends one request through the request layer and waits for its report.
    std::optional<zr::net::SendReport> Request(const std::string& method, const std::string& paramsJson);

    OnlineStartup& client() { return *mClient; }
    const std::filesystem::path& data() const { return mData.path(); }

    LogCapture log;
    std::shared_ptr<RecordingOnlineUi> ui = std::make_shared<RecordingOnlineUi>();

private:
    void MakeEngine();
    void ResetProcessState();

    TempFolder mData;
    engine::Paths::Settings mPaths = engine::Paths::CurrentSettings();
    std::unique_ptr<engine::Engine> mEngine;
    std::unique_ptr<OnlineStartup> mClient;
};
