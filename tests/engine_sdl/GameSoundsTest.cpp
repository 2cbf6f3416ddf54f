#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdl/SdlAudioDevice.h"
#include "support/ScopedEnvironment.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// The 16-bit samples of a plain PCM WAV file (the generator's form); empty for anything else.
std::vector<int> Samples(const std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t kHeader = 44;
    std::vector<int> samples;
    if (bytes.size() < kHeader || std::string(bytes.begin() + 36, bytes.begin() + 40) != "data") return samples;
    for (std::size_t i = kHeader; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return samples;
}

// Every packaged sound decodes through the mixer and lasts within its bounds: effects short, music
// long enough to be a piece; music starts and ends on silence, so its join makes no click.
TEST(GameSoundsTest, EverySoundDecodesAndLastsWithinItsBounds)
{
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "dummy");
    const std::shared_ptr<engine::SdlAudioDevice> device = engine::SdlAudioDevice::Create();
    ASSERT_NE(device, nullptr);
    const std::filesystem::path folder = std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets" / "Sounds";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = Bytes(entry.path());
        const int clip = device->LoadClip(bytes, name);
        ASSERT_NE(clip, 0) << "does not decode";
        const float length = device->ClipLength(clip);
        const bool music = name.starts_with("Music/");
        if (music) {
            EXPECT_GE(length, 5.0f);
            EXPECT_LE(length, 30.0f);
            const std::vector<int> samples = Samples(bytes);
            ASSERT_GT(samples.size(), 2u);
            EXPECT_LE(std::abs(samples.front()), 16);
            EXPECT_LE(std::abs(samples.back()), 16);
            EXPECT_LE(std::abs(samples.back() - samples.front()), 16);
        } else {
            EXPECT_GE(length, 0.03f);
            EXPECT_LE(length, 0.6f);
        }
        device->ReleaseClip(clip);
        ++checked;
    }
    EXPECT_GE(checked, 13);
}

}  // namespace
