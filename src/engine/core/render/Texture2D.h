#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/render/Texture.h"

namespace engine {

// A texture whose pixels the program sets or loads from an image file.
class Texture2D final : public Texture {
public:
    // A texture of that size, every pixel clear. Sizes are clamped to 0..16384.
    static std::shared_ptr<Texture2D> Create(int width, int height);
    // A packaged image by resource path without extension ("Textures/NumText/NumText_Gold" is
    // Textures/NumText/NumText_Gold.png), decoded by the installed image codec. Loads of the same
    // path share one texture while it is alive. Null, with a warning, when missing or undecodable.
    static std::shared_ptr<Texture2D> Load(std::string_view path);
    // Textures Load has made so far (alive or not): when it changes, ForEachLoaded shows the new
    // ones, so a device can take a texture in when it is loaded rather than when first drawn.
    static std::uint64_t loadCount();
    // Calls visit with every texture Load made that is still alive.
    static void ForEachLoaded(const std::function<void(const Texture2D&)>& visit);
    // An image file anywhere on disk; null with a warning on failure.
    static std::shared_ptr<Texture2D> LoadFile(const std::string& filePath);

    explicit Texture2D(int width, int height);

    // Replaces size and pixels with the decoded image; false (logged, texture unchanged) on failure.
    bool LoadImage(const std::vector<std::uint8_t>& encoded);
    // The PNG file of the pixels; empty (logged) without an image codec or for an empty texture.
    std::vector<std::uint8_t> EncodeToPNG() const;

    // x, y from the bottom-left; outside the texture answers clear.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    // Outside the texture is ignored.
    void SetPixel32(int x, int y, Color32 color);
    void SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32::FromColor(color)); }
    // width × height pixels, bottom row first; a wrong count is refused (logged).
    bool SetPixels32(const std::vector<Color32>& pixels);
    // Replaces size and pixels at once (a label's text, a decoded image).
    void SetPixels32(int width, int height, std::vector<Color32> pixels);
    // Copies the pixels of the active render texture (RenderTexture::active) in source, from its
    // bottom-left, to (destX, destY) of this texture; parts outside either are skipped. Without an
    // active render texture nothing is copied (logged).
    void ReadPixels(const Rect& source, int destX, int destY);
    // Makes pixel changes visible to the device.
    void Apply() { MarkChanged(); }
};

}  // namespace engine
