// PlayerItemManager: the army texts with which a player's army is stored between battles.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/WarSystem/PlayerItems/PlayerItemManager.h"
#include "engine/core/Log.h"

namespace {

// Gives one field more than there are separators and keeps empty ones: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty field. The result therefore always has a first element.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        // After a trailing separator start equals the text's length, for which substr returns an
        // empty last field instead of throwing.
        start = end + 1;
    }
}

// A whole decimal number of at most 9 digits, no sign.
std::optional<int> ParseDecimal(const std::string& text)
{
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros are accepted.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // "42" gives 4 after the first digit, then 4 * 10 + 2 = 42.
        value = value * 10 + (c - '0');
    }
    return value;
}

// The enumeration value named by a decimal number; none for text or an undefined number.
template <class E>
std::optional<E> ParseEnumNumber(const std::string& text)
{
    const std::optional<int> number = ParseDecimal(text);
    if (!number) return std::nullopt;
    const auto value = static_cast<E>(*number);
    // The cast accepts numbers that no member has, so the value is checked before it is handed
    // out.
    if (!IsEnumMember(value)) return std::nullopt;
    return value;
}

// The numbers of the named members joined by ","; unknown names are left out (logged).
template <class E>
std::string JoinNumbers(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        const std::optional<E> value = ParseEnumName<E>(name);
        if (!value) {
            engine::Log::Error(
                Format("PlayerItemManager: \"{0}\" is not a member name; left out of the army text", name));
            continue;
        }
        // The comma depends on what is already written, not on the position, so a skipped name
        // leaves no gap: members 1 and 3 around an unknown name give "1,3".
        if (!text.empty()) text += ",";
        text += std::to_string(static_cast<int>(*value));
    }
    return text;
}

bool StartsWith(const std::string& text, std::string_view prefix)
{
    // The length is compared first; a text equal to the prefix matches too.
    return text.size() >= prefix.size() && std::string_view(text).substr(0, prefix.size()) == prefix;
}

}  // namespace

std::vector<std::string> PlayerItemManager::UnpackedItemNameList(const std::string& pref,
                                                                 const std::vector<std::string>& items)
{
    // Items without the prefix are left out silently, and the others keep their order.
    std::vector<std::string> names;
    for (const std::string& item : items) {
        if (StartsWith(item, pref)) names.push_back(item.substr(pref.size()));
    }
    return names;
}

void PlayerItemManager::ResetPlayerItems(PlayerInfos& infos, const std::string& warBaseName,
                                         const std::vector<std::string>& troopNames,
                                         const std::vector<std::string>& formationNames)
{
    // Only the commander's name is checked, with DEFAULT for an unknown one. Troop and formation
    // names are stored as given, so callers must pass valid ones.
    infos.WBType = ParseEnumName<TroopType>(warBaseName).value_or(TroopType::DEFAULT);
    infos.Items.clear();
    for (const std::string& name : troopNames)
        infos.Items.push_back(Format("{0}{1}", PlayerItem_Troop::PLAYER_ITEM_TROOP_TYPE_ID_PREF, name));
    for (const std::string& name : formationNames)
        infos.Items.push_back(Format("{0}{1}", PlayerItem_Strategy::PLAYER_ITEM_FORMATION_TYPE_ID_PREF, name));
}

// The text comes from the server-synced profile, so it is checked against the catalogues: the
// commander must be a player's commander (else the default army); empty and unknown fields, units
// the player cannot command and repeated units are dropped; at most the army selection's slots
// (3 troop cards, 6 formation cards) are kept.
void PlayerItemManager::ResetPlayerItemsByItemString(PlayerInfos& infos, const std::string& text)
{
    // An empty text leaves the present army untouched; it does not select the default one.
    if (text.empty()) return;
    const std::vector<std::string> fields = Split(text, ',');
    const std::optional<TroopType> warBase = ParseEnumName<TroopType>(fields.front());
    if (!warBase || !WarBaseInfos::Instance().CheckControlledWBIsValid(*warBase)) {
        engine::Log::Error(
            Format("PlayerItemManager: saved army \"{0}\": \"{1}\" is not a commander; the default "
                   "army \"{2}\" is used",
                   text, fields.front(), DEFAULT_ITEM_STRING));
        // Calls itself once with the default text. DEFAULT_ITEM_STRING must therefore begin with a
        // valid commander, or this would never end.
        ResetPlayerItemsByItemString(infos, DEFAULT_ITEM_STRING);
        return;
    }
    // The old army is replaced only from here on, once the commander is accepted.
    infos.WBType = *warBase;
    infos.Items.clear();
    // The accepted types are kept per kind, both to find repeats and to count the used slots.
    std::vector<TroopType> troops;
    std::vector<StrategyType> formations;
    const std::string_view troopPref = PlayerItem_Troop::PLAYER_ITEM_TROOP_TYPE_ID_PREF;
    const std::string_view formationPref = PlayerItem_Strategy::PLAYER_ITEM_FORMATION_TYPE_ID_PREF;
    // Field 0 is the commander, already read above.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        // Not logged, because GetItemString itself writes a trailing comma for an army without
        // items.
        if (field.empty()) continue;
        if (StartsWith(field, troopPref)) {
            const auto type = ParseEnumName<TroopType>(std::string_view(field).substr(troopPref.size()));
            // Validity and repeats are checked before the limit, so a dropped card uses no slot.
            // With 3 slots, the valid troops A, A, B, C, D leave A, B and C: the second A is a
            // repeat and D finds the slots full.
            if (!type || !TroopInfos::Instance().CheckControlledTroopIsValid(*type)) {
                engine::Log::Error(
                    Format("PlayerItemManager: saved army \"{0}\": \"{1}\" dropped: not a troop the "
                           "player commands",
                           text, field));
            } else if (std::find(troops.begin(), troops.end(), *type) != troops.end()) {
                engine::Log::Error(
                    Format("PlayerItemManager: saved army \"{0}\": repeated \"{1}\" dropped", text, field));
            } else if (static_cast<int>(troops.size()) >= MAX_TROOP_ITEMS) {
                engine::Log::Error(
                    Format("PlayerItemManager: saved army \"{0}\": \"{1}\" dropped: only {2} troop cards", text, field,
                           MAX_TROOP_ITEMS));
            } else {
                // Both lists grow together; the type serves the checks, while the army stores the
                // field with its prefix.
                troops.push_back(*type);
                infos.Items.push_back(field);
            }
            continue;
        }
        // Formations follow the same order of checks with their own limit, so they never take a
        // troop's slot.
        if (StartsWith(field, formationPref)) {
            const auto type = ParseEnumName<StrategyType>(std::string_view(field).substr(formationPref.size()));
            if (!type || !StrategyInfos::Instance().CheckControlledStrategyIsValid(*type)) {
                engine::Log::Error(
                    Format("PlayerItemManager: saved army \"{0}\": \"{1}\" dropped: not a formation the "
                           "player commands",
                           text, field));
            } else if (std::find(formations.begin(), formations.end(), *type) != formations.end()) {
                engine::Log::Error(
                    Format("PlayerItemManager: saved army \"{0}\": repeated \"{1}\" dropped", text, field));
            } else if (static_cast<int>(formations.size()) >= MAX_FORMATION_ITEMS) {
                engine::Log::Error(
                    Format("PlayerItemManager: saved army \"{0}\": \"{1}\" dropped: only {2} formation "
                           "cards",
                           text, field, MAX_FORMATION_ITEMS));
            } else {
                formations.push_back(*type);
                infos.Items.push_back(field);
            }
            continue;
        }
        engine::Log::Error(
            Format("PlayerItemManager: saved army \"{0}\": \"{1}\" dropped: not an army item", text, field));
    }
}

std::string PlayerItemManager::GetItemString(const std::string& warBaseName, const std::vector<std::string>& troopNames,
                                             const std::vector<std::string>& formationNames)
{
    // The commander comes first and without a prefix, as ResetPlayerItemsByItemString expects. The
    // names are written unchecked; that reader does the checking.
    std::string text = warBaseName;
    for (const std::string& name : troopNames)
        text += "," + Format("{0}{1}", PlayerItem_Troop::PLAYER_ITEM_TROOP_TYPE_ID_PREF, name);
    for (const std::string& name : formationNames)
        text += "," + Format("{0}{1}", PlayerItem_Strategy::PLAYER_ITEM_FORMATION_TYPE_ID_PREF, name);
    return text;
}

std::string PlayerItemManager::GetItemString(TroopType warBaseType, const std::vector<std::string>& items)
{
    std::string text(EnumName(warBaseType));
    // The comma leaves an empty second field, which the reader skips. The items are expected to
    // carry their prefixes already, unlike the names in the other overload.
    if (items.empty()) return text + ",";
    for (const std::string& item : items) text += "," + item;
    return text;
}

std::string PlayerItemManager::GetItemStringForPVP(const std::string& warBaseName,
                                                   const std::vector<std::string>& troopNames,
                                                   const std::vector<std::string>& formationNames)
{
    // The result has three fields split by ";", each with enumeration numbers instead of names.
    // Commander 2 with troops 1 and 3 and formation 4 gives "2;1,3;4"; with nothing chosen it is
    // ";;".
    std::string text;
    if (!warBaseName.empty()) {
        if (const auto warBase = ParseEnumName<TroopType>(warBaseName)) {
            text = std::to_string(static_cast<int>(*warBase));
        } else {
            engine::Log::Error(
                Format("PlayerItemManager: \"{0}\" is not a commander; left out of the army text", warBaseName));
        }
    }
    return text + ";" + JoinNumbers<TroopType>(troopNames) + ";" + JoinNumbers<StrategyType>(formationNames);
}

// Accepts the text as a whole or rejects it: infos is written only at the end, so a false result
// leaves the army as it was. With isReady false an unfinished choice is allowed; with true the
// army must be complete.
bool PlayerItemManager::ResetPlayerItemsByItemStringForPVP(PlayerInfos& infos, const std::string& text, bool isReady)
{
    if (text.empty()) return !isReady;
    const std::vector<std::string> fields = Split(text, ';');
    // Both separators are required even when nothing is chosen: ";;" splits into three empty
    // fields and passes this check.
    if (fields.size() != 3) return false;

    TroopType warBase = TroopType::DEFAULT;
    if (fields[0].empty()) {
        // An unfinished choice without a commander goes on with DEFAULT.
        if (isReady) return false;
    } else {
        const std::optional<TroopType> parsed = ParseEnumNumber<TroopType>(fields[0]);
        if (!parsed || !WarBaseInfos::Instance().CheckControlledWBIsValid(*parsed)) return false;
        warBase = *parsed;
    }

    // An empty list field holds no entries; an empty entry inside a list rejects the text.
    const std::vector<std::string> troopFields = fields[1].empty() ? std::vector<std::string>{} : Split(fields[1], ',');
    const int troopCount = static_cast<int>(troopFields.size());
    // An unfinished choice may hold from none up to PVP_TROOP_COUNT troops, a ready one exactly
    // that many.
    if (troopCount > PVP_TROOP_COUNT || (isReady && troopCount != PVP_TROOP_COUNT)) return false;
    std::vector<std::string> troopNames;
    // The same names in the list type that the formation lookup below takes.
    MFList<std::string> troopNameList;
    for (const std::string& entry : troopFields) {
        const std::optional<TroopType> troop = ParseEnumNumber<TroopType>(entry);
        if (!troop || !TroopInfos::Instance().CheckControlledTroopIsValid(*troop)) return false;
        troopNames.emplace_back(EnumName(*troop));
        troopNameList.Add(troopNames.back());
    }

    const std::vector<std::string> formationFields =
        fields[2].empty() ? std::vector<std::string>{} : Split(fields[2], ',');
    const int formationCount = static_cast<int>(formationFields.size());
    if (formationCount > PVP_MAX_FORMATION_COUNT) return false;
    // The upper limit holds for every text, the lower one only for a ready army.
    if (isReady && formationCount < PVP_MIN_FORMATION_COUNT) return false;
    // The allowed formations depend on the chosen troops, so the troop field has to be read
    // completely first.
    const MFList<StrategyType> fitting =
        StrategyInfos::Instance().GetStrategyTypeListByTroopTypeList(troopNameList, true, false, false);
    std::vector<std::string> formationNames;
    for (const std::string& entry : formationFields) {
        const std::optional<StrategyType> formation = ParseEnumNumber<StrategyType>(entry);
        if (!formation || !StrategyInfos::Instance().CheckControlledStrategyIsValid(*formation)) return false;
        bool fits = false;
        for (const StrategyType candidate : fitting) fits = fits || candidate == *formation;
        // A formation that is valid by itself still rejects the whole text when the chosen troops
        // do not allow it.
        if (!fits) return false;
        formationNames.emplace_back(EnumName(*formation));
    }

    // Every entry has passed its checks, so the numbers go in as names and ResetPlayerItems adds
    // the prefixes, troops before formations.
    ResetPlayerItems(infos, std::string(EnumName(warBase)), troopNames, formationNames);
    return true;
}
