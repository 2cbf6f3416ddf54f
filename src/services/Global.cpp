/*
 * Holds the utilities behind the shared switches: fixed-point conversion, timing of a call, a
 * reusable text buffer and lookups in the shield lists. The lookups read the inline variables of
 * the namespace on each call, so a change to the switch or the lists takes effect at once.
 */
#include "services/Global.h"

#include <algorithm>

#include "base/Debuger.h"
#include "base/NumberCast.h"
#include "engine/core/Time.h"

namespace Global {

namespace {

constexpr int kServerPlatform = 800;

std::string& SharedBuilder()
{
    static std::string builder;
    return builder;
}

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

int serverPlatfom()
{
    return kServerPlatform;
}

bool IsEditor()
{
    return false;
}

int FloatToInt(float v)
{
    // The product is taken in float, so 0.0003 gives 3 and not 2.
    const float scaled = v * static_cast<float>(FLOAT_TO_INT_FACTOR);
    // The fraction is dropped, not rounded: 1.23456 becomes 12345.6 and gives 12345.
    return NumberCast::ToInt32(static_cast<double>(scaled));
}

float ShowCostTime(std::string_view name, const std::function<void()>& call)
{
    if (!call) {
        Debuger::LogFormat("执行函数:{0} {1}", name, engine::Time::realtimeSinceStartup());
        return 0.0f;
    }
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    // An exception from the action passes straight through, and then no cost is logged.
    call();
    const double end = engine::Time::realtimeSinceStartupAsDouble();
    const auto cost = static_cast<float>(end - start);
    Debuger::LogFormat("执行函数:{0} costTime:{1}  {2}", name, cost, static_cast<float>(end));
    return cost;
}

std::string& SB()
{
    std::string& builder = SharedBuilder();
    // Each caller gets the same string, so this wipes whatever an earlier caller left in it.
    builder.clear();
    return builder;
}

bool IsShieldId(int id)
{
    return isCheckSexy && Contains(ShieldIds, id);
}

bool IsShieldResourceIds(int id)
{
    return isCheckSexy && Contains(ShieldResourceIds, id);
}

}  // namespace Global
