/*
 * Drives the real store window over small config tables, an initialised user and a recording UI,
 * then reads back its labels, sprites and events. SetUp fills static singletons that the window
 * reads as it opens, so config, messages and wallet must be in place before Open is called. Wallet
 * changes reach an open window through the user's update callbacks, and hides reach the closed
 * counter through the client events. The tests cover the content of both tabs, the life of the
 * wallet registration, switching and closing, and the tap throttle.
 */
#include "online/ui/UIPay.h"

#include <gtest/gtest.h>

#include "base/ClientEventManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UISprite.h"
#include "online/SdkFakes.h"
#include "online/cfg/ConfigServer.h"
#include "online/login/LoginManager.h"
#include "online/ui/UIGameLoader.h"
#include "runtime/utils/Date.h"
#include "runtime/zr/utils/Tools.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/StubImageCodec.h"
#include "ui/InputController.h"
#include "ui/UIManager.h"

namespace {

using zr::cfg::ConfigServer;

// The committed store template over small tables: two gold offers, one visible voucher offer.
class PayUIPayTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The store's sprites load from their atlas's texture.
        engine::Graphics::SetImageCodec(&codec);
        RegisterOnlineComponents();
        InputController::ResetForTest();
        UIManager::ResetForTest();
        ClientEventManager::ResetForTest();
        IOnlineUi::Install(ui);
        // The offer for 60 is written first, yet the tests expect gold amounts 100 then 700, so
        // slot 0 holds g10 and slot 1 holds g60.
        ConfigServer::SetConfigForTest("pay_config", ConfigServer::Parse(R"({"g60": [60, 700, "gold_big"],
                                                                            "g10": [10, 100, "gold_small"]})"));
        // Only v6 reaches the voucher tab, because the tests expect type 9 to be left out. Its
        // cnValue gives the price 6 and the amount 60.
        ConfigServer::SetConfigForTest("pay_voucher_config",
                                       ConfigServer::Parse(R"({"v6": {"type": 0, "cnValue": [6, 60, "pack6"]},
                                                               "trial": {"type": 9, "cnValue": [1, 10]}})"));
        ConfigServer::SetConfigForTest("system_simple", ConfigServer::Parse(R"({"pay_currency": {"taptap": "¥"}})"));
        // The second text is what the throttle test expects to find among the warnings, so the two
        // must change together.
        zr::utils::Tools::sMsgDic = {{"193004", "{0}{1}"}, {"_public248", "太快了"}, {"_jia0060a", "金券不足"}};
        LoginManager::ResetForTest();
        // The user has to exist before Wallet, which only sends an update to it.
        LoginManager::Instance()->initUserData(ConfigServer::Parse("{}"));
        Wallet(1200, 5, 3);
        // The lambda holds this fixture, so TearDown resets the event manager before the fixture
        // is destroyed.
        const auto onClosed = Callback<void(const std::any&)>::FromLambda([this](const std::any&) { ++closed; });
        ClientEventManager::Instance().Register(ClientEvent::CE_QUICK_TIPS_WND_CLOSED, onClosed);
    }
    void TearDown() override
    {
        UIManager::ResetForTest();
        EngineFixture::TearDown();
        LoginManager::ResetForTest();
        ConfigServer::ClearForTest();
        zr::utils::Tools::sMsgDic.clear();
        ClientEventManager::ResetForTest();
        IOnlineUi::Install(nullptr);
        InputController::ResetForTest();
        // The codec is a member of the fixture and was handed over by address, so the static
        // pointer is cleared before the member goes.
        engine::Graphics::SetImageCodec(nullptr);
    }

    // Feeds the amounts in as a user update in JSON, so open windows hear of them. Wallet(1200, 5,
    // 3) sends coin 1200, voucher 5 and voucher2 3, and the store then shows 8 vouchers.
    static void Wallet(int coin, int voucher, int voucher2)
    {
        LoginManager::Instance()->updateData(ConfigServer::Parse("{\"user\":{\"coin\":" + std::to_string(coin) +
                                                                 ",\"voucher\":" + std::to_string(voucher) +
                                                                 ",\"voucher2\":" + std::to_string(voucher2) + "}}"));
    }
    // Opened as a head bar opens it.
    UIPay* Open(int tab)
    {
        ui->ShowPayStore(tab);
        // The cast gives null when the window is of another type, hence the null assertions before
        // a test uses the result.
        return dynamic_cast<UIPay*>(UIManager::Instance().GetWindow("UIPay"));
    }
    std::string Text(UIPay* store, const char* name) const
    {
        return store->FindChildObj(name)->GetComponent<engine::UILabel>()->text();
    }
    // Applies one reader to the active slots in slot order. Hidden slots are skipped, so the
    // length of the result also checks how many offers are visible.
    static std::vector<std::string> Shown(UIPay* store, std::string (*what)(PayItem*))
    {
        std::vector<std::string> texts;
        for (PayItem* item : store->Items()) {
            if (item->gameObject()->activeSelf()) texts.push_back(what(item));
        }
        return texts;
    }
    static std::string GetText(PayItem* item) { return item->getValue->text(); }
    static std::string CostText(PayItem* item) { return item->costValue->text(); }
    static std::string Picture(PayItem* item) { return item->img->spriteName(); }
    static std::string GetIcon(PayItem* item) { return item->getImg->spriteName(); }
    // Returns text rather than a bool so that it fits the reader type Shown takes.
    static std::string CostIconShown(PayItem* item) { return item->costImg->gameObject()->activeSelf() ? "y" : "n"; }

    // A recording UI whose store opening goes to the real registry.
    class StoreOpeningUi : public RecordingOnlineUi {
    public:
        void ShowPayStore(int tab) override
        {
            payTabs.push_back(tab);
            // The recording base class only notes the tab, so the interface's own implementation
            // is called by name to open the window.
            IOnlineUi::ShowPayStore(tab);
        }
    };
    std::shared_ptr<StoreOpeningUi> ui = std::make_shared<StoreOpeningUi>();
    int closed = 0;
    StubImageCodec codec;
};

TEST_F(PayUIPayTest, EachTabHasItsTitlesIconsAndPricesAndSlotsPastTheOffersAreHidden)
{
    LogCapture log;
    UIPay* store = Open(0);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(log.Contains("lacks")) << log.Dump();
    // The six slots come from the template and are there whatever the number of offers; two are
    // filled on the gold tab and one on the voucher tab.
    ASSERT_EQ(store->Items().size(), 6u) << log.Dump();
    EXPECT_EQ(Text(store, "Title"), "黄金充值");
    EXPECT_EQ(Text(store, "btnTxt"), "金券充值");
    EXPECT_EQ(Text(store, "label1"), "1200");
    EXPECT_EQ(Text(store, "label2"), "8") << "both voucher amounts";
    EXPECT_EQ(Shown(store, GetText), (std::vector<std::string>{"100", "700"})) << "smallest first";
    EXPECT_EQ(Shown(store, CostText), (std::vector<std::string>{"10", "60"}));
    EXPECT_EQ(Shown(store, Picture), (std::vector<std::string>{"gold_small", "gold_big"}));
    EXPECT_EQ(Shown(store, GetIcon), (std::vector<std::string>{"img_icon_09", "img_icon_09"}));
    EXPECT_EQ(Shown(store, CostIconShown), (std::vector<std::string>{"y", "y"}));

    // Changes the tab on the same window without hiding it, so the slots still carry the gold
    // tab's state when the vouchers are laid out.
    store->updateContent(1);
    EXPECT_EQ(Text(store, "Title"), "金券充值");
    EXPECT_EQ(Text(store, "btnTxt"), "黄金充值");
    // Mended: the second gold slot does not stay on the voucher tab.
    EXPECT_EQ(Shown(store, GetText), (std::vector<std::string>{"60"})) << "type 9 is not offered";
    EXPECT_EQ(Shown(store, CostText), (std::vector<std::string>{"¥6"}));
    EXPECT_EQ(Shown(store, GetIcon), (std::vector<std::string>{"voucher_40x40"}));
    EXPECT_EQ(Shown(store, CostIconShown), (std::vector<std::string>{"n"}));
}

TEST_F(PayUIPayTest, TheAmountsFollowUpdatesWhileTheWindowLivesAndNeverAfterItIsCleared)
{
    UIPay* store = Open(1);
    ASSERT_NE(store, nullptr);
    // Taken after opening, so the count already includes the window's own callback.
    const std::size_t held = LoginManager::Instance()->user.UpdateAttrCallCount();
    Wallet(1300, 70, 0);
    EXPECT_EQ(Text(store, "label1"), "1300");
    EXPECT_EQ(Text(store, "label2"), "70");
    Open(0);
    EXPECT_EQ(LoginManager::Instance()->user.UpdateAttrCallCount(), held) << "registered once";
    // Mended: the window's registration goes with it at a scene change.
    UIManager::Instance().ClearAllUIWindows();
    // The callback count is read only after another frame has run. One less than before means that
    // just the window's callback went.
    StepFrames(1);
    EXPECT_EQ(LoginManager::Instance()->user.UpdateAttrCallCount(), held - 1);
    Wallet(1, 1, 1);  // would reach a destroyed window otherwise
}

TEST_F(PayUIPayTest, ASwitchHidesOnceAndShowsTheOtherTab)
{
    UIPay* store = Open(0);
    ASSERT_NE(store, nullptr);
    store->FindChildObj("btnSwitch")->GetComponent<engine::UIButton>()->OnClick();
    EXPECT_EQ(closed, 1) << "the hide inside the switch tells the tips' listeners once";
    EXPECT_TRUE(store->IsDisplaying());
    EXPECT_EQ(store->CurType(), 1);
    EXPECT_EQ(Text(store, "Title"), "金券充值");
    // Calls the handler directly, after the button has already shown that it is wired to it. Each
    // switch adds one to the closed count, and so does the exit button below.
    store->OnClickSwitch();
    EXPECT_EQ(store->CurType(), 0);
    EXPECT_EQ(closed, 2);
    store->FindChildObj("ExitBtn")->GetComponent<engine::UIButton>()->OnClick();
    EXPECT_FALSE(store->IsDisplaying());
    EXPECT_EQ(closed, 3);
    store->FindChildObj("btnTips")->GetComponent<engine::UIButton>()->OnClick();
    EXPECT_NE(UIManager::Instance().GetWindow("UIComTip"), nullptr);
}

TEST_F(PayUIPayTest, EachSlotTakesOneTapASecondOfServerTime)
{
    // With 100 vouchers, both the offer for 10 and the offer for 60 are within reach, so only the
    // throttle should stop a tap.
    Wallet(0, 100, 0);
    UIPay* store = Open(0);
    ASSERT_NE(store, nullptr);
    LogCapture log;
    const double start = 1'700'000'000'000.0;
    // Server time is set by hand, so the throttle is tested without waiting.
    const auto at = [](double serverMs) { ConfigServer::checkServerTime(serverMs); };
    PayItem* first = store->Items()[0];
    PayItem* second = store->Items()[1];
    at(start);
    first->GetComponent<engine::UIButton>()->OnClick();
    EXPECT_EQ(first->mPayId, "g10");
    // At 500 ms the first slot is still inside its second and warns, while the second slot has no
    // earlier tap and goes through. At 1500 ms the first slot is free again.
    at(start + 500);
    first->OnClickPay();
    second->OnClickPay();
    at(start + 1500);
    first->OnClickPay();
    EXPECT_EQ(ui->warnings, (std::vector<std::string>{"太快了"}))
        << "the first tap is never throttled, another slot is not held back by this one";
    int sends = 0;
    // With no game connection, each accepted purchase leaves this log line instead of a request.
    // Three are expected: the first slot at 0 and 1500 ms, and the second at 500 ms.
    for (const LogCapture::Line& line : log.lines())
        sends += line.text.find("exchange_coin: no game connection") != std::string::npos;
    EXPECT_EQ(sends, 3);
    EXPECT_EQ(second->mPayId, "g60");
}

}  // namespace
