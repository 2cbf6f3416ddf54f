#pragma once

#include <functional>
#include <optional>
#include <string>

#include "record/DataRef.h"

// The loading window's login road, without the window: platform login, zone login, zone choice,
// the start and create-role views behind the compliance gate, the start, create and random-name
// controls. The window (UIGameLoader) shows view() and forwards its controls; the login flow and
// the request layer are reached through Ports. Main thread only.
//
// The gate: a view the gate refuses is held, not dropped; when the age range arrives the gate is
// asked again and the held view shows if it now lets play go on.
class GameLoaderLogin {
public:
    enum class View { Loading, Start, CreateRole };

    // The zone every login goes to, whatever zone was chosen.
    static constexpr const char* kLoginZone = "18001";
    static constexpr double kRandomNameIntervalMs = 1000.0;

    struct Ports {
        // A server list is installed.
        std::function<bool()> isServerListOk;
        // Starts the platform login; the callback gets the login data record (Platform::login).
        std::function<void(std::function<void(const DataRef& loginData)>)> platformLogin;
        // POSTs "user_zone_login" with the record; onReply gets the reply text, onFailed runs when
        // the web layer gives up (refused code, attempts spent, not JSON).
        std::function<void(const DataRef& loginPa, std::function<void(const std::string&)> onReply,
                           std::function<void()> onFailed)>
            postZoneLogin;
        // Applies the parsed zone-login reply to the session (none when it did not parse).
        std::function<void(const DataRef& reply)> applyZoneLogin;
        // The zone choice over the session; none when no zone can be chosen.
        std::function<std::optional<std::string>()> chooseZone;
        // Sets the login's zone id (LoginManager::recommendServer).
        std::function<void(const std::string&)> setLoginZone;
        std::function<std::string(const std::string& zoneId)> serverName;
        // Connects to the login zone; false when the zone table has no record for it.
        std::function<bool()> connectToZone;
        std::function<void()> reqRandomName;
        std::function<bool(const std::string& param)> createPlayer;
        // The server clock in ms.
        std::function<double()> serverTime;
        // The shell's quit: logs the account out and ends the game.
        std::function<void()> quit;
        std::function<void()> showAgeTip;
    };

    explicit GameLoaderLogin(Ports ports);
    ~GameLoaderLogin();
    GameLoaderLogin(const GameLoaderLogin&) = delete;
    GameLoaderLogin& operator=(const GameLoaderLogin&) = delete;

    View view() const { return mView; }
    // The progress drawn, 0..1.
    float progress() const { return mProgress; }
    const std::string& serverLabel() const { return mServerLabel; }
    std::string nameField;

    void UpdateLoadingProgress(float progress);

    // --- the login road ---
    void loginSdk();
    void login_success(const DataRef& loginData);
    void on_zone_login(const std::string& src);
    void event_server_select_change(const std::string& id);
    void OnGameInit();
    // The server asks for a new character.
    void CreateRole();
    void OnRandomName(const std::string& name);

    // --- the controls ---
    void OnClickStartGame();
    void OnClickLogOut();
    void OnClickCreateRole();
    void OnClickRandomName();
    void OnClickAgeBtn();

    // The creation parameters for the name text (blanks removed).
    std::string chooseCountry(const std::string& input) const;

    DataRef loginPa;
    DataRef loginPaOtherPf;

private:
    void initSocket();
    // Shows the view unless the gate refuses; a refused view is held for the age range.
    void ShowGated(View view);
    void OnAgeRangeKnown();
    void Quit();

    Ports mPorts;
    View mView = View::Loading;
    std::optional<View> mHeldView;
    float mProgress = 0.0f;
    std::string mServerLabel;
    // Server time of the last random-name request sent from the control.
    std::optional<double> timerRe;
};
