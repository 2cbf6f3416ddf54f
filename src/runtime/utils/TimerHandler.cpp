/*
 * Implements a timer entry's life: arguments are bound with counted references, run calls the
 * callback, and clear leaves the entry dead for reuse. SetArgs and clear must keep the reference
 * calls in pairs.
 */
#include "runtime/utils/TimerHandler.h"

#include "base/Format.h"
#include "record/runtime/Handler.h"

namespace runtime::utils {

std::size_t TimerKeyHash::operator()(const TimerKey& key) const
{
    const std::size_t a = std::hash<std::int64_t>{}(key.gid);
    const std::size_t b = std::hash<std::string>{}(key.method);
    const std::size_t c = std::hash<const void*>{}(key.target);
    // Mixing the parts differently keeps equal hashes in two of them from cancelling out under
    // XOR.
    return a ^ (b * 0x9e3779b97f4a7c15ull) ^ (c << 1);
}

void TimerHandler::SetArgs(std::optional<Args> values)
{
    if (args) Caller::RemoveOtherRefs(*args);
    args = std::move(values);
    if (args) Caller::AddOtherRefs(*args);
}

void TimerHandler::clear()
{
    caller.reset();
    hasCaller = false;
    _method = Callback();
    if (args) Caller::RemoveOtherRefs(*args);
    args.reset();
}

void TimerHandler::run(bool withClear)
{
    const std::shared_ptr<Caller> owner = caller.lock();
    if (hasCaller && (!owner || owner->destroyed())) {
        clear();
        return;
    }
    // Callback and arguments are copied because clear empties the entry. Clearing comes before the
    // call, so a callback that schedules itself again can revive this entry without being wiped
    // afterwards.
    const Callback callback = _method;
    const Args bound = args ? *args : Args{};
    if (withClear) clear();
    if (!callback) return;
    Handler::Call(std::nullopt, owner.get(), callback, bound);
}

std::string TimerHandler::toString() const
{
    if (!live()) return "obsoleting";
    const std::shared_ptr<Caller> owner = caller.lock();
    return Format("caller:{0} method:{1}", owner ? owner->ClassName() : std::string(),
                  Format("{0}({1})", _method.Name(), Handler::GetParamInfo(_method.Params())));
}

}  // namespace runtime::utils
