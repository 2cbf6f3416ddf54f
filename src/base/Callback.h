#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// A callable with identity. Two callbacks are equal when they call the same method on the same
// object, or the same free function, so owners can unregister with a callback made anew; a
// callback made from a lambda equals only its own copies. std::function cannot do this.
//
// An empty callback is the "null callback": it compares equal only to another empty one, and
// calling it does nothing and returns R's default value.
template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class T, class C>
    requires std::is_base_of_v<C, T> Callback(T* target, R (C::*method)(Args...))
    {
        BindMethod<C>(static_cast<C*>(target), method);
    }

    template <class T, class C>
    requires std::is_base_of_v<C, T> Callback(const T* target, R (C::*method)(Args...) const)
    {
        BindMethod<const C>(static_cast<const C*>(target), method);
    }

    Callback(R (*function)(Args...))
    {
        if (function == nullptr) return;
        static_assert(sizeof(function) <= kMethodBytes);
        std::memcpy(mMethod, &function, sizeof(function));
        mInvoke = &InvokeFunction;
    }

    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...>
    static Callback FromLambda(F function)
    {
        Callback callback;
        auto state = std::make_shared<F>(std::move(function));
        callback.mTarget = state.get();
        callback.mState = std::move(state);
        callback.mInvoke = &InvokeLambda<F>;
        return callback;
    }

    explicit operator bool() const { return mInvoke != nullptr; }

    R operator()(Args... args) const
    {
        if (mInvoke == nullptr) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return mInvoke(*this, std::forward<Args>(args)...);
    }

    // The object the callback calls into, or the lambda's own state; null for free functions.
    const void* Target() const { return mTarget; }
    // Whether the callback owns what it calls (a lambda); a method or function callback owns nothing,
    // so a caller need not keep a copy alive while it runs.
    bool OwnsCallable() const { return mState != nullptr; }

    friend bool operator==(const Callback& a, const Callback& b)
    {
        return a.mInvoke == b.mInvoke && a.mTarget == b.mTarget && std::memcmp(a.mMethod, b.mMethod, kMethodBytes) == 0;
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    using Invoker = R (*)(const Callback&, Args...);

    template <class C, class M>
    void BindMethod(C* target, M method)
    {
        if (target == nullptr || method == nullptr) return;
        static_assert(sizeof(M) <= kMethodBytes, "unexpected member pointer size");
        mTarget = const_cast<std::remove_const_t<C>*>(target);
        std::memcpy(mMethod, &method, sizeof(M));
        mInvoke = &InvokeMethod<C, M>;
    }

    template <class C, class M>
    static R InvokeMethod(const Callback& self, Args... args)
    {
        M method;
        std::memcpy(&method, self.mMethod, sizeof(M));
        return (static_cast<C*>(self.mTarget)->*method)(std::forward<Args>(args)...);
    }

    static R InvokeFunction(const Callback& self, Args... args)
    {
        R (*function)(Args...);
        std::memcpy(&function, self.mMethod, sizeof(function));
        return function(std::forward<Args>(args)...);
    }

    template <class F>
    static R InvokeLambda(const Callback& self, Args... args)
    {
        return std::invoke(*static_cast<F*>(self.mTarget), std::forward<Args>(args)...);
    }

    void* mTarget = nullptr;
    Invoker mInvoke = nullptr;
    alignas(void*) unsigned char mMethod[kMethodBytes] = {};
    std::shared_ptr<void> mState;  // owns a lambda; empty for methods and functions
};
