#pragma once

#include <memory>

#include "online/login/GameLoaderLogin.h"

class LoginManager;
class NetSocketLoginLink;

// Joins the loading window's controller to the login flow: the controller's ports that the login
// flow, the platform bridge and the link answer, and the flow's hooks into the controller (the
// create-role view, the random name). The web and zone ports (server list, zone login, zone
// choice, zone names) come from the caller. Main thread only.
class LoginRoad {
public:
    // The ports the web and zone layer fill: isServerListOk, postZoneLogin, applyZoneLogin,
    // chooseZone, serverName. The others are set here.
    static GameLoaderLogin::Ports MakePorts(GameLoaderLogin::Ports webPorts,
                                            const std::shared_ptr<LoginManager>& manager,
                                            const std::shared_ptr<NetSocketLoginLink>& link);
    // The login flow tells the controller of character creation and random names.
    static void HookFlow(LoginManager& manager, GameLoaderLogin& controller);
};
