#pragma once

#include <map>
#include <string>

#include "battle/Presentation/IObjTemplates.h"
#include "engine/core/object/Ref.h"
#include "engine/core/templates/Template.h"

// The pooled battle objects from their templates ("Prefabs/Objs/TROOP_OBJ" and the like). A loaded
// template is kept as data beside an inactive first copy, which is what the pool holds as its
// template; copies are built from the data, so they get fresh components and their own fields.
class FieldObjTemplates final : public IObjTemplates {
public:
    engine::GameObject* LoadTemplate(const std::string& path) override;
    engine::GameObject* Instantiate(const engine::GameObject& objTemplate) override;

private:
    struct Entry {
        engine::Ref<engine::GameObject> master;
        engine::Template data;
    };
    std::map<int, Entry> mTemplates;  // by the first copy's instance id
};
