/*
 * Builds and takes down the whole online client inside the test process. SetUp() prepares the data
 * folder, the recorded dialogs and the engine; StartClient() adds the client, and FramesUntil()
 * then drives everything, since the client only moves on while frames run. EnterGame() and
 * Request() are built on that loop. Stopping the client resets the process-wide state but keeps
 * the engine and the data folder, so a restart finds what was saved.
 */
#include "app/OnlineGameFixture.h"

#include "app/lib/GameState.h"

#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/null/NullBackend.h"
#include "online/cfg/ConfigServer.h"
#include "online/login/GameLoaderLogin.h"
#include "online/login/LoginManager.h"
#include "online/net/MainThreadActionQueue.h"
#include "online/net/Network.h"
#include "online/net/ThreadManager.h"
#include "online/sdk/TapTapUtil.h"
#include "online/web/NetHttp.h"
#include "online/web/WebRequestUtil.h"
#include "online/zone/ServerListManager.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "services/Global.h"
#include "ui/InputController.h"
#include "ui/UIManager.h"

void OnlineGameFixture::SetUp()
{
    engine::Paths::SetDataFolder(mData.path());
    engine::Log::InstallAsDebugerSink();
    IOnlineUi::Install(ui);
    // A run of the program in this process before (RunGame) leaves the layer as a process ends.
    ResetProcessState();
    MakeEngine();
}

void OnlineGameFixture::TearDown()
{
    // The client goes first, while the engine and the dialog sink it works with still exist.
    StopClient();
    mEngine.reset();
    runtime::Runtime::Reset();
    IOnlineUi::Install(nullptr);
    engine::Paths::RestoreSettings(mPaths);
}

void OnlineGameFixture::MakeEngine()
{
    engine::EngineConfig config;
    config.backend = std::make_unique<engine::NullBackend>();
    config.clock = std::make_unique<engine::SteadyClock>();
    mEngine = std::make_unique<engine::Engine>(std::move(config));
    runtime::TimeManager::ResetForTest();
    GameState::ResetForTest();
    runtime::TimeManager::SetClockSource(nullptr);
    WebRequestPump::ResetForTest();
    GameUpdate::ThreadManager::ResetForTest();
    InputController::ResetForTest();
    UIManager::ResetForTest();
    // Made last, once the engine exists and the old singletons have been dropped.
    GameState::Instance();
}

void OnlineGameFixture::StartClient(std::optional<std::string> root)
{
    std::string error;
    mClient = OnlineStartup::Start({mData.path(), std::move(root)}, error);
    ASSERT_TRUE(mClient) << error;
}

void OnlineGameFixture::StopClient()
{
    // Lets TearDown() run after a test that has already stopped its client.
    if (!mClient) return;
    mClient->Stop();
    mClient.reset();
    ResetProcessState();
}

void OnlineGameFixture::RestartClient(std::optional<std::string> root)
{
    // A reference taken from client() before this call is dead afterwards and must be fetched
    // again.
    StopClient();
    StartClient(std::move(root));
}

// What a new process starts from: the layer's singletons and flags.
void OnlineGameFixture::ResetProcessState()
{
    UIManager::ResetForTest();
    LoginManager::ResetForTest();
    zr::net::NetSocket::ResetForTest();
    zr::net::NetSocket::isSubstitute = false;
    zr::zone::ServerListManager::ResetForTest();
    zr::net::NetHttp::ResetForTest();
    TapTapUtil::ResetForTest();
    IPlatformKit::Install(nullptr);
    zr::cfg::ServerConfigSource::SetCurrent(nullptr);
    zr::cfg::ConfigServer::SetHttpZone(nullptr);
    zr::cfg::ConfigServer::ClearForTest();
    MainThreadActionQueue::Clear();
    Global::loginSuccess = false;
}

bool OnlineGameFixture::FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    // The condition is tested before the deadline, so one that already holds costs no frame, and
    // one met by the last frame still counts. A condition that is never true makes this a plain
    // timed wait with frames running.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        mEngine->RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string OnlineGameFixture::EnterGame()
{
    GameLoaderLogin& loader = client().loader();
    // The function returns a value, which rules out the fatal ASSERT macros; the failure is
    // recorded and the function left by hand.
    if (!FramesUntil([&] { return loader.view() == GameLoaderLogin::View::Start; })) {
        ADD_FAILURE() << "no start view\n" << log.Dump();
        return {};
    }
    loader.OnClickStartGame();
    // The view alone is not enough: with the name still missing, shownName would be copied empty,
    // and an empty answer means a returning player.
    if (!FramesUntil([&] {
            return client().entered() ||
                   (loader.view() == GameLoaderLogin::View::CreateRole && !loader.nameField.empty());
        })) {
        ADD_FAILURE() << "neither the game nor the create-role view with a name\n" << log.Dump();
        return {};
    }
    std::string shownName;
    if (!client().entered()) {
        shownName = loader.nameField;
        loader.OnClickCreateRole();
    }
    EXPECT_TRUE(FramesUntil([&] { return client().entered(); })) << log.Dump();
    return shownName;
}

std::optional<zr::net::SendReport> OnlineGameFixture::Request(const std::string& method, const std::string& paramsJson)
{
    std::optional<zr::net::SendReport> report;
    zr::net::NetSocket::instance().send(method, zr::cfg::ConfigServer::Parse(paramsJson), {}, std::nullopt, -1,
                                        [&](const zr::net::SendReport& told) { report = told; });
    // An empty result means that no report came within the wait. A present one may still carry a
    // refusal, so callers check its outcome and code.
    FramesUntil([&] { return report.has_value(); });
    return report;
}
