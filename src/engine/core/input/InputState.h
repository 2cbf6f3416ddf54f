#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input/KeyCode.h"
#include "engine/core/input/Touch.h"
#include "engine/core/math/Vector2.h"

namespace engine {

// The input of one frame: the touches with their phases, the keys and the mouse. Input sources write
// events into it between BeginFrame calls; the game reads it through the Input facade.
//
// Every touch shows each phase for at least one frame: an event that would hide one (a finger lifted
// in the frame it went down, a finger put down again in the frame it was lifted) is kept back and
// applied at the next BeginFrame, in arrival order.
class InputState {
public:
    // More fingers than this are refused (one warning until there is room again), so bad event streams
    // cannot grow the table.
    static constexpr int kMaxTouches = 64;
    static constexpr int kMouseButtonCount = 3;
    static constexpr std::size_t kMaxTextBytes = 1024;

    // Ended and cancelled touches go; the others become stationary with zero delta; key and button
    // edges and the scroll delta are cleared; then the kept-back events are applied.
    void BeginFrame();
    // Forgets everything, kept-back events too.
    void Clear();

    // --- Writing (input sources) ---
    // A finger already down is cancelled first (its new touch waits for the next frame).
    void TouchBegan(int fingerId, Vector2 position);
    // A finger not down begins here (a touch that started outside the window is taken up as new).
    void TouchMoved(int fingerId, Vector2 position);
    void TouchEnded(int fingerId, Vector2 position);
    void TouchCancelled(int fingerId);
    // Cancels every touch down (focus lost).
    void CancelAllTouches();
    void KeyPressed(KeyCode key);
    void KeyReleased(KeyCode key);
    void SetMousePosition(Vector2 position) { mMousePosition = position; }
    // Buttons 0 left, 1 right, 2 middle; others are ignored.
    void MouseButtonPressed(int button);
    void MouseButtonReleased(int button);
    void AddScroll(Vector2 delta);
    // Text typed this frame (UTF-8); beyond kMaxTextBytes a frame's text is cut at a whole character.
    void AddText(std::string_view utf8);

    // The lowest finger id not held by a touch of this frame or a kept-back event.
    int FreeFingerId() const;
    bool IsFingerDown(int fingerId) const;

    // --- Reading ---
    int touchCount() const { return static_cast<int>(mTouches.size()); }
    // In the order the fingers went down. Out of range: a warning and a default touch.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return mTouches; }
    // Null when that finger has no touch this frame.
    const Touch* FindTouch(int fingerId) const;

    bool GetKey(KeyCode key) const { return Bit(mKeysHeld, key); }
    bool GetKeyDown(KeyCode key) const { return Bit(mKeysDown, key); }
    bool GetKeyUp(KeyCode key) const { return Bit(mKeysUp, key); }
    bool anyKeyDown() const { return mKeysDown.any() || mButtonsDown.any(); }

    Vector2 mousePosition() const { return mMousePosition; }
    bool GetMouseButton(int button) const { return ButtonBit(mButtonsHeld, button); }
    bool GetMouseButtonDown(int button) const { return ButtonBit(mButtonsDown, button); }
    bool GetMouseButtonUp(int button) const { return ButtonBit(mButtonsUp, button); }
    Vector2 mouseScrollDelta() const { return mScroll; }
    const std::string& inputString() const { return mText; }

private:
    enum class EventKind { Began, Moved, Ended, Cancelled };
    struct TouchEvent {
        EventKind kind = EventKind::Began;
        int fingerId = 0;
        Vector2 position;
    };
    void Apply(const TouchEvent& event);
    bool HasKeptBack(int fingerId) const;
    // -1 when the finger has no touch.
    int IndexOf(int fingerId) const;
    void Add(int fingerId, Vector2 position);
    void MoveTo(int index, Vector2 position);
    static bool Bit(const std::bitset<kKeyCodeCount>& bits, KeyCode key);
    static bool ButtonBit(const std::bitset<kMouseButtonCount>& bits, int button);

    std::vector<Touch> mTouches;
    // Each touch's position at the start of the frame, for its delta.
    std::vector<Vector2> mFrameStarts;
    std::vector<TouchEvent> mKeptBack;
    std::vector<TouchEvent> mReplay;
    std::bitset<kKeyCodeCount> mKeysHeld;
    std::bitset<kKeyCodeCount> mKeysDown;
    std::bitset<kKeyCodeCount> mKeysUp;
    std::bitset<kMouseButtonCount> mButtonsHeld;
    std::bitset<kMouseButtonCount> mButtonsDown;
    std::bitset<kMouseButtonCount> mButtonsUp;
    Vector2 mMousePosition;
    Vector2 mScroll;
    std::string mText;
    bool mOverflowLogged = false;
};

}  // namespace engine
