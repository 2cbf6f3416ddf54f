/*
 * Keeps the stars of the campaigns as a list in memory and as one comma-separated text in the
 * user's saved data. InitCampaignStarInfos loads the text into the list and must run before stars
 * are read or set. SetCampaignStarByIndex changes only the list; ApplyNewCampaignStarInfos then
 * recounts the total and saves the text. Whether a campaign is passed is not in the text but
 * follows from the player's current battle. The remaining methods test a star condition and word
 * its description.
 */
#include "shell/CampaignStarInfos.h"

#include "base/DecimalText.h"
#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/CampaignStarConditions.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Strategy/StrategyType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarManager.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/Log.h"
#include "shell/GameStrings.h"
#include "shell/GameUser.h"

namespace {

// Gives at least one entry, and empty ones are kept: "1,,2" yields "1", "" and "2", and an empty
// text yields one empty entry. Positions matter, since an entry's place is its campaign index.
std::vector<std::string> SplitEntries(const std::string& text)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        entries.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return entries;
        start = comma + 1;
    }
}

// The translated name of the formation or troop named by target, from the live battle's data; the
// name itself when there is none.
std::string UnitDisplayName(CampaignStarType starType, const std::string& target)
{
    const WarManager* war = WarManager::Instance();
    if (war != nullptr) {
        if (starType == CampaignStarType::SUPER_FORMATION) {
            // A target that names no enum value, or has no data, falls through to the plain name
            // at the end.
            if (const auto type = ParseEnumName<StrategyType>(target))
                if (const StrategyData* data = war->Context().Strategies().GetStrategyDataByType(*type))
                    return ILocalization::Current().Get(data->Name);
        } else if (const auto type = ParseEnumName<TroopType>(target)) {
            if (const TroopData* data = war->Context().Troops().GetTroopDataByType(*type); data && data->Name)
                return ILocalization::Current().Get(*data->Name);
        }
    }
    return target;
}

}  // namespace

// Bit 1 of the number is the second star and bit 2 the third: "2" gives the third without the
// second, "3" gives both. The first flag comes from isPassed alone. Text that does not parse reads
// as 0, and parsed, which may be null, tells it apart from a real 0.
CampaignStarFlags CampaignStarInfos::FromEntry(bool isPassed, const std::string& entry, bool* parsed)
{
    const std::optional<int> value = DecimalText::ParseInt(entry);
    if (parsed != nullptr) *parsed = value.has_value();
    return {isPassed, (value.value_or(0) & 1) != 0, (value.value_or(0) & 2) != 0};
}

// The reverse of FromEntry, giving "0" to "3". The passed flag is left out because it is worked
// out again on loading.
std::string CampaignStarInfos::GetStarStr(const CampaignStarFlags& stars)
{
    return std::to_string((stars.Star_3 ? 2 : 0) + (stars.Star_2 ? 1 : 0));
}

// One "0" is the first entry, and the padding supplies the rest.
std::string CampaignStarInfos::GetDefaultCampaignStarInfosStr()
{
    return AdjustCampaignStarInfosStr("0");
}

// Pads a short text with zeros: were CAMPAIGN_COUNT 4, "3,1" would become "3,1,0,0". A longer text
// comes back unchanged, and InitCampaignStarInfos cuts it.
std::string CampaignStarInfos::AdjustCampaignStarInfosStr(const std::string& campaignStarInfosStr)
{
    std::vector<std::string> entries = SplitEntries(campaignStarInfosStr);
    if (entries.size() >= static_cast<std::size_t>(CAMPAIGN_COUNT)) return campaignStarInfosStr;
    std::string adjusted = campaignStarInfosStr;
    for (std::size_t i = entries.size(); i < static_cast<std::size_t>(CAMPAIGN_COUNT); ++i) adjusted += ",0";
    return adjusted;
}

// Rebuilds the list and total from the saved text, so it can be called again; changes not yet
// applied are lost. The default text is saved when the key is absent, but padding or cutting an
// existing text is not written back here.
void CampaignStarInfos::InitCampaignStarInfos()
{
    mCampaignStarList.clear();
    mTotalStarCount = 0;
    std::string text;
    if (mUser.HasKey(PLAYER_PREFS_KEY_CAMPAIGN_STAR_INFOS)) {
        text = mUser.GetString(PLAYER_PREFS_KEY_CAMPAIGN_STAR_INFOS, std::string());
    } else {
        text = GetDefaultCampaignStarInfosStr();
        mUser.Save(PLAYER_PREFS_KEY_CAMPAIGN_STAR_INFOS, text);
    }
    // After the padding and the cut below, exactly CAMPAIGN_COUNT entries remain.
    std::vector<std::string> entries = SplitEntries(AdjustCampaignStarInfosStr(text));
    if (entries.size() > static_cast<std::size_t>(CAMPAIGN_COUNT)) {
        engine::Log::Warning(Format("CampaignStarInfos: the star text holds {0} entries; only the first {1} count",
                                    entries.size(), CAMPAIGN_COUNT));
        entries.resize(CAMPAIGN_COUNT);
    }
    const int curBattle = mUser.GetPlayerCurBattle();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool parsed = true;
        // Campaigns count from 0, so a current battle of 2 marks indices 0 and 1 as passed.
        const CampaignStarFlags stars = FromEntry(static_cast<int>(i) < curBattle, entries[i], &parsed);
        // Only the first bad entry is logged. The mark is not cleared here, so loading again does
        // not repeat the warning.
        if (!parsed && !mLoggedBadEntry) {
            mLoggedBadEntry = true;
            engine::Log::Warning(
                Format("CampaignStarInfos: entry {0} of the star text is not a whole number; it "
                       "reads as 0",
                       i + 1));
        }
        mCampaignStarList.push_back(stars);
        mTotalStarCount += stars.StarCount();
    }
}

// Returns a copy, so changes have to go through SetCampaignStarByIndex. While the list is empty,
// each index counts as out of range.
CampaignStarFlags CampaignStarInfos::GetCampaignStarByIndex(int campaignIndex) const
{
    if (campaignIndex < 0 || static_cast<std::size_t>(campaignIndex) >= mCampaignStarList.size()) {
        engine::Log::Warning(Format("CampaignStarInfos: there is no campaign {0}; it has no stars", campaignIndex));
        return {};
    }
    return mCampaignStarList[static_cast<std::size_t>(campaignIndex)];
}

// The total and the saved text keep their old values until ApplyNewCampaignStarInfos runs.
void CampaignStarInfos::SetCampaignStarByIndex(int campaignIndex, const CampaignStarFlags& stars)
{
    if (campaignIndex < 0 || static_cast<std::size_t>(campaignIndex) >= mCampaignStarList.size()) {
        engine::Log::Warning(
            Format("CampaignStarInfos: there is no campaign {0}; its stars are not kept", campaignIndex));
        return;
    }
    mCampaignStarList[static_cast<std::size_t>(campaignIndex)] = stars;
}

// Recounts from zero, so repeated calls do not add up. Three campaigns with only the second star,
// both extra stars and neither save as "1,3,0". The list must be loaded first, since an empty one
// would overwrite the saved text with an empty text.
void CampaignStarInfos::ApplyNewCampaignStarInfos()
{
    mTotalStarCount = 0;
    std::string text;
    for (std::size_t i = 0; i < mCampaignStarList.size(); ++i) {
        mTotalStarCount += mCampaignStarList[i].StarCount();
        if (i > 0) text += ',';
        text += GetStarStr(mCampaignStarList[i]);
    }
    mUser.Save(PLAYER_PREFS_KEY_CAMPAIGN_STAR_INFOS, text);
}

// Only answers whether the condition holds in the live battle; it records no star.
bool CampaignStarInfos::TryToGetCampaignStar(CampaignStarType starType, const std::string& targetValue)
{
    return CampaignStarConditions::TryToGetCampaignStarInLiveBattle(starType, targetValue);
}

// Picks a text template by star type and fills it with the two colours and the value. The value is
// targetValue itself, except for days, which become a time text, and for formations and troops,
// which get their translated names.
std::string CampaignStarInfos::GetCampaignStarDesc(CampaignStarType starType, const std::string& targetValue)
{
    const char* templ = "";
    std::string value = targetValue;
    switch (starType) {
        case CampaignStarType::V_IN_DAYS: {
            templ = GameStrings::STAR_DESC_V_IN_DAYS;
            // A target that is not a number reads as 0 days.
            value = WarUtils::GetTimeStrFromDays(DecimalText::ParseInt(targetValue).value_or(0));
            break;
        }
        case CampaignStarType::CASUALTIES:
            templ = GameStrings::STAR_DESC_CASUALTIES;
            break;
        case CampaignStarType::KILLER:
            templ = GameStrings::STAR_DESC_KILLER;
            break;
        case CampaignStarType::NO_FORMATION:
            templ = GameStrings::STAR_DESC_NO_FORMATION;
            break;
        case CampaignStarType::SUPER_FORMATION:
            templ = GameStrings::STAR_DESC_SUPER_FORMATION;
            value = UnitDisplayName(starType, targetValue);
            break;
        case CampaignStarType::SUPER_TROOPS:
            templ = GameStrings::STAR_DESC_SUPER_TROOPS;
            value = UnitDisplayName(starType, targetValue);
            break;
        case CampaignStarType::WB_LIVE:
            templ = GameStrings::STAR_DESC_WB_LIVE;
            break;
    }
    // A star type without a case above has no template, so its description is empty and no
    // translation is looked up.
    if (*templ == '\0') return {};
    // The translated template receives the black colour as argument 0, the red as 1 and the value
    // as 2; translations must keep to that order.
    return Format(ILocalization::Current().Get(templ), GameStrings::COLOR_HEX_STR_BLACK_TEXT,
                  GameStrings::COLOR_HEX_STR_RED_TEXT, value);
}

// Gives full stars to the campaigns already passed and saves them over the player's own. Later
// campaigns keep what they had.
void CampaignStarInfos::MockAllCampaignStars()
{
    // Without this, an empty list would be saved in place of the stored stars.
    if (mCampaignStarList.empty()) InitCampaignStarInfos();
    const int curBattle = mUser.GetPlayerCurBattle();
    // The current battle may exceed the list, so both limits are checked.
    for (int i = 0; i < curBattle && static_cast<std::size_t>(i) < mCampaignStarList.size(); ++i)
        mCampaignStarList[static_cast<std::size_t>(i)] = {true, true, true};
    ApplyNewCampaignStarInfos();
}
