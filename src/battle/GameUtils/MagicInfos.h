#pragma once

#include <map>

#include "base/MFList.h"
#include "battle/WarSystem/MagicType.h"

// The spells that exist, in the order of the spell buttons and of the magic data loading.
class MagicInfos {
public:
    struct PlayerMagic {
        MagicType MType = MagicType::FIRE;

        friend bool operator==(const PlayerMagic&, const PlayerMagic&) = default;
    };

    static const MagicInfos& Instance();

    // A type outside the catalogue is logged and answers null.
    const PlayerMagic* GetPlayerMagicByMagicType(MagicType magicType) const;

    // FIRE, ROCK, HEAL.
    MFList<PlayerMagic> PlayerMagicInfosList;
    std::map<MagicType, PlayerMagic> playerMagicInfosDict;

private:
    MagicInfos();
    void InitMagicInfos();
    void CreatePlayerMagic(MagicType magicType);
};
