#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A silent PCM WAV file of about that many seconds (8 kHz, mono, 8 bits), for audio tests.
inline std::vector<std::uint8_t> WavBytes(double seconds, int rate = 8000)
{
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> bytes;
    auto text = [&](const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + samples);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate));  // bytes per second
    u16(1);
    u16(8);
    text("data");
    u32(samples);
    bytes.insert(bytes.end(), samples, 128);  // silence for unsigned 8-bit samples
    return bytes;
}

inline std::string WavText(double seconds, int rate = 8000)
{
    const std::vector<std::uint8_t> bytes = WavBytes(seconds, rate);
    return std::string(bytes.begin(), bytes.end());
}
