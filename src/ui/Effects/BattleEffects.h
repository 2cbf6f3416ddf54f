#pragma once

#include <memory>

#include "ui/Effects/WarMatManager.h"
#include "ui/Effects/WarParticleManager.h"

// The battle's real effect and material managers, made together (the effects take their materials
// from this material manager) and installed into the battle's slots by one call; until then and
// after Uninstall the headless ones answer.
struct BattleEffects {
    std::shared_ptr<WarMatManager> materials;
    std::shared_ptr<WarParticleManager> particles;

    static BattleEffects Install(WarMatManager::ColorLookup colors, WarParticleManager::MeshSource meshes);
    static void Uninstall();
};
