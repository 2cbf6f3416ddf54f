/*
 * Loads an object description, checks that it has a single root, and builds live trees from it.
 * Load hands the document to FromJson, the gate that root() relies on, and Instantiate runs a
 * TreeBuilder over it: build, apply fields, place, activate. The document stays unchanged, so one
 * Template can be instantiated repeatedly.
 */
#include "engine/core/templates/Template.h"

#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/templates/TreeBuilder.h"

namespace engine {

std::optional<Template> Template::Load(std::string_view path)
{
    Engine* engine = Engine::CurrentOrLog("Template.Load");
    if (engine == nullptr) return std::nullopt;
    std::optional<Json> document;
    try {
        // With no loader set, the document stays empty and the load ends in the error below.
        if (engine->jsonLoader()) document = engine->jsonLoader()(path);
    } catch (const std::exception& error) {
        Log::Error(std::string(path) + ": the template cannot be read: " + error.what());
        return std::nullopt;
    }
    if (!document) {
        Log::Error(std::string(path) + ": the template cannot be read");
        return std::nullopt;
    }
    return FromJson(std::move(*document), path);
}

std::optional<Template> Template::FromJson(Json document, std::string_view path)
{
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array() || objects->size() != 1) {
        Log::Error(std::string(path) + ": objects: a template holds exactly one root object");
        return std::nullopt;
    }
    return Template(std::move(document), std::string(path));
}

GameObject* Template::Instantiate(std::string_view path, Transform* parent)
{
    const std::optional<Template> loaded = Load(path);
    return loaded ? loaded->Instantiate(parent) : nullptr;
}

GameObject* Template::Instantiate(Transform* parent) const
{
    const Json& description = root();
    TreeBuilder builder(mPath, ObjectTree::Kind::Template);
    GameObject* object = builder.BuildObject(description, "objects[0]", nullptr);
    if (object == nullptr) return nullptr;
    builder.ApplyFields();
    // ApplyFields destroys an object whose fields are refused. When that is the root, there is
    // nothing left to place or activate.
    if (object->IsDestroyed()) return nullptr;
    if (parent != nullptr) {
        object->transform()->SetParent(parent, false);
        if (object->transform()->parent() != parent)
            Log::Warning(mPath + ": the template could not be placed under its parent");
    }
    // BuildObject leaves a root inactive, so its flag is applied here, once fields and parent are
    // set. The builder has already checked that "active" is a boolean, without which value() would
    // throw.
    object->SetActive(description.is_object() ? description.value("active", true) : true);
    return object;
}

}  // namespace engine
