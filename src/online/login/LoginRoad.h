#pragma once

#include <memory>

#include "online/login/GameLoaderLogin.h"

class ILoginLink;
class LoginManager;
class NetSocketLoginLink;

// Joins the loading window's controller to the login flow: the controller's ports that the login
// flow, the platform bridge and the link answer, and the flow's hooks into the controller (the
// create-role view, the random name), the zone-login reply and the zone choice, the server list
// and the zone login's POST. Main thread only.
class LoginRoad {
public:
    // The login flow's start-up: its handlers and pushes on the link, then the server list, whose
    // download failing for good offers retry and quit.
    static void Start(const std::shared_ptr<LoginManager>& manager, const std::shared_ptr<ILoginLink>& link);
    // The server list's state and the zone login's POST over the web layer.
    static GameLoaderLogin::Ports WebPorts();
    // webPorts gives isServerListOk and postZoneLogin (WebPorts(), or a test's); the others are
    // set here.
    static GameLoaderLogin::Ports MakePorts(GameLoaderLogin::Ports webPorts,
                                            const std::shared_ptr<LoginManager>& manager,
                                            const std::shared_ptr<NetSocketLoginLink>& link);
    // The login flow tells the controller of character creation and random names, and each
    // installed server list starts the platform login again.
    static void HookFlow(LoginManager& manager, GameLoaderLogin& controller);
    // Before the controller goes: the flow and the server list no longer call it.
    static void UnhookFlow(LoginManager& manager);
    // A server list download that failed for good offers retry and quit.
    static void OfferServerListRetry();
};
