#pragma once

#include <memory>

#include "base/Callback.h"

// The loading fade between scenes ("Prefabs/Loading"): Play fades in and then calls back, leaving
// the fade shown; Revert fades it out, removes it and then calls back.
class ILoadingFade {
public:
    using FadeCallback = Callback<void()>;

    virtual ~ILoadingFade() = default;

    // The fade in use; never null (the null fade until one is installed).
    static ILoadingFade& Current();
    static void Install(std::shared_ptr<ILoadingFade> fade);

    // Whether a fade exists (fading in, shown or fading out).
    virtual bool IsActiving() const = 0;
    virtual void Play(FadeCallback callback) = 0;
    virtual void Revert(FadeCallback callback) = 0;
};

// Fades in and out at once: Play leaves the fade shown and calls back inside the call, Revert
// removes it and calls back inside the call.
class NullLoadingFade : public ILoadingFade {
public:
    bool IsActiving() const override { return shown; }
    void Play(FadeCallback callback) override
    {
        shown = true;
        ++playCount;
        callback();
    }
    void Revert(FadeCallback callback) override
    {
        shown = false;
        ++revertCount;
        callback();
    }

    bool shown = false;
    int playCount = 0;
    int revertCount = 0;
};
