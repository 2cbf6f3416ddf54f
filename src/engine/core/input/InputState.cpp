/*
 * Turns raw touch, key, mouse and text events into a picture of one frame. BeginFrame ages the
 * picture, and the event methods then write into it. Touch events go through Apply, which shows at
 * most one begin or end per finger in a frame and keeps the rest back in mKeptBack for the next
 * BeginFrame to replay. The list mFrameStarts runs parallel to mTouches and holds where each touch
 * stood at the start of the frame, so both must grow and shrink together.
 */
#include "engine/core/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool Finite(Vector2 point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// A touch in one of these phases stays listed for the rest of the frame and is dropped by the next
// BeginFrame.
bool Gone(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

}  // namespace

void InputState::BeginFrame()
{
    // Closes the gaps in place: with touches ended, moved, moved, the last two go to places 0 and
    // 1. The write place never passes the read place, so no touch is overwritten before it is
    // read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mTouches.size(); ++i) {
        if (Gone(mTouches[i].phase)) continue;
        Touch touch = mTouches[i];
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
        mTouches[kept] = touch;
        mFrameStarts[kept] = touch.position;
        ++kept;
    }
    mTouches.resize(kept);
    mFrameStarts.resize(kept);
    // Once there is room again, the next overflow may be logged anew.
    if (static_cast<int>(kept) < kMaxTouches) mOverflowLogged = false;
    // Just the marks for this frame's presses and releases are wiped; the held sets stay, so a key
    // kept down still counts as held.
    mKeysDown.reset();
    mKeysUp.reset();
    mButtonsDown.reset();
    mButtonsUp.reset();
    mScroll = Vector2::zero();
    mText.clear();

    // Applying may keep events back again; they go to the fresh list in their order.
    mReplay.clear();
    // The swap empties mKeptBack before Apply runs; otherwise HasKeptBack would find each event's
    // own finger there and hold it back for good. Began, Ended, Began of one finger in a single
    // frame thus shows as Began, then Ended in the second frame, then Began in the third.
    std::swap(mReplay, mKeptBack);
    for (const TouchEvent& event : mReplay) Apply(event);
    mReplay.clear();
}

void InputState::Clear()
{
    // The touches vanish at once, without a frame in which they show as ended or cancelled.
    mTouches.clear();
    mFrameStarts.clear();
    mKeptBack.clear();
    mReplay.clear();
    mKeysHeld.reset();
    mKeysDown.reset();
    mKeysUp.reset();
    mButtonsHeld.reset();
    mButtonsDown.reset();
    mButtonsUp.reset();
    mMousePosition = Vector2::zero();
    mScroll = Vector2::zero();
    mText.clear();
    mOverflowLogged = false;
}

void InputState::TouchBegan(int fingerId, Vector2 position)
{
    Apply({EventKind::Began, fingerId, position});
}

void InputState::TouchMoved(int fingerId, Vector2 position)
{
    Apply({EventKind::Moved, fingerId, position});
}

void InputState::TouchEnded(int fingerId, Vector2 position)
{
    Apply({EventKind::Ended, fingerId, position});
}

void InputState::TouchCancelled(int fingerId)
{
    Apply({EventKind::Cancelled, fingerId, {}});
}

void InputState::CancelAllTouches()
{
    // Waiting events go too, or a begin among them would bring a touch back in the next frame.
    mKeptBack.clear();
    for (Touch& touch : mTouches) {
        if (!Gone(touch.phase)) touch.phase = TouchPhase::Cancelled;
    }
}

void InputState::Apply(const TouchEvent& event)
{
    // A cancel carries no position, so it is let through; the touch keeps its last one.
    if (event.kind != EventKind::Cancelled && !Finite(event.position)) {
        Log::Warning("Input: a touch event with a position that is not a number is ignored");
        return;
    }
    // Once one event of a finger waits, its later ones must queue behind it, or they would be
    // applied out of order.
    if (HasKeptBack(event.fingerId)) {
        mKeptBack.push_back(event);
        return;
    }
    const int index = IndexOf(event.fingerId);
    switch (event.kind) {
        case EventKind::Began:
            if (index >= 0) {
                // The old touch must be seen to go before the finger's new one begins.
                if (!Gone(mTouches[index].phase)) mTouches[index].phase = TouchPhase::Cancelled;
                mKeptBack.push_back(event);
                return;
            }
            Add(event.fingerId, event.position);
            return;
        case EventKind::Moved:
            if (index < 0) {
                // A move of an unknown finger starts a touch. A finger turned away for lack of
                // room thus gets in with its next move once a place is free.
                Add(event.fingerId, event.position);
                return;
            }
            if (Gone(mTouches[index].phase)) return;
            MoveTo(index, event.position);
            return;
        case EventKind::Ended:
        case EventKind::Cancelled:
            if (index < 0 || Gone(mTouches[index].phase)) return;
            // The touch has to show as Began for this frame, so the end waits; a quick tap is then
            // seen as Began in one frame and gone in the next.
            if (mTouches[index].phase == TouchPhase::Began) {
                mKeptBack.push_back(event);
                return;
            }
            if (event.kind == EventKind::Ended) {
                // The phase is set after MoveTo, because MoveTo writes a phase of its own.
                MoveTo(index, event.position);
                mTouches[index].phase = TouchPhase::Ended;
            } else {
                mTouches[index].phase = TouchPhase::Cancelled;
            }
            return;
    }
}

bool InputState::HasKeptBack(int fingerId) const
{
    return std::any_of(mKeptBack.begin(), mKeptBack.end(),
                       [fingerId](const TouchEvent& event) { return event.fingerId == fingerId; });
}

int InputState::IndexOf(int fingerId) const
{
    for (std::size_t i = 0; i < mTouches.size(); ++i) {
        if (mTouches[i].fingerId == fingerId) return static_cast<int>(i);
    }
    return -1;
}

void InputState::Add(int fingerId, Vector2 position)
{
    // Touches that ended in this frame still count, since they stay listed until the next
    // BeginFrame.
    if (static_cast<int>(mTouches.size()) >= kMaxTouches) {
        if (!mOverflowLogged) {
            Log::Warning("Input: more than " + std::to_string(kMaxTouches) + " touches; finger " +
                         std::to_string(fingerId) + " (and any further one) is ignored");
        }
        mOverflowLogged = true;
        return;
    }
    Touch touch;
    touch.fingerId = fingerId;
    touch.position = position;
    // MoveTo leaves this one alone, so it keeps the place where the finger went down.
    touch.rawPosition = position;
    touch.phase = TouchPhase::Began;
    mTouches.push_back(touch);
    mFrameStarts.push_back(position);
}

void InputState::MoveTo(int index, Vector2 position)
{
    Touch& touch = mTouches[static_cast<std::size_t>(index)];
    touch.position = position;
    if (touch.phase == TouchPhase::Began) {
        // A touch shows no movement in the frame it began; its delta starts from here.
        mFrameStarts[static_cast<std::size_t>(index)] = position;
        return;
    }
    const Vector2 start = mFrameStarts[static_cast<std::size_t>(index)];
    // Measured from the start of the frame, not from the last event, so several moves add up: from
    // x 100 to 110 and then 115 gives 15. A finger back where it started counts as stationary.
    touch.deltaPosition = Vector2(position.x - start.x, position.y - start.y);
    touch.phase = touch.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
}

int InputState::FreeFingerId() const
{
    // With ids 0 and 2 in use this gives 1. An id with waiting events counts as taken, because
    // their replay would otherwise act on the new touch.
    for (int id = 0;; ++id) {
        if (IndexOf(id) < 0 && !HasKeptBack(id)) return id;
    }
}

bool InputState::IsFingerDown(int fingerId) const
{
    const int index = IndexOf(fingerId);
    return index >= 0 && !Gone(mTouches[static_cast<std::size_t>(index)].phase);
}

const Touch& InputState::GetTouch(int index) const
{
    // Static, so the reference returned for a bad index stays valid after the call.
    static const Touch kNone{};
    if (index < 0 || index >= touchCount()) {
        Log::Warning("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                     std::to_string(touchCount()) + " touches)");
        return kNone;
    }
    // Points into the list, so it holds just until touches are added or dropped.
    return mTouches[static_cast<std::size_t>(index)];
}

const Touch* InputState::FindTouch(int fingerId) const
{
    const int index = IndexOf(fingerId);
    return index >= 0 ? &mTouches[static_cast<std::size_t>(index)] : nullptr;
}

void InputState::KeyPressed(KeyCode key)
{
    const int code = static_cast<int>(key);
    if (code <= 0 || code >= kKeyCodeCount) return;
    // A press of a key already held, such as a keyboard repeat, sets no new mark. A press and
    // release within one frame leave both marks set and the key not held.
    if (!mKeysHeld.test(static_cast<std::size_t>(code))) mKeysDown.set(static_cast<std::size_t>(code));
    mKeysHeld.set(static_cast<std::size_t>(code));
}

void InputState::KeyReleased(KeyCode key)
{
    const int code = static_cast<int>(key);
    if (code <= 0 || code >= kKeyCodeCount) return;
    // A release without a press before it leaves no mark.
    if (mKeysHeld.test(static_cast<std::size_t>(code))) mKeysUp.set(static_cast<std::size_t>(code));
    mKeysHeld.reset(static_cast<std::size_t>(code));
}

void InputState::MouseButtonPressed(int button)
{
    if (button < 0 || button >= kMouseButtonCount) return;
    // Follows the rule for keys: the mark is set on the change from up to down.
    if (!mButtonsHeld.test(static_cast<std::size_t>(button))) mButtonsDown.set(static_cast<std::size_t>(button));
    mButtonsHeld.set(static_cast<std::size_t>(button));
}

void InputState::MouseButtonReleased(int button)
{
    if (button < 0 || button >= kMouseButtonCount) return;
    if (mButtonsHeld.test(static_cast<std::size_t>(button))) mButtonsUp.set(static_cast<std::size_t>(button));
    mButtonsHeld.reset(static_cast<std::size_t>(button));
}

void InputState::AddScroll(Vector2 delta)
{
    // Left in, one such value would spoil the sum for the rest of the frame; the good ones add up.
    if (!Finite(delta)) return;
    mScroll = Vector2(mScroll.x + delta.x, mScroll.y + delta.y);
}

void InputState::AddText(std::string_view utf8)
{
    std::size_t room = kMaxTextBytes > mText.size() ? kMaxTextBytes - mText.size() : 0;
    // If 2 bytes are left and the text is "a" plus a three-byte character, the byte at 2 is a
    // continuation byte, so the cut moves back to 1 and keeps just "a". Reading utf8[room] is in
    // range because the text is longer than room.
    if (utf8.size() > room) {
        // Back to the start of a character, so the cut never splits one.
        while (room > 0 && (static_cast<unsigned char>(utf8[room]) & 0xC0u) == 0x80u) --room;
        utf8 = utf8.substr(0, room);
    }
    mText.append(utf8);
}

bool InputState::Bit(const std::bitset<kKeyCodeCount>& bits, KeyCode key)
{
    const int code = static_cast<int>(key);
    // The range is checked first because test throws for a position outside the set; such a key
    // simply reads as not set.
    return code > 0 && code < kKeyCodeCount && bits.test(static_cast<std::size_t>(code));
}

bool InputState::ButtonBit(const std::bitset<kMouseButtonCount>& bits, int button)
{
    // A negative button would turn into a huge position, so it is ruled out before the conversion.
    return button >= 0 && button < kMouseButtonCount && bits.test(static_cast<std::size_t>(button));
}

}  // namespace engine
