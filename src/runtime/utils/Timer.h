#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "record/Caller.h"
#include "record/runtime/Callback.h"
#include "runtime/utils/TimerHandler.h"

namespace runtime::utils {

// Callbacks after a delay, once or repeatedly, in milliseconds of timer time (time mode) or in
// passes (frame mode), and call-later callbacks at the end of the next pass. The clock is
// Browser::now(), refreshed once a frame; Update runs one pass. Main thread only.
//
// Entries are found by (caller id, callback identity): timer entries and call-later entries in
// two maps; the text key "{gid}_{hash}" is kept on each entry for messages only. The typed
// callback forms of 0 to 7 parameters are one form here: a Callback carries its parameter list.
class Timer : public Caller {
public:
    using Args = TimerHandler::Args;

    Timer();
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    std::string ClassName() const override { return "Timer"; }

    // Delay 0 calls at once and leaves a pending entry of the same caller and callback alone.
    std::shared_ptr<TimerHandler> once(double delay, const std::shared_ptr<Caller>& caller, Callback method,
                                       std::optional<Args> args = std::nullopt, bool coverBefore = true);
    std::shared_ptr<TimerHandler> loop(double delay, const std::shared_ptr<Caller>& caller, Callback method,
                                       std::optional<Args> args = std::nullopt, bool coverBefore = true,
                                       bool jumpFrame = false);
    std::shared_ptr<TimerHandler> frameOnce(double delay, const std::shared_ptr<Caller>& caller, Callback method,
                                            std::optional<Args> args = std::nullopt, bool coverBefore = true);
    std::shared_ptr<TimerHandler> frameLoop(double delay, const std::shared_ptr<Caller>& caller, Callback method,
                                            std::optional<Args> args = std::nullopt, bool coverBefore = true);
    void callLater(const std::shared_ptr<Caller>& caller, Callback method, std::optional<Args> args = std::nullopt);
    void runCallLater(const std::shared_ptr<Caller>& caller, const Callback& method) { runTimerIml(caller, method); }
    // Whether an entry was found (it is dead afterwards).
    bool clear(const std::shared_ptr<Caller>& caller, const Callback& method) { return clearIml(caller, method); }
    void clearAll(const std::shared_ptr<Caller>& caller, bool all = false);

    // One pass.
    void Update() { _update(); }

    float scale() const override { return _scale; }
    void scale(float value) override;
    void reverseScale(bool forward);
    void AddScaleChange(Callback callback) { scaleChangeCallList.push_back(std::move(callback)); }
    void RemoveScaleChange(const Callback& callback);
    void ClearScaleChange() { scaleChangeCallList.clear(); }
    double delta() const { return _delta; }
    std::string toString() const;

    // --- the internal steps, public by name ---
    std::shared_ptr<TimerHandler> _create(bool useFrame, bool repeat, double delay,
                                          const std::shared_ptr<Caller>& caller, Callback method,
                                          std::optional<Args> args, bool coverBefore);
    // The timer entry of that caller and callback (dead ones included), else a pending call-later.
    std::shared_ptr<TimerHandler> _getHandler(const std::shared_ptr<Caller>& caller, const Callback& method) const;
    void _indexHandler(const std::shared_ptr<TimerHandler>& handler, bool later = false);
    void _clearHandlers();
    void _recoverHandler(const std::shared_ptr<TimerHandler>& handler, bool later = false);
    static double _now();
    bool clearIml(const std::shared_ptr<Caller>& caller, const Callback& method);
    void callLaterIml(const std::shared_ptr<Caller>& caller, Callback method, std::optional<Args> args);
    bool runTimerIml(const std::shared_ptr<Caller>& caller, const Callback& method);
    void _update();

    double currTimer = 0.0;
    double currFrame = 0.0;
    std::vector<Callback> scaleChangeCallList;

    // Counts for tests and tools.
    std::size_t HandlerCount() const { return _handlers.size(); }
    std::size_t LaterCount() const { return _laters.size(); }
    static std::size_t PoolCount() { return _pool.size(); }

    // Call-later entries run in one pass at most; a callback that re-registers itself for ever is cut off here.
    static constexpr std::size_t kMaxLatersPerPass = 100000;

private:
    using Map = std::unordered_map<TimerKey, std::shared_ptr<TimerHandler>, TimerKeyHash>;

    static TimerKey KeyOf(const std::shared_ptr<Caller>& caller, const Callback& method);
    static std::string KeyText(const TimerKey& key, const Callback& method);
    static std::shared_ptr<TimerHandler> Take();
    std::shared_ptr<TimerHandler> FindTimer(const TimerKey& key) const;
    Callback PassCallback();
    // A pending live call-later or a live timer entry of that key.
    bool HasLiveEntry(const TimerKey& key) const;
    void Arm(TimerHandler& handler, bool useFrame, bool repeat, double delay, const std::shared_ptr<Caller>& caller,
             Callback method, std::optional<Args> args) const;
    void Sweep();
    void RunLaters();

    static inline std::deque<std::shared_ptr<TimerHandler>> _pool;

    float _scale = 1.0f;
    double _delta = 0.0;
    double _lastTimer = 0.0;
    Map _map;
    Map _laterMap;
    std::vector<std::shared_ptr<TimerHandler>> _handlers;
    std::int32_t _count = 0;
    std::vector<std::shared_ptr<TimerHandler>> _laters;
};

}  // namespace runtime::utils
