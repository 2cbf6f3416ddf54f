#pragma once

// How many troop and formation cards the player's army may hold at a campaign progress (the index
// of the furthest unlocked battle) and star total: one and one below progress 2, two and two at 2,
// three and three at 3, three and four from 4 on, and six formations from 24 stars.
struct ArmySlots {
    static constexpr int PROGRESS_FOR_2_TROOPS_2_FORMATIONS = 2;
    static constexpr int PROGRESS_FOR_3_TROOPS_3_FORMATIONS = 3;
    static constexpr int PROGRESS_FOR_4_FORMATIONS = 4;
    static constexpr int STARS_FOR_6_FORMATIONS = 24;

    int troops = 1;
    int formations = 1;

    static constexpr ArmySlots At(int progress, int totalStars)
    {
        if (progress < PROGRESS_FOR_2_TROOPS_2_FORMATIONS) return {1, 1};
        if (progress < PROGRESS_FOR_3_TROOPS_3_FORMATIONS) return {2, 2};
        if (progress < PROGRESS_FOR_4_FORMATIONS) return {3, 3};
        return {3, totalStars >= STARS_FOR_6_FORMATIONS ? 6 : 4};
    }
};
