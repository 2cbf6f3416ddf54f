/*
 * Recycles callback records through a shared queue and runs their callbacks behind a guard. create
 * takes a record from the pool and setTo arms it with a fresh id; run and runWith go through Call,
 * which fits the arguments in CallIml and turns exceptions into a log entry. A one-shot record
 * then returns to the pool through recover. The id ties this together: it tells a free record from
 * an armed one and one set-up from the next.
 */
#include "record/runtime/Handler.h"

#include <exception>

#include "base/Debuger.h"
#include "services/Global.h"

namespace runtime::utils {

std::shared_ptr<Handler> Handler::take()
{
    if (_pool.empty()) return std::make_shared<Handler>();
    auto handler = std::move(_pool.front());
    _pool.pop_front();
    return handler;
}

std::shared_ptr<Handler> Handler::create(const std::shared_ptr<Caller>& caller, Callback method, bool once,
                                         std::optional<Args> args, NullableText type)
{
    auto handler = take();
    handler->setTo(caller, std::move(method), once, std::move(args), std::move(type));
    return handler;
}

std::shared_ptr<Handler> Handler::create2(const std::shared_ptr<Caller>& caller, Callback method, bool once,
                                          std::optional<Args> args)
{
    return create(caller, std::move(method), once, std::move(args));
}

std::shared_ptr<Handler> Handler::create2(Callback method, bool once)
{
    return create(nullptr, std::move(method), once);
}

Handler& Handler::setTo(const std::shared_ptr<Caller>& owner, Callback callback, bool oneShot,
                        std::optional<Args> bound, NullableText eventType)
{
    // Ids start at 1 and only grow, so 0 is left to mark a free handler, and a changed id shows
    // that the handler was set up again.
    _id = _gid++;
    caller = owner;
    method = std::move(callback);
    args = std::move(bound);
    if (args) AddOtherRefs(*args);
    once = oneShot;
    type = std::move(eventType);
    return *this;
}

AnyValue Handler::run()
{
    if (!method) return {};
    const std::int64_t id = _id;
    // Holds a shared owner for the length of the call, since the callback may drop the last
    // outside reference and _id is still read afterwards.
    const auto keep = weak_from_this().lock();
    // An expired caller does not stop the call; it only leaves the caller's name empty in a
    // failure log.
    const auto owner = caller.lock();
    const Args bound = args ? *args : Args{};
    // The callback may recycle and re-arm this handler, so the call works on copies.
    const Callback callback = method;
    AnyValue result = Call(type, owner.get(), callback, bound);
    // If this run began with id 7 and the callback recycled the handler, _id is now 0, or a later
    // number such as 8 if it was armed again. Recovering then would wipe the new set-up, so only
    // an unchanged id counts.
    if (id == _id && once) recover();
    return result;
}

AnyValue Handler::runWith(std::span<const AnyValue> data)
{
    if (!method) return {};
    const std::int64_t id = _id;
    const auto keep = weak_from_this().lock();
    _tempArgs.clear();
    if (args) _tempArgs.insert(_tempArgs.end(), args->begin(), args->end());
    _tempArgs.insert(_tempArgs.end(), data.begin(), data.end());
    // A nested runWith on this handler would clear _tempArgs, so the call gets its own copy.
    const Args joined = _tempArgs;
    // The callback may recycle and re-arm this handler, so the call works on copies.
    const Callback callback = method;
    const auto owner = caller.lock();
    AnyValue result = Call(type, owner.get(), callback, joined);
    if (id == _id && once) recover();
    return result;
}

void Handler::recover()
{
    // A free handler has id 0, so a second recover does nothing and the same handler cannot be
    // queued twice.
    if (_id <= 0) return;
    auto self = std::static_pointer_cast<Handler>(weak_from_this().lock());
    clearIml();
    // A handler not made by create has no shared owner to pool.
    if (self) _pool.push_back(std::move(self));
}

Handler& Handler::clearIml()
{
    caller.reset();
    _id = 0;
    method = Callback();
    if (args) RemoveOtherRefs(*args);
    args.reset();
    type.reset();
    return *this;
}

AnyValue Handler::CallIml(const Callback& method, std::span<const AnyValue> values)
{
    const auto params = method.Params();
    if (params.empty()) return method.Invoke({});
    tempParam.clear();
    for (std::size_t i = 0; i < params.size(); ++i) {
        // With parameters (a, b = 5), the values (1) become (1, 5) and the values (1, 2, 3) become
        // (1, 2). An explicit none for b also becomes 5.
        AnyValue value = i < values.size() ? values[i] : AnyValue();
        if (value.IsNone() && params[i].defaultValue) value = *params[i].defaultValue;
        tempParam.push_back(std::move(value));
    }
    // tempParam is shared by all handlers, and a callback that triggers another call would refill
    // it, so the arguments are copied out first.
    const std::vector<AnyValue> fitted = tempParam;
    return method.Invoke(fitted);
}

AnyValue Handler::Call(const NullableText& type, const Caller* caller, const Callback& method,
                       std::span<const AnyValue> values)
{
    std::string error;
    try {
        return CallIml(method, values);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    // Raised on each caught failure, before the log text is built; nothing in this class lowers it
    // again.
    Global::showException = true;
    const std::string owner = caller != nullptr ? caller->ClassName() : std::string();
    const std::string signature = method.Name() + "(" + GetParamInfo(method.Params()) + ")";
    if (type && !type->empty()) {
        Debuger::LogErrorFormat("caller:{0} method:{1}  send param:({2}) type:{3}\n{4}", owner, signature,
                                GetParamInfo(values), *type, error);
    } else {
        Debuger::LogErrorFormat("caller:{0} method:{1}  send param:({2}) \n{3}", owner, signature, GetParamInfo(values),
                                error);
    }
    return {};
}

std::string Handler::GetParamInfo(std::span<const CallbackParam> params)
{
    std::string text;
    for (std::size_t i = 0; i < params.size(); ++i) {
        text += params[i].typeName;
        if (i + 1 < params.size()) text += ",";
    }
    return text;
}

std::string Handler::GetParamInfo(std::span<const AnyValue> values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].IsNone()) continue;
        text += values[i].TypeName();
        if (i + 1 < values.size()) text += ",";
    }
    return text;
}

void Handler::ShowMethod(std::string_view error) const
{
    if (method)
        Debuger::LogFormat("method:{0}-{1}", method.Name(), error);
    else
        Debuger::LogFormat("method:{0} -{1}", "null", error);
}

}  // namespace runtime::utils
