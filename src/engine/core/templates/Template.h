#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;

// An object tree kept as data and built on demand: window templates ("UI/" + the window's name,
// placed under the root template "UI/UI Root"), "Prefabs/..." and the like. A template file holds
// one root in the scene-file format: {"objects": [{"name": "UIConfirmation", "components": [...],
// "children": [...]}]} (TreeBuilder describes an object).
//
// Instantiate builds the tree inactive, applies every component's fields (references and event
// bindings resolve inside the tree), places the root under the parent (local placement as in the
// file) and then activates it when the file says so, which runs Awake and OnEnable of the whole tree
// before Instantiate returns; Start follows at the next update phase, as for any new component.
class Template {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* kUIFolder = "UI/";
    static constexpr const char* kUIRootPath = "UI/UI Root";

    // Through the current engine's JSON loader; none (logged) when missing or not a template.
    static std::optional<Template> Load(std::string_view path);
    // From a document in memory; none (logged) when it is not a template.
    static std::optional<Template> FromJson(Json document, std::string_view path);
    // Load, then Instantiate; null when either fails.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    // Null (logged) when the root object is refused.
    GameObject* Instantiate(Transform* parent = nullptr) const;

    const std::string& path() const { return mPath; }
    const Json& root() const { return mDocument.at("objects").at(0); }

private:
    Template(Json document, std::string path) : mDocument(std::move(document)), mPath(std::move(path)) {}

    Json mDocument;
    std::string mPath;
};

}  // namespace engine
