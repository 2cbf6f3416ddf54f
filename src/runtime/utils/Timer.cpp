/*
 * Keeps delayed and repeating callbacks in _handlers and call-later callbacks in _laters, and runs
 * the due ones in _update. The scheduling methods go through _create, which revives an entry of
 * the same key or takes one from the pool shared by all timers. Cancelling kills an entry in place
 * and leaves it in its list, so a cancel from inside a callback does not shift the entries a pass
 * is walking. Dead entries return to the pool later.
 */
#include "runtime/utils/Timer.h"

#include <cmath>

#include "base/Debuger.h"
#include "base/Format.h"
#include "record/MathUtil.h"
#include "record/runtime/Handler.h"
#include "runtime/Runtime.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/utils/Browser.h"

namespace runtime::utils {

Timer::Timer()
{
    currTimer = _lastTimer = Browser::now();
    // A second timer runs its passes on the global one (and takes that entry back when it goes).
    if (const std::shared_ptr<Timer> global = Runtime::timer()) global->frameLoop(1.0, nullptr, PassCallback());
}

Timer::~Timer()
{
    // Any timer but the global one must withdraw its entry, because the callback holds a plain
    // pointer to this object and has no caller that could expire.
    const std::shared_ptr<Timer> global = Runtime::timer();
    if (global && global.get() != this) global->clear(nullptr, PassCallback());
}

Callback Timer::PassCallback()
{
    Timer* self = this;
    // The destructor cancels with a newly built callback, so the lookup must match on the name and
    // on self. Without a caller the id in the key is 0, and self tells the entries of two timers
    // apart.
    return Callback(
        "_update", {},
        [self](std::span<const AnyValue>) {
            self->_update();
            return AnyValue();
        },
        self);
}

// --- Scheduling ----------------------------------------------------------------------------------

std::shared_ptr<TimerHandler> Timer::once(double delay, const std::shared_ptr<Caller>& caller, Callback method,
                                          std::optional<Args> args, bool coverBefore)
{
    return _create(false, false, delay, caller, std::move(method), std::move(args), coverBefore);
}

std::shared_ptr<TimerHandler> Timer::loop(double delay, const std::shared_ptr<Caller>& caller, Callback method,
                                          std::optional<Args> args, bool coverBefore, bool jumpFrame)
{
    std::shared_ptr<TimerHandler> handler =
        _create(false, true, delay, caller, std::move(method), std::move(args), coverBefore);
    // Set after _create because Arm resets the flag; a delay of 0 yields no entry.
    if (handler) handler->jumpFrame = jumpFrame;
    return handler;
}

std::shared_ptr<TimerHandler> Timer::frameOnce(double delay, const std::shared_ptr<Caller>& caller, Callback method,
                                               std::optional<Args> args, bool coverBefore)
{
    return _create(true, false, delay, caller, std::move(method), std::move(args), coverBefore);
}

std::shared_ptr<TimerHandler> Timer::frameLoop(double delay, const std::shared_ptr<Caller>& caller, Callback method,
                                               std::optional<Args> args, bool coverBefore)
{
    return _create(true, true, delay, caller, std::move(method), std::move(args), coverBefore);
}

std::shared_ptr<TimerHandler> Timer::_create(bool useFrame, bool repeat, double delay,
                                             const std::shared_ptr<Caller>& caller, Callback method,
                                             std::optional<Args> args, bool coverBefore)
{
    // currTimer stands still between passes, so the time since the last one is added: with
    // currTimer 1000 and 6 ms gone, a delay of 50 counts from 1006.
    const double base = useFrame ? currFrame : currTimer + (Browser::now() - _lastTimer);
    if (delay == 0.0) {
        Handler::Call(std::nullopt, caller.get(), method, args ? *args : Args{});
        return nullptr;
    }
    if (coverBefore) {
        // The entry found may be dead but not yet swept; arming it revives it at its place in the
        // list.
        if (std::shared_ptr<TimerHandler> handler = FindTimer(KeyOf(caller, method))) {
            Arm(*handler, useFrame, repeat, delay, caller, std::move(method), std::move(args));
            handler->exeTime = base + delay;
            return handler;
        }
    }
    std::shared_ptr<TimerHandler> handler = Take();
    Arm(*handler, useFrame, repeat, delay, caller, std::move(method), std::move(args));
    // A new entry waits one unit more than a reused one. At currFrame 10 and scale 1, a delay of 1
    // gives 12 here, the second pass from now, against 11 for a reused entry.
    handler->exeTime = base + delay + 1.0;
    _indexHandler(handler);
    _handlers.push_back(handler);
    return handler;
}

void Timer::Arm(TimerHandler& handler, bool useFrame, bool repeat, double delay, const std::shared_ptr<Caller>& caller,
                Callback method, std::optional<Args> args) const
{
    handler.repeat = repeat;
    handler.userFrame = useFrame;
    handler.delay = delay;
    handler.caller = caller;
    handler.hasCaller = caller != nullptr;
    handler.method(std::move(method));
    handler.jumpFrame = false;
    handler.SetArgs(std::move(args));
}

// --- Keys and lookups ----------------------------------------------------------------------------

TimerKey Timer::KeyOf(const std::shared_ptr<Caller>& caller, const Callback& method)
{
    return TimerKey{caller ? caller->GID() : 0, method.Name(), method.Target()};
}

std::string Timer::KeyText(const TimerKey& key, const Callback& method)
{
    return Format("{0}_{1}", key.gid, method.GetHashCode());
}

std::shared_ptr<TimerHandler> Timer::FindTimer(const TimerKey& key) const
{
    if (const auto found = _map.find(key); found != _map.end()) return found->second;
    // clearIml and runTimerIml drop the index but leave the entry in the list, and the map holds
    // one entry per key even when coverBefore was off. The scan finds the others, oldest first.
    for (const auto& handler : _handlers) {
        if (handler->identity == key) return handler;
    }
    return nullptr;
}

std::shared_ptr<TimerHandler> Timer::_getHandler(const std::shared_ptr<Caller>& caller, const Callback& method) const
{
    const TimerKey key = KeyOf(caller, method);
    if (std::shared_ptr<TimerHandler> handler = FindTimer(key)) return handler;
    if (const auto found = _laterMap.find(key); found != _laterMap.end()) return found->second;
    return nullptr;
}

bool Timer::HasLiveEntry(const TimerKey& key) const
{
    if (const auto found = _laterMap.find(key); found != _laterMap.end() && found->second->live()) return true;
    if (const auto found = _map.find(key); found != _map.end() && found->second->live()) return true;
    for (const auto& handler : _handlers) {
        if (handler->identity == key && handler->live()) return true;
    }
    return false;
}

void Timer::_indexHandler(const std::shared_ptr<TimerHandler>& handler, bool later)
{
    // Needs the caller and method already stored on the entry. The identity is kept by value
    // because clear drops both, and the index must still be found for removal.
    const std::shared_ptr<Caller> owner = handler->caller.lock();
    handler->identity = KeyOf(owner, handler->method());
    handler->key = KeyText(handler->identity, handler->method());
    (later ? _laterMap : _map)[handler->identity] = handler;
}

std::shared_ptr<TimerHandler> Timer::Take()
{
    if (_pool.empty()) return std::make_shared<TimerHandler>();
    std::shared_ptr<TimerHandler> handler = std::move(_pool.front());
    _pool.pop_front();
    return handler;
}

void Timer::_recoverHandler(const std::shared_ptr<TimerHandler>& handler, bool later)
{
    Map& map = later ? _laterMap : _map;
    // Only this entry's own index: a newer entry of the same key keeps being found.
    if (const auto found = map.find(handler->identity); found != map.end() && found->second == handler)
        map.erase(found);
    // The calling method must also take the entry out of its list, since any timer can pick it up
    // from the pool.
    handler->clear();
    _pool.push_back(handler);
}

void Timer::_clearHandlers()
{
    for (const auto& handler : _handlers) _recoverHandler(handler);
    _handlers.clear();
    for (const auto& handler : _laters) _recoverHandler(handler, true);
    _laters.clear();
}

double Timer::_now()
{
    return Browser::now();
}

// --- Cancelling and call-later -------------------------------------------------------------------

bool Timer::clearIml(const std::shared_ptr<Caller>& caller, const Callback& method)
{
    const std::shared_ptr<TimerHandler> handler = _getHandler(caller, method);
    if (!handler) return false;
    if (const auto found = _map.find(handler->identity); found != _map.end() && found->second == handler)
        _map.erase(found);
    if (const auto found = _laterMap.find(handler->identity); found != _laterMap.end() && found->second == handler) {
        _laterMap.erase(found);
    }
    handler->clear();
    return true;
}

void Timer::clearAll(const std::shared_ptr<Caller>& caller, bool all)
{
    // A null caller clears nothing unless all is set. Call-later entries are not touched either
    // way.
    if (!caller && !all) return;
    const std::size_t count = _handlers.size();
    for (std::size_t i = 0; i < count && i < _handlers.size(); ++i) {
        const std::shared_ptr<TimerHandler> handler = _handlers[i];
        if (!all && (!handler->hasCaller || handler->caller.lock() != caller)) continue;
        if (const auto found = _map.find(handler->identity); found != _map.end() && found->second == handler)
            _map.erase(found);
        handler->clear();
    }
}

void Timer::callLater(const std::shared_ptr<Caller>& caller, Callback method, std::optional<Args> args)
{
    callLaterIml(caller, std::move(method), std::move(args));
}

void Timer::callLaterIml(const std::shared_ptr<Caller>& caller, Callback method, std::optional<Args> args)
{
    // Of two equal calls before a pass the second is dropped, and the first one's arguments stay.
    // A live timer entry of the same key blocks the call too.
    if (HasLiveEntry(KeyOf(caller, method))) return;
    std::shared_ptr<TimerHandler> handler = Take();
    handler->caller = caller;
    handler->hasCaller = caller != nullptr;
    handler->method(std::move(method));
    handler->SetArgs(std::move(args));
    _indexHandler(handler, true);
    _laters.push_back(handler);
}

bool Timer::runTimerIml(const std::shared_ptr<Caller>& caller, const Callback& method)
{
    const std::shared_ptr<TimerHandler> handler = _getHandler(caller, method);
    if (!handler || !handler->live()) return false;
    if (const auto found = _map.find(handler->identity); found != _map.end() && found->second == handler)
        _map.erase(found);
    if (const auto found = _laterMap.find(handler->identity); found != _laterMap.end() && found->second == handler) {
        _laterMap.erase(found);
    }
    // Clears the entry before the call, so a repeating entry run by hand ends here as well.
    handler->run(true);
    return true;
}

// --- The pass ------------------------------------------------------------------------------------

void Timer::_update()
{
    // A scale of 0 or below also holds back call-later entries. The clock is still read, so the
    // pause does not count as one long step afterwards.
    if (_scale <= 0.0f) {
        _lastTimer = Browser::now();
        return;
    }
    // The scale drives both clocks: at 2, a pass 16 ms after the last adds 2 frames and 32 ms.
    currFrame += _scale;
    const double now = Browser::now();
    _delta = (now - _lastTimer) * _scale;
    _lastTimer = now;
    currTimer += _delta;

    _count = 0;
    // Entries added by callbacks lie past n and wait for the next pass; the second test covers a
    // callback that empties the list.
    const std::size_t n = _handlers.size();
    for (std::size_t i = 0; i < n && i < _handlers.size(); ++i) {
        // Held: a callback may clear every entry or drop this timer's lists.
        const std::shared_ptr<TimerHandler> handler = _handlers[i];
        if (!handler->live()) {
            ++_count;
            continue;
        }
        const double t = handler->userFrame ? currFrame : currTimer;
        if (handler->exeTime > t) continue;
        if (!handler->repeat) {
            handler->run(true);
        } else if (handler->jumpFrame) {
            std::int32_t k = 0;
            // Makes up missed turns. With exeTime 100, delay 10 and t 135 the due point moves to
            // 110, 120, 130 and 140 with a run at each, so four runs. The last test keeps a
            // negative delay from looping for ever.
            do {
                handler->exeTime += handler->delay;
                handler->run(false);
                ++k;
            } while (handler->live() && handler->exeTime <= t && handler->delay > 0.0);
            const std::shared_ptr<Caller> owner = handler->caller.lock();
            if (auto* dispatcher = dynamic_cast<runtime::events::EventDispatcher*>(owner.get()); dispatcher && k >= 4) {
                const AnyValue count(k);
                dispatcher->SendEvent("repeat", std::span<const AnyValue>(&count, 1));
            }
        } else {
            // Moved on before the call, so a due point set by a callback that arms this entry
            // again is not pushed further.
            handler->exeTime += handler->delay;
            handler->run(false);
            if (t > handler->exeTime && handler->delay > 0.0) {
                // Skips missed turns but keeps the rhythm. With exeTime 100, delay 10 and t 135 it
                // stands at 110, then ceil(25 / 10) = 3 more turns give 140 after a single run.
                handler->exeTime += MathUtil::ceil((t - handler->exeTime) / handler->delay) * handler->delay;
            }
        }
    }
    // Sweeps when a pass met at least 31 dead entries, or when currFrame lands exactly on a
    // multiple of 200. It comes after the loop because erasing shifts the indexes.
    if ((n > 0 && _count > 30) || std::fmod(currFrame, 200.0) == 0.0) Sweep();
    RunLaters();
}

void Timer::Sweep()
{
    // Backwards, so an erase moves only entries already visited.
    for (std::size_t i = _handlers.size(); i-- > 0;) {
        if (_handlers[i]->live()) continue;
        const std::shared_ptr<TimerHandler> handler = _handlers[i];
        _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
        _recoverHandler(handler);
    }
}

void Timer::RunLaters()
{
    std::size_t i = 0;
    // The size is read again on each turn, so entries added by these callbacks run in the same
    // pass, up to the limit.
    for (; i < _laters.size() && i < kMaxLatersPerPass; ++i) {
        const std::shared_ptr<TimerHandler> handler = _laters[i];
        if (handler->live()) {
            if (const auto found = _laterMap.find(handler->identity);
                found != _laterMap.end() && found->second == handler) {
                // Dropped before the call, or HasLiveEntry would still see this entry and the
                // callback could not register itself again.
                _laterMap.erase(found);
            }
            handler->run(false);
        }
        _recoverHandler(handler, true);
    }
    if (i < _laters.size()) {
        Debuger::LogErrorFormat("callLater: more than {0} entries in one pass; {1} wait for the next",
                                kMaxLatersPerPass, _laters.size() - i);
        // The entries already run are in the pool and may be handed out again, so they must not
        // stay for the next pass.
        _laters.erase(_laters.begin(), _laters.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    _laters.clear();
}

// --- Scale ---------------------------------------------------------------------------------------

void Timer::scale(float value)
{
    if (value == _scale) return;
    _scale = value;
    // A copy, so a callback may add or remove listeners while the list is walked.
    const std::vector<Callback> callbacks = scaleChangeCallList;
    for (const Callback& callback : callbacks) Handler::Call(std::nullopt, this, callback, {});
}

void Timer::reverseScale(bool forward)
{
    // Only the sign changes: forward turns -2 into 2, and 0 stays 0.
    if ((forward && _scale < 0.0f) || (!forward && _scale > 0.0f)) scale(-_scale);
}

void Timer::RemoveScaleChange(const Callback& callback)
{
    for (auto it = scaleChangeCallList.begin(); it != scaleChangeCallList.end(); ++it) {
        if (*it == callback) {
            scaleChangeCallList.erase(it);
            return;
        }
    }
}

std::string Timer::toString() const
{
    return Format("callLater:{0} handlers:{1} pool:{2}", _laters.size(), _handlers.size(), _pool.size());
}

}  // namespace runtime::utils
