/*
 * Checks the per-frame input state: touches and their phases, key and button edges, and typed
 * text. BeginFrame moves the state on, and events sent after it belong to the new frame. A finger
 * shows one phase per frame, so an event that would cover up a phase not yet seen is kept back for
 * a later frame. The tests therefore record a finger's phase frame by frame and compare the whole
 * sequence. Bad input must be turned down without disturbing the rest.
 */
#include "engine/core/input/InputState.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using engine::InputState;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// The phase of a finger at each frame, or "-" when it has no touch.
std::string PhaseOf(const InputState& state, int finger)
{
    // Looked up by finger id and not by index, since indexes shift when other touches go away.
    const engine::Touch* touch = state.FindTouch(finger);
    return touch != nullptr ? engine::TouchPhaseName(touch->phase) : "-";
}

TEST(InputStateTest, TouchGoesThroughItsPhasesFrameByFrame)
{
    InputState state;
    std::vector<std::string> seen;

    state.BeginFrame();
    state.TouchBegan(0, {10, 10});
    seen.push_back(PhaseOf(state, 0));
    state.BeginFrame();
    // No event came in this frame, so a finger that began turns Stationary by itself.
    seen.push_back(PhaseOf(state, 0));
    state.BeginFrame();
    state.TouchMoved(0, {15, 12});
    seen.push_back(PhaseOf(state, 0));
    // Movement is measured from the previous position: 15 - 10 and 12 - 10.
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(5, 2));
    state.BeginFrame();
    // A new frame clears the movement even before any event arrives.
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(0, 0));
    state.TouchEnded(0, {20, 12});
    seen.push_back(PhaseOf(state, 0));
    // The end position counts as movement too: 20 - 15 = 5 across and none up.
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(5, 0));
    // The raw position stays where the finger first went down.
    EXPECT_EQ(state.GetTouch(0).rawPosition, Vector2(10, 10));
    state.BeginFrame();
    seen.push_back(PhaseOf(state, 0));

    EXPECT_EQ(seen, (std::vector<std::string>{"Began", "Stationary", "Moved", "Ended", "-"}));
}

TEST(InputStateTest, EventsThatWouldHideAPhaseWaitForTheNextFrame)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*events)(InputState&);
        std::vector<std::string> phases;  // finger 0 in this frame and the next two
    };
    const Case cases[] = {
        {"tap within one frame",
         [](InputState& s) {
             s.TouchBegan(0, {1, 1});
             // Began has not been seen in a frame yet, so the end waits for the next one.
             s.TouchEnded(0, {1, 1});
         },
         {"Began", "Ended", "-"}},
        {"cancel in the frame it began",
         [](InputState& s) {
             s.TouchBegan(0, {1, 1});
             s.TouchCancelled(0);
         },
         {"Began", "Cancelled", "-"}},
        {"down, up, down again",
         [](InputState& s) {
             s.TouchBegan(0, {1, 1});
             s.TouchEnded(0, {1, 1});
             // Two events are now waiting, and they come out one per frame: the end in the second
             // frame and the new start in the third.
             s.TouchBegan(0, {5, 5});
         },
         {"Began", "Ended", "Began"}},
        {"move in the frame it began stays Began",
         [](InputState& s) {
             s.TouchBegan(0, {1, 1});
             // The move does not change the phase, and it leaves no Moved phase behind for the
             // next frame.
             s.TouchMoved(0, {9, 9});
         },
         {"Began", "Stationary", "Stationary"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState state;
        state.BeginFrame();
        c.events(state);
        std::vector<std::string> phases{PhaseOf(state, 0)};
        state.BeginFrame();
        phases.push_back(PhaseOf(state, 0));
        state.BeginFrame();
        phases.push_back(PhaseOf(state, 0));
        EXPECT_EQ(phases, c.phases);
    }
}

TEST(InputStateTest, SeveralFingersKeepTheirOrderAndIds)
{
    InputState state;
    state.BeginFrame();
    // The ids are out of order on purpose: indexes follow the order of arrival, not the id.
    state.TouchBegan(3, {1, 1});
    state.TouchBegan(1, {2, 2});
    state.TouchBegan(7, {3, 3});
    state.BeginFrame();
    state.TouchEnded(1, {2, 2});
    state.TouchMoved(7, {4, 3});
    ASSERT_EQ(state.touchCount(), 3);
    EXPECT_EQ(state.GetTouch(0).fingerId, 3);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(2).phase, TouchPhase::Moved);
    // The lowest id not in use; 0 was never taken, although 1, 3 and 7 were.
    EXPECT_EQ(state.FreeFingerId(), 0);
    state.BeginFrame();
    EXPECT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.FreeFingerId(), 0);
}

TEST(InputStateTest, FingerPutDownAgainWhileHeldCancelsTheOldTouch)
{
    InputState state;
    state.BeginFrame();
    state.TouchBegan(0, {1, 1});
    state.BeginFrame();
    // The finger never went up, so the old touch is closed as Cancelled in this frame and the new
    // one begins in the next.
    state.TouchBegan(0, {50, 50});
    EXPECT_EQ(PhaseOf(state, 0), "Cancelled");
    state.BeginFrame();
    EXPECT_EQ(PhaseOf(state, 0), "Began");
    EXPECT_EQ(state.FindTouch(0)->position, Vector2(50, 50));
}

TEST(InputStateTest, MoveOfAnUnknownFingerStartsATouchThere)
{
    InputState state;
    state.BeginFrame();
    // No start was sent for this finger, so the move acts as one, and its point becomes the raw
    // position.
    state.TouchMoved(4, {30, 40});
    EXPECT_EQ(PhaseOf(state, 4), "Began");
    EXPECT_EQ(state.FindTouch(4)->rawPosition, Vector2(30, 40));
}

TEST(InputStateTest, BadInputIsRefusedWithoutHarm)
{
    LogCapture log;
    InputState state;
    state.BeginFrame();
    state.TouchBegan(0, {std::numeric_limits<float>::quiet_NaN(), 1});
    EXPECT_EQ(state.touchCount(), 0);
    // Five more starts than there is room for; the surplus is dropped and the count stays at the
    // limit.
    for (int finger = 0; finger < InputState::kMaxTouches + 5; ++finger) state.TouchBegan(finger, {1, 1});
    EXPECT_EQ(state.touchCount(), InputState::kMaxTouches);
    state.TouchEnded(999, {1, 1});
    state.TouchCancelled(-5);
    // An index outside the list still answers with a touch, whose finger id is 0.
    EXPECT_EQ(state.GetTouch(-1).fingerId, 0);
    EXPECT_EQ(state.GetTouch(1000).fingerId, 0);
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_TRUE(log.Contains("is ignored"));
    state.KeyPressed(KeyCode::None);
    // The empty key, a code beyond the known ones and a button number that is too high must all
    // leave no press behind.
    state.KeyPressed(static_cast<KeyCode>(9999));
    state.MouseButtonPressed(7);
    EXPECT_FALSE(state.anyKeyDown());
}

TEST(InputStateTest, KeysAndButtonsReportTheirEdgesForOneFrame)
{
    InputState state;
    state.BeginFrame();
    state.KeyPressed(KeyCode::Escape);
    state.MouseButtonPressed(0);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(state.GetKey(KeyCode::Escape));
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    state.BeginFrame();
    state.KeyPressed(KeyCode::Escape);  // a key repeat is no new press
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(state.GetKey(KeyCode::Escape));
    // The key is released in a frame where it was held from the start, so the up edge shows and
    // the held state ends at once.
    state.KeyReleased(KeyCode::Escape);
    state.MouseButtonReleased(0);
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(state.GetKey(KeyCode::Escape));
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    state.BeginFrame();
    EXPECT_FALSE(state.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(state.GetMouseButtonUp(0));
}

TEST(InputStateTest, TypedTextIsCappedAtAWholeCharacter)
{
    InputState state;
    state.BeginFrame();
    // Leaves room for exactly one more byte.
    state.AddText(std::string(InputState::kMaxTextBytes - 1, 'a'));
    state.AddText("中");  // three bytes: does not fit, and is not split
    EXPECT_EQ(state.inputString().size(), InputState::kMaxTextBytes - 1);
    state.BeginFrame();
    // The text starts afresh with each frame, so both characters fit now.
    state.AddText("中文");
    EXPECT_EQ(state.inputString(), "中文");
}

TEST(InputStateTest, CancelAllTouchesEndsEveryFingerAndDropsWaitingEvents)
{
    InputState state;
    state.BeginFrame();
    state.TouchBegan(0, {1, 1});
    state.TouchEnded(0, {1, 1});  // kept back
    state.TouchBegan(1, {2, 2});
    // Unlike a single cancel, this does not wait for Began to be seen: both fingers turn Cancelled
    // in the frame they began. The end kept back for finger 0 is dropped, so nothing comes out in
    // the next frame.
    state.CancelAllTouches();
    EXPECT_EQ(PhaseOf(state, 0), "Cancelled");
    EXPECT_EQ(PhaseOf(state, 1), "Cancelled");
    state.BeginFrame();
    EXPECT_EQ(state.touchCount(), 0);
}

}  // namespace
