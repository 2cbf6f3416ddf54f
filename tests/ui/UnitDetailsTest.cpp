/*
 * Checks the troop and formation detail windows and the unlock-tip window on top of them, by
 * comparing the texts, colours and visibility a player would see. The base fixture fills in three
 * troop types, and each test then opens a window, feeds it an enum name through ResetData and
 * reads the labels back. Presses and clicks go through the windows' own listener and button
 * components rather than private calls. The tip tests build on the same troop data, add two
 * formations and record the open and close events in order. Since the expected strings are worked
 * out from the numbers set in SetUp, changing a number there changes expectations further down.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UIEventListener.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/ArmyUiFixture.h"
#include "ui/ColorManager.h"
#include "ui/QuickTips/UIQuickTip.h"
#include "ui/UnitDetails/UIStrategyDetails.h"
#include "ui/UnitDetails/UITroopDetails.h"
#include "ui/UnitDetails/UIWBDetails.h"

namespace {

using Names = std::vector<std::string>;

// Holds the unit data that both the detail tests and, through inheritance, the tip tests rely on.
// SWORDSMAN is left out on purpose-built ground: several tests use it as the type that has no
// data, so adding it here would break them.
class UnitDetailsTest : public ArmyUiFixture {
protected:
    void SetUp() override
    {
        ArmyUiFixture::SetUp();
        // Pikemen carry a full set of values because their figures are compared one by one.
        // Archers get an attack value only and Pavisers just a name, which is enough where they
        // serve as extra columns or tip titles.
        TroopData& pikemen = AddTroop(TroopType::PIKEMAN, "Pikemen");
        pikemen.BaseAttr.Attack = 4;
        pikemen.BaseAttr.BuildingDamage = 2;
        pikemen.BaseAttr.Defense = 1;
        pikemen.BaseAttr.AttackInterval = 8;
        pikemen.BaseAttr.TicksPerGrid = 5;
        pikemen.BaseAttr.AttackRange = 1;
        pikemen.BaseAttr.Live = 100;
        pikemen.Score = 3;
        AddTroop(TroopType::ARCHER, "Archers").BaseAttr.Attack = 2;
        AddTroop(TroopType::PAVISER, "Pavisers");
    }

    // Writes the formation straight into the fixture's map and returns a reference to that entry,
    // so a caller can add bonuses before opening a window. The reference dies when the map is
    // cleared. Calling it twice for one type adds to the existing entry's troop list instead of
    // starting over. The name is the enum name itself, which is why tip titles later read like
    // enum values.
    StrategyData& AddFormation(StrategyType type, std::vector<TroopType> types)
    {
        StrategyData& data = formations->formations[type];
        data.MType = type;
        data.Name = std::string(EnumName(type));
        data.DeployCost = 9;
        for (TroopType t : types) {
            data.InfluenceTroopTypeList.Add(t);
            // Every listed type requires 6, the figure the QuantityRequired text is compared with.
            data.QuantityRequiredRefsTroopTypeDict[t] = 6;
        }
        return data;
    }

    // Collects the seven figures in a fixed order, so a whole window can be compared in one
    // assertion. Tests also index into the result: position 1 is the attack figure, so reordering
    // the names would break them.
    static Names Figures(const UnitAttrTexts::ValuesObj& values)
    {
        Names texts;
        for (const char* name : {"Hitpoints", "Attack", "Damage", "Defence", "HitSpeed", "MovementSpeed", "Range"})
            texts.push_back(values.Label(name)->text());
        return texts;
    }
};

TEST_F(UnitDetailsTest, ATroopsFiguresAreShownTimesFiveAndItsIntervalsInSeconds)
{
    auto* details = Window<UITroopDetails>(UITroopDetails::WND_NAME);
    ASSERT_NE(details, nullptr);
    details->ResetData("PIKEMAN", ColorManager::OPPONENT_MAIN_COLOR, false);
    // Attack 4, building damage 2 and defence 1 become 20, 10 and 5, while hitpoints and range
    // stay unscaled. The intervals count ticks of 0.2 seconds: 8 ticks give 1.6sec and 5 give
    // 1.0sec.
    EXPECT_EQ(Figures(details->OriginalValues()), (Names{"100", "20", "10", "5", "1.6sec", "1.0sec", "1"}));
    EXPECT_EQ(details->WndTitle(), "Pikemen");
    EXPECT_EQ(details->CostLbl()->text(), "3");
    EXPECT_EQ(details->Icon()->flip(), engine::UITexture::Flip::Horizontally) << "the opponent's icons are mirrored";
    EXPECT_EQ(details->Icon()->color(), ColorManager::OPPONENT_MAIN_COLOR);

    // A type without data leaves the window as it was.
    details->ResetData("SWORDSMAN", engine::Color::white(), true);
    EXPECT_EQ(details->WndTitle(), "Pikemen");
    details->ResetData("PIKEMAN", engine::Color::white(), true);
    // The same troop is loaded again with the last argument true, so this also shows that the
    // mirroring from the first call is undone rather than left on the icon.
    EXPECT_EQ(details->Icon()->flip(), engine::UITexture::Flip::Nothing);
}

TEST_F(UnitDetailsTest, ACommanderWithoutABonusForTheTroopPreviewsNothing)
{
    auto* details = Window<UITroopDetails>(UITroopDetails::WND_NAME);
    details->ResetData("PIKEMAN", engine::Color::white(), true);
    engine::GameObject* commander = details->transform()->Find("WB/WB_ARMS")->gameObject();
    // Pressing and releasing are checked separately: the attack figure must stay at 20 both while
    // the commander is held and after it is let go.
    commander->GetComponent<engine::UIEventListener>()->OnPress(true);
    EXPECT_EQ(Figures(details->OriginalValues())[1], "20");
    commander->GetComponent<engine::UIEventListener>()->OnPress(false);
    EXPECT_EQ(Figures(details->OriginalValues())[1], "20");
}

TEST_F(UnitDetailsTest, FormationColumnsAreCentredOnTheirRootAndShowBonusesThenTotalsWhileHeld)
{
    auto* details = Window<UIStrategyDetails>(UIStrategyDetails::WND_NAME);
    ASSERT_NE(details, nullptr);
    struct Case {
        Names types;
        float rootX;
    };
    // The root moves left by half a column for each one added, keeping the middle at x 220. Two
    // columns 90 apart start at 220 - 45 = 175, three at 220 - 90 = 130.
    for (const Case& c : {Case{{"PIKEMAN", "PAVISER"}, 175.0f}, Case{{"PIKEMAN", "PAVISER", "ARCHER"}, 130.0f}}) {
        SCOPED_TRACE(c.types.size());
        std::vector<TroopType> types;
        for (const std::string& name : c.types) types.push_back(*ParseEnumName<TroopType>(name));
        StrategyData& data = AddFormation(StrategyType::MIX_SQUARE_PIKEMAN_PAVISER, types);
        // Values are raw units here too: defence -1 is shown as -5, and -2 ticks per grid as
        // -0.4sec.
        data.TroopTypeRefsAttrAddInfosDict[TroopType::PIKEMAN].NormalTroopAttrAdd.Defense = -1;
        data.TroopTypeRefsAttrAddInfosDict[TroopType::PIKEMAN].NormalTroopAttrAdd.TicksPerGrid = -2;
        details->ResetData("MIX_SQUARE_PIKEMAN_PAVISER", ColorManager::PLAYER_MAIN_COLOR, true);
        EXPECT_FLOAT_EQ(details->AbilitiesRoot()->localPosition().x, c.rootX);
        // On the second pass this also proves that the first pass's two columns do not linger
        // beside the three new ones.
        ASSERT_EQ(details->ValuesRoot()->childCount(), static_cast<int>(c.types.size()));
        for (int i = 0; i < details->ValuesRoot()->childCount(); ++i)
            EXPECT_FLOAT_EQ(details->ValuesRoot()->GetChild(i)->localPosition().x, 90.0f * static_cast<float>(i));
        // Both passes use the same formation key, so without this the second pass would add its
        // types on top of the first pass's list. The presses after the loop therefore run with an
        // empty map, and the column must still give both its bonuses and its totals.
        formations->formations.clear();
    }
    // PIKEMAN comes first in both cases, so child 0 is the column with the bonuses set above.
    auto* column = details->ValuesRoot()->GetChild(0)->gameObject()->GetComponent<UIStrategyDetails::UIValuesObj>();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->Text("Attack"), "[535353]--[-]");
    EXPECT_EQ(column->Text("Defence"), "[ff0000]-5[-]");
    EXPECT_EQ(column->Text("MovementSpeed"), "[008B00]-0.4sec[-]") << "faster is green";
    EXPECT_EQ(column->Text("QuantityRequired"), "6");
    // Holding the column swaps bonuses for base plus bonus: attack 4 + 0 gives 20, defence 1 - 1
    // gives 0, and movement 5 - 2 = 3 ticks gives 0.6sec. Releasing brings the bonuses back.
    column->gameObject()->GetComponent<engine::UIEventListener>()->OnPress(true);
    EXPECT_EQ(column->Text("Attack"), "[EF8E26]20[-]");
    EXPECT_EQ(column->Text("Defence"), "[EF8E26]0[-]");
    EXPECT_EQ(column->Text("MovementSpeed"), "[EF8E26]0.6sec[-]");
    column->gameObject()->GetComponent<engine::UIEventListener>()->OnPress(false);
    EXPECT_EQ(column->Text("Attack"), "[535353]--[-]");
}

TEST_F(UnitDetailsTest, ASlowerBonusIsRedAndAFasterOneGreen)
{
    struct Case {
        float seconds;
        std::string text;
    };
    for (const Case& c :
         {Case{0.0f, "[535353]--[-]"}, Case{0.4f, "[ff0000]+0.4sec[-]"}, Case{-1.0f, "[008B00]-1.0sec[-]"}}) {
        SCOPED_TRACE(c.text);
        // For times the colours turn round: a positive value means slower and is red, a negative
        // one is green. Zero shows a grey dash with no sign or unit.
        EXPECT_EQ(UnitAttrTexts::GetDisplayStrForSpeedArrtAddValue(c.seconds), c.text);
    }
    // This formatter takes the value as it is to be displayed, so 3 stays +3 and is not multiplied
    // by five.
    EXPECT_EQ(UnitAttrTexts::GetDisplayStrForAttrAddValue(3), "[008B00]+3[-]");
}

TEST_F(UnitDetailsTest, EachTitleButtonTogglesItsOwnPopUpAndAnyBackgroundHidesThemAll)
{
    auto* details = Window<UIStrategyDetails>(UIStrategyDetails::WND_NAME);
    details->Show();
    auto click = [&](const char* name) {
        details->transform()
            ->Find("AbilitiesRoot/Titles")
            ->Find(name)
            ->gameObject()
            ->GetComponent<engine::UIButton>()
            ->OnClick();
    };
    // One digit per pop-up, in index order: quantity required, stability, chongjili. "010" means
    // that the stability pop-up alone is open.
    auto shown = [&] {
        std::string state;
        for (int i = 0; i < 3; ++i) state += details->PopUp(i)->activeSelf() ? "1" : "0";
        return state;
    };
    click("StabilityBtn");
    EXPECT_EQ(shown(), "010");
    // Opening a second pop-up closes the first, and clicking the same title again closes its own.
    click("ChongjiliBtn");
    EXPECT_EQ(shown(), "001");
    click("ChongjiliBtn");
    EXPECT_EQ(shown(), "000");
    click("QuantityRequiredBtn");
    details->PopUp(0)
        ->transform()
        ->Find("QuantityRequiredDescBG")
        ->gameObject()
        ->GetComponent<engine::UIEventListener>()
        ->OnClick();
    EXPECT_EQ(shown(), "000");
    click("StabilityBtn");
    // Hiding the window while a pop-up is open must close the pop-up too, or it would still be
    // there at the next opening.
    details->Hide();
    EXPECT_EQ(shown(), "000");
}

// --- the unlock tips ---

class QuickTipTest : public UnitDetailsTest {
protected:
    // The base SetUp has to run first, as AddFormation writes into the map it prepares. The
    // listeners are registered before any test feeds tips in, so the first open event is not
    // missed.
    void SetUp() override
    {
        UnitDetailsTest::SetUp();
        AddFormation(StrategyType::THREE_LINES_CLOSE_PAVISER, {TroopType::PAVISER});
        AddFormation(StrategyType::THREE_LINES_V_CLOSE_PAVISER, {TroopType::PAVISER});
        ClientEventManager::Instance().Register(
            ClientEvent::CE_QUICK_TIPS_WND_OPEN,
            Callback<void(const std::any&)>::FromLambda([this](const std::any&) { events.push_back("open"); }));
        ClientEventManager::Instance().Register(
            ClientEvent::CE_QUICK_TIPS_WND_CLOSED,
            Callback<void(const std::any&)>::FromLambda([this](const std::any& a) {
                // The pointer form of any_cast gives null on a type mismatch instead of throwing,
                // so a wrong payload shows up as "?" in the event list.
                const auto* sender = std::any_cast<std::string>(&a);
                events.push_back("closed by " + (sender != nullptr ? *sender : std::string("?")));
            }));
        tip = Window<UIQuickTip>(UIQuickTip::WND_NAME);
        ASSERT_NE(tip, nullptr);
    }
    static QuickTipsList ThreeTips()
    {
        return {{"PAVISER", TipType::UNLOCK_TROOP, 24, {}},
                {"THREE_LINES_CLOSE_PAVISER", TipType::UNLOCK_FORMATION, 24, {}},
                {"THREE_LINES_V_CLOSE_PAVISER", TipType::UNLOCK_FORMATION, 24, {}}};
    }
    std::string Buttons() const
    {
        return std::string(tip->PrevBtn()->isEnabled() ? "prev" : "-") + "/" +
               (tip->NextBtn()->isEnabled() ? "next" : "-");
    }
    // A window that was never created counts as not shown, so tests may ask before the first tip
    // has opened it.
    bool Shown(const char* name) { return ui().GetWindow(name) != nullptr && ui().GetWindow(name)->IsDisplaying(); }

    UIQuickTip* tip = nullptr;
    Names events;
};

TEST_F(QuickTipTest, TipsPageWithTheirDetailWindowAndCloseWithIt)
{
    tip->ResetDatas(ThreeTips());
    EXPECT_EQ(events, Names{"open"});
    EXPECT_EQ(Buttons(), "-/next");
    EXPECT_EQ(tip->TitleLbl()->text(), "Pavisers UNLOCKED");
    EXPECT_TRUE(Shown(UITroopDetails::WND_NAME));
    auto* troop = Window<UITroopDetails>(UITroopDetails::WND_NAME);
    EXPECT_EQ(troop->Icon()->color(), ColorManager::PLAYER_MAIN_COLOR);
    EXPECT_EQ(troop->Icon()->flip(), engine::UITexture::Flip::Nothing);

    // Moving from a troop tip to a formation tip swaps the detail window: the old one must go as
    // the new one comes.
    tip->OnClickNextBtn();
    EXPECT_FALSE(Shown(UITroopDetails::WND_NAME));
    EXPECT_TRUE(Shown(UIStrategyDetails::WND_NAME));
    EXPECT_EQ(tip->TitleLbl()->text(), "THREE_LINES_CLOSE_PAVISER UNLOCKED");
    tip->OnClickNextBtn();
    EXPECT_EQ(Buttons(), "prev/-");
    // One step past the last tip is ignored, so the index stays at 2 instead of wrapping or
    // running over.
    tip->OnClickNextBtn();
    EXPECT_EQ(tip->CurTipIndex(), 2);
    tip->OnClickPrevBtn();
    EXPECT_EQ(tip->CurTipIndex(), 1);

    tip->ExitBtn()->OnClick();
    EXPECT_FALSE(tip->IsDisplaying());
    EXPECT_FALSE(Shown(UIStrategyDetails::WND_NAME));
    // Paging back and forth adds no events; the whole visit gives one open and one close.
    EXPECT_EQ(events, (Names{"open", "closed by UIQuickTip"}));
}

TEST_F(QuickTipTest, ATipWhoseUnitHasNoDataIsSkipped)
{
    QuickTipsList tips = ThreeTips();
    // Placed second, so that paging has to pass the spot where the unusable tip was. Four tips go
    // in and three are kept.
    tips.insert(tips.begin() + 1, {"SWORDSMAN", TipType::UNLOCK_TROOP, 24, {}});
    tip->ResetDatas(tips);
    ASSERT_EQ(tip->Tips().size(), 3u);
    tip->OnClickNextBtn();
    EXPECT_EQ(tip->TitleLbl()->text(), "THREE_LINES_CLOSE_PAVISER UNLOCKED");

    // When every tip is dropped the window still opens, with an empty title and both paging
    // buttons off, so there is no current tip to rely on in that state.
    tip->ResetDatas({{"SWORDSMAN", TipType::UNLOCK_TROOP, 42, {}}});
    EXPECT_TRUE(tip->IsDisplaying());
    EXPECT_EQ(tip->TitleLbl()->text(), "");
    EXPECT_EQ(Buttons(), "-/-");
}

}  // namespace
