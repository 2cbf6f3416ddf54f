#pragma once

#include <asio/thread_pool.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "services/Singleton.h"

namespace GameUpdate {

// Worker jobs (reply parsing) on a pool of at most maxThreads at once, and the actions they hand
// back, run on the main thread once a frame in posting order. A failing job or action is logged;
// the job's slot is freed in every case and the other actions of the frame still run.
class ThreadManager : public Singleton<ThreadManager> {
public:
    using Action = std::function<void()>;

    static constexpr int maxThreads = 16;

    ThreadManager();
    ~ThreadManager() override;

    // Main thread: starts a as a job, waiting first while maxThreads jobs run.
    void RunAsync(Action a);
    // Any thread: runs action on the main thread in the next per-frame run.
    void QueueOnMainThread(Action action);
    bool isBusy() const { return numThreads.load() >= maxThreads; }
    int runningJobs() const { return numThreads.load(); }

    // The per-frame run: the actions posted before it, oldest first.
    void RunQueuedActions();
    void Update() override { RunQueuedActions(); }

private:
    void RunAction(const Action& action);

    std::atomic<int> numThreads = 0;
    std::mutex mActionsLock;
    std::vector<Action> actions;
    std::vector<Action> currentActions;
    std::unique_ptr<asio::thread_pool> mPool;
};

}  // namespace GameUpdate
