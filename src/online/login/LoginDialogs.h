#pragma once

#include <functional>
#include <string>

// The dialogs of login failures the player would otherwise never see: each offers to try again
// or to quit; being logged in elsewhere offers only to quit. Texts go through the language tables.
class LoginDialogs {
public:
    static constexpr const char* kServerListFailed = "The server list could not be loaded.";
    static constexpr const char* kPlatformLoginFailed = "The account login did not finish.";
    static constexpr const char* kZoneLoginFailed = "The login to the game zone failed.";
    static constexpr const char* kNoZoneRecord = "The chosen game zone is not available.";
    static constexpr const char* kReconnectGaveUp = "The connection to the game server was lost.";
    static constexpr const char* kLoggedInElsewhere = "This account has logged in on another device.";
    static constexpr const char* kRetry = "Retry";
    static constexpr const char* kQuit = "Quit";

    LoginDialogs() = delete;

    static void ShowRetryQuit(const std::string& text, std::function<void()> retry, std::function<void()> quit);
    static void ShowQuitOnly(const std::string& text, std::function<void()> quit);
};
