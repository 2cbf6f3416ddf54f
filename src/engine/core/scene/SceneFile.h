#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/resources/JsonLoader.h"

namespace engine {

class GameObject;

// Builds objects from a scene file into the active scene:
//
//     {"objects": [{"name": "Boot", "tag": "Player", "layer": "UI" (or 5), "active": true,
//                   "components": [{"type": "GameState", "fields": {...}}],
//                   "children": [ ...objects... ]}]}
//
// Every key of an object is optional ("name" defaults to "GameObject"). Components are made by
// their registered name (ComponentRegistry) and get their "fields" through ApplyFields before any
// Awake runs: the whole file is built first, then the fields are applied (so references, read with
// FieldReader, may name any object of the file: "Boot/Camera"), then each root is activated in order.
// Templates use the same object format (TreeBuilder, Template).
//
// An error names the resource and the JSON path ("Scenes/Boot: objects[1].components[0].type:
// unknown component 'Foo'"); the object concerned is skipped with its children, the rest is built.
class SceneFile {
public:
    SceneFile() = delete;

    // Answers the root objects made.
    static std::vector<GameObject*> Load(std::string_view resourcePath, const JsonLoader& loader);
    static std::vector<GameObject*> Build(const nlohmann::ordered_json& document, std::string_view resourcePath);
};

}  // namespace engine
