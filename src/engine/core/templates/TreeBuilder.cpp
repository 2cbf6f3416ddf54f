/*
 * Builds a tree of objects from JSON in two passes. BuildObject checks a description, creates the
 * object with its components and goes on to the children, while AddComponent queues each
 * component's fields in mPending. ApplyFields then works through the queue with the tree current,
 * when objects that come later in the document exist and can be referenced. The queue points into
 * the JSON, so the document must stay alive and unchanged between the two calls. Problems are
 * logged with their path in the document, and the object concerned is left out.
 */
#include "engine/core/templates/TreeBuilder.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/PlatformComponents.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/RenderComponents.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/ui/UIKit.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kLayoutNodeType = "RectTransform";

// Index("objects[0]", "children", 2) gives "objects[0].children[2]", the form in which errors name
// a place.
std::string Index(const std::string& path, const char* key, std::size_t index)
{
    return path + "." + key + "[" + std::to_string(index) + "]";
}

// Looks ahead for the layout component, because the kind of transform is chosen when the object is
// created, before its components are added.
bool WantsLayoutNode(const Json& description)
{
    const auto components = description.find("components");
    if (components == description.end() || !components->is_array()) return false;
    for (const Json& entry : *components) {
        if (!entry.is_object()) continue;
        const auto type = entry.find("type");
        if (type != entry.end() && type->is_string() && type->get_ref<const std::string&>() == kLayoutNodeType)
            return true;
    }
    return false;
}

}  // namespace

void TreeBuilder::RegisterBuiltInComponents()
{
    // The registries are shared by all builders, so the first builder fills them and later ones
    // skip it.
    static std::once_flag once;
    std::call_once(once, [] {
        ComponentRegistry::RegisterFactory(
            kLayoutNodeType,
            [](GameObject& object) -> Component* { return dynamic_cast<RectTransform*>(object.transform()); },
            // A layout node reads its Transform's fields too.
            {"localPosition", "localEulerAngles", "localScale", "anchorMin", "anchorMax", "pivot", "sizeDelta",
             "anchoredPosition", "anchoredPosition3D", "offsetMin", "offsetMax"});
        UIKit::RegisterComponents();
        PlatformComponents::Register();
        RenderComponents::Register();
    });
}

TreeBuilder::TreeBuilder(std::string_view resource, ObjectTree::Kind kind) : mResource(resource), mTree(kind)
{
    // Has to come before the first BuildObject, since CheckComponent refuses types that are not
    // registered.
    RegisterBuiltInComponents();
}

GameObject* TreeBuilder::BuildObject(const Json& description, const std::string& path, GameObject* parent)
{
    int layer = 0;
    // Name, tag, layer and the list of components are checked before anything is created. Children
    // are checked one by one as their own turn comes.
    if (!Check(description, path, layer)) return nullptr;

    std::string name = description.value("name", std::string("GameObject"));
    GameObject* object = WantsLayoutNode(description) ? GameObject::CreateWith<RectTransform>(std::move(name))
                                                      : GameObject::Create(std::move(name));
    if (object == nullptr) return nullptr;
    // Switched off before components are added, so that Awake and OnEnable wait until the fields
    // have been applied.
    object->SetActive(false);
    if (parent != nullptr)
        object->transform()->SetParent(parent->transform(), false);
    else
        mTree.AddRoot(object);
    if (const auto tag = description.find("tag"); tag != description.end()) object->SetTag(tag->get<std::string>());
    object->SetLayer(layer);

    if (const auto components = description.find("components"); components != description.end()) {
        for (std::size_t i = 0; i < components->size(); ++i) {
            if (!AddComponent(*object, (*components)[i], Index(path, "components", i))) {
                // Fields already queued for this object stay in mPending; ApplyFields passes over
                // them because their Refs no longer give an object.
                Object::DestroyImmediate(object);
                return nullptr;
            }
        }
    }
    if (const auto children = description.find("children"); children != description.end()) {
        // The result is not used: a refused child has logged its error, and its parent and
        // siblings are still built.
        for (std::size_t i = 0; i < children->size(); ++i)
            BuildObject((*children)[i], Index(path, "children", i), object);
    }
    // A child gets its own flag now but stays asleep under the inactive root. The root's flag is
    // left to the caller, who activates it after ApplyFields.
    if (parent != nullptr) object->SetActive(description.value("active", true));
    return object;
}

void TreeBuilder::ApplyFields()
{
    // Makes this tree the current one for the loop, which FieldReader needs to resolve references
    // and to hand back its error text.
    ObjectTree::Scope scope(mTree);
    for (const Pending& pending : mPending) {
        Component* component = pending.component.Get();
        GameObject* object = pending.object.Get();
        // Skips entries whose object went away, for instance when an earlier component of the same
        // object had its fields refused.
        if (component == nullptr || object == nullptr) continue;
        // Otherwise the message of an earlier component could be reported for this one.
        mTree.ClearFieldError();
        std::string failure;
        bool applied = false;
        try {
            applied = component->ApplyFields(*pending.fields);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (applied) continue;
        if (!failure.empty()) {
            Report(pending.path + ".fields", "'" + pending.type + "' failed: " + failure);
        } else if (!mTree.fieldError().empty()) {
            // The field error starts with its key, so it continues the path, as in
            // "objects[0].components[1].fields.width: expected a number".
            Report(pending.path + ".fields." + mTree.fieldError(), "rejected by '" + pending.type + "'");
        } else {
            Report(pending.path + ".fields",
                   "rejected by '" + pending.type + "': " + JsonText::Describe(*pending.fields));
        }
        // Refused fields cost the whole object, not just the component, so no object is left with
        // half of its setup.
        Object::DestroyImmediate(object);
    }
    mPending.clear();
}

void TreeBuilder::Report(const std::string& path, const std::string& message) const
{
    Log::Error(mResource + ": " + path + ": " + message);
}

// Stops at the first problem, which has been logged by then. Apart from the layer, BuildObject
// reads the values from the JSON again and relies on the types proved here.
bool TreeBuilder::Check(const Json& description, const std::string& path, int& layer) const
{
    if (!description.is_object()) {
        Report(path, "expected an object, found " + JsonText::Describe(description));
        return false;
    }
    // An object's place is its Transform component's; a key the format does not know (an older
    // node-level "localPosition") would be dropped without a word.
    for (const auto& [key, value] : description.items()) {
        static constexpr std::string_view kKeys[] = {"name", "tag", "layer", "active", "children", "components"};
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
            Report(path + "." + key, "unknown key (an object has name, tag, layer, active, children, components)");
            return false;
        }
    }
    for (const char* key : {"name", "tag"}) {
        const auto it = description.find(key);
        if (it != description.end() && !it->is_string()) {
            Report(path + "." + key, "expected a string, found " + JsonText::Describe(*it));
            return false;
        }
    }
    if (const auto it = description.find("layer");
        it != description.end() && !CheckLayer(*it, path + ".layer", layer)) {
        // A missing layer leaves the caller's value, which BuildObject sets to 0.
        return false;
    }
    if (const auto it = description.find("active"); it != description.end() && !it->is_boolean()) {
        Report(path + ".active", "expected true or false, found " + JsonText::Describe(*it));
        return false;
    }
    // Only the list itself is checked here; its entries go through Check when BuildObject reaches
    // them.
    if (const auto it = description.find("children"); it != description.end() && !it->is_array()) {
        Report(path + ".children", "expected an array, found " + JsonText::Describe(*it));
        return false;
    }
    const auto components = description.find("components");
    if (components == description.end()) return true;
    if (!components->is_array()) {
        Report(path + ".components", "expected an array, found " + JsonText::Describe(*components));
        return false;
    }
    for (std::size_t i = 0; i < components->size(); ++i) {
        if (!CheckComponent((*components)[i], Index(path, "components", i))) return false;
    }
    return true;
}

bool TreeBuilder::CheckLayer(const Json& value, const std::string& path, int& layer) const
{
    if (value.is_string()) {
        layer = LayerMask::NameToLayer(value.get<std::string>());
        // A negative answer marks a name that LayerMask does not know.
        if (layer >= 0) return true;
        Report(path, "unknown layer '" + value.get<std::string>() + "'");
        return false;
    }
    if (value.is_number_integer()) {
        // The range is tested at full width before the cast to int, as 4294967296 would otherwise
        // shrink to layer 0. The JSON library parses 5 as unsigned and -1 as signed, hence the two
        // comparisons.
        if (value.is_number_unsigned()
                ? value.get<std::uint64_t>() > 31u
                : (value.get<std::int64_t>() < 0 || value.get<std::int64_t>() >= LayerMask::kLayerCount)) {
            Report(path, "layer " + JsonText::Describe(value) + " is outside 0..31");
            return false;
        }
        layer = static_cast<int>(value.get<std::int64_t>());
        return true;
    }
    Report(path, "expected a layer name or number, found " + JsonText::Describe(value));
    return false;
}

bool TreeBuilder::CheckComponent(const Json& entry, const std::string& path) const
{
    if (!entry.is_object()) {
        Report(path, "expected an object, found " + JsonText::Describe(entry));
        return false;
    }
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        Report(path + ".type",
               type == entry.end() ? "missing" : "expected a string, found " + JsonText::Describe(*type));
        return false;
    }
    // Asked here as well as on adding, so an unknown type is refused before the object exists.
    if (!ComponentRegistry::IsRegistered(type->get<std::string>())) {
        Report(path + ".type", "unknown component '" + type->get<std::string>() + "'");
        return false;
    }
    const auto fields = entry.find("fields");
    if (fields == entry.end()) return true;
    if (!fields->is_object()) {
        Report(path + ".fields", "expected an object, found " + JsonText::Describe(*fields));
        return false;
    }
    // A field the component does not read would be dropped without a word (a misspelt or an old name).
    const std::string& name = type->get_ref<const std::string&>();
    for (const auto& [key, value] : fields->items()) {
        // Only the name is compared with the declared ones. Whether the value fits is decided
        // later by the component's own ApplyFields.
        if (ComponentRegistry::DeclaresField(name, key)) continue;
        std::string declared;
        // Lists the accepted names in the message, joined as "pivot, sizeDelta", so the right
        // spelling can be read from the log.
        for (const std::string& field : ComponentRegistry::DeclaredFields(name))
            declared += (declared.empty() ? "" : ", ") + field;
        Report(path + ".fields." + key,
               "unknown field of '" + name + "' (" +
                   (declared.empty() ? std::string("it reads no fields") : "its fields: " + declared) + ")");
        return false;
    }
    return true;
}

bool TreeBuilder::AddComponent(GameObject& object, const Json& entry, const std::string& path)
{
    const std::string type = entry.at("type").get<std::string>();
    // A registered type can still fail here, as when the factory for the layout type finds a plain
    // Transform.
    Component* component = ComponentRegistry::Add(object, type);
    if (component == nullptr) {
        Report(path + ".type", "component '" + type + "' could not be added");
        return false;
    }
    const auto fields = entry.find("fields");
    // A component without "fields" is not queued, so its ApplyFields is not called and its
    // defaults stand.
    if (fields != entry.end())
        mPending.push_back({Ref<Component>(component), Ref<GameObject>(&object), type, &*fields, path});
    return true;
}

}  // namespace engine
