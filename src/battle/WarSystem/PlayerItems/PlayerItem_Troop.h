#pragma once

#include "battle/GameUtils/GameTexts.h"
#include "battle/WarSystem/PlayerItems/PlayerItem.h"
#include "battle/WarSystem/TroopType.h"

// A troop card: deploys a group of troops of one type around a cell of an area the side holds.
// The tap checks reinforcements, the area, the battle space and the command points; the tick
// takes the points, checks the war player and deploys (the troops manager repeats area and
// space), giving the points back on any failure.
class PlayerItem_Troop : public PlayerItem {
public:
    static constexpr const char* PLAYER_ITEM_TROOP_TYPE_ID_PREF = "TROOP_";
    static constexpr int AUDIO_LEVEL = 1;

    static constexpr const char* MSG_NO_REINFORCEMENTS = GameTexts::WAR_MSG_NO_REINFORCEMENTS;
    static constexpr const char* WAR_MSG_UNOCCUPIED_FIELD = GameTexts::WAR_MSG_UNOCCUPIED_FIELD;
    static constexpr const char* WAR_MSG_OVER_MAX_BATTLE_SPACE = GameTexts::WAR_MSG_OVER_MAX_BATTLE_SPACE;
    static constexpr const char* WAR_MSG_NOT_ENOUGH_COMMAND_POINT = GameTexts::WAR_MSG_NOT_ENOUGH_COMMAND_POINT;

    PlayerItem_Troop(PlayerItemManager& manager, std::int32_t itemId, std::string typeId, std::int32_t playerId);

    TroopType PendingTroopType() const { return pendingTroopType; }
    float AudioStereo() const { return audioStereo; }

    void LoadDatas() override;
    void LoadUISource() override;
    void DoCMD() override;
    void UpdateUI_PerTick() override;
    void OnSelected() override;
    void OnUnselected() override;
    bool OnInputCell(WarPos cell) override;

private:
    TroopType pendingTroopType = TroopType::DEFAULT;
    float audioStereo = 1.0f;
};
