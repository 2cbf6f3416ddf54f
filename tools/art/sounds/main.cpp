// art-sounds <output folder>: synthesises the game's sounds as 16-bit mono WAV files into
// <output folder>/Sounds/: the tap, the battle's effect clips (two for the common attack and
// injury, so their turns are heard) and two music pieces. Sines, plucks and filtered noise from
// fixed numbers and a seeded generator of its own: the same bytes on every run. Each music piece
// is a whole number of bars whose notes all end before the last sample, so it starts and ends on
// silence and joins without a click.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 16000;

using Samples = std::vector<double>;

// A small linear congruential stream: the noise is the same everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : mState(seed) {}
    double Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return static_cast<double>(mState >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t mState;
};

Samples Silence(int rate, double seconds)
{
    return Samples(static_cast<std::size_t>(std::lround(rate * seconds)), 0.0);
}

// Attack then exponential decay, reaching zero at the end.
double Envelope(double t, double length, double attack, double decay)
{
    if (t < 0.0 || t >= length) return 0.0;
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = std::exp(-t / decay);
    const double tail = std::min(1.0, (length - t) / 0.01);
    return rise * fall * tail;
}

// A tone with a few harmonics, optionally sliding in pitch.
void AddTone(Samples& out, int rate, double start, double length, double freq, double endFreq, double gain,
             double decay, const std::vector<double>& harmonics = {1.0})
{
    double phase = 0.0;
    const auto first = static_cast<std::size_t>(std::lround(start * rate));
    const auto count = static_cast<std::size_t>(std::lround(length * rate));
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = freq + (endFreq - freq) * (t / length);
        phase += 2.0 * kPi * f / rate;
        double v = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        out[first + i] += gain * v * Envelope(t, length, 0.004, decay);
    }
}

// Noise through a one-pole low-pass (smooth: darker).
void AddNoise(Samples& out, int rate, double start, double length, double gain, double decay, double smooth,
              std::uint32_t seed)
{
    Noise noise(seed);
    double low = 0.0;
    const auto first = static_cast<std::size_t>(std::lround(start * rate));
    const auto count = static_cast<std::size_t>(std::lround(length * rate));
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        low += (noise.Next() - low) * (1.0 - smooth);
        out[first + i] += gain * low * Envelope(t, length, 0.001, decay);
    }
}

// A plucked string (Karplus-Strong) with its own noise.
void AddPluck(Samples& out, int rate, double start, double length, double freq, double gain, std::uint32_t seed)
{
    Noise noise(seed);
    const auto period = static_cast<std::size_t>(std::max(2.0, std::round(rate / freq)));
    std::vector<double> ring(period);
    for (double& v : ring) v = noise.Next();
    const auto first = static_cast<std::size_t>(std::lround(start * rate));
    const auto count = static_cast<std::size_t>(std::lround(length * rate));
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const std::size_t at = i % period;
        const double v = ring[at];
        ring[at] = 0.996 * 0.5 * (v + ring[(at + 1) % period]);
        const double t = static_cast<double>(i) / rate;
        out[first + i] += gain * v * Envelope(t, length, 0.002, length);
    }
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples, int rate)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    const auto put32 = [&file](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&file](std::uint16_t v) {
        file.put(static_cast<char>(v & 0xFF));
        file.put(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    put32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * 2));
    put16(2);
    put16(16);
    file.write("data", 4);
    put32(dataBytes);
    for (double v : samples) {
        const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return static_cast<bool>(file);
}

// Scales the peak to the given level.
Samples Normalised(Samples samples, double peak)
{
    double most = 0.0;
    for (double v : samples) most = std::max(most, std::abs(v));
    if (most > 0.0)
        for (double& v : samples) v *= peak / most;
    return samples;
}

double Note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Samples Tap()
{
    Samples s = Silence(kEffectRate, 0.06);
    AddTone(s, kEffectRate, 0.0, 0.06, 1400.0, 900.0, 0.8, 0.015);
    AddNoise(s, kEffectRate, 0.0, 0.02, 0.3, 0.004, 0.2, 11);
    return Normalised(s, 0.6);
}

// A blade's clash: bright noise and two inharmonic rings.
Samples AttackCommon(double pitch, std::uint32_t seed)
{
    Samples s = Silence(kEffectRate, 0.22);
    AddNoise(s, kEffectRate, 0.0, 0.08, 0.8, 0.02, 0.1, seed);
    AddTone(s, kEffectRate, 0.0, 0.22, 2300.0 * pitch, 2200.0 * pitch, 0.35, 0.06);
    AddTone(s, kEffectRate, 0.0, 0.22, 3170.0 * pitch, 3100.0 * pitch, 0.25, 0.04);
    return Normalised(s, 0.7);
}

// A bow's release: a low pluck and a short swish.
Samples AttackArcher()
{
    Samples s = Silence(kEffectRate, 0.25);
    AddPluck(s, kEffectRate, 0.0, 0.25, 196.0, 0.8, 21);
    AddNoise(s, kEffectRate, 0.02, 0.12, 0.25, 0.05, 0.6, 22);
    return Normalised(s, 0.7);
}

// A body blow: a falling thump under dark noise.
Samples InjuredCommon(double pitch, std::uint32_t seed)
{
    Samples s = Silence(kEffectRate, 0.2);
    AddTone(s, kEffectRate, 0.0, 0.2, 150.0 * pitch, 70.0 * pitch, 0.9, 0.06);
    AddNoise(s, kEffectRate, 0.0, 0.1, 0.5, 0.03, 0.85, seed);
    return Normalised(s, 0.75);
}

// A wooden knock: a short hollow tone with its fifth.
Samples InjuredWood()
{
    Samples s = Silence(kEffectRate, 0.18);
    AddTone(s, kEffectRate, 0.0, 0.18, 420.0, 400.0, 0.7, 0.03, {1.0, 0.0, 0.4});
    AddNoise(s, kEffectRate, 0.0, 0.03, 0.4, 0.008, 0.5, 41);
    return Normalised(s, 0.7);
}

Samples Chime(const std::vector<int>& notes, double step, double length)
{
    Samples s = Silence(kEffectRate, length);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = static_cast<double>(i) * step;
        AddTone(s, kEffectRate, start, length - start, Note(notes[i]), Note(notes[i]), 0.5, 0.12, {1.0, 0.3, 0.1});
    }
    return Normalised(s, 0.6);
}

// Marching: four soft drum hits.
Samples Move()
{
    Samples s = Silence(kEffectRate, 0.45);
    for (int i = 0; i < 4; ++i) {
        AddTone(s, kEffectRate, i * 0.11, 0.1, 110.0, 80.0, 0.7, 0.03);
        AddNoise(s, kEffectRate, i * 0.11, 0.05, 0.2, 0.01, 0.7, 51u + static_cast<std::uint32_t>(i));
    }
    return Normalised(s, 0.6);
}

struct Voice {
    int note;  // semitones from A4
    double beat;
    double beats;
};

// A piece of bars at the tempo, every note ending before the end.
Samples Music(double bpm, int totalBeats, const std::vector<Voice>& melody, const std::vector<Voice>& bass,
              std::uint32_t seed)
{
    const double beat = 60.0 / bpm;
    Samples s = Silence(kMusicRate, totalBeats * beat);
    for (const Voice& v : melody)
        AddTone(s, kMusicRate, v.beat * beat, v.beats * beat * 0.95, Note(v.note), Note(v.note), 0.35, 0.5,
                {1.0, 0.25, 0.12});
    for (const Voice& v : bass)
        AddPluck(s, kMusicRate, v.beat * beat, v.beats * beat * 0.95, Note(v.note), 0.5, seed++);
    return Normalised(s, 0.5);
}

std::vector<Voice> Line(const std::vector<int>& notes, double each, double length)
{
    std::vector<Voice> line;
    for (std::size_t i = 0; i < notes.size(); ++i) line.push_back({notes[i], static_cast<double>(i) * each, length});
    return line;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: art-sounds <output folder> [assets folder]\n";
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "Sounds";
    // A minor pentatonic around A: A C D E G (semitones from A4).
    const std::vector<int> tune1 = {0, 3, 5, 7, 5, 3, 0, -2, 0, 3, 7, 10, 7, 5, 3, 0};
    const std::vector<int> tune2 = {7, 5, 3, 5, 0, 3, 5, 7, 10, 7, 5, 3, 5, 3, 0, 0};
    const std::vector<int> bass1 = {-24, -24, -21, -19, -24, -26, -21, -24};
    const std::vector<int> bass2 = {-21, -19, -24, -24, -26, -21, -19, -24};
    struct Out {
        const char* name;
        Samples samples;
        int rate;
    };
    const std::vector<Out> files = {
        {"TAP.wav", Tap(), kEffectRate},
        {"War/ATTACK_COMMON_1.wav", AttackCommon(1.0, 101), kEffectRate},
        {"War/ATTACK_COMMON_2.wav", AttackCommon(0.84, 102), kEffectRate},
        {"War/ATTACK_ARCHER_1.wav", AttackArcher(), kEffectRate},
        {"War/INJURED_COMMON_1.wav", InjuredCommon(1.0, 201), kEffectRate},
        {"War/INJURED_COMMON_2.wav", InjuredCommon(1.2, 202), kEffectRate},
        {"War/INJURED_WOOD_1.wav", InjuredWood(), kEffectRate},
        {"War/ORDER_SUCCESS_1.wav", Chime({3, 10}, 0.07, 0.35), kEffectRate},
        {"War/STRATEGY_MASSING_SUCCESS_COMMON_1.wav", Chime({0, 3, 7, 12}, 0.07, 0.5), kEffectRate},
        {"War/STRATEGY_MOVE_COMMON_1.wav", Move(), kEffectRate},
        {"War/STRATEGY_DISMISS_COMMON_1.wav", Chime({7, 3, 0}, 0.08, 0.4), kEffectRate},
        {"Music/Music_1.wav", Music(100.0, 16, Line(tune1, 1.0, 1.0), Line(bass1, 2.0, 2.0), 301), kMusicRate},
        {"Music/Music_2.wav", Music(90.0, 16, Line(tune2, 1.0, 1.0), Line(bass2, 2.0, 2.0), 401), kMusicRate},
    };
    for (const Out& file : files) {
        if (!WriteWav(out / file.name, file.samples, file.rate)) {
            std::cerr << "art-sounds: cannot write " << (out / file.name).string() << "\n";
            return 1;
        }
    }
    return 0;
}
