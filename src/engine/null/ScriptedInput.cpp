/*
 * Replays a queue of scripted events into the input state, one whole queue per poll. Finger, key
 * and text events go straight to the state; mouse and wheel events change the state and also drive
 * the touch emulator, which makes touches of its own in that state. Nothing is checked or applied
 * when an event is queued, so its effect depends on what the events before it have done.
 */
#include "engine/null/ScriptedInput.h"

#include <utility>

#include "engine/core/input/InputState.h"

namespace engine {

void ScriptedInput::Poll(InputState& state)
{
    // The queue is emptied before the replay, so an event queued while this runs waits for the
    // next poll and cannot disturb the loop.
    std::vector<Event> events;
    events.swap(mQueue);
    for (const Event& event : events) {
        switch (event.kind) {
            case Kind::Press:
                state.TouchBegan(event.fingerId, event.position);
                break;
            case Kind::Move:
                state.TouchMoved(event.fingerId, event.position);
                break;
            case Kind::Release:
                state.TouchEnded(event.fingerId, event.position);
                break;
            case Kind::ReleaseHere:
                // The position is looked up now and not when queued, so moves ahead of it in the
                // queue have already been applied. A finger the state does not know is skipped.
                if (const Touch* touch = state.FindTouch(event.fingerId))
                    state.TouchEnded(event.fingerId, touch->position);
                break;
            case Kind::Cancel:
                state.TouchCancelled(event.fingerId);
                break;
            case Kind::KeyDown:
                state.KeyPressed(event.key);
                break;
            case Kind::KeyUp:
                state.KeyReleased(event.key);
                break;
            // Both kinds take the same path; the kind only decides the mirror flag. The mouse
            // position is set before the button goes down, so the press is recorded with the
            // pointer in place.
            case Kind::MouseDown:
            case Kind::MouseMirrorDown:
                state.SetMousePosition(event.position);
                state.MouseButtonPressed(0);
                mEmulator.MouseDown(state, event.position, event.kind == Kind::MouseMirrorDown, event.centre);
                break;
            case Kind::MouseMove:
                state.SetMousePosition(event.position);
                mEmulator.MouseMove(state, event.position);
                break;
            case Kind::MouseUp:
                state.SetMousePosition(event.position);
                state.MouseButtonReleased(0);
                mEmulator.MouseUp(state, event.position);
                break;
            case Kind::Wheel:
                // One wheel event counts twice: as vertical scroll for code that reads the wheel,
                // and as a pinch for code that reads touches.
                state.AddScroll(Vector2(0.0f, event.amount));
                mEmulator.PinchWheel(state, event.position, event.amount);
                break;
            case Kind::Text:
                state.AddText(event.text);
                break;
            case Kind::EndPinch:
                mEmulator.EndPinch(state);
                break;
        }
    }
    // Runs on every poll, even with an empty queue, and after the events, so the emulator works on
    // this frame's final state.
    mEmulator.Update(state);
}

// The braces fill Event in its field order: kind, finger, position, centre, amount, key, text. A
// field added or moved there must be followed in each of these calls.
void ScriptedInput::Press(int fingerId, Vector2 position)
{
    mQueue.push_back({Kind::Press, fingerId, position, {}, 0.0f, KeyCode::None, {}});
}

void ScriptedInput::Move(int fingerId, Vector2 position)
{
    mQueue.push_back({Kind::Move, fingerId, position, {}, 0.0f, KeyCode::None, {}});
}

void ScriptedInput::Release(int fingerId, Vector2 position)
{
    mQueue.push_back({Kind::Release, fingerId, position, {}, 0.0f, KeyCode::None, {}});
}

// Stores no position, because Poll takes it from the live touch.
void ScriptedInput::Release(int fingerId)
{
    mQueue.push_back({Kind::ReleaseHere, fingerId, {}, {}, 0.0f, KeyCode::None, {}});
}

void ScriptedInput::Cancel(int fingerId)
{
    mQueue.push_back({Kind::Cancel, fingerId, {}, {}, 0.0f, KeyCode::None, {}});
}

void ScriptedInput::PressKey(KeyCode key)
{
    mQueue.push_back({Kind::KeyDown, 0, {}, {}, 0.0f, key, {}});
}

void ScriptedInput::ReleaseKey(KeyCode key)
{
    mQueue.push_back({Kind::KeyUp, 0, {}, {}, 0.0f, key, {}});
}

// Two events in a row, so the same poll replays both.
void ScriptedInput::TapKey(KeyCode key)
{
    PressKey(key);
    ReleaseKey(key);
}

void ScriptedInput::Type(std::string text)
{
    Event event;
    event.kind = Kind::Text;
    event.text = std::move(text);
    mQueue.push_back(std::move(event));
}

void ScriptedInput::MouseDown(Vector2 position, bool mirror, Vector2 mirrorCentre)
{
    mQueue.push_back(
        {mirror ? Kind::MouseMirrorDown : Kind::MouseDown, 0, position, mirrorCentre, 0.0f, KeyCode::None, {}});
}

void ScriptedInput::MouseMove(Vector2 position)
{
    mQueue.push_back({Kind::MouseMove, 0, position, {}, 0.0f, KeyCode::None, {}});
}

void ScriptedInput::MouseUp(Vector2 position)
{
    mQueue.push_back({Kind::MouseUp, 0, position, {}, 0.0f, KeyCode::None, {}});
}

// The pointer travels as the position and the notches as the amount, unrounded and unclamped.
void ScriptedInput::PinchWheel(Vector2 pointer, float notches)
{
    mQueue.push_back({Kind::Wheel, 0, pointer, {}, notches, KeyCode::None, {}});
}

// Queued like the rest, so wheel events before it are applied first and a pinch can start and end
// in one poll.
void ScriptedInput::ReleasePinchModifier()
{
    mQueue.push_back({Kind::EndPinch, 0, {}, {}, 0.0f, KeyCode::None, {}});
}

}  // namespace engine
