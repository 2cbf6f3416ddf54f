/*
 * Keeps reusable objects in one queue per sign, creating the queue on first mention, even for a
 * mere count.
 */
#include "record/runtime/Pool.h"

namespace runtime::utils {

std::deque<std::shared_ptr<Caller>>& Pool::Queue(std::string_view sign)
{
    auto found = _poolDic.find(sign);
    if (found == _poolDic.end())
        found = _poolDic.emplace(std::string(sign), std::deque<std::shared_ptr<Caller>>{}).first;
    return found->second;
}

void Pool::recover(std::string_view sign, const std::shared_ptr<Caller>& item)
{
    auto& queue = Queue(sign);
    // The flag belongs to the object and not to the queue, so an object waiting under one sign is
    // also refused under another.
    if (!item || item->InPool) return;
    item->InPool = true;
    queue.push_back(item);
}

std::size_t Pool::getCachedCount(std::string_view sign)
{
    return Queue(sign).size();
}

void Pool::clearBySign(std::string_view sign)
{
    Queue(sign).clear();
}

}  // namespace runtime::utils
