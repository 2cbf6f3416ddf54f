/*
 * Keeps one process-wide table of 32 layer names and turns names into numbers or bit masks.
 * Lookups and registration go through the same locked registry, which starts with the built-in
 * names. An empty string in the table marks a free layer, and the lookups and Register both depend
 * on that.
 */
#include "engine/core/object/LayerMask.h"

#include <array>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names BuiltInNames()
{
    Names names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// Has to list the same numbers as BuiltInNames. Layer 3 is in neither, so a project may name it.
bool IsBuiltIn(int layer)
{
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

// Layers are named at start-up and read from anywhere; the lock keeps a late registration safe.
struct Registry {
    std::mutex mutex;
    Names names = BuiltInNames();
};

Registry& State()
{
    // Built on first use, so it is ready even for calls made while other statics are being set up.
    static Registry registry;
    return registry;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Without this an empty name would match the first free slot, such as layer 3.
    if (name.empty()) return -1;
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (registry.names[static_cast<std::size_t>(layer)] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= kLayerCount) return {};
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    // Returns a copy made under the lock, so a later change to the table cannot affect the caller.
    return registry.names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // "Water" and "UI" give 1 << 4 | 1 << 5, which is 16 + 32 = 48. The unsigned shift lets
        // layer 31 use the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::Register(std::string name, int layer)
{
    // Put together first, because name is moved into the table on success.
    const std::string what = "LayerMask.Register: layer " + std::to_string(layer) + " '" + name + "'";
    std::string refusal;
    if (layer < 0 || layer >= kLayerCount) {
        refusal = "the number is outside 0..31";
    } else if (name.empty()) {
        refusal = "a layer needs a name";
    } else {
        Registry& registry = State();
        std::lock_guard lock(registry.mutex);
        std::string& slot = registry.names[static_cast<std::size_t>(layer)];
        // Tested before the built-in check, so registering "Water" as 4 succeeds and changes
        // nothing.
        if (slot == name) return true;
        if (IsBuiltIn(layer)) {
            refusal = "the layer is built in as '" + slot + "'";
        } else if (!slot.empty()) {
            refusal = "the layer is already named '" + slot + "'";
        } else {
            // The slot itself is empty here and name is not, so a match can only be a different
            // layer.
            for (const std::string& other : registry.names) {
                if (other == name) refusal = "another layer has that name";
            }
            if (refusal.empty()) slot = std::move(name);
        }
    }
    // Logged outside the lock: a log sink may ask for layer names.
    if (!refusal.empty()) Log::Error(what + ": " + refusal);
    return refusal.empty();
}

void LayerMask::ResetForTest()
{
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    registry.names = BuiltInNames();
}

}  // namespace engine
