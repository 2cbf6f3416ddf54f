/*
 * Turns a JSON scene document into live GameObjects. Load obtains the document from the caller's
 * loader and hands it to Build, which walks the "objects" array and has a Builder create each root
 * with its subtree. A description is checked before its object is created, and a faulty one is
 * logged with its JSON path and skipped while its siblings continue. Roots stay inactive until the
 * whole array has been built; a second pass then applies their "active" flags in document order.
 */
#include "engine/core/SceneFile.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Renders a value for an error message on one line. The replace handler substitutes invalid UTF-8,
// where the default handler would throw in the middle of reporting. A 200-byte dump is cut to 77
// bytes plus "...", 80 in total.
std::string Describe(const Json& value)
{
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

// Extends a path by one array element: "objects[0]", "children" and 2 give
// "objects[0].children[2]", which is how nested errors show their position.
std::string Index(const std::string& path, const char* key, std::size_t index)
{
    return path + "." + key + "[" + std::to_string(index) + "]";
}

// Creates one object tree per BuildObject call. The Check methods must pass first, because the
// building code reads keys with calls that throw on a wrong type.
class Builder {
public:
    explicit Builder(std::string_view resource) : mResource(resource) {}

    // The object and its subtree, inactive; null when skipped.
    GameObject* BuildObject(const Json& description, const std::string& path, GameObject* parent)
    {
        // Stays 0 when the description has no "layer" key.
        int layer = 0;
        if (!Check(description, path, layer)) return nullptr;

        GameObject* object = GameObject::Create(description.value("name", std::string("GameObject")));
        if (object == nullptr) return nullptr;
        // Deactivated before any component is attached, so Awake waits for the activation pass in
        // Build.
        object->SetActive(false);
        if (parent != nullptr) object->transform()->SetParent(parent->transform(), false);
        if (const auto tag = description.find("tag"); tag != description.end()) object->SetTag(tag->get<std::string>());
        object->SetLayer(layer);

        // Components come before children, so when one fails there is no subtree yet and only this
        // object has to be destroyed.
        if (const auto components = description.find("components"); components != description.end()) {
            for (std::size_t i = 0; i < components->size(); ++i) {
                if (!AddComponent(*object, (*components)[i], Index(path, "components", i))) {
                    Object::DestroyImmediate(object);
                    return nullptr;
                }
            }
        }
        if (const auto children = description.find("children"); children != description.end()) {
            // The result is ignored on purpose: a child that fails has already been reported, and
            // its parent and siblings are kept.
            for (std::size_t i = 0; i < children->size(); ++i) BuildObject((*children)[i], Index(path, "children", i), object);
        }
        // A child can take its own flag now because the root above it is still inactive. A root is
        // left inactive here, and Build sets its flag later.
        if (parent != nullptr) object->SetActive(description.value("active", true));
        return object;
    }

private:
    void Report(const std::string& path, const std::string& message) const
    {
        Log::Error(std::string(mResource) + ": " + path + ": " + message);
    }

    // The object's own keys and its components' types; the children are checked as they are built.
    bool Check(const Json& description, const std::string& path, int& layer) const
    {
        if (!description.is_object()) {
            Report(path, "expected an object, found " + Describe(description));
            return false;
        }
        // A key that is present with null counts as a wrong type, not as absent; only a missing
        // key gets the default.
        for (const char* key : {"name", "tag"}) {
            const auto it = description.find(key);
            if (it != description.end() && !it->is_string()) {
                Report(path + "." + key, "expected a string, found " + Describe(*it));
                return false;
            }
        }
        if (const auto it = description.find("layer"); it != description.end() && !CheckLayer(*it, path + ".layer", layer)) {
            return false;
        }
        if (const auto it = description.find("active"); it != description.end() && !it->is_boolean()) {
            Report(path + ".active", "expected true or false, found " + Describe(*it));
            return false;
        }
        if (const auto it = description.find("children"); it != description.end() && !it->is_array()) {
            Report(path + ".children", "expected an array, found " + Describe(*it));
            return false;
        }
        const auto components = description.find("components");
        if (components == description.end()) return true;
        if (!components->is_array()) {
            Report(path + ".components", "expected an array, found " + Describe(*components));
            return false;
        }
        // Every component entry is checked before the object exists, so an unknown type in the
        // last entry costs no half-built object.
        for (std::size_t i = 0; i < components->size(); ++i) {
            if (!CheckComponent((*components)[i], Index(path, "components", i))) return false;
        }
        return true;
    }

    // Accepts a layer name or an integer and writes the layer only as a result of that lookup or
    // range check. A float such as 3.0 is not an integer to the JSON library and is refused by the
    // last message.
    bool CheckLayer(const Json& value, const std::string& path, int& layer) const
    {
        if (value.is_string()) {
            layer = LayerMask::NameToLayer(value.get<std::string>());
            if (layer >= 0) return true;
            Report(path, "unknown layer '" + value.get<std::string>() + "'");
            return false;
        }
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            // Large unsigned values are tested in their own type, since 18446744073709551615 would
            // read as -1 in the signed conversion. 32 is refused here, -1 by the test below, and
            // 31 passes this one.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > 31u) {
                Report(path, "layer " + Describe(value) + " is outside 0..31");
                return false;
            }
            if (number < 0 || number >= LayerMask::kLayerCount) {
                Report(path, "layer " + Describe(value) + " is outside 0..31");
                return false;
            }
            layer = static_cast<int>(number);
            return true;
        }
        Report(path, "expected a layer name or number, found " + Describe(value));
        return false;
    }

    bool CheckComponent(const Json& entry, const std::string& path) const
    {
        if (!entry.is_object()) {
            Report(path, "expected an object, found " + Describe(entry));
            return false;
        }
        const auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            // The iterator may be dereferenced only in the second branch, where the key is known
            // to exist.
            Report(path + ".type", type == entry.end() ? "missing" : "expected a string, found " + Describe(*type));
            return false;
        }
        if (!ComponentRegistry::IsRegistered(type->get<std::string>())) {
            Report(path + ".type", "unknown component '" + type->get<std::string>() + "'");
            return false;
        }
        const auto fields = entry.find("fields");
        if (fields != entry.end() && !fields->is_object()) {
            Report(path + ".fields", "expected an object, found " + Describe(*fields));
            return false;
        }
        return true;
    }

    // Adds one component and applies its fields. Relies on CheckComponent having passed: "type" is
    // then a string, and "fields", if present, an object.
    bool AddComponent(GameObject& object, const Json& entry, const std::string& path) const
    {
        const std::string type = entry.at("type").get<std::string>();
        // A registered type can still yield null, so this is checked separately from IsRegistered.
        Component* component = ComponentRegistry::Add(object, type);
        if (component == nullptr) {
            Report(path + ".type", "component '" + type + "' could not be added");
            return false;
        }
        const auto fields = entry.find("fields");
        if (fields == entry.end()) return true;
        std::string failure;
        bool applied = false;
        // An exception from ApplyFields counts as a failed component, so it drops this object and
        // does not abort the scene.
        try {
            applied = component->ApplyFields(*fields);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (applied) return true;
        // An empty failure text means that ApplyFields returned false, which is logged with the
        // fields themselves; otherwise the exception's text is logged.
        Report(path + ".fields", failure.empty() ? "rejected by '" + type + "': " + Describe(*fields)
                                                 : "'" + type + "' failed: " + failure);
        return false;
    }

    // A view, not a copy: the path must outlive the builder, which holds because Build keeps the
    // builder local.
    std::string_view mResource;
};

}  // namespace

// An empty loader, a loader that returns nothing and one that throws all end in a logged error and
// an empty result. Only the loader call is inside the try block.
std::vector<GameObject*> SceneFile::Load(std::string_view resourcePath, const JsonLoader& loader)
{
    std::optional<Json> document;
    try {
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
    Builder builder(resourcePath);
    // Each root is paired with the flag it should receive once everything is built.
    std::vector<std::pair<GameObject*, bool>> built;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const Json& description = (*objects)[i];
        GameObject* root = builder.BuildObject(description, "objects[" + std::to_string(i) + "]", nullptr);
        // A non-null root means that its description passed Check, so "active" is a boolean or
        // absent.
        if (root != nullptr) built.emplace_back(root, description.value("active", true));
    }
    // Activation runs the Awake of every component, now that all the objects and fields are in place.
    std::vector<GameObject*> roots;
    for (const auto& [root, active] : built) {
        // Awake code run by an earlier root may have destroyed this one.
        if (root->IsDestroyed()) continue;
        root->SetActive(active);
        // Roots whose flag is false are returned too, still inactive.
        roots.push_back(root);
    }
    return roots;
}

}  // namespace engine
