#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/Caller.h"
#include "record/runtime/Callback.h"

namespace runtime::utils {

// A pooled callback record: caller, callback, bound arguments, one-shot flag and a fresh id per
// set-up. Calls never raise: a failing callback is logged and gives none. Main thread only.
class Handler : public Caller {
public:
    using Args = std::vector<AnyValue>;

    Handler() = default;

    // Lasting or one-shot handlers taken from the pool (or made when it is empty).
    static std::shared_ptr<Handler> create(const std::shared_ptr<Caller>& caller, Callback method, bool once = true,
                                           std::optional<Args> args = std::nullopt, NullableText type = std::nullopt);
    static std::shared_ptr<Handler> create2(const std::shared_ptr<Caller>& caller, Callback method, bool once = false,
                                            std::optional<Args> args = std::nullopt);
    static std::shared_ptr<Handler> create2(Callback method, bool once = false);

    Handler& setTo(const std::shared_ptr<Caller>& caller, Callback method, bool once = true,
                   std::optional<Args> args = std::nullopt, NullableText type = std::nullopt);

    // The callback's result, or none for a free handler; a one-shot handler goes back to the pool
    // unless the callback already recycled it.
    AnyValue run();
    // Bound arguments first, then data.
    AnyValue runWith(std::span<const AnyValue> data);
    AnyValue runWith(const AnyValue& data) { return runWith(std::span<const AnyValue>(&data, 1)); }

    void recover();
    Handler& clearIml();

    // The guarded call: logs a failure and gives none.
    static AnyValue Call(const NullableText& type, const Caller* caller, const Callback& method,
                         std::span<const AnyValue> values);
    // Fits the values to the parameter list (surplus dropped, missing as none, none replaced by a
    // declared default) and calls; a failure is thrown.
    static AnyValue CallIml(const Callback& method, std::span<const AnyValue> values);

    static std::string GetParamInfo(std::span<const CallbackParam> params);
    static std::string GetParamInfo(std::span<const AnyValue> values);
    void ShowMethod(std::string_view error) const;

    static constexpr bool useTry = true;
    static std::size_t PoolCount() { return _pool.size(); }

    NullableText type;
    bool once = false;
    Callback method;
    std::optional<Args> args;
    // Not owning: owners keep their handlers, not the other way round.
    std::weak_ptr<Caller> caller;
    std::int64_t _id = 0;

private:
    static std::shared_ptr<Handler> take();

    Args _tempArgs;
    static inline std::vector<AnyValue> tempParam;
    static inline std::deque<std::shared_ptr<Handler>> _pool;
    static inline std::int64_t _gid = 1;
};

}  // namespace runtime::utils
