// A battle's tick frames draw what its idle frames do and a little more (an arrow's first volley, an
// effect's glow at a new size, a window shown again); none of that may reach the heap.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "ScreenshotScene.h"
#include "engine/core/render/Shader.h"
#include "engine/core/resources/Paths.h"
#include "engine/sdl/StretchCache.h"
#include "support/HeapCount.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// A side x side texture of packed pixels, a different colour in every one.
std::vector<std::uint32_t> Texels(int side)
{
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u);
    return texels;
}

StretchCache::Key KeyOf(int side, int width, int height)
{
    StretchCache::Key key;
    key.texture = 1;
    key.version = 1;
    key.part = RectInt(0, 0, side, side);
    key.width = width;
    key.height = height;
    return key;
}

// The scaled copy as StretchLinear makes it, and as SDL blits it from the cache's surface.
::testing::AssertionResult HoldsItsScaling(const StretchCache::Scaled& found, const StretchCache::Key& key,
                                           const TexelSource& source)
{
    if (found.surface == nullptr) return ::testing::AssertionFailure() << "no copy";
    const std::size_t count = static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height);
    std::vector<std::uint32_t> expected(count);
    StretchLinear(source, key.part, expected.data(), key.width, key.height);
    if (!std::equal(expected.begin(), expected.end(), found.pixels))
        return ::testing::AssertionFailure() << "the copy's pixels differ";
    std::vector<std::uint32_t> blitted(count);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(blitted.data(), key.width, key.height, 32, key.width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(found.surface, SDL_BLENDMODE_NONE);
    const int result = SDL_BlitSurface(found.surface, nullptr, target, nullptr);
    SDL_FreeSurface(target);
    if (result != 0) return ::testing::AssertionFailure() << SDL_GetError();
    if (blitted != expected) return ::testing::AssertionFailure() << "its surface shows other pixels";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(FrameAllocation, NewSizesOnceTheOldAreDroppedAllocateNothing)
{
    if (!HeapCount::available()) GTEST_SKIP() << "needs the sanitizer allocator hooks";
    const std::vector<std::uint32_t> texels = Texels(16);
    const TexelSource source{texels.data(), 16, 16};
    StretchCache cache;
    for (int size = 10; size < 20; ++size) ASSERT_NE(cache.Find(KeyOf(16, size, size), source).surface, nullptr);
    for (std::int64_t i = 0; i < StretchCache::kKeepFrames; ++i) cache.NextFrame();
    ASSERT_EQ(cache.size(), 0u);

    const HeapCount heap;
    for (int size = 30; size < 40; ++size) cache.Find(KeyOf(16, size, size + 3), source);
    EXPECT_EQ(heap.count(), 0);
    EXPECT_EQ(cache.size(), 10u);
}

// Copies that outgrow the store push the least recently used out and the rest to its front: each
// kept one still shows its own pixels, through its surface as well.
TEST(FrameAllocation, TheStoreKeepsItsCopiesWhenItIsCompacted)
{
    const std::vector<std::uint32_t> texels = Texels(8);
    const TexelSource source{texels.data(), 8, 8};
    StretchCache cache;
    // Each a little over a quarter of the store: the fourth drops the first and moves the others.
    constexpr int kSide = 1024;
    const StretchCache::Key keys[] = {KeyOf(8, kSide, kSide), KeyOf(8, kSide + 1, kSide), KeyOf(8, kSide, kSide + 1),
                                      KeyOf(8, kSide + 1, kSide + 1)};
    for (const StretchCache::Key& key : keys) {
        EXPECT_TRUE(HoldsItsScaling(cache.Find(key, source), key, source));
        cache.NextFrame();
    }
    EXPECT_EQ(cache.size(), 3u);
    const std::int64_t scalings = cache.scalings();
    for (std::size_t i = 1; i < std::size(keys); ++i)
        EXPECT_TRUE(HoldsItsScaling(cache.Find(keys[i], source), keys[i], source)) << "copy " << i;
    EXPECT_EQ(cache.scalings(), scalings) << "all were kept";
}

// A texture loaded with the scene and first drawn, scaled, late in the battle.
TEST(FrameAllocation, TheFirstDrawOfALoadedTextureAllocatesNothing)
{
    if (!HeapCount::available()) GTEST_SKIP() << "needs the sanitizer allocator hooks";
    const Paths::Settings paths = Paths::CurrentSettings();
    TempFolder folder;
    Paths::SetAssetsFolder(folder.path());
    {
        ScreenshotScene scene;
        std::filesystem::create_directories(folder.path() / "Textures");
        const std::vector<std::uint8_t> png = ScreenshotScene::Checker(16)->EncodeToPNG();
        std::ofstream(folder.path() / "Textures" / "Late.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

        auto material = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
        // Both filtered, as sprites are: drawn scaled from the copies StretchCache keeps.
        const std::shared_ptr<Texture2D> first = ScreenshotScene::Checker(16);
        first->SetFilterMode(FilterMode::Bilinear);
        material->SetMainTexture(first);
        scene.AddQuad("Sprite", 0, 0, 1.0f, 20, 20, material);
        const std::shared_ptr<Texture2D> late = Texture2D::Load("Textures/Late");
        ASSERT_NE(late, nullptr);
        for (int i = 0; i < 3; ++i) scene.engine().RunFrame();
        material->SetMainTexture(late);

        const HeapCount heap;
        scene.engine().RunFrame();
        EXPECT_EQ(heap.count(), 0);
    }
    Paths::RestoreSettings(paths);
}
