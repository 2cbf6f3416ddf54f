/*
 * Checks how campaign stars are read from a stored comma-separated text together with the current
 * battle index, and how they are written back. Each test parses a player record into a recording
 * port, initialises the star object from it and then looks at the totals, the flags or the text
 * stored through the user object. The first star of a campaign follows from the battle index,
 * while the other two come from the bits of its entry in the text. Damaged, overlong and
 * out-of-range input is covered too, as are the condition texts.
 */
#include "shell/CampaignStarInfos.h"

#include <gtest/gtest.h>

#include "shell/GameUser.h"
#include "support/LogCapture.h"
#include "support/RecordingRequestPort.h"

namespace {

class CampaignStarInfosTest : public ::testing::Test {
protected:
    // May be called again within a test: the new record replaces the old one and the stars are
    // initialised afresh.
    void Build(std::string_view records)
    {
        port->records = RecordingRequestPort::Parse(records);
        stars.InitCampaignStarInfos();
    }
    // The fallback "-" tells a text that was never stored from one that is stored but empty.
    std::string StoredText() { return user.GetString(CampaignStarInfos::PLAYER_PREFS_KEY_CAMPAIGN_STAR_INFOS, "-"); }

    // Order matters from here on: the capture exists before the objects that may log, the user
    // needs the port, and the stars need the user.
    LogCapture log;
    std::shared_ptr<RecordingRequestPort> port = std::make_shared<RecordingRequestPort>();
    GameUser user{port};
    CampaignStarInfos stars{user};
};

struct StarTextCase {
    const char* name;
    const char* records;
    int total;
    // Stars of campaigns 1, 2 and 3 as "123" digits ("-" for a star not set).
    std::string firstThree;
};

class StarTextTest : public CampaignStarInfosTest, public ::testing::WithParamInterface<StarTextCase> {};

std::string Digits(const CampaignStarFlags& s)
{
    return std::string(s.Star_1 ? "1" : "-") + (s.Star_2 ? "2" : "-") + (s.Star_3 ? "3" : "-");
}

TEST_P(StarTextTest, Reads)
{
    const StarTextCase& c = GetParam();
    Build(c.records);
    EXPECT_EQ(stars.TotalStarCount(), c.total);
    EXPECT_EQ(Digits(stars.GetCampaignStarByIndex(0)) + " " + Digits(stars.GetCampaignStarByIndex(1)) + " " +
                  Digits(stars.GetCampaignStarByIndex(2)),
              c.firstThree);
}

// In an entry, bit 1 is the second star and bit 2 the third. With "3,1" and index 2, campaigns 1
// and 2 have their first star from the index; entry 3 adds two stars and entry 1 adds one, 5 in
// all. With "7" and no index, the extra bit is ignored and the first star is missing, which leaves
// 2.
INSTANTIATE_TEST_SUITE_P(
    StarTexts, StarTextTest,
    ::testing::Values(StarTextCase{"FreshProfile", R"({})", 0, "--- --- ---"},
                      StarTextCase{"ShortTextWithIndexTwo",
                                   R"({"yurb":{"property":{"CAMPAIGN_STAR_INFOS_KEY":"3,1","CUR_BATTLE_KEY":"2"}}})", 5,
                                   "123 12- ---"},
                      StarTextCase{"FurtherBitsCountAsStarsTwoAndThree",
                                   R"({"yurb":{"property":{"CAMPAIGN_STAR_INFOS_KEY":"7"}}})", 2, "-23 --- ---"},
                      StarTextCase{"AnEntryThatIsNotANumberReadsAsZero",
                                   R"({"yurb":{"property":{"CAMPAIGN_STAR_INFOS_KEY":"x,2,"}}})", 1, "--- --3 ---"},
                      StarTextCase{"AnEmptyTextReadsAsNoStars",
                                   R"({"yurb":{"property":{"CAMPAIGN_STAR_INFOS_KEY":""}}})", 0, "--- --- ---"}),
    [](const ::testing::TestParamInfo<StarTextCase>& info) { return std::string(info.param.name); });

TEST_F(CampaignStarInfosTest, AFreshProfileGetsTheFreshTextAndAnEntrySevenIsWrittenBackAsThree)
{
    Build(R"({})");
    EXPECT_EQ(StoredText(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // Unanswered entries are laid over a newly loaded record. Without these answers the fresh text
    // would hide the "7,1" loaded next.
    port->AnswerAll();
    Build(R"({"yurb":{"property":{"CAMPAIGN_STAR_INFOS_KEY":"7,1"}}})");
    stars.ApplyNewCampaignStarInfos();
    // Entry 7 keeps only its two star bits and becomes 3, and the text is filled up to twenty
    // entries.
    EXPECT_EQ(StoredText(), "3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(CampaignStarInfosTest, ATextPastTwentyEntriesIsCutSoTheTotalCountsOnlyRealBattles)
{
    Build(R"({"yurb":{"property":{"CAMPAIGN_STAR_INFOS_KEY":"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,3"}}})");
    // The two surplus entries of 3 would add four stars if they were not cut off.
    EXPECT_EQ(stars.TotalStarCount(), 0);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "22 entries")) << log.Dump();
    stars.ApplyNewCampaignStarInfos();
    EXPECT_EQ(StoredText(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(CampaignStarInfosTest, AnIndexOutsideTheCampaignsHasNoStarsAndIsLogged)
{
    Build(R"({"yurb":{"property":{"CAMPAIGN_STAR_INFOS_KEY":"3","CUR_BATTLE_KEY":"20"}}})");
    // Index 20 gives the first star of twenty campaigns, and the entry 3 adds two more: 20 + 2 =
    // 22.
    EXPECT_EQ(stars.TotalStarCount(), 22);
    // The nearest values on either side of the valid range 0 to 19.
    for (const int index : {-1, 20}) {
        log.Clear();
        EXPECT_EQ(stars.GetCampaignStarByIndex(index), CampaignStarFlags{});
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

TEST_F(CampaignStarInfosTest, ConditionTextsAreFilledWithTheColoursAndTheValue)
{
    EXPECT_EQ(CampaignStarInfos::GetCampaignStarDesc(CampaignStarType::WB_LIVE, "50"),
              "[000000]Commander's live > [ff0000]50%[-].[-]");
    // The value is converted here, not inserted as it stands: 10 comes out as the time 0:16.
    EXPECT_EQ(CampaignStarInfos::GetCampaignStarDesc(CampaignStarType::V_IN_DAYS, "10"),
              "[000000]Kill enemy commander within [ff0000]0:16[-].[-]");
    EXPECT_EQ(CampaignStarInfos::GetCampaignStarDesc(CampaignStarType::NO_FORMATION, ""),
              "[000000]No formation was formed.[-]");
    // A type outside the enumeration gives an empty text.
    EXPECT_EQ(CampaignStarInfos::GetCampaignStarDesc(static_cast<CampaignStarType>(42), "1"), "");
}

}  // namespace
