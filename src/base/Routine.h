#pragma once

#include <any>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/BlockRecycler.h"

class MyCoroutine;
class IYieldInstruction;

// What a routine's step yielded, that is, what it waits for before its next step:
// nothing (continue at the next update), another routine, a wait condition, or any other value.
using RoutineYield =
    std::variant<std::monostate, std::shared_ptr<MyCoroutine>, std::shared_ptr<IYieldInstruction>, std::any>;

// A resumable routine written as a C++20 coroutine:
//
//     Routine Walk(int steps) { for (int i = 0; i < steps; ++i) co_yield nullptr; }
//
// It does nothing until its owner calls MoveNext; each call runs one step up to the next co_yield.
// Arguments are copied into the coroutine frame; a lambda routine must not capture locals by
// reference that die before the routine does. A default-constructed Routine is "no routine".
class Routine {
public:
    struct promise_type {
        RoutineYield current;
        std::exception_ptr error;

        // Frames are recycled: a routine started every tick reuses the last one's memory.
        static void* operator new(std::size_t size) { return BlockRecycler::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockRecycler::Give(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) noexcept
        {
            current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<MyCoroutine> child) noexcept
        {
            current = std::move(child);
            return {};
        }
        template <class T>
        requires std::is_convertible_v<std::shared_ptr<T>, std::shared_ptr<IYieldInstruction>> std::suspend_always
        yield_value(std::shared_ptr<T> wait)
        noexcept
        {
            current = std::shared_ptr<IYieldInstruction>(std::move(wait));
            return {};
        }
        template <class T>
        requires(!std::is_convertible_v<T, std::shared_ptr<MyCoroutine>> &&
                 !std::is_convertible_v<T, std::shared_ptr<IYieldInstruction>> &&
                 !std::is_same_v<std::decay_t<T>, std::nullptr_t>) std::suspend_always yield_value(T&& value)
        {
            current = std::any(std::forward<T>(value));
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Whether this holds a routine at all ("no routine" otherwise).
    explicit operator bool() const { return static_cast<bool>(mHandle); }

    // Runs one step. Answers false once the routine has ended (then Current keeps the last yield).
    // An exception thrown by the routine ends it and is rethrown here, once.
    bool MoveNext()
    {
        if (!mHandle || mHandle.done()) return false;
        mHandle.resume();
        if (mHandle.promise().error) {
            auto error = std::exchange(mHandle.promise().error, nullptr);
            std::rethrow_exception(error);
        }
        return !mHandle.done();
    }

    bool Done() const { return !mHandle || mHandle.done(); }

    // The value of the last co_yield; nothing before the first step.
    const RoutineYield& Current() const
    {
        static const RoutineYield kNothing;
        return mHandle ? mHandle.promise().current : kNothing;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : mHandle(handle) {}
    void Destroy()
    {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }

    std::coroutine_handle<promise_type> mHandle;
};
