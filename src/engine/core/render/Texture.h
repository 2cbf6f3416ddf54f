#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Color32.h"

namespace engine {

enum class TextureWrapMode { Clamp, Repeat };
enum class FilterMode { Point, Bilinear };

// Pixels the renderer can draw from. The pixels live on the CPU (rows bottom-up, as texture
// coordinates run: row 0 is v = 0); the render device uploads them when it first draws the texture
// and again whenever version() changes. Textures are shared through std::shared_ptr: the device
// forgets its copy once the last owner lets go.
class Texture {
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    // Unique for the process, never reused: the device's key for its copy.
    std::uint64_t id() const { return mId; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    // Repeat by default: coordinates outside 0..1 show the texture again.
    TextureWrapMode wrapMode() const { return mWrapMode; }
    void SetWrapMode(TextureWrapMode mode) { mWrapMode = mode; }
    FilterMode filterMode() const { return mFilterMode; }
    void SetFilterMode(FilterMode mode) { mFilterMode = mode; }

    // width × height pixels, bottom row first; empty for a texture without pixels.
    const std::vector<Color32>& pixels() const { return mPixels; }
    // Bumped whenever the pixels change, so the device uploads them again.
    std::uint64_t version() const { return mVersion; }
    virtual bool isRenderTarget() const { return false; }

    // Outlives the texture; the device drops its copy when it sees the token expire.
    std::weak_ptr<const int> lifeToken() const { return mLife; }

protected:
    Texture(int width, int height);

    // Sizes below 0 become 0; the pixels are set to clear.
    void Resize(int width, int height);
    std::vector<Color32>& mutablePixels() { return mPixels; }
    void MarkChanged() { ++mVersion; }

private:
    std::uint64_t mId = 0;
    int mWidth = 0;
    int mHeight = 0;
    std::string mName;
    TextureWrapMode mWrapMode = TextureWrapMode::Repeat;
    FilterMode mFilterMode = FilterMode::Bilinear;
    std::vector<Color32> mPixels;
    std::uint64_t mVersion = 1;
    std::shared_ptr<const int> mLife;
};

}  // namespace engine
