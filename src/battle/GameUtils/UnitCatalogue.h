#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "base/MFList.h"
#include "engine/core/Log.h"

// What the unit catalogues (TroopInfos, WarBaseInfos, StrategyInfos) share. Each keeps its entries
// in a list and in a dictionary by type; an entry has its Alias, the UnlockedStar that unlocks it
// and whether the player may command it (IsPlayerControlled).
namespace UnitCatalogue {

// Player-controlled entries first, then the smaller UnlockedStar; otherwise equal (0).
template <class Entry>
int CompareByControlAndStars(const Entry& left, const Entry& right)
{
    if (left.IsPlayerControlled != right.IsPlayerControlled) return left.IsPlayerControlled ? -1 : 1;
    if (left.UnlockedStar != right.UnlockedStar) return left.UnlockedStar > right.UnlockedStar ? 1 : -1;
    return 0;
}

// Puts the entry at the end of the list and under its type in the dictionary.
template <class Type, class Entry>
void Add(MFList<Entry>& list, std::map<Type, Entry>& dict, Type type, Entry entry)
{
    list.Add(entry);
    dict[type] = std::move(entry);
}

// The entry of a type. A type outside the catalogue is logged ("<owner>: <TYPE> is not in the
// <catalogueName>") and answers null.
template <class Type, class Entry>
const Entry* Find(const std::map<Type, Entry>& dict, Type type, const char* owner, const char* catalogueName)
{
    const auto it = dict.find(type);
    if (it == dict.end()) {
        engine::Log::Error(Format("{0}: {1} is not in the {2}", owner, EnumName(type), catalogueName));
        return nullptr;
    }
    return &it->second;
}

// The entry of a parsed type, or null (no type, or outside the catalogue); nothing is logged.
template <class Type, class Entry>
const Entry* Lookup(const std::map<Type, Entry>& dict, const std::optional<Type>& type)
{
    if (!type) return nullptr;
    const auto it = dict.find(*type);
    return it == dict.end() ? nullptr : &it->second;
}

// Why a player with totalStars cannot field the entry ("is no troop the player commands", "is
// unlocked at 4 stars"), or none.
template <class Entry>
std::optional<std::string> FieldingProblem(const Entry* entry, const char* what, int totalStars)
{
    if (entry == nullptr || !entry->IsPlayerControlled) return Format("is no {0} the player commands", what);
    if (entry->UnlockedStar > totalStars) return Format("is unlocked at {0} stars", entry->UnlockedStar);
    return std::nullopt;
}

// In the catalogue and player-controlled.
template <class Type, class Entry>
bool IsControlled(const std::map<Type, Entry>& dict, Type type)
{
    const auto it = dict.find(type);
    return it != dict.end() && it->second.IsPlayerControlled;
}

// "" for a type outside the catalogue.
template <class Type, class Entry>
std::string AliasOf(const std::map<Type, Entry>& dict, Type type)
{
    const auto it = dict.find(type);
    return it == dict.end() ? std::string() : it->second.Alias;
}

template <class Type, class Entry>
int ControlledCount(const std::map<Type, Entry>& dict)
{
    int count = 0;
    for (const auto& [type, entry] : dict) {
        if (entry.IsPlayerControlled) ++count;
    }
    return count;
}

}  // namespace UnitCatalogue
