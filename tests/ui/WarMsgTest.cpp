/*
 * Checks the stack of short system messages: where they stand, how long they last, how a faded one
 * is reused and which texts are shown as items or as plain text. The tests send messages through
 * the UI manager, step frames by hand and read the stack behind its message root. A message moves
 * from the active list to the waiting list once it has faded, and the next message takes its
 * object from there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/ui/TextMarkup.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UIWidget.h"
#include "support/LogCapture.h"
#include "ui/War/MsgItemCtrl.h"
#include "ui/War/SysMsgRoot.h"
#include "ui/WarUiFixture.h"

namespace {

class WarMsgTest : public WarUiFixture {
protected:
    const WarMsgStack& Stack() { return *ui().MsgRoot()->Stack(); }
    static float Y(const MsgItemCtrl& item) { return item.Trans()->localPosition().y; }
    // Follows the fixed node names of the message item; the nodes must exist, since nothing here
    // is checked for null.
    static engine::UILabel* PlainLabel(const MsgItemCtrl& item)
    {
        return item.Trans()->Find("NormalRoot/Lbl")->gameObject()->GetComponent<engine::UILabel>();
    }
    static bool ItemPartShown(const MsgItemCtrl& item)
    {
        return item.Trans()->Find("ItemsRoot")->gameObject()->activeSelf();
    }
};

TEST_F(WarMsgTest, NewerMessagesPushOlderOnesUpAndEachFadesOnItsOwnClock)
{
    ASSERT_NE(ui().MsgRoot(), nullptr);
    ui().ShowWarning("one");
    StepFrames(30);
    ui().ShowWarning("two");
    ui().ShowHighlightMsg("three");
    ASSERT_EQ(Stack().Active().size(), 3u);
    // Every new message lifts the older ones by 60, so the first of three stands at 120.
    EXPECT_FLOAT_EQ(Y(*Stack().Active()[0]), 120.0f);
    EXPECT_FLOAT_EQ(Y(*Stack().Active()[1]), 60.0f);
    EXPECT_FLOAT_EQ(Y(*Stack().Active()[2]), 0.0f);
    EXPECT_EQ(PlainLabel(*Stack().Active()[0])->color().r, 1.0f);
    EXPECT_EQ(PlainLabel(*Stack().Active()[2])->color(), UIManager::HIGHLIGHT_COLOR);

    // 1.8 s after the first one it fades; the others, shown half a second later, still stand.
    StepFrames(80);
    EXPECT_EQ(Stack().Active()[0]->State(), FSMState::UI_MSG_FADE_OUT);
    EXPECT_EQ(Stack().Active()[1]->State(), FSMState::UI_MSG_SHOW);
    // A fade from 1 at 0.8 a second takes 1.25 s; then the message is parked at y 1000 for reuse.
    StepFrames(110);
    // The two later messages have now run 80 + 110 = 190 frames, about 3.17 s at 60 frames a
    // second. That is just beyond 1.8 s of standing plus 1.25 s of fading, so all three are back.
    ASSERT_EQ(Stack().Waiting().size(), 3u);
    EXPECT_TRUE(Stack().Active().empty());
    EXPECT_FLOAT_EQ(Y(*Stack().Waiting()[0]), MsgItemCtrl::HIDE_POS_Y);
}

TEST_F(WarMsgTest, AHiddenMessageIsReusedOldestFirstWithoutMakingAnother)
{
    ui().ShowWarning("first");
    StepFrames(10);
    ui().ShowWarning("second");
    // 240 frames are 4 s, long enough for both messages to fade out. The first to finish is the
    // first in the waiting list.
    StepFrames(240);
    ASSERT_EQ(Stack().Waiting().size(), 2u);
    const MsgItemCtrl* oldest = Stack().Waiting()[0].get();
    const int children = ui().MsgRoot()->transform()->childCount();
    ui().ShowWarning("again");
    EXPECT_EQ(ui().MsgRoot()->transform()->childCount(), children);
    ASSERT_EQ(Stack().Active().size(), 1u);
    EXPECT_EQ(Stack().Active()[0].get(), oldest);
    EXPECT_EQ(PlainLabel(*oldest)->text(), "again");
    EXPECT_FLOAT_EQ(Y(*oldest), 0.0f);
    // The reused item had faded out, so its alpha must be set back to 1 or the new text would stay
    // invisible.
    EXPECT_FLOAT_EQ(oldest->Trans()->gameObject()->GetComponent<engine::UIWidget>()->alpha(), 1.0f);
}

// Only "item_" + a magic type + "_" + an integer is an item message; anything else is plain text.
TEST_F(WarMsgTest, OnlyTheExactItemFormShowsAnItem)
{
    struct Case {
        const char* text;
        const char* icon;  // null: plain
        const char* count;
    };
    // A type that is unknown, empty or in lower case, a missing or extra part, a count that is no
    // number and text in front each make the message plain, shown word for word.
    const Case cases[] = {
        {"item_FIRE_2", "UI/Textures/MagicIcons/FIRE", "+ 2"},
        {"item_HEAL_20", "UI/Textures/MagicIcons/HEAL", "+ 20"},
        {"item", nullptr, nullptr},
        {"item_FIRE", nullptr, nullptr},
        {"item_FIRE_", nullptr, nullptr},
        {"item_FIRE_2_3", nullptr, nullptr},
        {"item_FIRE_two", nullptr, nullptr},
        {"item_WATER_2", nullptr, nullptr},
        {"item_fire_2", nullptr, nullptr},
        {"item__2", nullptr, nullptr},
        {"Bought item_FIRE_2", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui().ShowHighlightMsg(c.text);
        const MsgItemCtrl& item = *Stack().Active().back();
        if (c.icon != nullptr) {
            EXPECT_TRUE(ItemPartShown(item));
            EXPECT_EQ(item.ItemIconPath(), c.icon);
            auto* count = item.Trans()->Find("ItemsRoot/CountLbl")->gameObject()->GetComponent<engine::UILabel>();
            EXPECT_EQ(count->text(), c.count);
            EXPECT_EQ(count->color(), UIManager::HIGHLIGHT_COLOR);
        } else {
            EXPECT_FALSE(ItemPartShown(item));
            EXPECT_EQ(PlainLabel(item)->text(), c.text);
        }
    }
}

TEST_F(WarMsgTest, ServerTextsShowTheirMarkupAsText)
{
    // The second argument marks the text as coming from the server. The game's own texts leave it
    // out and keep their markup.
    ui().ShowWarning("[ff0000]free gold[-] <link=x>now</link>", true);
    const MsgItemCtrl& item = *Stack().Active().back();
    // The search starts behind the opening bracket, so it does not depend on how that bracket is
    // guarded in the stored text.
    EXPECT_NE(PlainLabel(item)->text().find("ff0000]"), std::string::npos);
    // The label's own markup reading keeps every bracket as text.
    EXPECT_NE(engine::TextMarkup::StripMarkup(PlainLabel(item)->text()).find("ff0000]free gold"), std::string::npos);
    EXPECT_NE(engine::TextMarkup::StripMarkup(PlainLabel(item)->text()).find("now<"), std::string::npos);
    // A game text keeps its colours.
    ui().ShowWarning("[00ff00]ok[-]");
    EXPECT_EQ(engine::TextMarkup::StripMarkup(PlainLabel(*Stack().Active().back())->text()), "ok");
}

}  // namespace
