#pragma once

#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/templates/EventDelegate.h"

namespace engine {

// Base of the tweens: moves a factor from 0 to 1 over duration seconds (after an optional delay) and
// shows the eased factor through Sample. Style Once stops at the end (the component disables itself
// and runs onFinished), Loop starts again from 0, PingPong turns back at each end. A tween plays while
// enabled; by default it follows unscaled time, so a paused game still fades its windows.
//
// Fields: "duration", "delay", "style" (Once, Loop, PingPong), "method" (Linear, EaseIn, EaseOut,
// EaseInOut), "ignoreTimeScale", "onFinished" (event bindings).
class UITweener : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut };

    float duration() const { return mDuration; }
    // Negative becomes 0 (the tween then jumps to its end).
    void SetDuration(float seconds);
    float delay() const { return mDelay; }
    void SetDelay(float seconds) { mDelay = seconds > 0.0f ? seconds : 0.0f; }
    Style style() const { return mStyle; }
    void SetStyle(Style style) { mStyle = style; }
    Method method() const { return mMethod; }
    void SetMethod(Method method) { mMethod = method; }
    bool ignoreTimeScale() const { return mIgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { mIgnoreTimeScale = ignore; }

    // 0..1 along the tween; the direction it is going.
    float tweenFactor() const { return mFactor; }
    void SetTweenFactor(float factor);
    bool playingForward() const { return mForward; }

    std::vector<EventDelegate> onFinished;

    // Plays from where it stands towards the end (forward) or the start.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the start of the current direction, showing it; the delay counts again.
    void ResetToBeginning();
    // Shows the tween at a factor (eased); isFinished for the last sample of a Once tween.
    void Sample(float factor, bool isFinished);

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    UITweener() = default;

    // The shared end of the tweens' Begin: once, forward, from the start; a duration of 0 or less
    // shows the end value at once and stops.
    void BeginOnce(float duration);

    // Shows the eased factor on the target.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void Update() override;

private:
    float Ease(float factor) const;

    float mDuration = 1.0f;
    float mDelay = 0.0f;
    Style mStyle = Style::Once;
    Method mMethod = Method::Linear;
    bool mIgnoreTimeScale = true;
    float mFactor = 0.0f;
    bool mForward = true;
    float mDelayLeft = 0.0f;
    bool mStarted = false;
};

}  // namespace engine
