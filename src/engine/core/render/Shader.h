#pragma once

#include <string>
#include <string_view>

#include "engine/core/render/RenderTypes.h"

namespace engine {

// A named shader. Drawing is done on the CPU side, so a shader is a name and a default blend; every
// shader has the same meaning for the material properties it is given:
//   colour = texture ("_MainTex") × vertex colour × "_Color", and its alpha × "_Alpha";
//   "_Range" (x, y, width, height in texture coordinates) shows only that rectangle of the texture
//   (the clip and sprite-sheet shaders);
//   "_Factor" (0 full .. 1 empty) empties the geometry from its high-u end (the live bar).
// Properties a material does not set take no effect (white, 1, the whole texture, full).
class Shader {
public:
    // The shader of that name; made on first request, so any name answers (never null).
    // Names with "Additive" in them blend additively by default, others by alpha.
    static const Shader* Find(std::string_view name);
    // The shader materials get when none is named.
    static const Shader* Default();

    // The same id for the same name for the whole run; never 0.
    static int PropertyToID(std::string_view name);
    // Ids of the properties the renderer reads.
    static int MainTexId();
    static int ColorId();
    static int AlphaId();
    static int RangeId();
    static int FactorId();

    const std::string& name() const { return mName; }
    BlendMode defaultBlend() const { return mDefaultBlend; }

    explicit Shader(std::string name);

private:
    std::string mName;
    BlendMode mDefaultBlend = BlendMode::Alpha;
};

}  // namespace engine
