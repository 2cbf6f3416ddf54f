#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/WarSystem/AudioType.h"
#include "battle/WarSystem/DataRecordReader.h"

// The battle sound table "DB/WarEffectSounds": one object whose keys are AudioType member names
// (NONE excluded), each a non-empty array of clip names, each played as "Sounds/" + name. A key
// that fails is reported under its key and left out, so its type plays nothing.
struct WarEffectSoundTable {
    static constexpr const char* WAR_EFFECT_SOUNDS_DATA_PATH = "DB/WarEffectSounds";
    static constexpr const char* AUDIO_CLIP_PATH = "Sounds/";

    std::map<AudioType, std::vector<std::string>> clips;

    // Null for a type without a usable entry.
    const std::vector<std::string>* Find(AudioType type) const;

    static WarEffectSoundTable Read(const DataRecordReader& root);
    // The packaged table; none when it is missing (nothing reported) or not JSON (reported).
    static std::optional<WarEffectSoundTable> Load(DataReport& report, bool* missing = nullptr);
};
