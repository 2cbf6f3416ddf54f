/*
 * Keeps the player's profile in the port's record and sends each change through one of two
 * independent queues, one for properties and one for level passes. A write goes to the record,
 * then its queue, then the journal, and last to Pump, which sends the head if the queue waits for
 * nothing. OnOutcome drops the head or sets a wait, which Update or OnBack later ends. Access goes
 * through Records, which puts unanswered entries back when the port holds another record.
 * BeginSession belongs before the first read, since several getters store and queue a missing
 * default.
 */
#include "shell/GameUser.h"

#include <algorithm>
#include <vector>

#include "base/DecimalText.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "battle/WarSystem/TroopType.h"
#include "engine/core/Log.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/RecordKinds.h"
#include "record/SArray.h"
#include "shell/VersionInfos.h"

namespace {

// An empty reference is not an object either, so callers need no null check of their own.
bool IsObject(const DataRef& record)
{
    return record && record->Type() == DTokenType::Object;
}

}  // namespace

// One request kind: its method, its entries and what its head waits for.
struct GameUser::Queue {
    const char* method;
    // None lets the head be sent, InFlight waits for OnOutcome, Connection for OnBack, and Timer
    // for Update or OnBack.
    Wait wait = Wait::None;
    // Bumped by every attempt; a reply of another attempt is ignored.
    std::uint64_t attempt = 0;
    // The pause the next time-out will take. It grows there and returns to the first value on an
    // answer, a regained connection or a new session.
    double retryDelay = RETRY_FIRST_SECONDS;
    // Seconds left, meaningful only while wait is Timer.
    double timer = 0.0;
};

// A null port is replaced by an OfflineRequestPort, so the other methods use mPort without testing
// it.
GameUser::GameUser(std::shared_ptr<IRequestPort> port, std::filesystem::path journalFolder)
    : mPort(port ? std::move(port) : std::make_shared<OfflineRequestPort>()),
      mProperties(std::make_unique<Queue>(Queue{METHOD_PROPERTY})),
      mLevels(std::make_unique<Queue>(Queue{METHOD_PASS_LEVEL}))
{
    if (!journalFolder.empty()) mJournal.emplace(std::move(journalFolder));
    // The listener holds only a weak reference to mAlive, so its test fails once this object is
    // gone and `this` is not touched.
    std::weak_ptr<bool> alive = mAlive;
    mPort->SetBackListener([this, alive] {
        if (alive.lock()) OnBack();
    });
}

GameUser::~GameUser()
{
    *mAlive = false;
    // The port is shared and may outlive this object, so the listener is taken off it.
    mPort->SetBackListener({});
}

// --- the session ---

void GameUser::BeginSession(const std::string& account)
{
    mAccount = account;
    if (mJournal) {
        ProfileEntries stored = mJournal->Load(account);
        // Stored entries go in front and so count as the older ones; a value saved before the
        // session began still wins over a stored one for the same key.
        mPropertyEntries.insert(mPropertyEntries.begin(), stored.properties.begin(), stored.properties.end());
        mLevelEntries.insert(mLevelEntries.begin(), stored.levels.begin(), stored.levels.end());
    }
    // The record may be a fresh login's: every unanswered entry holds on it again, and an attempt
    // still out is superseded by the queue's new head.
    mSeenRecords.reset();
    (void)Records();
    for (Queue* queue : {mProperties.get(), mLevels.get()}) {
        ++queue->attempt;
        queue->wait = Wait::None;
        queue->retryDelay = RETRY_FIRST_SECONDS;
    }
    WriteJournal();
    Pump(*mProperties);
    Pump(*mLevels);
}

void GameUser::Update(double deltaSeconds)
{
    for (Queue* queue : {mProperties.get(), mLevels.get()}) {
        // Only a timed wait ends here. A queue in flight or without a connection stays as it is,
        // however much time passes.
        if (queue->wait != Wait::Timer) continue;
        queue->timer -= deltaSeconds;
        if (queue->timer > 0.0) continue;
        queue->wait = Wait::None;
        Pump(*queue);
    }
}

void GameUser::OnBack()
{
    for (Queue* queue : {mProperties.get(), mLevels.get()}) {
        // A timed pause is cut short too. A queue in flight is left alone, because its reply may
        // still come and a second send would repeat the request.
        if (queue->wait != Wait::Connection && queue->wait != Wait::Timer) continue;
        queue->wait = Wait::None;
        queue->retryDelay = RETRY_FIRST_SECONDS;
        Pump(*queue);
    }
}

// --- the record ---

DataRef GameUser::Records()
{
    // Fetched from the port on each call, because the port may hold another record than last time.
    DataRef records = mPort->Records();
    if (!IsObject(records)) {
        if (records) engine::Log::Warning("GameUser: the profile records are not an object; they start empty");
        records = LogicData::CreateEmpty();
        mPort->SetRecords(records);
    }
    if (!Same(records, mSeenRecords)) {
        // Must be set before ApplyPending: that writes through Property(true) or Level(true),
        // which call Records again, and without the new value here the calls would never end.
        mSeenRecords = records;
        ApplyPending();
    }
    return records;
}

// Without write, a missing or non-object section gives an empty reference and parent is left
// unchanged. With write, the result is always an object.
DataRef GameUser::Section(const DataRef& parent, const char* name, bool write)
{
    DataRef section = parent->GetDataBase(name);
    if (IsObject(section)) return section;
    if (!write) return {};
    if (section && !IsNull(section))
        engine::Log::Warning(Format("GameUser: the profile section \"{0}\" is not an object; it is replaced", name));
    section = LogicData::CreateEmpty();
    parent->SetValue(name, section);
    return section;
}

// Readers pass false and must test for an empty result. With true both levels are created, so the
// result can be used directly.
DataRef GameUser::Property(bool write)
{
    const DataRef yurb = Section(Records(), "yurb", write);
    return yurb ? Section(yurb, "property", write) : DataRef{};
}

DataRef GameUser::Level(bool write)
{
    const DataRef yurb = Section(Records(), "yurb", write);
    return yurb ? Section(yurb, "level", write) : DataRef{};
}

void GameUser::ApplyToRecord(const PropertyEntry& entry)
{
    Property(true)->SetValue(entry.key, NullableText(entry.value));
}

void GameUser::ApplyToRecord(const LevelEntry& entry)
{
    const std::vector<std::int32_t> stars(entry.stars.begin(), entry.stars.end());
    // Levels are keyed from 1 while warIndex counts from 0: index 0 with stars 1, 0, 1 is stored
    // under "1" as [1, 0, 1].
    Level(true)->SetValue(std::to_string(entry.warIndex + 1), DataRef(SArray::Create(stars)));
}

void GameUser::ApplyPending()
{
    // Runs front to back, so of two entries for one key the later one ends up in the record.
    for (const PropertyEntry& entry : mPropertyEntries) ApplyToRecord(entry);
    for (const LevelEntry& entry : mLevelEntries) ApplyToRecord(entry);
}

// --- generic access ---

bool GameUser::HasKey(std::string_view key)
{
    const DataRef property = Property(false);
    return property && property->ContainsKey(key);
}

std::string GameUser::GetString(std::string_view key, const std::string& defaultValue)
{
    const DataRef property = Property(false);
    if (!property || !property->ContainsKey(key)) return defaultValue;
    return property->GetString(key, defaultValue).value_or(defaultValue);
}

// A missing key or a stored null gives defaultValue, but a text that is no whole number gives 0:
// with a default of 5, "abc" reads as 0, not 5.
int GameUser::ReadStoredInt(std::string_view key, int defaultValue)
{
    const DataRef property = Property(false);
    if (!property || !property->ContainsKey(key)) return defaultValue;
    const DataRef value = property->GetDataBase(key);
    if (IsNull(value)) return defaultValue;
    const std::string text = property->GetString(key, std::string()).value_or(std::string());
    if (const std::optional<int> parsed = DecimalText::ParseInt(text)) return *parsed;
    if (mLoggedBadValues.emplace(key).second)
        engine::Log::Warning(Format("GameUser: the stored value of {0} is not a whole number; it reads as 0", key));
    return 0;
}

int GameUser::GetInt(std::string_view key, int defaultValue)
{
    return ReadStoredInt(key, defaultValue);
}

float GameUser::GetFloat(std::string_view key, float defaultValue)
{
    const DataRef property = Property(false);
    if (!property || !property->ContainsKey(key)) return defaultValue;
    return property->GetFloat(key, defaultValue);
}

// This read can write: a missing key is saved with its default, which also queues a request. Use
// ReadStoredInt where asking must not do that.
int GameUser::ReadWithDefault(std::string_view key, int defaultValue)
{
    if (HasKey(key)) return ReadStoredInt(key, defaultValue);
    Save(key, defaultValue);
    return defaultValue;
}

void GameUser::Save(std::string_view key, const std::string& value)
{
    PropertyEntry entry{std::string(key), value};
    // The record comes first, so the next read sees the value whatever becomes of the request. The
    // journal is written before Pump, so it has the entry before anything is sent.
    ApplyToRecord(entry);
    // Entries are not merged: saving one key twice queues two requests, in that order.
    mPropertyEntries.push_back(std::move(entry));
    WriteJournal();
    Pump(*mProperties);
}

void GameUser::Save(std::string_view key, int value)
{
    Save(key, std::to_string(value));
}

// --- typed values ---

int GameUser::GetPlayerCurBattle()
{
    const int stored = ReadWithDefault(PLAYER_PREFS_KEY_CUR_BATTLE, INIT_PLAYER_CUR_BATTLE);
    // A stored 25 reads as 20 and a stored -1 as 0. Only the result is limited; the stored text
    // stays.
    return std::clamp(stored, 0, MAX_PLAYER_CUR_BATTLE);
}

std::string GameUser::GetPlayerCurLevel()
{
    return std::to_string(GetPlayerCurBattle() + 1);
}

bool GameUser::SetPlayerCurBattle(int battleIndex)
{
    // An equal index is not a rise, so repeating a call queues nothing: at index 5, a call with 5
    // returns false and one with 6 saves 6.
    if (GetPlayerCurBattle() >= battleIndex) return false;
    Save(PLAYER_PREFS_KEY_CUR_BATTLE, std::min(battleIndex, MAX_PLAYER_CUR_BATTLE));
    return true;
}

std::string GameUser::GetSavedGameVersion()
{
    if (HasKey(PLAYER_PREFS_KEY_GAME_VERSION))
        return GetString(PLAYER_PREFS_KEY_GAME_VERSION, VersionInfos::DEFAULT_GAME_VERSION_STR);
    // The first read stores the default, and later reads return it until UpdateGameVersion
    // overwrites it.
    Save(PLAYER_PREFS_KEY_GAME_VERSION, std::string(VersionInfos::DEFAULT_GAME_VERSION_STR));
    return VersionInfos::DEFAULT_GAME_VERSION_STR;
}

void GameUser::UpdateGameVersion()
{
    Save(PLAYER_PREFS_KEY_GAME_VERSION, VersionInfos::VERSION_STR());
}

std::string GameUser::GetDefaultPlayerItems()
{
    return PlayerItemManager::GetItemString(std::string(EnumName(TroopType::WB_ARMS)),
                                            {std::string(EnumName(TroopType::CAVALRY))}, {});
}

std::string GameUser::GetLastPlayerItems()
{
    // A missing key is filled with the default, while an empty stored text is only read as the
    // default and stays in the record.
    if (!HasKey(PLAYER_PREFS_KEY_LAST_PLAYER_ITEMS)) {
        Save(PLAYER_PREFS_KEY_LAST_PLAYER_ITEMS, GetDefaultPlayerItems());
        return GetDefaultPlayerItems();
    }
    const std::string stored = GetString(PLAYER_PREFS_KEY_LAST_PLAYER_ITEMS, std::string());
    return stored.empty() ? GetDefaultPlayerItems() : stored;
}

void GameUser::SetLastPlayerItems(const std::string& playerItemsStr)
{
    Save(PLAYER_PREFS_KEY_LAST_PLAYER_ITEMS, playerItemsStr);
}

std::string GameUser::MagicItemKey(MagicType magicType)
{
    // The key contains EnumName's text, so if that text changed, counts already stored would stay
    // behind under the old key.
    return Format(PLAYER_PREF_KEY_MAGIC_ITEM_FORMAT, EnumName(magicType));
}

int GameUser::GetInitMagicItemsCount(MagicType magicType)
{
    return magicType == MagicType::FIRE ? 3 : 0;
}

int GameUser::GetMagicItemsCountByType(MagicType magicType)
{
    // The first read of a type stores its starting count, and a negative stored count reads as 0.
    return std::max(ReadWithDefault(MagicItemKey(magicType), GetInitMagicItemsCount(magicType)), 0);
}

void GameUser::SetMagicItemsCountByType(MagicType magicType, int count)
{
    Save(MagicItemKey(magicType), std::max(count, 0));
}

int GameUser::GetMagicItemsUsageTutorialCount()
{
    return ReadWithDefault(PLAYER_PREF_KEY_MAGIC_ITEM_USAGE_TUTORIAL_COUNT, INIT_MAGIC_ITEM_USAGE_TUTORIAL_COUNT);
}

void GameUser::ResetMagicItemsUsageTutorialCount()
{
    Save(PLAYER_PREF_KEY_MAGIC_ITEM_USAGE_TUTORIAL_COUNT, 0);
}

void GameUser::IncrMagicItemsUsageTutorialCount()
{
    // On a profile without the key this queues two entries: the 0 stored by the getter, then the
    // 1.
    Save(PLAYER_PREF_KEY_MAGIC_ITEM_USAGE_TUTORIAL_COUNT, GetMagicItemsUsageTutorialCount() + 1);
}

bool GameUser::IsMute()
{
    // Only a stored 1 means muted; other numbers, and an unreadable text that reads as 0, mean
    // sound on.
    return ReadWithDefault(PLAYER_PREF_KEY_AUDIO_SETTINGS_MUTE, DEFAULT_AUDIO_SETTINGS_MUTE) == 1;
}

void GameUser::ToggleMute(bool isMute)
{
    Save(PLAYER_PREF_KEY_AUDIO_SETTINGS_MUTE, isMute ? 1 : 0);
}

bool GameUser::IsCohortsSelectionTutorialPlayed()
{
    return ReadWithDefault(PLAYER_PREF_KEY_COHORTS_SELECTION_TUTORIAL, INIT_COHORTS_SELECTION_TUTORIAL) == 1;
}

void GameUser::SetCohortsSelectionTutorialPlayed()
{
    // The test keeps repeated calls from queueing the same value again.
    if (!IsCohortsSelectionTutorialPlayed()) Save(PLAYER_PREF_KEY_COHORTS_SELECTION_TUTORIAL, 1);
}

bool GameUser::IsRestartButtonTutorialPlayed()
{
    return ReadWithDefault(PLAYER_PREF_KEY_RESTART_BUTTON_TUTORIAL, INIT_RESTART_BUTTON_TUTORIAL) == 1;
}

void GameUser::SetRestartButtonTutorialPlayed()
{
    if (!IsRestartButtonTutorialPlayed()) Save(PLAYER_PREF_KEY_RESTART_BUTTON_TUTORIAL, 1);
}

bool GameUser::IsStoreReviewed()
{
    // Unlike the tutorial flags, this is read without storing the default, so asking queues
    // nothing.
    return ReadStoredInt(PLAYER_PREF_KEY_STORE_REVIEWED, DEFAULT_STORE_REVIEWED_VALUE) == 1;
}

void GameUser::SetStoreReviewed(bool isReviewed)
{
    Save(PLAYER_PREF_KEY_STORE_REVIEWED, isReviewed ? 1 : 0);
    // Taking the mark back also restarts the count of attempts, as a second entry queued behind
    // the first.
    if (!isReviewed) SetTryToRequestReviewTimes(0);
}

int GameUser::GetTryToRequestReviewTimes()
{
    return ReadStoredInt(PLAYER_PREF_KEY_TRY_TO_REQUEST_REVIEW_TIMES, 0);
}

void GameUser::SetTryToRequestReviewTimes(int times)
{
    Save(PLAYER_PREF_KEY_TRY_TO_REQUEST_REVIEW_TIMES, times);
}

int GameUser::GetShiMingZhiUserType()
{
    return ReadWithDefault(PLAYER_PREF_KEY_SHI_MING_ZHI_USER_TYPE, INIT_SHI_MING_ZHI_USER_TYPE);
}

void GameUser::SetShiMingZhiUserType(int userType)
{
    // On a profile without the key the getter stores the initial 0 first, so a call with 2 queues
    // 0 and then 2, and a call with 0 queues just the 0.
    if (GetShiMingZhiUserType() != userType) Save(PLAYER_PREF_KEY_SHI_MING_ZHI_USER_TYPE, userType);
}

// --- level passes ---

void GameUser::SendLevelPassIml(int star1, int star2, int star3, int warIndex)
{
    // Only exactly 1 counts as a star: 1, 2, 0 becomes 1, 0, 0.
    LevelEntry entry{warIndex, {star1 == 1 ? 1 : 0, star2 == 1 ? 1 : 0, star3 == 1 ? 1 : 0}};
    ApplyToRecord(entry);
    mLevelEntries.push_back(entry);
    WriteJournal();
    Pump(*mLevels);
}

bool GameUser::isPassLevel(int index)
{
    const DataRef level = Level(false);
    // Tests only that an entry exists, whatever its stars, so a pass still waiting for its answer
    // counts as well.
    return level && level->ContainsKey(std::to_string(index + 1));
}

void GameUser::checkLevelRecord()
{
    const int curBattle = GetPlayerCurBattle();
    // With the index at 3, battles 0 to 2 are checked. Each report is in the record at once, so a
    // second run finds it there and sends nothing.
    for (int index = 0; index < curBattle; ++index)
        if (!isPassLevel(index)) SendLevelPassIml(1, 1, 1, index);
}

// Here level is the record's own key, counted from 1, and -1 adds up all levels whatever starIndex
// is. For stars 1, 0, 1 a starIndex of -1 gives the count 2, and a starIndex of 1 gives that
// star's 0.
int GameUser::GetLevelStar(int level, int starIndex)
{
    const DataRef levels = Level(false);
    if (!levels) return 0;
    const auto countOnes = [](const DataRef& stars) {
        int count = 0;
        if (stars && stars->Type() == DTokenType::Array)
            for (const DataRef& star : stars->Children())
                if (star && star->Type() == DTokenType::Integer && star->ToString() == "1") ++count;
        return count;
    };
    if (level == -1) {
        int total = 0;
        for (const std::string& key : *levels->Keys()) total += countOnes(levels->GetDataBase(key));
        return total;
    }
    const DataRef stars = levels->GetDataBase(std::to_string(level));
    if (!stars || stars->Type() != DTokenType::Array) return 0;
    if (starIndex == -1) return countOnes(stars);
    return stars->GetInt(starIndex, 0);
}

// --- the queues ---

ProfileEntries GameUser::Pending() const
{
    return {{mPropertyEntries.begin(), mPropertyEntries.end()}, {mLevelEntries.begin(), mLevelEntries.end()}};
}

void GameUser::WriteJournal()
{
    // Entries saved before BeginSession has set an account stay in memory only, until its own call
    // here writes them.
    if (mJournal && !mAccount.empty()) mJournal->Write(mAccount, Pending());
}

void GameUser::Pump(Queue& queue)
{
    const bool isLevel = &queue == mLevels.get();
    // Keeps at most one current attempt per queue. A wait or an empty queue makes the call do
    // nothing, so callers may pump at any time.
    if (queue.wait != Wait::None || (isLevel ? mLevelEntries.empty() : mPropertyEntries.empty())) return;
    DataRef request;
    if (isLevel) {
        const LevelEntry& head = mLevelEntries.front();
        const std::vector<std::int32_t> stars(head.stars.begin(), head.stars.end());
        auto data = LogicData::CreateEmpty();
        data->SetValue("curBattle", static_cast<std::int32_t>(head.warIndex + 1));
        data->SetValue("star", DataRef(SArray::Create(stars)));
        request = data;
    } else {
        const PropertyEntry& head = mPropertyEntries.front();
        auto data = LogicData::CreateEmpty();
        data->SetValue("key", NullableText(head.key));
        data->SetValue("value", NullableText(head.value));
        request = data;
    }
    // The number and the wait are set before Send, so an outcome delivered during that call
    // already passes the check in OnOutcome.
    const std::uint64_t attempt = ++queue.attempt;
    queue.wait = Wait::InFlight;
    std::weak_ptr<bool> alive = mAlive;
    // The head stays queued until it is answered. The queue is captured by reference and lives as
    // long as this object, so the alive test has to come first.
    mPort->Send(queue.method, request, [this, alive, &queue, attempt](const RequestOutcome& outcome) {
        if (alive.lock()) OnOutcome(queue, attempt, outcome);
    });
}

void GameUser::OnOutcome(Queue& queue, std::uint64_t attempt, const RequestOutcome& outcome)
{
    // BeginSession raises the number while a request may still be out; without this check its late
    // reply would drop a head it was not sent for.
    if (attempt != queue.attempt || queue.wait != Wait::InFlight) {
        engine::Log::Info(Format("GameUser: a reply to a superseded {0} attempt is ignored", queue.method));
        return;
    }
    const bool isLevel = &queue == mLevels.get();
    switch (outcome.kind) {
        case RequestOutcome::Kind::Answered: {
            // A refused head is not kept for another try, since it would hold up every entry
            // behind it.
            if (outcome.code != 0) {
                const std::string what =
                    isLevel ? Format("battle {0}", mLevelEntries.front().warIndex + 1) : mPropertyEntries.front().key;
                engine::Log::Warning(
                    Format("GameUser: {0} of {1} was refused with code {2}; the entry is dropped and "
                           "the local value stays",
                           queue.method, what, outcome.code));
            }
            // The head goes before Records runs below; otherwise the answered entry could be
            // applied again over the values that came with the reply.
            if (isLevel) {
                mLevelEntries.pop_front();
            } else {
                mPropertyEntries.pop_front();
            }
            queue.wait = Wait::None;
            queue.retryDelay = RETRY_FIRST_SECONDS;
            WriteJournal();
            if (isLevel && outcome.code == 0) {
                mPort->UpdateData(outcome.data);
                // A reply that brought the records whole leaves the unanswered entries on the new ones.
                (void)Records();
            }
            Pump(queue);
            return;
        }
        case RequestOutcome::Kind::TimedOut:
        case RequestOutcome::Kind::Unparseable:
            queue.wait = Wait::Timer;
            // The timer takes the delay before it is doubled, so repeated time-outs pause for 1,
            // 2, 4, 8, 16 and then 30 seconds, as 32 is cut to the maximum.
            queue.timer = queue.retryDelay;
            queue.retryDelay = std::min(queue.retryDelay * 2.0, RETRY_MAX_SECONDS);
            return;
        case RequestOutcome::Kind::NotSent:
            if (outcome.why == RequestOutcome::Why::NoConnection) {
                // No timer runs in this state; only OnBack or a new session gets the queue going
                // again.
                queue.wait = Wait::Connection;
            } else {
                // The request never went out, so this is a fixed pause and the back-off delay
                // keeps its value.
                queue.wait = Wait::Timer;
                queue.timer = BUSY_RETRY_SECONDS;
            }
            return;
    }
}
