/*
 * Advances a factor with the frame time and passes its eased value to the subclass's OnUpdate.
 * Update deals with delay, step and style in that order, and output goes through Sample, which
 * clamps and eases. The stored factor itself stays linear, so changing method or direction midway
 * keeps the position along the tween.
 */
#include "engine/core/ui/UITweener.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

void UITweener::SetDuration(float seconds)
{
    mDuration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void UITweener::SetTweenFactor(float factor)
{
    mFactor = Mathf::Clamp01(factor);
}

void UITweener::Play(bool forward)
{
    mForward = forward;
    // Only a disabled tween counts its delay again; one that is already running just changes
    // direction.
    if (!enabled()) {
        mStarted = false;
        SetEnabled(true);
    }
    Sample(mFactor, false);
}

void UITweener::BeginOnce(float duration)
{
    SetDuration(duration);
    SetStyle(Style::Once);
    SetTweenFactor(0.0f);
    PlayForward();
    // Has to follow PlayForward, whose direction it reads to pick the starting factor. It also
    // restarts the delay when the tween was already enabled.
    ResetToBeginning();
    if (duration <= 0.0f) {
        Sample(1.0f, true);
        SetEnabled(false);
    }
}

void UITweener::ResetToBeginning()
{
    mStarted = false;
    mFactor = mForward ? 0.0f : 1.0f;
    Sample(mFactor, false);
}

void UITweener::Sample(float factor, bool isFinished)
{
    OnUpdate(Ease(Mathf::Clamp01(factor)), isFinished);
}

float UITweener::Ease(float factor) const
{
    // The curves leave 0 and 1 in place; at 0.5, EaseIn gives about 0.29, EaseOut about 0.71 and
    // EaseInOut 0.5.
    switch (mMethod) {
        case Method::Linear:
            return factor;
        case Method::EaseIn:
            return 1.0f - std::sin(0.5f * Mathf::PI * (1.0f - factor));
        case Method::EaseOut:
            return std::sin(0.5f * Mathf::PI * factor);
        case Method::EaseInOut:
            return factor - std::sin(factor * 2.0f * Mathf::PI) / (2.0f * Mathf::PI);
    }
    return factor;
}

void UITweener::Update()
{
    float delta = mIgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!mStarted) {
        mStarted = true;
        mDelayLeft = mDelay;
    }
    if (mDelayLeft > 0.0f) {
        if (delta <= mDelayLeft) {
            mDelayLeft -= delta;
            return;
        }
        // Time beyond the delay is not lost: with 0.05 s left and a frame of 0.08 s, the tween
        // moves by 0.03 s at once.
        delta -= mDelayLeft;
        mDelayLeft = 0.0f;
    }
    const float step = mDuration > 0.0f ? delta / mDuration : 1000.0f;
    mFactor += mForward ? step : -step;

    if (mStyle == Style::Loop) {
        // Going forward 1.25 wraps to 0.25, in reverse -0.25 wraps to 0.75; exactly 1 is kept.
        if (mFactor > 1.0f || mFactor < 0.0f) mFactor -= std::floor(mFactor);
    } else if (mStyle == Style::PingPong) {
        // Reflect at the ends as often as the step crossed them.
        while (mFactor > 1.0f || mFactor < 0.0f) {
            // 1.3 becomes 0.7 after one turn; 2.4 becomes -0.4 and then 0.4, two turns that
            // restore the direction.
            if (mFactor > 1.0f)
                mFactor = 2.0f - mFactor;
            else
                mFactor = -mFactor;
            mForward = !mForward;
        }
    }

    if (mStyle == Style::Once && (mForward ? mFactor >= 1.0f : mFactor <= 0.0f)) {
        mFactor = Mathf::Clamp01(mFactor);
        Sample(mFactor, true);
        // Disabling before running the events lets a handler call Play and leave the tween
        // running.
        SetEnabled(false);
        EventDelegate::Execute(onFinished);
        return;
    }
    Sample(mFactor, false);
}

bool UITweener::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    float duration = mDuration;
    if (reader.Read("duration", duration)) SetDuration(duration);
    float delay = mDelay;
    if (reader.Read("delay", delay)) SetDelay(delay);
    reader.ReadEnum("style", mStyle, {{"Once", Style::Once}, {"Loop", Style::Loop}, {"PingPong", Style::PingPong}});
    reader.ReadEnum("method", mMethod,
                    {{"Linear", Method::Linear},
                     {"EaseIn", Method::EaseIn},
                     {"EaseOut", Method::EaseOut},
                     {"EaseInOut", Method::EaseInOut}});
    reader.Read("ignoreTimeScale", mIgnoreTimeScale);
    reader.ReadEvents("onFinished", onFinished);
    return reader.ok();
}

}  // namespace engine
