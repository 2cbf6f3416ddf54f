/*
 * Turns a scene document into live objects in three passes: build all the trees, apply their
 * fields, then activate the roots. Load fetches the document through the given loader and hands it
 * to Build, which can also be called with a document already parsed.
 */
#include "engine/core/scene/SceneFile.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/templates/TreeBuilder.h"

namespace engine {

using Json = nlohmann::ordered_json;

std::vector<GameObject*> SceneFile::Load(std::string_view resourcePath, const JsonLoader& loader)
{
    std::optional<Json> document;
    try {
        // An empty loader leaves document unset and ends in the same error as a loader that
        // answers none.
        if (loader) document = loader(resourcePath);
    } catch (const std::exception& error) {
        Log::Error(std::string(resourcePath) + ": the scene file cannot be read: " + error.what());
        return {};
    }
    if (!document) {
        Log::Error(std::string(resourcePath) + ": the scene file cannot be read");
        return {};
    }
    return Build(*document, resourcePath);
}

std::vector<GameObject*> SceneFile::Build(const nlohmann::ordered_json& document, std::string_view resourcePath)
{
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    if (!document.is_object() || objects == document.end() || !objects->is_array()) {
        Log::Error(std::string(resourcePath) + ": objects: expected an array of objects");
        return {};
    }
    TreeBuilder builder(resourcePath, ObjectTree::Kind::Scene);
    std::vector<std::pair<GameObject*, bool>> built;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const Json& description = (*objects)[i];
        GameObject* root = builder.BuildObject(description, "objects[" + std::to_string(i) + "]", nullptr);
        // The flag is only remembered here; applying it now would run Awake before the fields are
        // set.
        if (root != nullptr) built.emplace_back(root, description.value("active", true));
    }
    // Fields once the whole file stands, so references may name any object of it.
    builder.ApplyFields();
    // Activation runs the Awake of every component, now that all the objects and fields are in place.
    std::vector<GameObject*> roots;
    for (const auto& [root, active] : built) {
        // The Awake of an earlier root may have destroyed this one, so it is neither activated nor
        // returned.
        if (root->IsDestroyed()) continue;
        root->SetActive(active);
        roots.push_back(root);
    }
    return roots;
}

}  // namespace engine
