#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/WarSystem/AudioType.h"
#include "engine/core/audio/AudioClip.h"
#include "engine/core/audio/AudioSource.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

// The game's sound: music on its own source across all scenes, one piece at a time in random order
// with a pause between pieces, and effects on two sources. Taps go to whichever effect source is
// idle; a battle sound asks for a level that decides which source may carry it, and a sound whose
// source is busy is not played at all (sounds never queue or interrupt). Battle sound types are
// announced while a battle is set up and loaded from "DB/WarEffectSounds" at its start; their clips
// are played in turn by one index shared by every type. The mute switch stops everything, switches
// the widget kit's sounds off and is stored in the profile.
//
// Lives on the template "Prefabs/AudioSource", made on first use and kept across scene loads. Its
// serialised fields: "BgAudioSource", "EffectAudioSource_1", "EffectAudioSource_2" (references to
// AudioSource components of the template) and "BgMusicArray" (clip paths).
class AudioController : public engine::Component {
public:
    static constexpr float BG_SPLEEP_DURATION = 8.0f;
    static constexpr const char* PREF_PATH = "Prefabs/AudioSource";

    // Null (logged once) when the template is missing or lacks the controller.
    static AudioController* Instance();
    // Puts the controller behind the battle's audio slot and the HUD's tap sound; Uninstall puts
    // the silent ones back.
    static void InstallWarAudio();
    static void UninstallWarAudio();
    // Forgets the controller (its object goes with the test's engine).
    static void ResetForTest();
    // The clip "Sounds/" + name; null when there is none.
    static std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& name);

    AudioController();

    // Takes the stored mute setting.
    void OnInit();
    void Mute();
    void Unmute();
    // Switches and stores the setting.
    void ToggleMute();
    bool IsMute() const { return isMute; }
    // Music may start on the next frame.
    void StartToPlayBgMusic();

    // A simple sound on any idle effect source; NONE plays nothing.
    void Play_EffectSound(AudioType type);
    // level 1: only source 1; level 2: only source 2; other levels: source 1, else source 2.
    void Play_WarEffectSound(AudioType type, int level, float stereo);
    void RegisterWarEffectSounds(AudioType type);
    void ResetWarEffectSounds();
    void ClearWarEffectSounds();
    void PostWarPause();
    void PostWarResume();

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

    engine::Ref<engine::AudioSource> BgAudioSource;
    engine::Ref<engine::AudioSource> EffectAudioSource_1;
    engine::Ref<engine::AudioSource> EffectAudioSource_2;
    std::vector<std::shared_ptr<engine::AudioClip>> BgMusicArray;

    bool isBgSleeping = false;
    float nextPlayBgTime = 0.0f;
    std::map<AudioType, std::shared_ptr<engine::AudioClip>> commonACDict;
    std::map<AudioType, std::vector<std::shared_ptr<engine::AudioClip>>> warEffectSoundACDict;
    std::vector<AudioType> warEffectAudioTypeList;
    int warEffectSoundIndex = 0;

protected:
    void Update() override;

private:
    static float Now();
    engine::AudioSource* PickSource(int level) const;
    void StopAll();

    static engine::Ref<AudioController> instance;

    bool isMute = false;
    std::vector<std::string> mMusicPaths;
};
