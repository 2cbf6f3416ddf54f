/*
 * Tests the small shell services one by one, without running a battle: unlock tips, coloured bonus
 * texts, version numbers, the rating prompt and the store packs. Fakes stand in for the
 * surroundings, with a recording port for user data, headless windows for the confirmation, and a
 * fake store, magic manager and item display for purchases. The services reach several of these
 * through process-wide Install calls, so tests that install one take it out again by installing
 * null. Expected texts are compared literally, including their colour codes.
 */
#include <gtest/gtest.h>

#include "battle/Presentation/IWarWindows.h"
#include "battle/WarSystem/Interfaces/IMagicManager.h"
#include "battle/WarSystem/PlayerItems/IPlayerItemHud.h"
#include "shell/GameStrings.h"
#include "shell/GameUser.h"
#include "shell/IAPManager.h"
#include "shell/QuickTipsInfos.h"
#include "shell/ReviewManager.h"
#include "shell/VersionInfos.h"
#include "support/LogCapture.h"
#include "support/RecordingRequestPort.h"

namespace {

std::vector<std::string> Files(const QuickTipsList& tips)
{
    std::vector<std::string> files;
    for (const QuickTip& tip : tips) files.push_back(tip.File);
    return files;
}

TEST(QuickTipsInfosTest, TipsComeByStarThenInBuildingOrder)
{
    const QuickTipsInfos tips;
    int counts[3] = {0, 0, 0};
    // The type is used directly as an index, so the three enumerators have to stay within 0 to 2.
    for (const QuickTip& tip : tips.quickTipsList()) ++counts[static_cast<int>(tip.MType)];
    EXPECT_EQ(counts[static_cast<int>(TipType::UNLOCK_WARBASE)], 3);
    EXPECT_EQ(counts[static_cast<int>(TipType::UNLOCK_TROOP)], 5);
    EXPECT_EQ(counts[static_cast<int>(TipType::UNLOCK_FORMATION)], 23);

    // The range leaves out the first total and includes the second: going from 3 to 7 stars shows
    // tips unlocked at 4 to 7. Equal totals thus give nothing, and 35 to 36 gives just the tip at
    // 36.
    const QuickTipsList three = tips.GetQuickTipsAfterWarListByStar(3, 7);
    EXPECT_EQ(Files(three),
              (std::vector<std::string>{"ARCHER", "THREE_LINES_CLOSE_ARCHER", "THREE_LINES_V_CLOSE_ARCHER", "PIKEMAN",
                                        "SQUARE_CLOSE_PIKEMAN"}));
    EXPECT_EQ(three[0].MType, TipType::UNLOCK_TROOP);
    EXPECT_EQ(three[1].MType, TipType::UNLOCK_FORMATION);
    EXPECT_EQ(three[0].UnlockedStar, 4);
    EXPECT_TRUE(tips.GetQuickTipsAfterWarListByStar(36, 36).empty());
    const QuickTipsList last = tips.GetQuickTipsAfterWarListByStar(35, 36);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].File, "WB_CAVALRY");
    EXPECT_EQ(last[0].MType, TipType::UNLOCK_WARBASE);
    for (const QuickTip& tip : tips.GetQuickTipsAfterWarListByStar(0, 100)) EXPECT_GT(tip.UnlockedStar, 0) << tip.File;
}

TEST(GameStringsTest, BonusesAreColouredByWhetherTheyHelp)
{
    EXPECT_EQ(GameStrings::GetDisplayStrForAttrAddValue(0), "[535353]--[-]");
    EXPECT_EQ(GameStrings::GetDisplayStrForAttrAddValue(-3), "[ff0000]-3[-]");
    EXPECT_EQ(GameStrings::GetDisplayStrForAttrAddValue(5), "[008B00]+5[-]");
    // The colours swap for speed: the value is in seconds, so an increase is red and a decrease
    // green, the reverse of the plain attributes above. Zero is a grey dash in both.
    EXPECT_EQ(GameStrings::GetDisplayStrForSpeedArrtAddValue(0.0f), "[535353]--[-]");
    EXPECT_EQ(GameStrings::GetDisplayStrForSpeedArrtAddValue(1.5f), "[ff0000]+1.5sec[-]");
    EXPECT_EQ(GameStrings::GetDisplayStrForSpeedArrtAddValue(-0.5f), "[008B00]-0.5sec[-]");
    // The second value sits in brackets of their own colour. That colour is closed before the
    // inner text and opened again after it, so the dash keeps its grey.
    EXPECT_EQ(GameStrings::GetDisplayStrForChargeAttrAddValue(2, 0),
              "[008B00]+2[-] [D38A09]([-][535353]--[-][D38A09])[-]");
}

TEST(VersionInfosTest, VersionTextsCompareByTheirNumber)
{
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"1.2.3.4", 1020304},   {"1.2.3", 0},         {"1.0.0.x", 0}, {"1..0.0", 0},         {"1.2.3.4.5", 0}, {"", 0},
        {"1.100.0.0", 2000000}, {"2.0.0.0", 2000000}, {"0.0.0.0", 0}, {"-1.0.0.0", -1000000}};
    LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(VersionInfos::Version(c.text).VersionNum(), c.number) << c.text;
    EXPECT_EQ(VersionInfos::Version("1.100.0.0").CompareTo(VersionInfos::Version("2.0.0.0")), 0);
    EXPECT_LT(VersionInfos::Version("1.0.0.0").CompareTo(VersionInfos::Version("1.0.0.1")), 0);
    EXPECT_EQ(VersionInfos::VERSION_STR(), "1.0.0.0");
    EXPECT_EQ(VersionInfos::VERSION_STR_FOR_ANALYTICS(), "1_0_0_0");
}

// --- the rating prompt ---

class ReviewManagerTest : public ::testing::Test {
protected:
    // The manager is a singleton, so each test hands it a fresh user and windows. The opener
    // records the command line instead of starting a browser, and as it captures this, TearDown
    // has to reset the manager while the fixture still exists.
    void SetUp() override
    {
        port->records = RecordingRequestPort::Parse("{}");
        port->autoOutcome = RequestOutcome{RequestOutcome::Kind::Answered, RequestOutcome::Why::None, 0, {}};
        IWarWindows::Install(windows);
        ReviewManager::Instance().SetUser(user);
        ReviewManager::Instance().SetStorePageAddress("https://store.example/veldoran");
        ReviewManager::Instance().SetUrlOpener(
            [this](const std::vector<std::string>& argv) { opened.push_back(argv); });
    }
    void TearDown() override
    {
        ReviewManager::Instance().ResetForTest();
        IWarWindows::Install(nullptr);
    }
    // Stands for a number of won battles by making the call that a win leads to.
    void Wins(int count)
    {
        for (int i = 0; i < count; ++i) ReviewManager::Instance().TryToRequestStoreReview();
    }

    // Members are initialised in declaration order, so the port must stay above the user that is
    // built from it.
    std::shared_ptr<RecordingRequestPort> port = std::make_shared<RecordingRequestPort>();
    std::shared_ptr<GameUser> user = std::make_shared<GameUser>(port);
    std::shared_ptr<NullWarWindows> windows = std::make_shared<NullWarWindows>();
    std::vector<std::vector<std::string>> opened;
};

TEST_F(ReviewManagerTest, ThePromptShowsAtTheEighthWinLaterStartsOverAndRateEndsIt)
{
    // Seven wins only raise the stored count. The eighth opens the prompt, and the default answer,
    // Later, sets the count back to 0, so eight more wins are needed for the next one.
    Wins(7);
    EXPECT_EQ(windows->confirmationCount, 0);
    EXPECT_EQ(user->GetTryToRequestReviewTimes(), 7);
    Wins(1);
    EXPECT_EQ(windows->confirmationCount, 1) << "Later (the headless choice)";
    EXPECT_EQ(windows->lastConfirmationStr, "Enjoying VELDORAN?\n\nWould you mind taking a moment to rate us?");
    EXPECT_EQ(user->GetTryToRequestReviewTimes(), 0);

    windows->confirmationChoice = NullWarWindows::ConfirmationChoice::Confirm;
    Wins(8);
    EXPECT_EQ(windows->confirmationCount, 2);
    EXPECT_TRUE(user->IsStoreReviewed());
    EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{"xdg-open", "https://store.example/veldoran"}}));
    // Once the user has rated, further wins neither prompt nor send anything: the number of
    // attempts must stay as it is here.
    const std::size_t sent = port->attempts.size();
    Wins(20);
    EXPECT_EQ(windows->confirmationCount, 2);
    EXPECT_EQ(port->attempts.size(), sent) << "wins no longer change the count";
}

// --- the store packs ---

class FakeStore : public engine::purchasing::IStoreController {
public:
    // The pointer leads into products, so it holds only until that vector is changed. Null means
    // that the store does not list the pack.
    const engine::purchasing::Product* WithID(const std::string& id) const override
    {
        for (const auto& product : products)
            if (product.definition.id == id) return &product;
        return nullptr;
    }
    std::vector<engine::purchasing::Product> All() const override { return products; }
    // Only notes the id. Nothing is delivered from here; the test calls ProcessPurchase itself to
    // play the store's answer.
    void InitiatePurchase(const std::string& id, const std::string&) override { started.push_back(id); }
    void ConfirmPendingPurchase(const engine::purchasing::Product&) override {}

    std::vector<engine::purchasing::Product> products;
    std::vector<std::string> started;
};

// Records the changes in spell counts in place of applying them, so a test can see both the type
// and the amount.
class CountingMagic : public NullMagicManager {
public:
    void UpdateMagicItemCountByType(MagicType type, int diff) override { changes.emplace_back(type, diff); }
    std::vector<std::pair<MagicType, int>> changes;
};

TEST(IAPManagerTest, BeforeTheStoreIsReadyNothingSellsAndThePriceSaysSo)
{
    // OnInitialized is deliberately not called, which is the state before the store has answered:
    // a waiting text, a price of 0 and a refused purchase.
    IAPManager iap;
    EXPECT_EQ(iap.GetPriceStringByProductId(IAPManager::IAP_PRODUCT_ID_20_FIRE), "Contacting with server...");
    EXPECT_FALSE(iap.PurchaseProductByProductId(IAPManager::IAP_PRODUCT_ID_20_FIRE));
    EXPECT_EQ(iap.GetPriceByProductId(IAPManager::IAP_PRODUCT_ID_20_FIRE), 0.0f);
}

TEST(IAPManagerTest, AReadyStoreSellsItsListedPacksAndAPurchaseAddsTwentySpells)
{
    IAPManager iap;
    FakeStore store;
    engine::purchasing::Product fire;
    fire.definition.id = IAPManager::IAP_PRODUCT_ID_20_FIRE;
    fire.metadata.localizedPriceString = "¥6.00";
    fire.metadata.localizedPrice = 6.0;
    fire.availableToPurchase = true;
    // A copy of the fire pack, so it is listed with a price too and differs only in its id and in
    // not being available.
    engine::purchasing::Product rock = fire;
    rock.definition.id = IAPManager::IAP_PRODUCT_ID_20_ROCK;
    rock.availableToPurchase = false;
    store.products = {fire, rock};
    iap.OnInitialized(store);

    EXPECT_EQ(iap.GetPriceStringByProductId("vd.fire"), "¥6.00");
    // With the store ready, an unlisted pack has an empty price text, unlike the waiting text
    // shown before.
    EXPECT_EQ(iap.GetPriceStringByProductId("vd.medkit"), "");
    EXPECT_TRUE(iap.PurchaseProductByProductId("vd.fire"));
    EXPECT_FALSE(iap.PurchaseProductByProductId("vd.rock")) << "not available for purchase";
    EXPECT_FALSE(iap.PurchaseProductByProductId("vd.medkit")) << "not listed";
    // The two refused packs never reached the store; refusal happens before InitiatePurchase.
    EXPECT_EQ(store.started, (std::vector<std::string>{"vd.fire"}));

    auto magic = std::make_shared<CountingMagic>();
    IMagicManager::Install(magic);
    engine::purchasing::Product medkit;
    medkit.definition.id = "vd.medkit";
    // Delivery goes by the product id alone: the medkit is not in this store's list and still adds
    // 20 heal spells. An unknown id is also reported as Complete but changes no count, so a single
    // entry is expected below.
    EXPECT_EQ(iap.ProcessPurchase(medkit), engine::purchasing::PurchaseProcessingResult::Complete);
    medkit.definition.id = "vd.other";
    EXPECT_EQ(iap.ProcessPurchase(medkit), engine::purchasing::PurchaseProcessingResult::Complete);
    // The test holds its own pointer to the manager, so the recorded changes can still be read
    // after it is taken out.
    IMagicManager::Install(nullptr);
    EXPECT_EQ(magic->changes, (std::vector<std::pair<MagicType, int>>{{MagicType::HEAL, 20}}));
}

TEST(IAPManagerTest, EachFailureReasonHasItsMessage)
{
    using Reason = engine::purchasing::PurchaseFailureReason;
    const struct {
        Reason reason;
        const char* message;
    } cases[] = {
        {Reason::PurchasingUnavailable, "warning IAP may be disabled in your device settings."},
        {Reason::UserCancelled, "highlight Purchase cancelled."},
        {Reason::ProductUnavailable, "warning Purchase failed."},
        {Reason::SignatureInvalid, "warning Purchase failed."},
        {Reason::PaymentDeclined, "warning Purchase failed."},
        {Reason::Unknown, "warning Purchase failed."},
        {Reason::ExistingPurchasePending, ""},
        {Reason::DuplicateTransaction, ""},
    };
    IAPManager iap;
    for (const auto& c : cases) {
        // A new display for each reason, so a message from the case before cannot be taken for
        // this one's.
        auto hud = std::make_shared<HeadlessPlayerItemHud>();
        IPlayerItemHud::Install(hud);
        iap.OnPurchaseFailed({}, c.reason);
        // The prefix tells which of the two lists received the text, so a right message in the
        // wrong style fails as well. The empty result stands for no message, as expected for a
        // pending or duplicate purchase.
        const std::string shown = !hud->warnings.empty()     ? "warning " + hud->warnings.back()
                                  : !hud->highlights.empty() ? "highlight " + hud->highlights.back()
                                                             : "";
        EXPECT_EQ(shown, c.message);
    }
    IPlayerItemHud::Install(nullptr);
}

}  // namespace
