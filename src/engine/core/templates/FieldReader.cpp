/*
 * Turns JSON values into typed fields, one key per call. A read looks its key up with Find, checks
 * the form, and writes the output only once the value is accepted; a refusal goes through Fail,
 * which records the message and gives the false to return. References and event bindings also need
 * a current ObjectTree, which TreeBuilder::ApplyFields sets up, because their paths are resolved
 * in it. The reader keeps only a reference to the JSON, so the document has to outlive it.
 */
#include "engine/core/templates/FieldReader.h"

#include <cmath>

#include "engine/core/object/ComponentMethods.h"
#include "engine/core/resources/Resources.h"

namespace engine {

namespace {

// Stops at the first bad element with earlier ones already written, so callers pass a scratch
// array of at least maxCount floats and copy it on success. Elements past the end of a short list
// keep what the caller put there.
bool ReadFloats(const nlohmann::ordered_json& value, std::size_t minCount, std::size_t maxCount, float* out)
{
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        const double number = value[i].get<double>();
        if (!std::isfinite(number)) return false;
        out[i] = static_cast<float>(number);
    }
    return true;
}

// Gives -1 for a character that is no hex digit, which ParseHexColor tests before joining two
// digits.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

FieldReader::FieldReader(const Json& fields) : mFields(fields) {}

const FieldReader::Json* FieldReader::Find(std::string_view key) const
{
    // Fields that are not a JSON object count as having no keys, so the reads keep the defaults.
    if (!mFields.is_object()) return nullptr;
    const auto it = mFields.find(key);
    return it == mFields.end() ? nullptr : &*it;
}

bool FieldReader::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

bool FieldReader::Fail(std::string_view key, const std::string& message)
{
    std::string error = std::string(key) + ": " + message;
    // The tree gets the message as well, since TreeBuilder has no access to this reader and takes
    // the text for its log from there.
    if (ObjectTree* tree = ObjectTree::Current()) tree->SetFieldError(error);
    // Later failures do not replace the first, so error() names the field that went wrong first.
    if (mError.empty()) mError = std::move(error);
    return false;
}

bool FieldReader::Read(std::string_view key, float& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    // Whole numbers pass too: is_number covers integers as well as fractions.
    if (!value->is_number()) return Fail(key, "expected a number, found " + JsonText::Describe(*value));
    out = value->get<float>();
    return true;
}

bool FieldReader::Read(std::string_view key, int& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    if (value->is_number_integer()) {
        // Unsigned values are compared as unsigned, because 18446744073709551615 read as a signed
        // 64-bit number would turn into -1 and pass the range test.
        if (value->is_number_unsigned()
                ? value->get<std::uint64_t>() <= 2147483647u
                : (value->get<std::int64_t>() >= -2147483648LL && value->get<std::int64_t>() <= 2147483647LL)) {
            out = static_cast<int>(value->get<std::int64_t>());
            return true;
        }
        return Fail(key, "the number " + JsonText::Describe(*value) + " is out of range");
    }
    // A number written as 3.0 ends here, since the JSON library stores it as floating point even
    // though its value is whole.
    return Fail(key, "expected a whole number, found " + JsonText::Describe(*value));
}

bool FieldReader::Read(std::string_view key, bool& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    if (!value->is_boolean()) return Fail(key, "expected true or false, found " + JsonText::Describe(*value));
    out = value->get<bool>();
    return true;
}

bool FieldReader::Read(std::string_view key, std::string& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    if (!value->is_string()) return Fail(key, "expected a text, found " + JsonText::Describe(*value));
    out = value->get<std::string>();
    return true;
}

bool FieldReader::ParseHexColor(std::string_view text, Color& out)
{
    // The '#' is optional, so "ff8000" and "#ff8000" give the same colour.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1 and is only overwritten when there are eight digits.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // Two digits make one channel. For "ff8000" the pairs are 255, 128 and 0, which gives 1,
        // about 0.502 and 0.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool FieldReader::ParseColor(const Json& value, Color& out)
{
    if (value.is_string()) return ParseHexColor(value.get_ref<const std::string&>(), out);
    // A list of three numbers keeps this alpha of 1. Channels from a list are taken as given,
    // without clamping to 0..1.
    float channels[4] = {0, 0, 0, 1};
    if (!ReadFloats(value, 3, 4, channels)) return false;
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool FieldReader::Read(std::string_view key, Color& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    if (!ParseColor(*value, out))
        return Fail(key, "expected a colour (\"#rrggbb\" or [r, g, b, a]), found " + JsonText::Describe(*value));
    return true;
}

bool FieldReader::Read(std::string_view key, Vector2& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    float xy[2] = {};
    if (!ReadFloats(*value, 2, 2, xy)) return Fail(key, "expected [x, y], found " + JsonText::Describe(*value));
    out = Vector2(xy[0], xy[1]);
    return true;
}

bool FieldReader::Read(std::string_view key, Vector3& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    // Two numbers are enough, as z stays 0: [3, 4] gives (3, 4, 0).
    float xyz[3] = {0, 0, 0};
    if (!ReadFloats(*value, 2, 3, xyz)) return Fail(key, "expected [x, y, z], found " + JsonText::Describe(*value));
    out = Vector3(xyz[0], xyz[1], xyz[2]);
    return true;
}

bool FieldReader::ReadAsset(std::string_view key, std::string& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    // An explicit null clears the path, whereas a missing key keeps the default.
    if (value->is_null()) {
        out.clear();
        return true;
    }
    if (!value->is_string()) return Fail(key, "expected an asset path, found " + JsonText::Describe(*value));
    const std::string& path = value->get_ref<const std::string&>();
    // CheckName answers with the reason for a refusal, and an empty text means the name is
    // accepted.
    if (const std::string why = Resources::CheckName(path); !why.empty()) {
        return Fail(key, "refused asset path '" + path + "': " + why);
    }
    out = path;
    return true;
}

bool FieldReader::ReadAssetList(std::string_view key, std::vector<std::string>& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    if (!value->is_array()) return Fail(key, "expected a list of asset paths, found " + JsonText::Describe(*value));
    // Collected on the side, so one bad entry leaves the caller's list untouched. An accepted list
    // replaces the old one, and an empty one clears it.
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& item = (*value)[i];
        const std::string itemKey = std::string(key) + "[" + std::to_string(i) + "]";
        if (!item.is_string()) return Fail(itemKey, "expected an asset path, found " + JsonText::Describe(item));
        if (const std::string why = Resources::CheckName(item.get_ref<const std::string&>()); !why.empty()) {
            return Fail(itemKey, "refused asset path '" + item.get<std::string>() + "': " + why);
        }
        paths.push_back(item.get<std::string>());
    }
    out = std::move(paths);
    return true;
}

// Has two good outcomes: true with an object, or true with null for a JSON null. ReadRef therefore
// tests the pointer as well as the answer.
bool FieldReader::ResolveObject(std::string_view key, const Json& value, GameObject*& object)
{
    object = nullptr;
    if (value.is_null()) return true;
    const auto ref = value.is_object() ? value.find("ref") : value.end();
    if (!value.is_object() || ref == value.end() || !ref->is_string()) {
        return Fail(key, "expected a reference {\"ref\": \"path\"}, found " + JsonText::Describe(value));
    }
    ObjectTree* tree = ObjectTree::Current();
    // Without a current tree there is nothing to resolve the path in. Null is answered before
    // this, so it can be read anywhere.
    if (tree == nullptr) return Fail(key, "references can only be read from a template or scene file");
    object = tree->Resolve(ref->get_ref<const std::string&>());
    if (object == nullptr) return Fail(key, "nothing at '" + ref->get<std::string>() + "' in this tree");
    return true;
}

bool FieldReader::ReadEvents(std::string_view key, std::vector<EventDelegate>& out)
{
    const Json* value = Find(key);
    if (value == nullptr) return true;
    if (!value->is_array()) return Fail(key, "expected a list of event bindings, found " + JsonText::Describe(*value));
    std::vector<EventDelegate> bound;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& item = (*value)[i];
        // Failures name the entry and its part, such as "onClick[1].method" for the second binding
        // under the key "onClick".
        const std::string itemKey = std::string(key) + "[" + std::to_string(i) + "]";
        if (!item.is_object())
            return Fail(itemKey, "expected {\"target\", \"component\", \"method\"}, found " + JsonText::Describe(item));
        for (const char* part : {"component", "method"}) {
            const auto it = item.find(part);
            if (it == item.end() || !it->is_string()) return Fail(itemKey + "." + part, "expected a text");
        }
        const std::string type = item.at("component").get<std::string>();
        const std::string method = item.at("method").get<std::string>();
        GameObject* target = nullptr;
        const auto targetIt = item.find("target");
        if (targetIt != item.end() && !targetIt->is_string()) return Fail(itemKey + ".target", "expected a path");
        ObjectTree* tree = ObjectTree::Current();
        if (tree == nullptr) return Fail(itemKey, "event bindings can only be read from a template or scene file");
        // "target" may be left out, and the tree is then asked for the empty path.
        const std::string targetPath = targetIt != item.end() ? targetIt->get<std::string>() : std::string();
        target = tree->Resolve(targetPath);
        if (target == nullptr) return Fail(itemKey + ".target", "nothing at '" + targetPath + "' in this tree");
        // Asked before Bind, so a wrong method name and a component missing from the target get
        // separate messages.
        if (!ComponentMethods::IsRegistered(type, method)) {
            return Fail(itemKey + ".method", "'" + type + "' has no operation '" + method + "'");
        }
        Component* owner = nullptr;
        // Bind also fills in the component it found, and the delegate takes that as its owner so
        // that it stops once the component is destroyed.
        Callback<void()> callback = ComponentMethods::Bind(*target, type, method, &owner);
        if (!callback) return Fail(itemKey + ".component", "'" + targetPath + "' has no component '" + type + "'");
        bound.emplace_back(owner, std::move(callback), method);
    }
    // Reached only when the whole list was accepted, so one bad binding adds none. Add skips a
    // delegate whose callback is in the list already.
    for (EventDelegate& delegate : bound) EventDelegate::Add(out, std::move(delegate));
    return true;
}

}  // namespace engine
