#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "online/cfg/ReturnMsg.h"

// The dialogs of login failures the player would otherwise never see: each offers to try again
// or to quit; being logged in elsewhere offers only to quit. Texts are message keys of
// "return_msg"; without the table the key's English fall-back goes through the language tables.
class LoginDialogs {
public:
    struct Text {
        std::string_view key;
        const char* fallback;
    };
    static constexpr Text kServerListFailed{zr::cfg::ReturnMsg::SERVER_LIST_FAILED,
                                            "The server list could not be loaded."};
    static constexpr Text kPlatformLoginFailed{zr::cfg::ReturnMsg::PLATFORM_LOGIN_FAILED,
                                               "The account login did not finish."};
    static constexpr Text kZoneLoginFailed{zr::cfg::ReturnMsg::ZONE_LOGIN_FAILED, "The login to the game zone failed."};
    static constexpr Text kNoZoneRecord{zr::cfg::ReturnMsg::NO_ZONE, "The chosen game zone is not available."};
    static constexpr Text kReconnectGaveUp{zr::cfg::ReturnMsg::RECONNECT_GAVE_UP,
                                           "The connection to the game server was lost."};
    static constexpr Text kLoggedInElsewhere{zr::cfg::ReturnMsg::LOGIN_ELSEWHERE,
                                             "This account has logged in on another device."};
    static constexpr Text kRetry{zr::cfg::ReturnMsg::RETRY, "Retry"};
    static constexpr Text kQuit{zr::cfg::ReturnMsg::QUIT, "Quit"};

    LoginDialogs() = delete;

    static void ShowRetryQuit(const Text& text, std::function<void()> retry, std::function<void()> quit);
    static void ShowQuitOnly(const Text& text, std::function<void()> quit);
    // The message table's text of the key, else the translated fall-back.
    static std::string TextOf(const Text& text);
};
