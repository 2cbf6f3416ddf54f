#pragma once

#include <memory>

#include "online/login/GameLoaderLogin.h"

class LoginManager;
class NetSocketLoginLink;

// Joins the loading window's controller to the login flow: the controller's ports that the login
// flow, the platform bridge and the link answer, and the flow's hooks into the controller (the
// create-role view, the random name), the zone-login reply and the zone choice. The web ports
// (server list, the zone login's POST) come from the caller. Main thread only.
class LoginRoad {
public:
    // webPorts gives isServerListOk and postZoneLogin; the others are set here.
    static GameLoaderLogin::Ports MakePorts(GameLoaderLogin::Ports webPorts,
                                            const std::shared_ptr<LoginManager>& manager,
                                            const std::shared_ptr<NetSocketLoginLink>& link);
    // The login flow tells the controller of character creation and random names.
    static void HookFlow(LoginManager& manager, GameLoaderLogin& controller);
};
