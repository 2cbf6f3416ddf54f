#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "battle/WarSystem/MagicType.h"
#include "record/DataRef.h"
#include "shell/IRequestPort.h"
#include "shell/ProfileEntries.h"
#include "shell/ProfileJournal.h"

// The player's profile: every value is a text in the user record's ["yurb"]["property"], written at
// once and sent as "minigame_yurb_property"; a won battle that unlocks the next is also reported as
// "minigame_yurb_pass_level" with its three stars (["yurb"]["level"]).
//
// Each kind of request has its own queue, strictly in order: an entry leaves only once answered.
// No connection waits for the port's notice; in flight or a send pause is tried again a second
// later; a time-out or an unreadable reply is tried again with back-off (1 s, doubling, at most
// 30 s). A reply to an attempt that was superseded is ignored. A refusal (a non-zero code) is
// logged and drops the entry; the local value stays. When the record is replaced whole, the
// unanswered entries are applied to the new one again. With a journal folder and an account, the
// queues are on disk (ProfileJournal). Main thread only.
class GameUser {
public:
    static constexpr const char* PLAYER_PREFS_KEY_CUR_BATTLE = "CUR_BATTLE_KEY";
    static constexpr const char* PLAYER_PREFS_KEY_GAME_VERSION = "GAME_VERSION_KEY";
    static constexpr const char* PLAYER_PREFS_KEY_LAST_PLAYER_ITEMS = "LAST_PLAYER_ITEMS_KEY";
    static constexpr const char* PLAYER_PREF_KEY_MAGIC_ITEM_FORMAT = "MAGIC_{0}_KEY";
    static constexpr const char* PLAYER_PREF_KEY_MAGIC_ITEM_USAGE_TUTORIAL_COUNT = "MAGIC_USAGE_TUTORIAL_COUNT_KEY";
    static constexpr const char* PLAYER_PREF_KEY_AUDIO_SETTINGS_MUTE = "AUDIO_SETTINGS_MUTE_KEY";
    static constexpr const char* PLAYER_PREF_KEY_COHORTS_SELECTION_TUTORIAL = "COHORTS_SELECTION_TUTORIAL_KEY";
    static constexpr const char* PLAYER_PREF_KEY_RESTART_BUTTON_TUTORIAL = "RESTART_BUTTON_TUTORIAL_KEY";
    static constexpr const char* PLAYER_PREF_KEY_STORE_REVIEWED = "STORE_REVIEWED_KEY";
    static constexpr const char* PLAYER_PREF_KEY_TRY_TO_REQUEST_REVIEW_TIMES = "TRY_TO_REQUEST_REVIEW_TIMES_KEY";
    static constexpr const char* PLAYER_PREF_KEY_SHI_MING_ZHI_USER_TYPE = "SHI_MING_ZHI_USER_TYPE_KEY";
    static constexpr const char* METHOD_PROPERTY = "minigame_yurb_property";
    static constexpr const char* METHOD_PASS_LEVEL = "minigame_yurb_pass_level";

    static constexpr int INIT_PLAYER_CUR_BATTLE = 0;
    // The index past the last battle: all 20 won.
    static constexpr int MAX_PLAYER_CUR_BATTLE = 20;
    static constexpr int INIT_MAGIC_ITEM_USAGE_TUTORIAL_COUNT = 0;
    static constexpr int DEFAULT_AUDIO_SETTINGS_MUTE = 0;
    static constexpr int INIT_COHORTS_SELECTION_TUTORIAL = 0;
    static constexpr int INIT_RESTART_BUTTON_TUTORIAL = 0;
    static constexpr int DEFAULT_STORE_REVIEWED_VALUE = 0;
    static constexpr int INIT_SHI_MING_ZHI_USER_TYPE = 0;
    static constexpr double RETRY_FIRST_SECONDS = 1.0;
    static constexpr double RETRY_MAX_SECONDS = 30.0;
    static constexpr double BUSY_RETRY_SECONDS = 1.0;

    // journalFolder empty: no journal.
    explicit GameUser(std::shared_ptr<IRequestPort> port, std::filesystem::path journalFolder = {});
    ~GameUser();
    GameUser(const GameUser&) = delete;
    GameUser& operator=(const GameUser&) = delete;

    IRequestPort& Port() const { return *mPort; }

    // --- the session ---
    // After a login has filled the record and before the profile is first read: the account's
    // journal is applied to the record again and its entries queued ahead of any others.
    void BeginSession(const std::string& account);
    // Advances the retry clock by the frame's seconds; due retries go out.
    void Update(double deltaSeconds);

    // --- generic access to ["yurb"]["property"] ---
    bool HasKey(std::string_view key);
    std::string GetString(std::string_view key, const std::string& defaultValue);
    // A stored text that is not a decimal integer reads as 0, logged once per key.
    int GetInt(std::string_view key, int defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    void Save(std::string_view key, const std::string& value);
    void Save(std::string_view key, int value);
    void SetString(std::string_view key, const std::string& value) { Save(key, value); }

    // --- typed values ---
    // Within 0 .. 20.
    int GetPlayerCurBattle();
    std::string GetPlayerCurLevel();
    // Only raises the index and saves it; false when battleIndex is not above it.
    bool SetPlayerCurBattle(int battleIndex);
    std::string GetSavedGameVersion();
    void UpdateGameVersion();
    static std::string GetDefaultPlayerItems();
    std::string GetLastPlayerItems();
    void SetLastPlayerItems(const std::string& playerItemsStr);
    static std::string MagicItemKey(MagicType magicType);
    static int GetInitMagicItemsCount(MagicType magicType);
    int GetMagicItemsCountByType(MagicType magicType);
    void SetMagicItemsCountByType(MagicType magicType, int count);
    int GetMagicItemsUsageTutorialCount();
    void ResetMagicItemsUsageTutorialCount();
    void IncrMagicItemsUsageTutorialCount();
    bool IsMute();
    void ToggleMute(bool isMute);
    bool IsCohortsSelectionTutorialPlayed();
    void SetCohortsSelectionTutorialPlayed();
    bool IsRestartButtonTutorialPlayed();
    void SetRestartButtonTutorialPlayed();
    bool IsStoreReviewed();
    void SetStoreReviewed(bool isReviewed);
    int GetTryToRequestReviewTimes();
    void SetTryToRequestReviewTimes(int times);
    int GetShiMingZhiUserType();
    void SetShiMingZhiUserType(int userType);

    // --- level passes ---
    void SendLevelPassIml(int star1, int star2, int star3, int warIndex);
    bool isPassLevel(int index);
    // No caller: would report three stars for every battle below the index never reported.
    void checkLevelRecord();
    // No caller.
    int GetLevelStar(int level, int starIndex);

    // --- the queues, for tests and the journal ---
    ProfileEntries Pending() const;

private:
    enum class Wait { None, InFlight, Connection, Timer };
    struct Queue;

    DataRef Records();
    // The section under parent, made (or a non-object replaced, logged) when write is set.
    DataRef Section(const DataRef& parent, const char* name, bool write);
    DataRef Property(bool write);
    DataRef Level(bool write);
    int ReadStoredInt(std::string_view key, int defaultValue);
    int ReadWithDefault(std::string_view key, int defaultValue);
    void ApplyToRecord(const PropertyEntry& entry);
    void ApplyToRecord(const LevelEntry& entry);
    void ApplyPending();
    void Pump(Queue& queue);
    void OnOutcome(Queue& queue, std::uint64_t attempt, const RequestOutcome& outcome);
    void OnBack();
    void WriteJournal();

    std::shared_ptr<IRequestPort> mPort;
    std::optional<ProfileJournal> mJournal;
    std::string mAccount;
    DataRef mSeenRecords;
    std::unique_ptr<Queue> mProperties;
    std::unique_ptr<Queue> mLevels;
    std::deque<PropertyEntry> mPropertyEntries;
    std::deque<LevelEntry> mLevelEntries;
    std::set<std::string, std::less<>> mLoggedBadValues;
    // Outlives a reply that comes after this profile is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
