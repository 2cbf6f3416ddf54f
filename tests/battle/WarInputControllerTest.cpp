/*
 * Tests how a tap is offered to the registered handlers, newest first, until one of them consumes
 * it. Changes made by a handler while a tap is being walked through wait until the walk is over.
 * The controller hears real taps through the installed touch layer, where it listens from
 * WarUpdate_Enter to WarUpdate_Exit or Clear. The other tests call CallClickHandlers directly and
 * need no playing phase.
 */
#include "battle/WarSystem/Input/WarInputController.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Handler = IWarInputController::InputHandler;

// A command item's tap handler: records the taps it was offered and consumes them or not.
struct Item {
    Item(std::string name, bool consumes, std::vector<std::string>& calls)
        : name(std::move(name)), consumes(consumes), calls(calls)
    {
    }

    bool Tap(engine::Vector3)
    {
        calls.push_back(name);
        // The action runs after the tap is recorded and before the answer is given, so a test can
        // change the registrations in the middle of a walk.
        if (onTap) onTap();
        return consumes;
    }
    // Handlers built from the same object and method compare equal. Unregistering with a freshly
    // made handler relies on that, and so does the count after a double registration. The handler
    // refers to this item, so the item must outlive the calls made through it.
    Handler AsHandler() { return Handler(this, &Item::Tap); }

    std::string name;
    bool consumes;
    std::vector<std::string>& calls;
    std::function<void()> onTap;
};

class WarInputControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IWarTapInput::Install(tapInput);
        input.Reset();
    }
    void TearDown() override
    {
        // Clear also takes the controller's listener off the touch layer, so it runs while that
        // layer is still installed.
        input.Clear();
        IWarTapInput::Install(nullptr);
    }

    std::shared_ptr<NullWarTapInput> tapInput = std::make_shared<NullWarTapInput>();
    WarInputController input;
    std::vector<std::string> calls;
};

TEST_F(WarInputControllerTest, TapWithoutHandlersIsNotConsumed)
{
    EXPECT_FALSE(input.CallClickHandlers({1.0f, 2.0f, 0.0f}));
}

TEST_F(WarInputControllerTest, NewestHandlerIsAskedFirstAndAConsumedTapGoesNoFurther)
{
    Item older("older", true, calls);
    Item newer("newer", true, calls);
    input.RegisterClickHandler(older.AsHandler());
    input.RegisterClickHandler(newer.AsHandler());
    input.RegisterClickHandler(newer.AsHandler());  // equal handlers count once
    EXPECT_EQ(input.HandlerCount(), 2);
    EXPECT_TRUE(input.CallClickHandlers({}));
    // The older handler would have consumed the tap too, but it is never asked.
    EXPECT_EQ(calls, (std::vector<std::string>{"newer"}));
}

TEST_F(WarInputControllerTest, DecliningHandlerLeavesTheTapToOlderOnesAndUnconsumed)
{
    // A formation card whose formation is still massing declines the tap.
    Item troopCard("troop card", false, calls);
    Item massingCard("massing formation card", false, calls);
    input.RegisterClickHandler(troopCard.AsHandler());
    input.RegisterClickHandler(massingCard.AsHandler());
    EXPECT_FALSE(input.CallClickHandlers({}));
    EXPECT_EQ(calls, (std::vector<std::string>{"massing formation card", "troop card"}));
    // The massing card still declines, so the order of calls stays the same and only the overall
    // answer changes to consumed.
    troopCard.consumes = true;
    calls.clear();
    EXPECT_TRUE(input.CallClickHandlers({}));
    EXPECT_EQ(calls, (std::vector<std::string>{"massing formation card", "troop card"}));
}

TEST_F(WarInputControllerTest, ChangesDuringADispatchTakeEffectAfterIt)
{
    Item first("first", false, calls);
    Item self("self", false, calls);
    Item added("added", false, calls);
    input.RegisterClickHandler(first.AsHandler());
    input.RegisterClickHandler(self.AsHandler());
    self.onTap = [&] {
        input.UnregisterClickHandler(self.AsHandler());
        input.RegisterClickHandler(added.AsHandler());
    };
    // The walk starts with self, the newest, which removes itself and adds another handler. The
    // added one misses this tap, and the older one still gets it.
    input.CallClickHandlers({});
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "first"}));
    EXPECT_EQ(input.HandlerCount(), 2);  // self removed after the dispatch, added kept

    calls.clear();
    input.CallClickHandlers({});
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "first"}));
}

TEST_F(WarInputControllerTest, RegisteringAgainDuringTheDispatchCancelsThePendingRemoval)
{
    Item self("self", false, calls);
    input.RegisterClickHandler(self.AsHandler());
    self.onTap = [&] {
        // The removal is only noted while the walk runs. Registering the equal handler again
        // withdraws it, so the count stays 1 instead of falling to 0.
        input.UnregisterClickHandler(self.AsHandler());
        input.RegisterClickHandler(self.AsHandler());
    };
    input.CallClickHandlers({});
    EXPECT_EQ(input.HandlerCount(), 1);
    self.onTap = nullptr;
    calls.clear();
    input.CallClickHandlers({});
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
}

TEST_F(WarInputControllerTest, EmptyHandlerIsDroppedDuringTheWalk)
{
    Item item("item", false, calls);
    input.RegisterClickHandler(item.AsHandler());
    input.RegisterClickHandler(Handler());
    // An empty handler is accepted and counted at registration; the next walk is what throws it
    // out.
    EXPECT_EQ(input.HandlerCount(), 2);
    input.CallClickHandlers({});
    EXPECT_EQ(input.HandlerCount(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"item"}));
}

TEST_F(WarInputControllerTest, ListensToTheTouchLayerOnlyWhileInPlay)
{
    Item item("item", true, calls);
    input.RegisterClickHandler(item.AsHandler());
    EXPECT_FALSE(tapInput->DispatchTap({}));
    input.WarUpdate_Enter();
    // Entering twice must not add a second listener, or one touch would be offered to the handlers
    // twice.
    input.WarUpdate_Enter();
    EXPECT_EQ(tapInput->HandlerCount(), 1);
    EXPECT_TRUE(tapInput->DispatchTap({}));
    input.WarUpdate_Exit();
    EXPECT_EQ(tapInput->HandlerCount(), 0);
    EXPECT_FALSE(tapInput->DispatchTap({}));
    // Three taps were sent, and just the one between Enter and Exit reached the item.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(WarInputControllerTest, ClearDropsEveryHandler)
{
    Item item("item", true, calls);
    input.RegisterClickHandler(item.AsHandler());
    input.WarUpdate_Enter();
    // Clear is called without WarUpdate_Exit, so it has to leave the touch layer by itself.
    input.Clear();
    EXPECT_EQ(input.HandlerCount(), 0);
    EXPECT_EQ(tapInput->HandlerCount(), 0);
    EXPECT_FALSE(input.CallClickHandlers({}));
}

}  // namespace
