#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

class DataRecordReader;

// The attributes of a fighting unit (troop or commander), or a change to them (an addition from a
// commander, a formation or a terrain). A value type.
//
// + and - work field by field on every field except LiveLevel, which is copied from the left side;
// they saturate at the ends of each field's range instead of overflowing.
struct TroopAttribute {
    static constexpr std::int32_t MAX_ATTACKABLE_PF_POINT = 500;
    static constexpr std::int32_t ATTACK_RANGE_PF_DIFF = 20;
    static constexpr std::int32_t LIVE_PER_LIVE_LEVEL = 25;

    // Against units that are not buildings.
    std::int32_t Attack = 0;
    // Subtracted from an incoming attack value.
    std::int32_t Defense = 0;
    // Against buildings and immobile commanders (data key "damage").
    std::int32_t BuildingDamage = 0;
    // Ticks to cross one cell.
    std::int64_t TicksPerGrid = 0;
    // Resistance to knock-back while held by a formation.
    std::int32_t Stability = 0;
    // Knock-back strength of the unit's projectiles.
    std::int32_t Chongjili = 0;
    // Knock-back level.
    std::int32_t StrikeLevel = 0;
    // Life points.
    std::int32_t Live = 0;
    // Live / 25, computed at load; no battle rule reads it.
    std::int32_t LiveLevel = 0;
    // Ticks between two attacks, and the multiplier of every hit.
    std::int64_t AttackInterval = 0;
    // In cells (data key "range").
    std::int32_t AttackRange = 0;
    // The unit attacks when its cell's strongest attack-map entry is at least this.
    std::int32_t AttackablePFPoint = 0;

    // A full attribute set from an "attrs" object: LiveLevel = live / 25, AttackablePFPoint =
    // 500 - 20 x range. Absent keys read 0.
    void LoadAllDatas(const DataRecordReader& attrs);
    // An attribute difference: the same keys without "live" (Live and LiveLevel keep what they
    // held), AttackablePFPoint = -20 x range.
    void LoadDiffDatas(const DataRecordReader& attrs);
    // The same, logging any problem under the name "attrs".
    void LoadAllDatas(const nlohmann::ordered_json& attrs);
    void LoadDiffDatas(const nlohmann::ordered_json& attrs);

    friend TroopAttribute operator+(const TroopAttribute& a, const TroopAttribute& b);
    friend TroopAttribute operator-(const TroopAttribute& a, const TroopAttribute& b);
    friend bool operator==(const TroopAttribute& a, const TroopAttribute& b) = default;
};
