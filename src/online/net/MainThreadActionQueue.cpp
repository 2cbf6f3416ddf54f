/*
 * Keeps posted callbacks in a mutex-guarded deque and drains it by swapping the whole deque into a
 * local one, so the lock is held just for the swap.
 */
#include "online/net/MainThreadActionQueue.h"

#include "online/net/RunGuarded.h"

void MainThreadActionQueue::Add(Action action)
{
    std::lock_guard lock(sLock);
    sActionQueue.push_back(std::move(action));
}

void MainThreadActionQueue::Process()
{
    std::deque<Action> batch;
    {
        std::lock_guard lock(sLock);
        batch.swap(sActionQueue);
    }
    for (const Action& action : batch) RunGuarded("MainThreadActionQueue", "an action", action);
}

void MainThreadActionQueue::Clear()
{
    std::lock_guard lock(sLock);
    sActionQueue.clear();
}
