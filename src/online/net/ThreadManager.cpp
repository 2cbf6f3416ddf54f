/*
 * Limits worker jobs by a counter and passes results back through a locked list drained by
 * RunQueuedActions.
 */
#include "online/net/ThreadManager.h"

#include <asio/post.hpp>

#include <chrono>
#include <thread>

#include "online/net/RunGuarded.h"

namespace GameUpdate {

ThreadManager::ThreadManager() : mPool(std::make_unique<asio::thread_pool>(maxThreads)) {}

ThreadManager::~ThreadManager()
{
    // Jobs still running finish before the component's state goes.
    mPool->join();
}

void ThreadManager::RunAsync(Action a)
{
    while (numThreads.load() >= maxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Counted before posting, so a job still waiting in the pool already holds a slot.
    ++numThreads;
    asio::post(*mPool, [this, a = std::move(a)] { RunAction(a); });
}

void ThreadManager::RunAction(const Action& action)
{
    RunGuarded("ThreadManager", "a job", action);
    --numThreads;
}

void ThreadManager::QueueOnMainThread(Action action)
{
    std::lock_guard lock(mActionsLock);
    actions.push_back(std::move(action));
}

void ThreadManager::RunQueuedActions()
{
    {
        std::lock_guard lock(mActionsLock);
        currentActions.clear();
        // After the swap the lock is released, so an action may queue another without deadlock;
        // that one waits for the next run.
        currentActions.swap(actions);
    }
    for (const Action& action : currentActions) RunGuarded("ThreadManager", "an action", action);
}

}  // namespace GameUpdate
