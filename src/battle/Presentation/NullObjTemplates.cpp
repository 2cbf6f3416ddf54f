/*
 * Makes bare named objects where real templates would be loaded, and gives null while no engine is
 * current.
 */
#include "battle/Presentation/IObjTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/object/Transform.h"

engine::GameObject* NullObjTemplates::LoadTemplate(const std::string& path)
{
    if (engine::Engine::Current() == nullptr) return nullptr;
    const std::size_t slash = path.find_last_of('/');
    // "Prefabs/UI/Bar" and "Bar" both give an object named "Bar".
    engine::GameObject* obj = engine::GameObject::Create(slash == std::string::npos ? path : path.substr(slash + 1));
    if (obj != nullptr) obj->SetActive(false);
    return obj;
}

engine::GameObject* NullObjTemplates::Instantiate(const engine::GameObject& objTemplate)
{
    if (engine::Engine::Current() == nullptr) return nullptr;
    engine::GameObject* obj = engine::GameObject::Create(objTemplate.name());
    // The copy takes over the name and local scale but not the inactive state that LoadTemplate
    // sets.
    if (obj != nullptr && obj->transform() != nullptr && objTemplate.transform() != nullptr)
        obj->transform()->SetLocalScale(objTemplate.transform()->localScale());
    return obj;
}
