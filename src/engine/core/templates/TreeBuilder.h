#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object/ObjectTree.h"
#include "engine/core/object/Ref.h"

namespace engine {

class Component;
class GameObject;

// Builds object trees from their JSON description, for scene files and templates alike:
//
//     {"name": "OKBtn", "tag": "...", "layer": "UI" (or 5), "active": true,
//      "components": [{"type": "UIButton", "fields": {...}}], "children": [ ...objects... ]}
//
// An object whose components include "RectTransform" gets a layout node as its transform.
// Building is three steps: BuildObject makes every object inactive with its components; ApplyFields
// then hands each component its fields, with the whole tree in place so references resolve; the
// caller finally activates the roots, which runs the hooks. An error names the resource and the JSON
// path; the object concerned is skipped (destroyed) with its children.
class TreeBuilder {
public:
    using Json = nlohmann::ordered_json;

    TreeBuilder(std::string_view resource, ObjectTree::Kind kind);

    // The object and its subtree, inactive (children keep their own active flag); null when skipped.
    GameObject* BuildObject(const Json& description, const std::string& path, GameObject* parent);
    // Applies the fields of every component built so far, in build order.
    void ApplyFields();

    ObjectTree& tree() { return mTree; }
    const std::string& resource() const { return mResource; }

    // Registers the engine's own component types (layout nodes, widgets, tweens) once.
    static void RegisterBuiltInComponents();

private:
    struct Pending {
        Ref<Component> component;
        Ref<GameObject> object;
        std::string type;
        const Json* fields;
        std::string path;
    };

    void Report(const std::string& path, const std::string& message) const;
    bool Check(const Json& description, const std::string& path, int& layer) const;
    bool CheckLayer(const Json& value, const std::string& path, int& layer) const;
    bool CheckComponent(const Json& entry, const std::string& path) const;
    bool AddComponent(GameObject& object, const Json& entry, const std::string& path);

    std::string mResource;
    ObjectTree mTree;
    std::vector<Pending> mPending;
};

}  // namespace engine
