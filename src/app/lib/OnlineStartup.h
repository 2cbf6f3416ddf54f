#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gameserver {
class GameServer;
}
class GameLoaderLogin;
class LoginManager;
class NetSocketLoginLink;

// The game's start-up of the online layer: the settings of the data folder, the local game server
// when no other one is named, the layer's installed services and the login road, whose loading
// window "UI/UIGameLoader" the loader shows. Entering the game logs "entered the game as NAME".
// The network's per-frame work is GameState's. Main thread only; one at a time, made after the
// engine.
class OnlineStartup {
public:
    struct Options {
        std::filesystem::path dataFolder;
        // Another game server's web root ("http://127.0.0.1:8080/", https elsewhere); none starts the
        // local server, unless the settings name one ("web_root").
        std::optional<std::string> serverRoot;
    };

    // None, with error set, when the settings are refused, the web root may not be used, or the
    // local server cannot start.
    static std::unique_ptr<OnlineStartup> Start(const Options& options, std::string& error);
    ~OnlineStartup();
    OnlineStartup(const OnlineStartup&) = delete;
    OnlineStartup& operator=(const OnlineStartup&) = delete;

    // Closes the game connection and the web calls, then stops the local server once its running
    // handler (and its commit) is done. Safe to call twice.
    void Stop();

    // The local server, or null when another one is played against.
    gameserver::GameServer* localServer() const { return mServer.get(); }
    const std::string& webRoot() const { return mWebRoot; }
    bool entered() const { return mEntered; }
    // Runs at each login once the player's records are stored (after the log line).
    void SetEnterGameHandler(std::function<void()> handler) { mOnEnterGame = std::move(handler); }
    // Creates and shows the loading window bound to the login road; false when it cannot be made.
    bool ShowLoaderWindow();
    GameLoaderLogin& loader() { return *mLoader; }
    LoginManager& login() { return *mLogin; }

private:
    OnlineStartup() = default;
    bool StartLocalServer(const std::filesystem::path& dataFolder, std::string& error);
    void InstallServices(const std::filesystem::path& dataFolder);
    void StartLoginRoad();

    std::unique_ptr<gameserver::GameServer> mServer;
    std::string mWebRoot;
    std::shared_ptr<LoginManager> mLogin;
    std::shared_ptr<NetSocketLoginLink> mLink;
    std::unique_ptr<GameLoaderLogin> mLoader;
    std::function<void()> mOnEnterGame;
    bool mEntered = false;
    bool mStopped = false;
};
