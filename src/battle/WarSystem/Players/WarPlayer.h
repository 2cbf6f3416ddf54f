#pragma once

#include <cstdint>
#include <utility>

#include "battle/WarSystem/Players/PlayerInfos.h"

// One player while a battle is set up or runs. Its commander is named by id (0 for none): the
// commanders manager sets it when it places the commanders.
class WarPlayer {
public:
    explicit WarPlayer(PlayerInfos infos) : MyInfos(std::move(infos)) {}
    WarPlayer(const WarPlayer&) = delete;
    WarPlayer& operator=(const WarPlayer&) = delete;
    virtual ~WarPlayer() = default;

    bool IsPlayer() const { return MyInfos.IsPlayer; }
    std::int32_t PlayerId() const { return MyInfos.PlayerId; }
    // A WarPlayer_AI answers true.
    virtual bool IsAIPlayer() const { return false; }

    PlayerInfos MyInfos;
    std::int32_t MyWarBaseId = 0;
};
