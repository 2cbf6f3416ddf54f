/*
 * Drives the login from the platform account to the start or create-role view, with the outside
 * steps called through ports that may be empty. loginSdk, login_success, initSocket, on_zone_login
 * and event_server_select_change follow one another, each started by the reply to or the result of
 * the one before. Both views pass through ShowGated, which holds a refused one until the age range
 * arrives. A failed platform login, zone login or connection opens a dialog whose retry starts
 * that step again.
 */
#include "online/login/GameLoaderLogin.h"

#include <algorithm>
#include <utility>

#include "online/cfg/ConfigServer.h"
#include "online/core/OnlineLog.h"
#include "online/login/LoginDialogs.h"
#include "online/sdk/PlatformBridge.h"
#include "online/sdk/TapTapUtil.h"
#include "record/DataBase.h"
#include "record/JsonSettings.h"
#include "record/LogicData.h"
#include "services/Global.h"

GameLoaderLogin::GameLoaderLogin(Ports ports) : mPorts(std::move(ports))
{
    // The hooks are shared and hold this, so only one GameLoaderLogin may live at a time: a second
    // would take them over, and the destructor of either clears them.
    TapTapUtil::onAgeRangeKnown = [this] { OnAgeRangeKnown(); };
    TapTapUtil::onLoginFailed = [this] {
        LoginDialogs::ShowRetryQuit(
            LoginDialogs::kPlatformLoginFailed, [this] { loginSdk(); }, [this] { Quit(); });
    };
}

GameLoaderLogin::~GameLoaderLogin()
{
    TapTapUtil::onAgeRangeKnown = nullptr;
    TapTapUtil::onLoginFailed = nullptr;
}

void GameLoaderLogin::UpdateLoadingProgress(float progress)
{
    mProgress = std::clamp(progress, 0.0f, 1.0f);
}

void GameLoaderLogin::loginSdk()
{
    if (!mPorts.isServerListOk || !mPorts.isServerListOk()) return;
    loginPaOtherPf = LogicData::CreateEmpty();
    if (mPorts.platformLogin) mPorts.platformLogin([this](const DataRef& data) { login_success(data); });
}

void GameLoaderLogin::login_success(const DataRef& loginData)
{
    if (!loginData || loginData->Type() != DTokenType::Object) {
        OnlineLog::Error("platform login: the login data are not a record");
        return;
    }
    Platform::pf_login_data = loginData;
    loginPaOtherPf = LogicData::CreateEmpty();
    loginPaOtherPf->SetString("sessionId", loginData->GetString("openid").value_or(""));
    // With a custom version address set, the first key present wins: uid 7 with openid abc sends
    // sessionId 7, not abc. A present key with no text still ends the search and gives an empty
    // sessionId.
    if (!Global::customGameVersionUrl.empty()) {
        for (const char* key : {"uid", "sessionId", "openid"}) {
            if (loginData->ContainsKey(key)) {
                loginPaOtherPf->SetString("sessionId", loginData->GetString(key).value_or(""));
                break;
            }
        }
    }
    loginPaOtherPf->SetDataBase("channelInfo", loginData);
    loginPa = LogicData::CreateEmpty();
    loginPa->SetString("channel", zr::cfg::ConfigApp::pf);
    const auto other = loginPaOtherPf.As<LogicData>();
    // The request then holds channel, sessionId and channelInfo; the retry in initSocket sends the
    // same record again.
    for (const std::string& key : *other->Keys()) loginPa->SetDataBase(key, other->Item(key));
    initSocket();
}

void GameLoaderLogin::initSocket()
{
    if (!mPorts.postZoneLogin) return;
    mPorts.postZoneLogin(
        loginPa, [this](const std::string& reply) { on_zone_login(reply); },
        [this] {
            LoginDialogs::ShowRetryQuit(
                LoginDialogs::kZoneLoginFailed, [this] { initSocket(); }, [this] { Quit(); });
        });
}

void GameLoaderLogin::on_zone_login(const std::string& src)
{
    const DataRef reply = src.empty() ? DataRef() : zr::cfg::ConfigServer::Parse(src);
    // Runs before chooseZone, which reads the session this fills; an empty reply is passed on as a
    // null record.
    if (mPorts.applyZoneLogin) mPorts.applyZoneLogin(reply);
    const std::optional<std::string> zone = mPorts.chooseZone ? mPorts.chooseZone() : std::nullopt;
    if (zone) event_server_select_change(*zone);
}

void GameLoaderLogin::event_server_select_change(const std::string&)
{
    if (mPorts.setLoginZone) mPorts.setLoginZone(kLoginZone);
    const std::string label = mPorts.serverName ? mPorts.serverName(kLoginZone) : std::string(kLoginZone);
    OnGameInit();
    // Set even when the gate held the start view, so the label is ready when that view shows.
    mServerLabel = label;
}

void GameLoaderLogin::OnGameInit()
{
    ShowGated(View::Start);
}

void GameLoaderLogin::CreateRole()
{
    ShowGated(View::CreateRole);
    // mView is tested because the gate may have held the view; OnAgeRangeKnown then comes back
    // through CreateRole, and the name is asked for once the view shows.
    if (mView == View::CreateRole && mPorts.reqRandomName) mPorts.reqRandomName();
}

void GameLoaderLogin::ShowGated(View view)
{
    if (TapTapUtil::CheckInvalidAge()) {
        mHeldView = view;
        return;
    }
    mHeldView.reset();
    mView = view;
}

void GameLoaderLogin::OnAgeRangeKnown()
{
    if (!mHeldView) return;
    // Copied because ShowGated resets mHeldView, or sets it again if the gate still refuses.
    const View held = *mHeldView;
    if (held == View::CreateRole)
        CreateRole();
    else
        ShowGated(held);
}

void GameLoaderLogin::OnRandomName(const std::string& name)
{
    nameField = name;
}

void GameLoaderLogin::OnClickStartGame()
{
    if (TapTapUtil::CheckInvalidAge()) return;
    OnlineLog::Info("startGame");
    if (mPorts.connectToZone && !mPorts.connectToZone()) {
        LoginDialogs::ShowRetryQuit(
            LoginDialogs::kNoZoneRecord, [this] { OnClickStartGame(); }, [this] { Quit(); });
    }
}

void GameLoaderLogin::OnClickLogOut()
{
    Quit();
    OnlineLog::Info("logOut");
}

void GameLoaderLogin::Quit()
{
    if (mPorts.quit) mPorts.quit();
}

void GameLoaderLogin::OnClickCreateRole()
{
    if (TapTapUtil::CheckInvalidAge()) return;
    OnlineLog::Info("OnCreateRole");
    if (mPorts.createPlayer) mPorts.createPlayer(chooseCountry(nameField));
}

void GameLoaderLogin::OnClickRandomName()
{
    const double now = mPorts.serverTime ? mPorts.serverTime() : 0.0;
    // After a request at 5000 ms a click at 5999 is dropped and one at 6000 is sent; dropped
    // clicks do not move the time.
    if (timerRe && now - *timerRe < kRandomNameIntervalMs) return;
    timerRe = now;
    if (mPorts.reqRandomName) mPorts.reqRandomName();
}

void GameLoaderLogin::OnClickAgeBtn()
{
    if (mPorts.showAgeTip) mPorts.showAgeTip();
}

std::string GameLoaderLogin::chooseCountry(const std::string& input) const
{
    std::string name = input;
    std::erase(name, ' ');
    const auto record = LogicData::CreateEmpty();
    // The country comes from the server's create-role message, which
    // LoginManager::ResCreateCharacter stores before it calls onCreateRole.
    record->SetInt("country", Global::recommendCoountry);
    record->SetString("uname", name);
    record->SetDataBase("pf_data", LogicData::CreateEmpty());
    record->SetString("pf", zr::cfg::ConfigApp::pf);
    record->SetInt("ad_country", Global::recommendCoountry);
    return record->ToString(Formatting::None);
}
