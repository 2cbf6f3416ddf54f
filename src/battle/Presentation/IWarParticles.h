#pragma once

#include <memory>
#include <utility>

#include "battle/Presentation/WarParticleType.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/math/Vector3.h"

// The battle effect manager as the battlefield reaches it: effects are started at a world point
// and named afterwards by a handle (0 names none).
class IWarParticles {
public:
    virtual ~IWarParticles() = default;

    // Starts an effect of the type at worldPos in the colour, scaled; answers its handle.
    virtual int CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX,
                               float scaleY) = 0;
    // Ends the effect; unknown or ended handles are ignored.
    virtual void StopParticle(int handle) = 0;

    static std::shared_ptr<IWarParticles> Instance();
    static void Install(std::shared_ptr<IWarParticles> particles);
};

// Headless effects end at once: the null manager hands out handles and keeps nothing, so a long
// battle grows no memory here.
class NullWarParticles : public IWarParticles {
public:
    int CreateParticle(engine::Vector3, WarParticleType, int, float, float) override { return ++lastHandle; }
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
