#pragma once

#include <deque>
#include <functional>
#include <mutex>

// Actions posted from any thread (connection opened and ended) and run on the main thread once a
// frame, by Process. The batch is taken under the lock and run outside it, so a pool thread never
// waits for a frame's actions and an action may post another (it runs in the next frame). A failing
// action is logged and the rest of the batch still runs.
class MainThreadActionQueue {
public:
    using Action = std::function<void()>;

    MainThreadActionQueue() = delete;

    static void Add(Action action);
    // Runs the actions posted before the call, oldest first.
    static void Process();
    // Drops every posted action; for tests.
    static void Clear();

private:
    static inline std::mutex sLock;
    static inline std::deque<Action> sActionQueue;
};
