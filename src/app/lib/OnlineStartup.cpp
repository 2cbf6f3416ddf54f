/*
 * Start settles the game server's web root, from the options, the settings or a local server it
 * starts itself, then applies the settings, installs the online services and sets the login going.
 * A refusal on the way returns null with error filled in. GameLoader later asks for its window
 * through ShowLoaderWindow, and a finished login comes back through onEnterGame to the handler the
 * owner has set. Stop takes the client side down before the local server.
 */
#include "app/lib/OnlineStartup.h"

#include <string_view>
#include <utility>

#include "app/lib/GameState.h"
#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/core/OnlineSettings.h"
#include "online/login/GameLoaderLogin.h"
#include "online/login/LoginManager.h"
#include "online/login/LoginRoad.h"
#include "online/login/NetSocketLoginLink.h"
#include "online/net/NetSocket.h"
#include "online/net/Network.h"
#include "online/net/WarRequest.h"
#include "online/pay/LocalPurchasingService.h"
#include "online/sdk/AdsManager.h"
#include "online/sdk/LocalPlatformKit.h"
#include "online/sdk/PlatformAccountService.h"
#include "online/sdk/TapTapUtil.h"
#include "online/ui/UIGameLoader.h"
#include "online/web/WebRequestUtil.h"
#include "server/lib/GameServer.h"
#include "server/lib/ServerConfig.h"
#include "ui/UIManager.h"

namespace {

constexpr std::string_view kLoaderWindow = "UIGameLoader";

UIGameLoader* LoaderWindow()
{
    // A missing window and a window of another type both come out as null.
    return dynamic_cast<UIGameLoader*>(UIManager::Instance().GetWindow(kLoaderWindow));
}

}  // namespace

std::unique_ptr<OnlineStartup> OnlineStartup::Start(const Options& options, std::string& error)
{
    OnlineSettings::Result settings = OnlineSettings::Load(options.dataFolder);
    if (!settings.ok()) {
        error = settings.error;
        return nullptr;
    }
    std::unique_ptr<OnlineStartup> startup(new OnlineStartup());
    // A reference into the settings, so the root settled below is also what Apply hands on. A
    // missing entry starts as an empty string.
    std::string& root = settings.values["web_root"];
    // An option that is given but empty also leads to the local server.
    if (options.serverRoot) root = *options.serverRoot;
    if (root.empty()) {
        // The local server's address lives only in memory: a port written to the settings would
        // name another server at the next start.
        if (!startup->StartLocalServer(options.dataFolder, error)) return nullptr;
        root = "http://127.0.0.1:" + std::to_string(startup->mServer->httpPort()) + "/";
    } else if (!root.ends_with('/')) {
        root += '/';
    }
    // Tested before the settings are applied or a service is installed. A local server already
    // started is ended by Stop, which the destructor of startup calls.
    if (const std::string refusal = WebRequestUtil::Refusal(root); !refusal.empty()) {
        error = "the game server's web root cannot be used: " + refusal;
        return nullptr;
    }
    startup->mWebRoot = root;
    OnlineSettings::Apply(settings);
    startup->InstallServices(options.dataFolder);
    startup->StartLoginRoad();
    return startup;
}

// On success mServer is set, and the caller reads the web port back from it. On failure error
// holds the reason.
bool OnlineStartup::StartLocalServer(const std::filesystem::path& dataFolder, std::string& error)
{
    const std::optional<gameserver::ServerConfig> config =
        gameserver::LoadServerConfig(dataFolder, dataFolder / gameserver::kOnlineSettingsFile, error);
    if (!config) return false;
    mServer = gameserver::GameServer::Start(dataFolder, *config, 0, 0, error);
    if (!mServer) {
        error = "the local game server cannot start: " + error;
        return false;
    }
    OnlineLog::Info("local game server listening on 127.0.0.1, game port " + std::to_string(mServer->tcpPort()) +
                    ", web port " + std::to_string(mServer->httpPort()));
    return true;
}

void OnlineStartup::InstallServices(const std::filesystem::path& dataFolder)
{
    zr::cfg::ConfigServer::Install();
    zr::net::WarRequest::Install();
    IPlatformKit::Install(std::make_shared<LocalPlatformKit>(dataFolder, PlatformAccountService::OverWeb()));
    zr::cfg::ConfigServer::InitMsgIml();
    TapTapUtil::Init();
    AdsManager::Instance()->Init();
    // The store of this machine, backed by the game server's store routes at the settings' root.
    engine::purchasing::InstallService(std::make_shared<LocalPurchasingService>());
    RegisterOnlineComponents();
    // Switched on last, when the handlers and services above are in place for the network's work.
    if (GameState* pump = GameState::Instance()) pump->SetPumpsNetwork(true);
}

// The login and the link come first because the loader's ports are made from them. The entry
// handler and the hooks are set before LoginRoad::Start, so the login cannot finish unheard.
void OnlineStartup::StartLoginRoad()
{
    mLogin = LoginManager::Instance();
    mLink = NetSocketLoginLink::Create();
    mLoader = std::make_unique<GameLoaderLogin>(LoginRoad::MakePorts(LoginRoad::WebPorts(), mLogin, mLink));
    mLogin->onEnterGame = [this] {
        mEntered = true;
        OnlineLog::Info("entered the game as " + mLogin->uname());
        if (mOnEnterGame) mOnEnterGame();
    };
    LoginRoad::HookFlow(*mLogin, *mLoader);
    LoginRoad::Start(mLogin, mLink);
}

// On false GameLoader asks again in the next frame, up to its limit. The window gets a raw pointer
// to mLoader, which is why Stop unbinds it before destroying the loader.
bool OnlineStartup::ShowLoaderWindow()
{
    auto* window = dynamic_cast<UIGameLoader*>(UIManager::Instance().CreateAndShowWindow(kLoaderWindow));
    if (window == nullptr) return false;
    window->Bind(mLoader.get());
    return true;
}

OnlineStartup::~OnlineStartup()
{
    Stop();
}

void OnlineStartup::Stop()
{
    if (mStopped) return;
    mStopped = true;
    if (UIGameLoader* window = LoaderWindow()) window->Bind(nullptr);
    if (mLogin) {
        LoginRoad::UnhookFlow(*mLogin);
        mLogin->onEnterGame = nullptr;
    }
    // The loader's ports were made from the login and the link, so it goes before them.
    mLoader.reset();
    mLink.reset();
    mLogin.reset();
    LoginManager::Shutdown();
    // The client lets go first, so the server sees its connections close rather than cut.
    zr::net::NetSocket::ResetForTest();
    // Comes before the network is destroyed, or GameState's next frame would call
    // Network::Instance() again.
    if (GameState* pump = GameState::RawInstance()) pump->SetPumpsNetwork(false);
    Network::DestroyInstance();
    WebRequestUtil::Shutdown();
    engine::purchasing::InstallService(nullptr);
    if (mServer) {
        mServer->Stop();
        OnlineLog::Info("local game server stopped");
    }
}
