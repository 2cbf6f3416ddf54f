#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Program-wide constants, switches and small utilities of the framework layers. A namespace, so
// later layers can add their own members to it.
namespace Global {

inline constexpr std::string_view CACHE_NOTICE = "Cache/notice";
inline constexpr std::string_view CACHE_NOTICE_EN = "Cache/notice_en";
inline constexpr std::string_view TEXT_SUFFIX = ".txt";

inline constexpr int ONE_MINUTE = 60;
inline constexpr int ONE_HOUR = 3600;
inline constexpr int ONE_DAY = 86400;

// Fixed point with four decimal places.
inline constexpr int FLOAT_TO_INT_FACTOR = 10000;
inline constexpr float INT_TO_FLOAT_FACTOR = 0.0001f;

// Set by the request layer when the login reply arrives; gates the server-time requests.
inline bool loginSuccess = false;
// Set when a pooled callback threw.
inline bool showException = false;
// The country the server proposes at character creation.
inline int recommendCoountry = 0;
// When not empty, replaces the default web root of the platform requests (a deployment setting).
inline std::string customGameVersionUrl;

// The content filter is off in this build, so the id lists stay empty.
inline bool isCheckSexy = false;
inline std::vector<int> ShieldIds;
inline std::vector<int> ShieldResourceIds;

// The platform id sent to the servers.
int serverPlatfom();
bool IsEditor();

// v x 10000 truncated toward zero, held to the int range; NaN gives 0.
int FloatToInt(float v);

// Without an action logs the name and the seconds since start-up and answers 0; with one, runs it
// and logs and answers the seconds it took. Logs through Debuger.
float ShowCostTime(std::string_view name, const std::function<void()>& call = nullptr);

// The shared text builder, cleared. Main thread only; do not hold it across calls.
std::string& SB();

bool IsShieldId(int id);
bool IsShieldResourceIds(int id);

}  // namespace Global
