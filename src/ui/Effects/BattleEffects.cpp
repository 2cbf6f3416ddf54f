/*
 * Creates the material manager first, because the particle manager is constructed with it, and
 * then fills the battle's slots.
 */
#include "ui/Effects/BattleEffects.h"

#include <utility>

#include "battle/Presentation/IWarMatManager.h"
#include "battle/Presentation/IWarParticleManager.h"
#include "battle/Presentation/IWarParticles.h"

BattleEffects BattleEffects::Install(WarMatManager::ColorLookup colors, WarParticleManager::MeshSource meshes)
{
    BattleEffects effects;
    effects.materials = std::make_shared<WarMatManager>(std::move(colors));
    effects.particles = std::make_shared<WarParticleManager>(effects.materials, std::move(meshes));
    IWarMatManager::Install(effects.materials);
    IWarParticleManager::Install(effects.particles);
    // One particle manager serves both interfaces, so these two slots share its state.
    IWarParticles::Install(effects.particles);
    return effects;
}

void BattleEffects::Uninstall()
{
    // The managers themselves live on while a returned BattleEffects still holds them.
    IWarMatManager::Install(nullptr);
    IWarParticleManager::Install(nullptr);
    IWarParticles::Install(nullptr);
}
