/*
 * Fills the controller's ports and the login flow's hooks with small lambdas and keeps no state of
 * its own. Calls from the controller go out through the ports to the flow, the link and the
 * platform bridge; role creation, random names and installed server lists come back through the
 * hooks. The ports hold the flow and the link weakly, while the hooks hold the controller by plain
 * reference, so UnhookFlow has to run before the controller is destroyed.
 */
#include "online/login/LoginRoad.h"

#include <utility>

#include "online/cfg/ConfigServer.h"
#include "online/login/LoginDialogs.h"
#include "online/login/LoginManager.h"
#include "online/login/NetSocketLoginLink.h"
#include "online/sdk/PlatformBridge.h"
#include "online/sdk/TapTapUtil.h"
#include "online/web/NetHttp.h"
#include "online/zone/ServerListManager.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "ui/UIManager.h"

void LoginRoad::Start(const std::shared_ptr<LoginManager>& manager, const std::shared_ptr<ILoginLink>& link)
{
    manager->SubscribeEvent(link);
    // Set before Init, so a download that fails early already finds its handler.
    OfferServerListRetry();
    zr::zone::ServerListManager::Instance().Init();
}

void LoginRoad::OfferServerListRetry()
{
    // The handler stays set after a retry, so a further failure can show the dialog again.
    zr::zone::ServerListManager::Instance().onListFailed = [] {
        LoginDialogs::ShowRetryQuit(
            LoginDialogs::kServerListFailed, [] { zr::zone::ServerListManager::Instance().DownloadServerList(); },
            [] { TapTapUtil::Logout(); });
    };
}

GameLoaderLogin::Ports LoginRoad::WebPorts()
{
    GameLoaderLogin::Ports ports;
    ports.isServerListOk = [] { return zr::zone::ServerListManager::Instance().isServerListOk; };
    ports.postZoneLogin = [](const DataRef& loginPa, std::function<void(const std::string&)> onReply,
                             std::function<void()> onFailed) {
        zr::net::NetHttp::instance().sendIml(
            "user_zone_login", loginPa,
            [onReply = std::move(onReply), onFailed = std::move(onFailed)](const zr::net::WebOutcome& outcome) {
                // An ok outcome without onReply ends here silently; onFailed is kept for outcomes
                // that are not ok.
                if (outcome.ok) {
                    if (onReply) onReply(outcome.data);
                } else if (onFailed) {
                    onFailed();
                }
            });
    };
    return ports;
}

GameLoaderLogin::Ports LoginRoad::MakePorts(GameLoaderLogin::Ports ports, const std::shared_ptr<LoginManager>& manager,
                                            const std::shared_ptr<NetSocketLoginLink>& link)
{
    // Weak, so the ports extend the life of neither object; once the flow is gone, those that need
    // it do nothing or answer nullopt or false.
    const std::weak_ptr<LoginManager> weakManager = manager;
    const std::weak_ptr<NetSocketLoginLink> weakLink = link;
    ports.platformLogin = [](std::function<void(const DataRef&)> done) {
        // The bridge's integer is dropped, so done gets the record alone.
        Platform::login([done = std::move(done)](std::int32_t, const DataRef& data) { done(data); }, "");
    };
    ports.applyZoneLogin = [weakManager](const DataRef& reply) {
        if (const auto flow = weakManager.lock()) flow->http_user_login(reply);
    };
    ports.chooseZone = [weakManager]() -> std::optional<std::string> {
        const auto flow = weakManager.lock();
        std::string zone = flow ? flow->ChooseLoginZone() : std::string();
        // A missing flow and an empty choice look the same to the caller: nullopt, never an empty
        // string.
        if (zone.empty()) return std::nullopt;
        return zone;
    };
    ports.serverName = [](const std::string& zone) { return zr::cfg::ConfigServer::getServerName(zone); };
    ports.setLoginZone = [weakManager](const std::string& zone) {
        if (const auto flow = weakManager.lock()) flow->mRecommendServer = zone;
    };
    ports.connectToZone = [weakManager, weakLink] {
        const auto flow = weakManager.lock();
        const auto connection = weakLink.lock();
        if (!flow || !connection) return false;
        return connection->ConnectToZone(flow->mergeZone(), [weakManager] {
            // Locks again here, since the flow may have gone while the socket was connecting.
            if (const auto opened = weakManager.lock()) opened->loginSocket();
        });
    };
    ports.reqRandomName = [weakManager] {
        if (const auto flow = weakManager.lock()) flow->ReqRandomName();
    };
    ports.createPlayer = [weakManager](const std::string& param) {
        const auto flow = weakManager.lock();
        return flow && flow->CreatePlayer(param);
    };
    ports.serverTime = [] { return zr::cfg::ServerConfigSource::ServerNow(); };
    ports.quit = [] { TapTapUtil::Logout(); };
    ports.showAgeTip = [] { UIManager::Instance().GetOrCreateAndShowWindow("UIAgeTip"); };
    return ports;
}

void LoginRoad::HookFlow(LoginManager& manager, GameLoaderLogin& controller)
{
    manager.onCreateRole = [&controller] { controller.CreateRole(); };
    manager.onRandomName = [&controller](const std::string& name) { controller.OnRandomName(name); };
    // This hook sits on the shared server list, not on the manager, so it has to be cleared
    // separately.
    zr::zone::ServerListManager::Instance().onListInstalled = [&controller] { controller.loginSdk(); };
}

void LoginRoad::UnhookFlow(LoginManager& manager)
{
    // onListFailed is left in place, so the retry dialog does not depend on a controller.
    manager.onCreateRole = nullptr;
    manager.onRandomName = nullptr;
    zr::zone::ServerListManager::Instance().onListInstalled = nullptr;
}
