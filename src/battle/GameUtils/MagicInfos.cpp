/*
 * Builds the spell catalogue on first use and holds it twice, as an ordered list and as a map for
 * lookup by type.
 */
#include "battle/GameUtils/MagicInfos.h"

#include "base/Format.h"
#include "engine/core/Log.h"

const MagicInfos& MagicInfos::Instance()
{
    static const MagicInfos instance;
    return instance;
}

MagicInfos::MagicInfos()
{
    InitMagicInfos();
}

void MagicInfos::CreatePlayerMagic(MagicType magicType)
{
    // Both containers are filled together to stay in step; a repeated type would add a second list
    // entry but only overwrite the map's.
    const PlayerMagic magic{magicType};
    PlayerMagicInfosList.Add(magic);
    playerMagicInfosDict[magicType] = magic;
}

void MagicInfos::InitMagicInfos()
{
    CreatePlayerMagic(MagicType::FIRE);
    CreatePlayerMagic(MagicType::ROCK);
    CreatePlayerMagic(MagicType::HEAL);
}

const MagicInfos::PlayerMagic* MagicInfos::GetPlayerMagicByMagicType(MagicType magicType) const
{
    const auto it = playerMagicInfosDict.find(magicType);
    if (it == playerMagicInfosDict.end()) {
        engine::Log::Error(Format("MagicInfos: {0} is not in the magic catalogue", static_cast<int>(magicType)));
        return nullptr;
    }
    // Points into the map, so it is valid only while that entry exists.
    return &it->second;
}
