#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object/Object.h"

namespace engine {

// A weak handle to an engine object. Get() answers the object while it lives and null from the
// moment it is destroyed, even while its memory is still kept until the end of the frame, so a Ref
// never leads to a dangling pointer. Two handles are equal when they answer the same object (so
// handles to destroyed objects equal null).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mObject(object)
    {
        if (object != nullptr) mLife = object->life();
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : mObject(other.Get()), mLife(mObject != nullptr ? other.mLife : nullptr)
    {
    }

    T* Get() const { return mLife != nullptr && mLife->alive ? mObject : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset()
    {
        mObject = nullptr;
        mLife.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U>
    friend class Ref;

    T* mObject = nullptr;
    std::shared_ptr<const ObjectLife> mLife;
};

}  // namespace engine
