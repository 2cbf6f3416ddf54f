#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/WarSystem/WarItem.h"
#include "battle/WarSystem/WarMatType.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

// The battle material manager: a registered battle manager (registered first) whose per-frame
// hooks animate the battle's materials. Materials are shared: every quad of one kind and colour id
// shows one of a few copies, which the manager owns and releases at Clear; users never free them.
//
// The data loaders register the kinds and colour ids the battle will show while it is set up;
// ApplyAllWarMat builds them all. The lookups answer null for NONE and for a kind or colour id that
// has no material (logged by the real manager once per kind and id). The headless manager keeps
// nothing and answers null, so the battle never depends on a material.
class IWarMatManager : public WarItem {
public:
    static std::shared_ptr<IWarMatManager> Instance();
    static void Install(std::shared_ptr<IWarMatManager> manager);

    virtual void Reset() = 0;
    // Creates the materials registered for the battle.
    virtual void ApplyAllWarMat() = 0;
    virtual void Clear() = 0;

    // The battle will show the kind in each of the colour ids; NONE is ignored, repeats are kept once.
    virtual void RegisterCurWarMatType(WarMatType, const std::vector<std::int32_t>& /*colorIds*/) {}
    // The next copy of a built material.
    virtual std::shared_ptr<engine::Material> GetMatByWarMatType(WarMatType, std::int32_t /*colorId*/)
    {
        return nullptr;
    }
    // The same, building the material first when it is not built yet.
    virtual std::shared_ptr<engine::Material> GetOrCreateMatByMatType(WarMatType, std::int32_t /*colorId*/)
    {
        return nullptr;
    }

    // Gives obj's renderer the material of the kind in the colour id (built on first use); nothing
    // without an object, a renderer or a material.
    static void SetObjMat(engine::GameObject* obj, WarMatType mat, std::int32_t colorId);
};

class NullWarMatManager : public IWarMatManager {
public:
    void Reset() override {}
    void ApplyAllWarMat() override {}
    void Clear() override {}
};
