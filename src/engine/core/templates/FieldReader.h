#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectTree.h"
#include "engine/core/object/Ref.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/templates/EventDelegate.h"

namespace engine {

// Reads a component's serialised fields inside its ApplyFields. Every Read leaves the value as it was
// when the key is missing (so defaults stay) and answers false, remembering the first error, when
// the value has the wrong form; ApplyFields then answers ok().
//
// Forms: numbers; true/false; texts; colours as "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1;
// vectors as [x, y(, z)]; enumeration names from a table; asset paths (texts that Resources accepts)
// and lists of them; references {"ref": "Panel/OKBtn"} (null for none) to an object of the same tree
// or its component of the wanted type; event lists [{"target": "path", "component": "UIConfirmation",
// "method": "OnClickOKBtn"}] of operations registered with ComponentMethods.
class FieldReader {
public:
    using Json = nlohmann::ordered_json;

    explicit FieldReader(const Json& fields);

    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Color& out);
    bool Read(std::string_view key, Vector2& out);
    bool Read(std::string_view key, Vector3& out);

    template <class E>
    requires std::is_enum_v<E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names);

    bool ReadAsset(std::string_view key, std::string& out);
    bool ReadAssetList(std::string_view key, std::vector<std::string>& out);

    template <class T>
    bool ReadRef(std::string_view key, Ref<T>& out);

    // Appends the bound operations to the list (keeping delegates added by code).
    bool ReadEvents(std::string_view key, std::vector<EventDelegate>& out);

    bool Has(std::string_view key) const;
    bool ok() const { return mError.empty(); }
    const std::string& error() const { return mError; }

    // Parsing helpers shared with other readers of colours.
    static bool ParseColor(const Json& value, Color& out);
    static bool ParseHexColor(std::string_view text, Color& out);

private:
    const Json* Find(std::string_view key) const;
    bool Fail(std::string_view key, const std::string& message);
    // The object a reference names; sets found to false for null. Fails for a bad form.
    bool ResolveObject(std::string_view key, const Json& value, GameObject*& object);

    const Json& mFields;
    std::string mError;
};

template <class E>
requires std::is_enum_v<E>
bool FieldReader::ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    if (!value->is_string()) return Fail(key, "expected a name, found " + JsonText::Describe(*value));
    const std::string& text = value->get_ref<const std::string&>();
    std::string known;
    for (const auto& [name, member] : names) {
        if (text == name) {
            out = member;
            return true;
        }
        known += known.empty() ? name : std::string(", ") + name;
    }
    return Fail(key, "unknown name '" + text + "' (known: " + known + ")");
}

template <class T>
bool FieldReader::ReadRef(std::string_view key, Ref<T>& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    GameObject* object = nullptr;
    if (!ResolveObject(key, *value, object)) return false;
    if (object == nullptr) {
        out.Reset();
        return true;
    }
    T* target = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        target = object;
    } else if constexpr (std::is_base_of_v<Transform, T>) {
        target = dynamic_cast<T*>(object->transform());
    } else {
        target = object->GetComponent<T>();
    }
    if (target == nullptr)
        return Fail(key, "'" + value->at("ref").template get<std::string>() + "' has no such component");
    out = Ref<T>(target);
    return true;
}

}  // namespace engine
