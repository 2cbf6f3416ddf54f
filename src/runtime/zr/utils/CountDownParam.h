#pragma once

#include <functional>
#include <memory>

#include "record/runtime/Handler.h"

namespace zr::utils {

// One count-down of the time helpers; nothing in the game starts one.
class CountDownParam {
public:
    using Handler = runtime::utils::Handler;

    const std::shared_ptr<Handler>& update() const { return _update; }
    // Stored and made repeatable.
    void update(std::shared_ptr<Handler> value)
    {
        _update = std::move(value);
        if (_update) _update->once = false;
    }
    const std::shared_ptr<Handler>& complete() const { return _complete; }
    // A different value is stored and made repeatable; the same one is ignored.
    void complete(std::shared_ptr<Handler> value)
    {
        if (value == _complete) return;
        _complete = std::move(value);
        if (_complete) _complete->once = false;
    }

    double totalTime = 0.0;
    double interval = 0.0;
    std::int32_t mode = 0;
    std::function<void(CountDownParam&)> loopFun;

private:
    std::shared_ptr<Handler> _update;
    std::shared_ptr<Handler> _complete;
};

}  // namespace zr::utils
