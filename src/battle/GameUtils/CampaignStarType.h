/*
 * Defines the kinds of star condition and the table that pairs each with its text name.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// The extra conditions of a battle's second and third stars; scene records name them.
enum class CampaignStarType : std::int32_t {
    V_IN_DAYS = 0,
    CASUALTIES = 1,
    KILLER = 2,
    NO_FORMATION = 3,
    SUPER_FORMATION = 4,
    SUPER_TROOPS = 5,
    WB_LIVE = 6,
};

template <>
struct EnumNameTable<CampaignStarType> {
    // The length is written by hand, so a new enumerator needs both a row here and a larger count;
    // an extra row alone does not compile.
    static constexpr std::array<EnumNameEntry<CampaignStarType>, 7> entries{{
        {CampaignStarType::V_IN_DAYS, "V_IN_DAYS"},
        {CampaignStarType::CASUALTIES, "CASUALTIES"},
        {CampaignStarType::KILLER, "KILLER"},
        {CampaignStarType::NO_FORMATION, "NO_FORMATION"},
        {CampaignStarType::SUPER_FORMATION, "SUPER_FORMATION"},
        {CampaignStarType::SUPER_TROOPS, "SUPER_TROOPS"},
        {CampaignStarType::WB_LIVE, "WB_LIVE"},
    }};
};
