/*
 * Tests the player's profile: local values that take effect at once, and the queues that carry
 * each change to the server. A recording port stands in for the connection. Tests load a record
 * into it, act on the user and then answer or fail the captured attempts by index, while Update()
 * moves the retry clock. Properties and level passes wait in separate queues, each with one
 * request in flight, so a later entry leaves only when the one before it is settled. The last
 * group adds a journal on disk that carries unanswered entries over to the next login.
 */
#include "shell/GameUser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "shell/CampaignStarInfos.h"
#include "support/LogCapture.h"
#include "support/RecordingRequestPort.h"
#include "support/TempFolder.h"

namespace {

using Kind = RequestOutcome::Kind;
using Why = RequestOutcome::Why;

// Builds the exact request line expected for one property. Nothing is escaped, so keys and values
// must be free of quotes and backslashes.
std::string Prop(const std::string& key, const std::string& value)
{
    return std::string("minigame_yurb_property {\"key\":\"") + key + "\",\"value\":\"" + value + "\"}";
}

class GameUserTest : public ::testing::Test {
protected:
    void SetUp() override { Login(R"({"yurb":{}})"); }
    // Replaces the whole record, as a new login would; the user object reads it through the shared
    // port.
    void Login(std::string_view records) { port->records = RecordingRequestPort::Parse(records); }

    LogCapture log;
    std::shared_ptr<RecordingRequestPort> port = std::make_shared<RecordingRequestPort>();
    // Held by pointer so that the journal tests can destroy the client and start another one.
    std::unique_ptr<GameUser> user = std::make_unique<GameUser>(port);
};

TEST_F(GameUserTest, AFirstLoginStoresTheStarTextTheIndexAndTheMuteFlagAndSendsThemOneAfterAnother)
{
    CampaignStarInfos stars(*user);
    stars.InitCampaignStarInfos();
    // This is a read, yet it stores the default "0", which is the third request expected below.
    EXPECT_FALSE(user->IsMute());
    ASSERT_EQ(port->Open().size(), 1u) << "one property request in flight";
    // Each answer releases the next queued entry, so answering until nothing is left brings out
    // all three in order.
    port->AnswerAll();
    EXPECT_EQ(port->Sent(),
              (std::vector<std::string>{Prop("CAMPAIGN_STAR_INFOS_KEY", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"),
                                        Prop("CUR_BATTLE_KEY", "0"), Prop("AUDIO_SETTINGS_MUTE_KEY", "0")}));
    EXPECT_TRUE(user->Pending().Empty());
}

struct ReaderCase {
    const char* name;
    const char* records;
    std::function<std::string(GameUser&)> read;
    std::string answer;
    // The complete list of requests in order. An empty list therefore claims that reading sent
    // nothing at all.
    std::vector<std::string> sent;
};

class GameUserReaderTest : public GameUserTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(GameUserReaderTest, AnswersAndStores)
{
    const ReaderCase& c = GetParam();
    Login(c.records);
    EXPECT_EQ(c.read(*user), c.answer);
    // Only the first property goes out by itself, so the answers are needed before the full list
    // can be compared.
    port->AnswerAll();
    EXPECT_EQ(port->Sent(), c.sent);
}

const auto kFire = [](GameUser& u) { return std::to_string(u.GetMagicItemsCountByType(MagicType::FIRE)); };

// A missing key mostly reads as its default and stores it, while a value that is present but empty
// or malformed is read as a fallback and left alone. The whole text has to be a number, so "3x"
// reads as 0 and not 3. A battle index of 35 is limited to 20, and the level shown is one higher,
// 21.
INSTANTIATE_TEST_SUITE_P(
    Readers, GameUserReaderTest,
    ::testing::Values(
        ReaderCase{"FireStockDefaultsToThreeAndIsStored", R"({"yurb":{}})", kFire, "3", {Prop("MAGIC_FIRE_KEY", "3")}},
        ReaderCase{"HealStockDefaultsToZero",
                   R"({})",
                   [](GameUser& u) { return std::to_string(u.GetMagicItemsCountByType(MagicType::HEAL)); },
                   "0",
                   {Prop("MAGIC_HEAL_KEY", "0")}},
        ReaderCase{"ANegativeStockStoresZero",
                   R"({})",
                   [](GameUser& u) {
                       // The value is raised to 0 before it is stored. The read that follows finds
                       // the key present, so only one request is sent.
                       u.SetMagicItemsCountByType(MagicType::FIRE, -2);
                       return std::to_string(u.GetMagicItemsCountByType(MagicType::FIRE));
                   },
                   "0",
                   {Prop("MAGIC_FIRE_KEY", "0")}},
        ReaderCase{"AnEmptyStoredArmyReadsAsTheDefaultWithoutStoring",
                   R"({"yurb":{"property":{"LAST_PLAYER_ITEMS_KEY":""}}})",
                   [](GameUser& u) { return u.GetLastPlayerItems(); },
                   "WB_ARMS,TROOP_CAVALRY",
                   {}},
        ReaderCase{"AMissingArmyStoresTheDefault",
                   R"({})",
                   [](GameUser& u) { return u.GetLastPlayerItems(); },
                   "WB_ARMS,TROOP_CAVALRY",
                   {Prop("LAST_PLAYER_ITEMS_KEY", "WB_ARMS,TROOP_CAVALRY")}},
        ReaderCase{"TheReviewKeysAreNeverStoredOnRead",
                   R"({})",
                   [](GameUser& u) {
                       // Two separate numbers are joined as text, so "00" means that both are
                       // zero.
                       return std::to_string(u.IsStoreReviewed()) + std::to_string(u.GetTryToRequestReviewTimes());
                   },
                   "00",
                   {}},
        ReaderCase{"ATutorialFlagIsStoredOnce",
                   R"({})",
                   [](GameUser& u) {
                       // The first call finds no flag, which stores the default 0, and then stores
                       // 1. The second finds it already set and sends nothing, hence two requests
                       // and not three.
                       u.SetCohortsSelectionTutorialPlayed();
                       u.SetCohortsSelectionTutorialPlayed();
                       return std::to_string(u.IsCohortsSelectionTutorialPlayed());
                   },
                   "1",
                   {Prop("COHORTS_SELECTION_TUTORIAL_KEY", "0"), Prop("COHORTS_SELECTION_TUTORIAL_KEY", "1")}},
        ReaderCase{"NotReviewedAlsoRestartsTheCount",
                   R"({})",
                   [](GameUser& u) {
                       // Nothing useful can be read back here; the case is about the two requests,
                       // so it returns a fixed text.
                       u.SetStoreReviewed(false);
                       return std::string("-");
                   },
                   "-",
                   {Prop("STORE_REVIEWED_KEY", "0"), Prop("TRY_TO_REQUEST_REVIEW_TIMES_KEY", "0")}},
        ReaderCase{"TheUserTypeIsStoredOnlyWhenItChanges",
                   R"({"yurb":{"property":{"SHI_MING_ZHI_USER_TYPE_KEY":"2"}}})",
                   [](GameUser& u) {
                       // The stored type is already 2, so this call sends nothing and only the
                       // change to 3 goes out.
                       u.SetShiMingZhiUserType(2);
                       u.SetShiMingZhiUserType(3);
                       return std::to_string(u.GetShiMingZhiUserType());
                   },
                   "3",
                   {Prop("SHI_MING_ZHI_USER_TYPE_KEY", "3")}},
        ReaderCase{"SavingAKeyTwiceSendsBothValues",
                   R"({})",
                   [](GameUser& u) {
                       // Queued saves of one key are not merged: the server gets 1 and then 0, in
                       // the order they were made.
                       u.ToggleMute(true);
                       u.ToggleMute(false);
                       return std::to_string(u.IsMute());
                   },
                   "0",
                   {Prop("AUDIO_SETTINGS_MUTE_KEY", "1"), Prop("AUDIO_SETTINGS_MUTE_KEY", "0")}},
        ReaderCase{"TheIndexReadsAtMostTwenty",
                   R"({"yurb":{"property":{"CUR_BATTLE_KEY":"35"}}})",
                   [](GameUser& u) { return u.GetPlayerCurLevel(); },
                   "21",
                   {}},
        ReaderCase{"ANegativeIndexReadsAsZero",
                   R"({"yurb":{"property":{"CUR_BATTLE_KEY":"-3"}}})",
                   [](GameUser& u) { return std::to_string(u.GetPlayerCurBattle()); },
                   "0",
                   {}},
        ReaderCase{
            "ACountThatIsNotANumberReadsAsZero", R"({"yurb":{"property":{"MAGIC_FIRE_KEY":"3x"}}})", kFire, "0", {}},
        ReaderCase{"ASectionThatIsNotAnObjectReadsAsMissingAndIsReplaced",
                   R"({"yurb":{"property":[1,2]}})",
                   kFire,
                   "3",
                   {Prop("MAGIC_FIRE_KEY", "3")}},
        ReaderCase{"TheIndexOnlyRises",
                   R"({"yurb":{"property":{"CUR_BATTLE_KEY":"4"}}})",
                   [](GameUser& u) {
                       // The results are joined as digits: 0 because 4 is no rise over the stored
                       // 4, then 1 because 5 is. Only the 5 is sent.
                       return std::to_string(u.SetPlayerCurBattle(4)) + std::to_string(u.SetPlayerCurBattle(5));
                   },
                   "01",
                   {Prop("CUR_BATTLE_KEY", "5")}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST_F(GameUserTest, ABadStoredValueIsLoggedOncePerKey)
{
    Login(R"({"yurb":{"property":{"MAGIC_FIRE_KEY":"many"}}})");
    EXPECT_EQ(user->GetMagicItemsCountByType(MagicType::FIRE), 0);
    // The second read gives the same answer but must not add another log line.
    EXPECT_EQ(user->GetMagicItemsCountByType(MagicType::FIRE), 0);
    int lines = 0;
    // The comparison yields 0 or 1, so this adds up the lines that mention the key.
    for (const LogCapture::Line& line : log.lines()) lines += line.text.find("MAGIC_FIRE_KEY") != std::string::npos;
    EXPECT_EQ(lines, 1) << log.Dump();
}

TEST_F(GameUserTest, ALevelPassCarriesItsStarsAndIsOnTheRecordAtOnce)
{
    // The first three arguments are the stars and the last is the zero-based battle, which goes
    // out as curBattle 1.
    user->SendLevelPassIml(1, 0, 1, 0);
    EXPECT_TRUE(user->isPassLevel(0));
    EXPECT_EQ(port->Open(), (std::vector<std::string>{R"(minigame_yurb_pass_level {"curBattle":1,"star":[1,0,1]})"}));
    // With -1 for the star the answer is a count, 1 + 0 + 1 = 2. With -1 for the level too it is
    // still 2, because this is the only level on record.
    EXPECT_EQ(user->GetLevelStar(1, -1), 2);
    EXPECT_EQ(user->GetLevelStar(-1, -1), 2);
    port->Answer(0, 0, R"({"user":{"coin":40}})");
    EXPECT_EQ(port->updates, 1) << "the reply's user data reaches the user record";
    EXPECT_EQ(port->coin, 40);
}

// --- the queues under each outcome ---

struct OutcomeCase {
    const char* name;
    RequestOutcome outcome;
    // What lets the same entry go again: the port's notice, or this many seconds.
    bool needsNotice;
    double retryAfter;
};

class GameUserOutcomeTest : public GameUserTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(GameUserOutcomeTest, TheHeadIsTriedAgainAndNothingOvertakesIt)
{
    const OutcomeCase& c = GetParam();
    user->Save("A", "1");
    user->Save("B", "2");
    // Ends the attempt for A while B is still waiting behind it.
    port->End(0, c.outcome);
    EXPECT_TRUE(port->Open().empty());
    if (c.needsNotice) {
        // A full minute goes by without a retry, so this outcome depends on the port's notice and
        // not on the clock.
        user->Update(60.0);
        EXPECT_EQ(port->attempts.size(), 1u) << "no connection waits for the notice";
        port->Back();
    } else {
        // Together the two steps make 1.1 times the delay: 0.9 stays just short of it and the
        // further 0.2 goes past it.
        user->Update(c.retryAfter * 0.9);
        EXPECT_EQ(port->attempts.size(), 1u) << "not before its time";
        user->Update(c.retryAfter * 0.2);
    }
    // The retry is A again; B must not slip ahead while A is unanswered.
    EXPECT_EQ(port->Open(), (std::vector<std::string>{Prop("A", "1")}));
    port->AnswerAll();
    EXPECT_EQ(port->Sent().back(), Prop("B", "2"));
    EXPECT_TRUE(user->Pending().Empty());
}

// The missing connection is the one outcome that waits for a notice, so its delay of 0 is not
// used. The others go again after one second.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, GameUserOutcomeTest,
    ::testing::Values(OutcomeCase{"NoConnection", {Kind::NotSent, Why::NoConnection, 0, {}}, true, 0.0},
                      OutcomeCase{"InFlight", {Kind::NotSent, Why::InFlight, 0, {}}, false, 1.0},
                      OutcomeCase{"SendPause", {Kind::NotSent, Why::SendPause, 0, {}}, false, 1.0},
                      OutcomeCase{"TimedOut", {Kind::TimedOut, Why::None, 0, {}}, false, 1.0},
                      OutcomeCase{"Unparseable", {Kind::Unparseable, Why::None, 0, {}}, false, 1.0}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(GameUserTest, TimeOutsBackOffDoublingToAtMostThirtySeconds)
{
    user->Save("A", "1");
    const RequestOutcome timedOut{Kind::TimedOut, Why::None, 0, {}};
    std::vector<double> waits;
    for (int i = 0; i < 7; ++i) {
        // Fails the newest attempt each time, since every retry is recorded as an attempt of its
        // own.
        port->End(port->attempts.size() - 1, timedOut);
        double waited = 0.0;
        const std::size_t before = port->attempts.size();
        // Steps of half a second measure the wait exactly, as the expected delays are whole
        // seconds. The limit of 100 ends the loop if no retry ever comes.
        while (port->attempts.size() == before && waited < 100.0) {
            user->Update(0.5);
            waited += 0.5;
        }
        waits.push_back(waited);
    }
    // The sixth delay would be 32 by doubling and is held at 30, where it stays.
    EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 30, 30}));
}

TEST_F(GameUserTest, AReplyToASupersededAttemptIsIgnored)
{
    user->Save("A", "1");
    user->Save("B", "2");
    port->End(0, {Kind::TimedOut, Why::None, 0, {}});
    user->Update(1.0);
    ASSERT_EQ(port->attempts.size(), 2u);
    // Attempt 0 has timed out and attempt 1 carries the same entry now. Accepting the late reply
    // would take A off the queue and let B go while attempt 1 is still open.
    port->Answer(0);
    EXPECT_EQ(port->Open(), (std::vector<std::string>{Prop("A", "1")})) << "the late reply lets nothing go";
    EXPECT_EQ(user->Pending().properties.size(), 2u);
    port->Answer(1);
    EXPECT_EQ(port->Open(), (std::vector<std::string>{Prop("B", "2")}));
}

TEST_F(GameUserTest, ARefusalDropsTheEntryKeepsTheLocalValueAndSaysSo)
{
    user->ToggleMute(true);
    user->Save("B", "2");
    // A code other than 0 is a refusal. Unlike a time-out it is final, so the entry is dropped and
    // B can go.
    port->Answer(0, 7);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "refused with code 7")) << log.Dump();
    // The player's own choice stays in force although the server did not take it.
    EXPECT_TRUE(user->IsMute());
    EXPECT_EQ(port->Open(), (std::vector<std::string>{Prop("B", "2")}));
}

TEST_F(GameUserTest, AWholeRecordReplacedGetsTheUnansweredEntriesAgain)
{
    user->Save("A", "1");
    user->SendLevelPassIml(1, 1, 0, 2);
    user->Save("B", "2");
    // Settles A, which sends B. At this point B and the level pass are both unanswered, each in
    // its own queue.
    port->Answer(0);
    // The new record knows neither B nor the level pass; both have to be laid over it again.
    Login(R"({"yurb":{"property":{"A":"0","C":"3"}}})");
    EXPECT_EQ(user->GetString("B", "-"), "2");
    EXPECT_EQ(user->GetString("A", "-"), "0") << "an answered entry is the server's now";
    EXPECT_EQ(user->GetString("C", "-"), "3");
    EXPECT_TRUE(user->isPassLevel(2));

    // A pass reply whose user data carries the records replaces them too.
    port->Answer(1, 0, R"({"user":{"minigame_records":{"yurb":{"level":{"3":[1,1,0]}}}}})");
    // The record in the reply has no B, so the value survives only because the unanswered save is
    // applied once more.
    EXPECT_EQ(user->GetString("B", "-"), "2");
    EXPECT_TRUE(user->isPassLevel(2));
}

// --- the journal ---

class GameUserJournalTest : public GameUserTest {
protected:
    // Plays the part of a new process: a new port whose attempts count from 0, but the same folder
    // on disk. The records are loaded before BeginSession, so entries from the journal are laid
    // over the server's data and not overwritten by it.
    std::unique_ptr<GameUser> Restart(std::string_view records)
    {
        port = std::make_shared<RecordingRequestPort>();
        Login(records);
        auto fresh = std::make_unique<GameUser>(port, folder.path());
        fresh->BeginSession("1001");
        return fresh;
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the next login reads it.
    void WriteJournal(const std::string& text) { std::ofstream(ProfileJournal(folder.path()).FileFor("1001")) << text; }

    TempFolder folder;
};

TEST_F(GameUserJournalTest, AKilledClientSendsItsUnansweredEntriesFirstAfterTheNextLogin)
{
    user = std::make_unique<GameUser>(port, folder.path());
    user->BeginSession("1001");
    user->Save("A", "1");
    user->SendLevelPassIml(1, 0, 0, 0);
    user->Save("B", "2");
    port->Answer(0);
    // A has been answered and is gone from the file; B is the one property left.
    ASSERT_EQ(ProfileJournal(folder.path()).Load("1001").properties.size(), 1u) << "on disk before it is sent";
    // The client goes away with B and the level pass still unanswered.
    user.reset();

    user = Restart(R"({"yurb":{"property":{"A":"1"}}})");
    // The server's record holds only A, so this value can only come from the journal.
    EXPECT_EQ(user->GetString("B", "-"), "2");
    EXPECT_TRUE(user->isPassLevel(0));
    // The two queues start independently, so the property and the level pass are both in flight
    // right after the login.
    EXPECT_EQ(port->Open(),
              (std::vector<std::string>{Prop("B", "2"), R"(minigame_yurb_pass_level {"curBattle":1,"star":[1,0,0]})"}));
    port->AnswerAll();
    EXPECT_TRUE(ProfileJournal(folder.path()).Load("1001").Empty()) << "answered entries leave the file";
}

TEST_F(GameUserJournalTest, AForeignOrUnreadableJournalIsSetAsideAndNeverApplied)
{
    // The account inside the file must match the one that logs in. The third case is valid JSON
    // for the right account, but its property pair lacks a value, which counts as unreadable.
    const struct {
        const char* name;
        std::string text;
        const char* suffix;
    } cases[] = {
        {"foreign", R"({"account":"2002","property":[["A","9"]],"level":[]})", ".foreign"},
        {"unreadable", "{not json", ".unreadable"},
        {"wrong shape", R"({"account":"1001","property":[["A"]],"level":[]})", ".unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        WriteJournal(c.text);
        user = Restart(R"({})");
        EXPECT_EQ(user->GetString("A", "-"), "-");
        // Not applying the entries locally is not enough; none of them may be sent to the server
        // either.
        EXPECT_TRUE(port->attempts.empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
        std::filesystem::path aside = ProfileJournal(folder.path()).FileFor("1001");
        // Appends to the file name without a path separator, so the file set aside lies next to
        // the journal.
        aside += c.suffix;
        EXPECT_TRUE(std::filesystem::exists(aside));
        // Clears the file, because the last two cases share a suffix and an old one would satisfy
        // the later check.
        std::filesystem::remove(aside);
    }
}

}  // namespace
