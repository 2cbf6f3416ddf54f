/*
 * Turns encoded images into bottom-up pixels and back, and reads, writes and copies single pixels.
 * Load and LoadFile fetch bytes and hand them to LoadImage, which needs a codec installed in
 * Graphics, checks the decoded size, flips the rows and stores them through the sized SetPixels32.
 * Load also keeps a registry of weak pointers by path, so a texture lives only as long as its
 * users hold it. SetPixel32, the one-argument SetPixels32 and ReadPixels leave the version alone,
 * so Apply must follow before the device uploads their changes.
 */
#include "engine/core/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/render/IImageCodec.h"
#include "engine/core/render/RenderTexture.h"
#include "engine/core/resources/Resources.h"

namespace engine {

namespace {

// Built at the first call, so it is ready however early Load runs. The transparent std::less<>
// lets find take a string_view without making a string. Entries whose texture has died stay until
// the same path is loaded again.
std::map<std::string, std::weak_ptr<Texture2D>, std::less<>>& LoadedTextures()
{
    static std::map<std::string, std::weak_ptr<Texture2D>, std::less<>> loaded;
    return loaded;
}

std::uint64_t gLoadCount = 0;

// Image files store the top row first; textures the bottom row first.
std::vector<Color32> FlipRows(const std::vector<Color32>& pixels, int width, int height)
{
    // Row 0 lands in row height - 1: with 3 rows, 0 goes to 2, 1 stays and 2 goes to 0. Flipping
    // twice restores the input, so decoding and encoding share this. The input must hold width ×
    // height pixels, or the row iterators run past its end.
    std::vector<Color32> flipped(pixels.size());
    const auto w = static_cast<std::size_t>(width);
    for (int row = 0; row < height; ++row) {
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * w);
        std::copy(from, from + static_cast<std::ptrdiff_t>(w),
                  flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - row) * w));
    }
    return flipped;
}

}  // namespace

Texture2D::Texture2D(int width, int height) : Texture(width, height) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height)
{
    return std::make_shared<Texture2D>(width, height);
}

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view path)
{
    auto& loaded = LoadedTextures();
    const auto found = loaded.find(path);
    if (found != loaded.end()) {
        // An expired entry falls through to a fresh load, which overwrites it below.
        if (auto texture = found->second.lock()) return texture;
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    if (Resources::CheckName(path).empty()) {
        const std::string withPng = std::string(path) + ".png";
        // The .png name is loaded only if it resolves; otherwise the path is tried as written, so
        // a name that already carries its extension works too.
        if (Resources::Resolve(withPng)) bytes = Resources::LoadBytes(withPng);
        if (!bytes) bytes = Resources::LoadBytes(path);
    } else {
        Resources::Resolve(path);  // logs why the name is refused
    }
    if (!bytes) {
        Log::Warning("Texture2D.Load: no image \"" + std::string(path) + "\"");
        return nullptr;
    }
    // The size comes from the image, so the texture starts empty. It is registered only after
    // decoding succeeds, so a failed path is tried afresh at the next call.
    auto texture = Create(0, 0);
    if (!texture->LoadImage(*bytes)) {
        Log::Warning("Texture2D.Load: \"" + std::string(path) + "\" is not a readable image");
        return nullptr;
    }
    // The name is the last path segment: "Textures/NumText/NumText_Gold" gives "NumText_Gold". A
    // path without a slash is used whole.
    const auto slash = path.find_last_of('/');
    texture->SetName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    loaded[std::string(path)] = texture;
    // Raised after the texture is registered, so whoever sees a new count finds it through
    // ForEachLoaded. Shared hits and failed loads do not count.
    ++gLoadCount;
    return texture;
}

std::uint64_t Texture2D::loadCount()
{
    return gLoadCount;
}

void Texture2D::ForEachLoaded(const std::function<void(const Texture2D&)>& visit)
{
    for (const auto& [path, weak] : LoadedTextures()) {
        if (const std::shared_ptr<Texture2D> texture = weak.lock()) visit(*texture);
    }
}

// Stays out of the registry: two calls for one file give two textures, and neither loadCount nor
// ForEachLoaded knows of them.
std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& filePath)
{
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Log::Warning("Texture2D.LoadFile: cannot open \"" + filePath + "\"");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = Create(0, 0);
    if (!texture->LoadImage(bytes)) {
        Log::Warning("Texture2D.LoadFile: \"" + filePath + "\" is not a readable image");
        return nullptr;
    }
    return texture;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& encoded)
{
    IImageCodec* codec = Graphics::imageCodec();
    if (codec == nullptr) {
        Log::Warning("Texture2D.LoadImage: no image codec is installed");
        return false;
    }
    DecodedImage image;
    // Checked before the texture is touched, which is what leaves it unchanged on failure. The
    // pixel count must match the size because FlipRows relies on it.
    if (!codec->Decode(encoded, image) || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        Log::Warning("Texture2D.LoadImage: the data is not an image");
        return false;
    }
    SetPixels32(image.width, image.height, FlipRows(image.pixels, image.width, image.height));
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const
{
    IImageCodec* codec = Graphics::imageCodec();
    if (codec == nullptr) {
        Log::Warning("Texture2D.EncodeToPNG: no image codec is installed");
        return {};
    }
    if (width() <= 0 || height() <= 0) {
        Log::Warning("Texture2D.EncodeToPNG: the texture is empty");
        return {};
    }
    DecodedImage image;
    image.width = width();
    image.height = height();
    image.pixels = FlipRows(pixels(), width(), height());
    return codec->EncodePng(image);
}

Color32 Texture2D::GetPixel32(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) return Color32::clear();
    // Rows lie one after another from the bottom: in a texture 4 wide, (1, 2) is index 2 * 4 + 1 =
    // 9.
    return pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel32(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    mutablePixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)] =
        color;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels)
{
    if (pixels.size() != this->pixels().size()) {
        Log::Warning("Texture2D.SetPixels32: expected " + std::to_string(this->pixels().size()) + " pixels, got " +
                     std::to_string(pixels.size()));
        return false;
    }
    mutablePixels() = pixels;
    return true;
}

void Texture2D::SetPixels32(int width, int height, std::vector<Color32> pixels)
{
    Resize(width, height);
    // Resize has clamped the size, so the count is compared with the clamped one: a width of -5
    // becomes 0 and only an empty list fits. The parameter hides the accessor, hence this->.
    if (pixels.size() == this->pixels().size()) {
        mutablePixels() = std::move(pixels);
    } else {
        Log::Warning("Texture2D.SetPixels32: pixel count does not match the size; the texture is left clear");
    }
    MarkChanged();
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY)
{
    const std::shared_ptr<RenderTexture> active = RenderTexture::active();
    if (active == nullptr) {
        Log::Warning("Texture2D.ReadPixels: no render texture is active");
        return;
    }
    // floor rather than a bare cast, which would round towards zero: a left edge of -0.5 starts at
    // column -1, not 0. Sizes lose their fraction, so a width of 3.9 copies 3 columns.
    const int sx = static_cast<int>(std::floor(source.xMin()));
    const int sy = static_cast<int>(std::floor(source.yMin()));
    const int sw = static_cast<int>(std::floor(std::abs(source.width)));
    const int sh = static_cast<int>(std::floor(std::abs(source.height)));
    for (int row = 0; row < sh; ++row) {
        const int fromY = sy + row;
        const int toY = destY + row;
        // Skipped pixels still take up their place: with sx = -2 and destX = 0, the source's
        // column 0 lands in column 2 here, and columns 0 and 1 keep what they had.
        if (fromY < 0 || fromY >= active->height() || toY < 0 || toY >= height()) continue;
        for (int column = 0; column < sw; ++column) {
            const int fromX = sx + column;
            const int toX = destX + column;
            if (fromX < 0 || fromX >= active->width() || toX < 0 || toX >= width()) continue;
            SetPixel32(toX, toY,
                       active->pixels()[static_cast<std::size_t>(fromY) * static_cast<std::size_t>(active->width()) +
                                        static_cast<std::size_t>(fromX)]);
        }
    }
}

}  // namespace engine
