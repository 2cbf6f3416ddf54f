#pragma once

#include <memory>
#include <string>
#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/object/GameObject.h"

// Loads the templates of the pooled scene objects and makes copies of them. The engine owns every
// object made here.
class IObjTemplates {
public:
    virtual ~IObjTemplates() = default;

    // The template at a resource path ("Prefabs/Objs/TROOP_OBJ"); null when there is none.
    virtual engine::GameObject* LoadTemplate(const std::string& path) = 0;
    // A new copy of the template; null when it cannot be made.
    virtual engine::GameObject* Instantiate(const engine::GameObject& objTemplate) = 0;

    static std::shared_ptr<IObjTemplates> Instance();
    static void Install(std::shared_ptr<IObjTemplates> templates);
};

// Bare objects: a template is an inactive empty object named after the path's last part, a copy an
// empty object of the same name with the template's scale. Null without an engine.
class NullObjTemplates : public IObjTemplates {
public:
    engine::GameObject* LoadTemplate(const std::string& path) override;
    engine::GameObject* Instantiate(const engine::GameObject& objTemplate) override;
};

inline std::shared_ptr<IObjTemplates> IObjTemplates::Instance()
{
    return InterfaceSlot<IObjTemplates, NullObjTemplates>::Get();
}

inline void IObjTemplates::Install(std::shared_ptr<IObjTemplates> templates)
{
    InterfaceSlot<IObjTemplates, NullObjTemplates>::Install(std::move(templates));
}
