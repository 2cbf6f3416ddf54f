#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "record/Caller.h"

namespace runtime::utils {

// Queues of reusable objects by sign text, guarded by each object's InPool flag. Main thread only.
class Pool {
public:
    Pool() = delete;

    // The front object of the sign's queue, or a new T; an object of another class is dropped
    // and replaced by a new T, since one sign holds one class.
    template <class T>
    static std::shared_ptr<T> getItemByClass(std::string_view sign)
    {
        auto& queue = Queue(sign);
        while (!queue.empty()) {
            auto front = std::move(queue.front());
            queue.pop_front();
            if (auto item = std::dynamic_pointer_cast<T>(front)) {
                item->InPool = false;
                return item;
            }
        }
        auto item = std::make_shared<T>();
        item->InPool = false;
        return item;
    }

    // The front object when it is a T; otherwise none, and a front of another class stays where
    // it is (asking with the wrong class loses nothing).
    template <class T>
    static std::shared_ptr<T> getItem(std::string_view sign)
    {
        auto& queue = Queue(sign);
        if (queue.empty()) return nullptr;
        auto item = std::dynamic_pointer_cast<T>(queue.front());
        if (!item) return nullptr;
        queue.pop_front();
        item->InPool = false;
        return item;
    }

    // Queues the item unless it already sits in a pool.
    static void recover(std::string_view sign, const std::shared_ptr<Caller>& item);
    static std::size_t getCachedCount(std::string_view sign);
    static void clearBySign(std::string_view sign);

private:
    static std::deque<std::shared_ptr<Caller>>& Queue(std::string_view sign);

    static inline std::map<std::string, std::deque<std::shared_ptr<Caller>>, std::less<>> _poolDic;
};

}  // namespace runtime::utils
