#pragma once

#include <memory>
#include <utility>

#include "battle/Presentation/WarParticleType.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

// The battle effect manager as the battlefield reaches it. An effect type is either a quad (plain,
// shaking, scaling or flashing) or an emitter (an engine particle effect), and each kind has its own
// forms: the battle calls the form of the type's kind. An effect is started at a world point and
// named afterwards by its handle. A handle carries a generation, so a handle kept after its effect
// ended (and its slot was reused) names nothing: every operation on it does nothing. 0 names none; a
// type the effect table lacks, or a type sent to the form of the other kind, is logged and gives 0.
class IWarParticles {
public:
    virtual ~IWarParticles() = default;

    // A quad effect of the type at worldPos in the colour id, scaled to (scaleX, scaleY).
    virtual int CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX,
                               float scaleY) = 0;
    // An emitter of the type at worldPos, with the template's own start colour and size.
    virtual int CreateEmitterParticle(engine::Vector3 worldPos, WarParticleType type) = 0;
    // The same, its particles starting in startColor.
    virtual int CreateEmitterParticle(engine::Vector3 worldPos, engine::Color startColor, WarParticleType type) = 0;
    // The same, its particles starting in startColor and startSize.
    virtual int CreateEmitterParticle(engine::Vector3 worldPos, engine::Color startColor, float startSize,
                                      WarParticleType type) = 0;
    // Ends the effect; an empty or stale handle is ignored.
    virtual void StopParticle(int handle) = 0;

    static std::shared_ptr<IWarParticles> Instance();
    static void Install(std::shared_ptr<IWarParticles> particles);
};

// Headless effects end at once: the null manager hands out handles and keeps nothing, so a long
// battle grows no memory here.
class NullWarParticles : public IWarParticles {
public:
    int CreateParticle(engine::Vector3, WarParticleType, int, float, float) override { return ++lastHandle; }
    int CreateEmitterParticle(engine::Vector3, WarParticleType) override { return ++lastHandle; }
    int CreateEmitterParticle(engine::Vector3, engine::Color, WarParticleType) override { return ++lastHandle; }
    int CreateEmitterParticle(engine::Vector3, engine::Color, float, WarParticleType) override { return ++lastHandle; }
    void StopParticle(int) override {}

    int lastHandle = 0;
};

inline std::shared_ptr<IWarParticles> IWarParticles::Instance()
{
    return InterfaceSlot<IWarParticles, NullWarParticles>::Get();
}

inline void IWarParticles::Install(std::shared_ptr<IWarParticles> particles)
{
    InterfaceSlot<IWarParticles, NullWarParticles>::Install(std::move(particles));
}
