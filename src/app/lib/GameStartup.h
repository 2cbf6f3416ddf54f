#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/lib/OnlineStartup.h"

class CampaignStarInfos;
class GameUser;
class GameUserProfile;
class IRequestPort;

// The shell's profile for the whole app: GameUser over a request port (the journal in journalFolder,
// none when empty), its CampaignStarInfos and GameUserProfile behind IWarProfile, IGameUserProfile
// and the formation catalogue's star total and the rating prompt's count, its retry clock on
// GameState.
struct InstalledProfile {
    std::shared_ptr<GameUser> user;
    std::shared_ptr<CampaignStarInfos> stars;
    std::shared_ptr<GameUserProfile> profile;
};
InstalledProfile InstallGameProfile(std::shared_ptr<IRequestPort> port, const std::filesystem::path& journalFolder);
void UninstallGameProfile();

// The game as `veldoran` plays it, composed in one place: the battle's real managers and its
// presentation, the profile over the online port with its journal, the texts, the online layer
// with the login road, and the loader scene with the entry gate. Main thread only; made after the
// engine and its GameState.
class GameStartup {
public:
    struct Options {
        std::filesystem::path dataFolder;
        std::optional<std::string> serverRoot;
        // Seeds the engine random as the game is entered (a scripted road's --seed).
        std::optional<std::uint32_t> entrySeed;
    };

    // None, with error set, when the online start-up is refused.
    static std::unique_ptr<GameStartup> Start(const Options& options, std::string& error);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // The online layer first (the client lets go of the server), then the installed services.
    void Stop();

    OnlineStartup& online() { return *mOnline; }
    GameUser& user() { return *mProfile.user; }

private:
    GameStartup() = default;
    // Each login: the account's journal once per account, then the loader's gate, or with the
    // loader gone the stars and the mute flag alone (no scene change, no new random values).
    void OnEnterGame();

    std::unique_ptr<OnlineStartup> mOnline;
    InstalledProfile mProfile;
    std::string mAccount;
    bool mStopped = false;
};

// The game's battle scene "War": the controller, the battle camera, and a pump that carries out
// once a frame the player's entries that waited for a tick's work.
void BuildGameWarScene();

// The stars and the mute flag rebuilt from the profile after a login.
void RebuildProfileAfterLogin();
