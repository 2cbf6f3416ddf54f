#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layers are numbers 0..31 with names. The built-in ones are 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the project names others with Register.
// A mask holds one bit per layer.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(int value) : mValue(value) {}
    constexpr int value() const { return mValue; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (mValue >> layer & 1) != 0; }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names)
    {
        return GetMask({std::string_view(names)...});
    }

    // Names a project layer. Refused (false, logged) for a number outside 0..31, a built-in layer,
    // an empty name, a name another layer has, or a layer already named otherwise.
    // Registering the same name and number again is fine.
    static bool Register(std::string name, int layer);
    // Back to the built-in names only.
    static void ResetForTest();

private:
    int mValue = 0;
};

}  // namespace engine
