#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/WarJudge/WarJudge.h"

// DEFENCE_WAVES: survive and destroy every wave. The player wins once every wave has been sent and
// no opponent troop is left; the commander rule is applied first.
class WarJudge_Defense_Waves : public WarJudge {
public:
    WarJudge_Defense_Waves(int warValue, std::shared_ptr<IWarBaseManager> wbManager,
                           std::shared_ptr<ITroopsManager> troopManager);

    std::string GetTargetStr() const override;
    // Waves sent / all waves, clamped to 0 .. 1; 0 when there are no waves to divide by.
    void UpdateWarProgress(std::int64_t tick) override;
    bool JudgeWar(std::int64_t tick) override;

private:
    std::shared_ptr<ITroopsManager> troopManager;
};
