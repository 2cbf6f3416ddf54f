/*
 * Loads templates into a table keyed by the first copy's instance id, then builds further copies
 * by looking up that id. The pointer LoadTemplate returns is therefore the only key Instantiate
 * accepts.
 */
#include "ui/Field/FieldObjTemplates.h"

#include <iterator>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"

engine::GameObject* FieldObjTemplates::LoadTemplate(const std::string& path)
{
    if (engine::Engine::Current() == nullptr) return nullptr;
    // Templates of scenes already gone are dropped here, so the table stays as small as the pools.
    for (auto it = mTemplates.begin(); it != mTemplates.end();)
        it = it->second.master.Get() == nullptr ? mTemplates.erase(it) : std::next(it);
    std::optional<engine::Template> data = engine::Template::Load(path);
    if (!data) return nullptr;
    engine::GameObject* master = data->Instantiate();
    if (master == nullptr) return nullptr;
    master->SetActive(false);
    // The id is read from the live first copy, and the data is moved in last, after it has built
    // that copy.
    mTemplates.emplace(master->InstanceId(), Entry{engine::Ref<engine::GameObject>(master), std::move(*data)});
    return master;
}

engine::GameObject* FieldObjTemplates::Instantiate(const engine::GameObject& objTemplate)
{
    const auto found = mTemplates.find(objTemplate.InstanceId());
    // A matching id is not enough: the entry must still lead to this very object.
    if (found == mTemplates.end() || found->second.master.Get() != &objTemplate) {
        engine::Log::Error("FieldObjTemplates: \"" + objTemplate.name() + "\" was not loaded as a template");
        return nullptr;
    }
    return found->second.data.Instantiate();
}
