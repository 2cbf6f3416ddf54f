#include "ui/Magic/MagicWindows.h"

#include <any>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/ClientEventManager.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/RecordingWarRequest.h"
#include "battle/WarSystem/Interfaces/IRewardedAds.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Magic/MagicManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/ColorManager.h"
#include "ui/Magic/GetMoreBtnsGroupCtrl.h"
#include "ui/Magic/MagicItemsCtrl.h"
#include "ui/UIComponents.h"
#include "ui/War/UIWarBridge.h"
#include "ui/WarUiFixture.h"

namespace {

// A key without an entry comes back as it is, so a label may show the key itself.
class Texts final : public ILocalization {
public:
    std::string Get(std::string_view key) const override
    {
        // The std::less<> comparator lets the map be searched with a string_view, without building
        // a string for each lookup.
        static const std::map<std::string, std::string, std::less<>> kTexts = {
            {"Fire", "Fire"},
            {"Heal", "Heal"},
            {"Sets the target area ablaze, burning the enemies in it.", "Burns the ground."}};
        const auto found = kTexts.find(key);
        return found != kTexts.end() ? found->second : std::string(key);
    }
};

// Answers at once with what `plays` says and counts the requests, so a test can tell a failed
// advert from one that was never asked for.
class Ads final : public IRewardedAds {
public:
    VideoState ShowRewardedAds(Reward) override
    {
        ++asked;
        return plays ? VideoState::PLAYING : VideoState::FAILED_TO_PLAY;
    }
    bool plays = true;
    int asked = 0;
};

// The committed magic window templates over the game's spell data and an in-memory stock.
class MagicWindowsTest : public WarUiFixture {
protected:
    void SetUp() override
    {
        WarUiFixture::SetUp();
        // Done before any window is made, since the templates name these components.
        RegisterUIComponents();
        ILocalization::Install(std::make_shared<Texts>());
        IWarProfile::Install(profile);
        IRewardedAds::Install(ads);
        // A new manager with the spell data loaded, so neither data nor a clock from an earlier
        // test remains.
        MagicManager::ResetInstance();
        MagicManager::Instance()->LoadDatas();
        profile->SetMagicItemsCountByType(MagicType::FIRE, 3);
        // Zero is the least of the three stocks. The rewards window's choice of type and the bar's
        // look for an empty slot both rest on it.
        profile->SetMagicItemsCountByType(MagicType::HEAL, 0);
        profile->SetMagicItemsCountByType(MagicType::ROCK, 7);
    }
    void TearDown() override
    {
        // A test may have given the manager a clock that refers to one of its own local variables,
        // gone by now, so the manager is dropped first.
        MagicManager::ResetInstance();
        IRewardedAds::Install(nullptr);
        IWarProfile::Install(nullptr);
        ILocalization::Install(nullptr);
        WarUiFixture::TearDown();
    }
    template <class W>
    W* Window(const char* name)
    {
        // Makes the window on the first call. If it has another type the result is null and the
        // test still goes on, as EXPECT does not stop it.
        auto* wnd = dynamic_cast<W*>(ui().GetOrCreateWindow(name));
        EXPECT_NE(wnd, nullptr) << name;
        return wnd;
    }
    // Fires the event and leaves the profile's stock as it was, so a count that then shows up in a
    // window came from the payload.
    static void Count(MagicType type, int count)
    {
        ClientEventManager::Instance().FireEvent(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                                 std::any(MagicManager::MagicCountInfos(count, type)));
    }
    static std::string Text(engine::Transform* root, const char* path)
    {
        // The path is taken to exist and to carry a label; a misspelt one ends in a null pointer,
        // not in a failed check.
        return root->Find(path)->gameObject()->GetComponent<engine::UILabel>()->text();
    }
    static void Press(engine::Transform* root, const char* path)
    {
        // Goes past the touch handling, so neither the window's place on screen nor the input
        // switch matters.
        for (const auto& delegate : root->Find(path)->gameObject()->GetComponent<engine::UIButton>()->onClick)
            delegate.Execute();
    }

    // Kept by the fixture as well as handed to the services, so a test can change the stock or the
    // advert's answer after they are installed.
    std::shared_ptr<MemoryWarProfile> profile = std::make_shared<MemoryWarProfile>();
    std::shared_ptr<Ads> ads = std::make_shared<Ads>();
};

TEST_F(MagicWindowsTest, TheDetailsShowTheStockAndHearOnlyTheirOwnTypeWhileShown)
{
    auto* details = Window<UIMagicDetails>("UIMagicDetails");
    // The type is chosen before the window is shown. False makes it a window of its own, with its
    // background and the back key; true, used further down, makes it part of the tips window.
    details->Reset(MagicType::FIRE, false);
    details->Show();
    EXPECT_EQ(details->mNameLbl->text(), "Fire");
    // 10 ticks of life last 2 s.
    EXPECT_EQ(details->mDescLbl->text(),
              "[cd9b1d]Burns the ground.\n[535353]- Duration: 2 sec[-]\n- [cd9b1d]You have: [ff0000]3[-][-][-]");

    struct Case {
        const char* name;
        std::any payload;
        bool rewrites;
    };
    // Run in turn on the same window. The count of 5 differs from the 3 shown, otherwise a rewrite
    // could not be told from none. The bare 9 checks that the payload's type is tested before it
    // is read.
    const Case cases[] = {
        {"another type", std::any(MagicManager::MagicCountInfos(9, MagicType::HEAL)), false},
        {"another payload kind", std::any(9), false},
        {"its own type", std::any(MagicManager::MagicCountInfos(5, MagicType::FIRE)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = details->mDescLbl->text();
        ClientEventManager::Instance().FireEvent(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE, c.payload);
        EXPECT_EQ(details->mDescLbl->text() != before, c.rewrites);
    }
    EXPECT_NE(details->mDescLbl->text().find("[ff0000]5[-]"), std::string::npos);
    // Hiding must end the listening: the 1 fired next may not replace the 5 already shown.
    details->Hide();
    Count(MagicType::FIRE, 1);
    EXPECT_NE(details->mDescLbl->text().find("[ff0000]5[-]"), std::string::npos) << "a hidden window hears nothing";
}

TEST_F(MagicWindowsTest, TheOffersStandApartAndBuyTwoOrTwentyOfTheType)
{
    auto* details = Window<UIMagicDetails>("UIMagicDetails");
    details->Reset(MagicType::FIRE, false);
    GetMoreBtnsGroupCtrl* offers = details->mGetMoreBtnsGroupCtrl;
    ASSERT_NE(offers, nullptr);
    // The two offers stand 186 px to either side of the middle, so they do not cover each other.
    EXPECT_FLOAT_EQ(offers->mBuyBtnTrans->localPosition().x, 186.0f);
    EXPECT_FLOAT_EQ(offers->mWatchVideoBtnTrans->localPosition().x, -186.0f);
    engine::Transform* group = offers->transform();
    EXPECT_EQ(Text(group, "WatchVideoBtn/WatchVideoDesc"), "购买2次fires");
    EXPECT_EQ(Text(group, "WatchVideoBtn/CountLbl"), "X2");
    EXPECT_EQ(Text(group, "WatchVideoBtn/BtnLbl"), "100黄金");
    EXPECT_EQ(Text(group, "BuyBtn/BuyDesc"), "Buy 20 fires");
    EXPECT_EQ(Text(group, "BuyBtn/CountLbl"), "X20");
    EXPECT_EQ(Text(group, "BuyBtn/BuyLbl"), "1000黄金");
    // Compares pointers, so it relies on Load giving the same texture again for the same path.
    EXPECT_EQ(group->Find("BuyBtn/ItemIcon")->gameObject()->GetComponent<engine::UITexture>()->mainTexture(),
              engine::Texture2D::Load("UI/Textures/MagicIcons/FIRE"));

    auto requests = std::make_shared<RecordingWarRequest>();
    // Takes the place of the real request service, so a purchase is held in `sent` until the test
    // accepts it.
    IWarRequest::Install(requests);
    double now = 10.0;
    MagicManager::Instance()->SetClock([&now] { return now; });
    details->Show();
    Press(group, "WatchVideoBtn");
    ASSERT_EQ(requests->sent.size(), 1u);
    EXPECT_EQ(requests->sent[0].record["coin"], 100) << "2 items at 50 gold";
    // Accepting the purchase adds its 2 items to the stock of 3. The details window hears of it
    // through the same event the other tests fire by hand, and shows 5.
    requests->Accept(0);
    EXPECT_NE(details->mDescLbl->text().find("[ff0000]5[-]"), std::string::npos) << "the stock event redraws it";
    now += 1.0;
    Press(group, "BuyBtn");
    ASSERT_EQ(requests->sent.size(), 2u);
    EXPECT_EQ(requests->sent[1].record["coin"], 1000) << "20 items at 50 gold";
    // The fixture's TearDown does not remove the request service, so it is taken out here.
    IWarRequest::Install(nullptr);
}

TEST_F(MagicWindowsTest, TheBackKeyClosesADetailsWindowUnlessItIsATipsPart)
{
    auto* details = Window<UIMagicDetails>("UIMagicDetails");
    details->Reset(MagicType::HEAL, false);
    details->Show();
    EXPECT_TRUE(InputController::Instance().DispatchBackKey());
    EXPECT_FALSE(details->IsDisplaying());

    // The same window object is set up again for its other role, so Reset has to undo what the
    // first showing left behind.
    details->Reset(MagicType::HEAL, true);
    details->Show();
    EXPECT_FALSE(details->mBgStuffsRootObj->activeSelf());
    EXPECT_FALSE(InputController::Instance().DispatchBackKey()) << "the key goes on to the tips window";
    EXPECT_TRUE(details->IsDisplaying());
}

TEST_F(MagicWindowsTest, TheBattlesGetMoreWindowShowsTheStockAndCloses)
{
    UIPlayerItemHud hud;
    EXPECT_TRUE(hud.ShowGetMoreMagicItemsWnd(MagicType::HEAL)) << "the battle pauses for it";
    auto* wnd = dynamic_cast<UIGetMoreMagicItems*>(ui().GetWindow("UIGetMoreMagicItems"));
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->IsDisplaying());
    EXPECT_EQ(wnd->mDescLbl->text(), "Get more heals.");
    EXPECT_EQ(wnd->mYouHaveValueLbl->text(), "[000000]You have: [ff0000]0[-][-]");
    // The 4 belongs to another type and must not appear; the 2 that follows is the one expected.
    Count(MagicType::FIRE, 4);
    Count(MagicType::HEAL, 2);
    EXPECT_EQ(wnd->mYouHaveValueLbl->text(), "[000000]You have: [ff0000]2[-][-]");
    EXPECT_TRUE(InputController::Instance().DispatchBackKey());
    EXPECT_FALSE(wnd->IsDisplaying());
}

TEST_F(MagicWindowsTest, TheRewardsWindowStartsOnItsFirstGroupAndTakesOnlyGroupsOneAndThreeAsTargets)
{
    int closed = 0;
    // Kept in a variable because the same listener is needed to unregister at the end. It refers
    // to the local `closed`, so it may not outlive this test.
    const auto listener = Callback<void(const std::any&)>::FromLambda([&closed](const std::any&) { ++closed; });
    ClientEventManager::Instance().Register(ClientEvent::CE_GET_MAGIC_ITEMS_REWARDS_UI_CLOSED, listener);

    auto* wnd = Window<UIGetMagicItemsRewards>("UIGetMagicItemsRewards");
    ASSERT_EQ(wnd->mRewardsGroupsList.size(), 3u);
    // Show counts groups from 1 while mCurGroupIndex counts from 0: 3 becomes index 2 further
    // down. The 2 is refused and the target the window began with is used. Once used, the target
    // is cleared to -1.
    wnd->Show(2);
    EXPECT_EQ(wnd->mCurGroupIndex, 0) << "a new window's target is its first group; 2 is no target";
    EXPECT_TRUE(wnd->mRewardsGroupsList[0]->activeSelf());
    EXPECT_FALSE(wnd->mRewardsGroupsList[1]->activeSelf());
    EXPECT_EQ(wnd->mMagicType_Group_1, MagicType::HEAL) << "the type the player has least of";
    EXPECT_EQ(wnd->mTargetGroupIndex, -1);

    ads->plays = false;
    wnd->OnClickGetBtn_Group_1();
    EXPECT_TRUE(wnd->IsDisplaying()) << "an advert that fails to play leaves the window open";
    ads->plays = true;
    // With the advert playing, the window closes and its closing event brings `closed` to 1.
    wnd->OnClickGetBtn_Group_1();
    EXPECT_FALSE(wnd->IsDisplaying());
    EXPECT_EQ(closed, 1);

    wnd->Show(3);
    EXPECT_EQ(wnd->mCurGroupIndex, 2);
    // The third group's button asks for no advert, so the count must stay put. It also leaves the
    // window open: the back key below still finds it and brings `closed` to 2.
    const int asked = ads->asked;
    wnd->OnClickGetBtn_Group_3();
    EXPECT_EQ(ads->asked, asked);
    EXPECT_TRUE(InputController::Instance().DispatchBackKey());
    EXPECT_EQ(closed, 2);
    ClientEventManager::Instance().Unregister(ClientEvent::CE_GET_MAGIC_ITEMS_REWARDS_UI_CLOSED, listener);
}

// A bar of three slots as a window template lays them out.
engine::GameObject* MakeBar()
{
    engine::GameObject* bar = engine::GameObject::Create("MagicItemsRoot");
    for (const char* name : {"Slot_1", "Slot_2", "Slot_3"}) {
        engine::GameObject* slot = engine::GameObject::Create(name);
        slot->transform()->SetParent(bar->transform(), false);
        slot->AddComponent<engine::UITexture>();
        // MagicItemsCtrl is tested on these slots, so their names and parts have to match what it
        // looks for.
        slot->AddComponent<engine::UIButton>();
        for (const char* part : {"Icon", "Count", "AddIcon", "LockedLbl"}) {
            engine::GameObject* child = engine::GameObject::Create(part);
            child->transform()->SetParent(slot->transform(), false);
            // `part` is a plain character pointer; comparing it with a std::string compares the
            // text and not the addresses.
            if (part == std::string("Icon")) child->AddComponent<engine::UITexture>();
            if (part == std::string("Count")) child->AddComponent<engine::UILabel>();
        }
    }
    return bar;
}

TEST_F(MagicWindowsTest, TheBarShowsEachStockAndOpensTheDetailsOfItsType)
{
    // Added after the slots are built: the component has gathered its three items by the next
    // line, with no frame run in between.
    auto* bar = MakeBar()->AddComponent<MagicItemsCtrl>();
    ASSERT_EQ(bar->itemList.size(), 3u);
    // Falls back to the first slot when no item has the type, so that there is always something to
    // refer to. The ASSERT below turns that fallback into a failure for HEAL.
    const auto slotOf = [bar](MagicType type) -> MagicItemsCtrl::MagicItem& {
        for (const auto& item : bar->itemList) {
            if (item->magicType == type) return *item;
        }
        return *bar->itemList.front();
    };
    MagicItemsCtrl::MagicItem& heal = slotOf(MagicType::HEAL);
    ASSERT_EQ(heal.magicType, MagicType::HEAL);
    // An empty stock shows in three ways: the disabled icon, a black count and the sign for
    // getting more. The event with 2 below has to undo all three.
    EXPECT_EQ(heal.mIcon->mainTexture(), engine::Texture2D::Load("UI/Textures/MagicIcons/HEAL_DISABLE"));
    EXPECT_EQ(heal.mCountLbl->color(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(heal.mAddIcon->activeSelf()) << "an empty stock offers more";
    EXPECT_EQ(slotOf(MagicType::ROCK).mCountLbl->text(), "7");

    Count(MagicType::HEAL, 2);
    EXPECT_EQ(heal.mCountLbl->text(), "2");
    EXPECT_EQ(heal.mIcon->mainTexture(), engine::Texture2D::Load("UI/Textures/MagicIcons/HEAL"));
    EXPECT_EQ(heal.mCountLbl->color(), ColorManager::WBColor);
    EXPECT_FALSE(heal.mAddIcon->activeSelf());
    EXPECT_EQ(slotOf(MagicType::FIRE).mCountLbl->text(), "3") << "another slot's type is left alone";

    engine::EventDelegate::Execute(heal.mBtn->onClick);
    // GetWindow does not make a window, so a result here means that the click did.
    auto* details = dynamic_cast<UIMagicDetails*>(ui().GetWindow("UIMagicDetails"));
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->IsDisplaying());
    EXPECT_EQ(details->magicType, MagicType::HEAL);
    EXPECT_TRUE(details->isBackHandlerEnabled);

    // `heal` refers to one of the items removed here and may not be used from now on. The event
    // that follows checks that the removed items no longer listen.
    bar->DestroyAllItems();
    Count(MagicType::HEAL, 4);
    EXPECT_TRUE(bar->itemList.empty());
}

}  // namespace
