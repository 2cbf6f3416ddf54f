#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/Interfaces/IWarPlayerAI.h"
#include "battle/WarSystem/TroopType.h"

// A double of the computer opponent for the battle's own tests, which cannot link the real one
// (HeadlessBattle plays it when its options name no opponent), so a test battle has two live
// sides. Like the real opponent it calls the battle managers directly, once per tick, and queues
// no command records:
// - from tick FIRST_DEPLOY_TICK on, every DEPLOY_INTERVAL_TICKS it deploys one order of the next
//   soldier type registered for it (cycling through them), next to its commander: it pays the
//   order (units x score) first and takes the points back when the deployment fails; it counts no
//   waves (only the real opponent's wave action does);
// - every ADVANCE_INTERVAL_TICKS it sends its commander halfway from its current target toward the
//   other side's commander, so the front creeps forward and its troops follow (a hidden anchor does
//   not walk, but its troops head for its target all the same).
// It ignores the script's "behaviours". Its choices draw nothing from the battle random stream.
class ScriptedOpponent : public IWarPlayerAI {
public:
    static constexpr std::int64_t FIRST_DEPLOY_TICK = 5;
    static constexpr std::int64_t DEPLOY_INTERVAL_TICKS = 40;
    static constexpr std::int64_t ADVANCE_INTERVAL_TICKS = 25;
    // Columns between its commander and the entrance cell of a deployment, toward the field.
    static constexpr int DEPLOY_COLUMN_OFFSET = 2;

    explicit ScriptedOpponent(std::int32_t playerId);

    void PrepareAI(const std::string& scriptName, const Json& script, const WarSceneRecord* scene) override;
    void Update() override;

    std::int32_t PlayerId() const { return mPlayerId; }
    // Orders placed, and orders refused and refunded.
    int DeployedCount() const { return mDeployed; }
    int RefundedCount() const { return mRefunded; }

private:
    void TryToDeploy();
    void Advance();
    // The next soldier type registered for this player's side; DEFAULT when none.
    TroopType NextTroopType();

    std::int32_t mPlayerId;
    std::int64_t mTick = 0;
    int mNextTypeIndex = 0;
    int mDeployed = 0;
    int mRefunded = 0;
};
