#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/AnyValue.h"
#include "record/Caller.h"
#include "record/runtime/Callback.h"

namespace runtime::utils {

// Who an entry belongs to: the caller's object id (0 without a caller) and the callback's identity.
struct TimerKey {
    std::int64_t gid = 0;
    std::string method;
    const void* target = nullptr;

    bool operator==(const TimerKey&) const = default;
};

struct TimerKeyHash {
    std::size_t operator()(const TimerKey& key) const;
};

// One entry of the timer: live while it has a callback, dead (waiting for a sweep) once cleared.
class TimerHandler {
public:
    using Args = std::vector<AnyValue>;

    // Releases the bound arguments it still holds and registers the new ones.
    void SetArgs(std::optional<Args> values);
    // Dead: no caller, no callback, no arguments; key, mode, delay and due point stay.
    void clear();
    // Runs the callback unless the caller is destroyed or gone (then the entry is cleared unrun).
    void run(bool withClear);
    const Callback& method() const { return _method; }
    void method(Callback value) { _method = std::move(value); }
    bool live() const { return static_cast<bool>(_method); }
    // "obsoleting" for a dead entry, else "caller:{0} method:{1}".
    std::string toString() const;

    // The text form "{gid}_{callback hash}" for messages; identity decides lookups.
    std::string key;
    TimerKey identity;
    bool repeat = false;
    double delay = 0.0;
    bool userFrame = false;
    double exeTime = 0.0;
    // Not owning: a timer never keeps its callers alive. hasCaller tells an entry made without a
    // caller from one whose caller is gone.
    std::weak_ptr<Caller> caller;
    bool hasCaller = false;
    std::optional<Args> args;
    bool jumpFrame = false;

private:
    Callback _method;
};

}  // namespace runtime::utils
