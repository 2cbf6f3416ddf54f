/*
 * Creates the sound controller on demand and serves three sides: the frame update keeps the music
 * going, a hook plays taps, and an adapter carries the battle's calls. For battle sounds the order
 * matters: types are registered, ResetWarEffectSounds loads the clips for that list, and only then
 * can Play_WarEffectSound find them. The mute flag holds back music and effects alike, while
 * battle clips are loaded regardless of it.
 */
#include "ui/Audio/AudioController.h"

#include <utility>

#include "base/EnumNames.h"
#include "battle/Presentation/IWarAudio.h"
#include "battle/Presentation/WarEffectSoundTable.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/templates/Template.h"
#include "engine/core/ui/UIKit.h"
#include "ui/War/UITapSound.h"

// Whenever this reference gives null, Instance() tries to make a new controller.
engine::Ref<AudioController> AudioController::instance;

namespace {

// The battle's audio slot, reaching the controller at each call so a scene change or a test's new
// engine never leaves it pointing at a destroyed one.
class ControllerWarAudio final : public IWarAudio {
public:
    void PostWarPause() override
    {
        if (AudioController* audio = AudioController::Instance()) audio->PostWarPause();
    }
    void PostWarResume() override
    {
        if (AudioController* audio = AudioController::Instance()) audio->PostWarResume();
    }
    void ResetWarEffectSounds() override
    {
        if (AudioController* audio = AudioController::Instance()) audio->ResetWarEffectSounds();
    }
    void ClearWarEffectSounds() override
    {
        if (AudioController* audio = AudioController::Instance()) audio->ClearWarEffectSounds();
    }
    void RegisterWarEffectSounds(AudioType type) override
    {
        if (AudioController* audio = AudioController::Instance()) audio->RegisterWarEffectSounds(type);
    }
    void Play_WarEffectSound(AudioType type, int level, float stereo) override
    {
        if (AudioController* audio = AudioController::Instance()) audio->Play_WarEffectSound(type, level, stereo);
    }
};

// Limits the error to one line, although each call tries the template again while it is missing.
bool gMissingLogged = false;

}  // namespace

AudioController::AudioController() : engine::Component(engine::FrameHooks::Update) {}

AudioController* AudioController::Instance()
{
    if (AudioController* running = instance.Get()) return running;
    engine::GameObject* obj = engine::Template::Instantiate(PREF_PATH);
    AudioController* controller = obj != nullptr ? obj->GetComponent<AudioController>() : nullptr;
    if (controller == nullptr) {
        // An object without the controller is removed at once, so repeated attempts do not pile up
        // copies in the scene.
        if (obj != nullptr) engine::Object::Destroy(obj);
        if (!gMissingLogged) {
            engine::Log::Error("AudioController: the template \"" + std::string(PREF_PATH) +
                               "\" with an AudioController is missing; the game plays no sound");
            gMissingLogged = true;
        }
        return nullptr;
    }
    engine::Object::DontDestroyOnLoad(obj);
    instance = controller;
    return controller;
}

void AudioController::InstallWarAudio()
{
    IWarAudio::Install(std::make_shared<ControllerWarAudio>());
    // The controller is looked up inside the callback, so installing creates nothing; the first
    // call that needs sound instantiates the template.
    UITapSound::Install([] {
        if (AudioController* audio = Instance()) audio->Play_EffectSound(AudioType::TAP);
    });
}

void AudioController::UninstallWarAudio()
{
    IWarAudio::Install(nullptr);
    UITapSound::Install(nullptr);
}

void AudioController::ResetForTest()
{
    instance = nullptr;
    gMissingLogged = false;
    engine::UIKit::SetSoundEnabled(true);
}

std::shared_ptr<engine::AudioClip> AudioController::LoadAudioClip(const std::string& name)
{
    return engine::AudioClip::Load(std::string(WarEffectSoundTable::AUDIO_CLIP_PATH) + name);
}

bool AudioController::ApplyFields(const nlohmann::ordered_json& fields)
{
    engine::FieldReader reader(fields);
    reader.ReadRef("BgAudioSource", BgAudioSource);
    reader.ReadRef("EffectAudioSource_1", EffectAudioSource_1);
    reader.ReadRef("EffectAudioSource_2", EffectAudioSource_2);
    // Paths whose clip does not load are skipped, so BgMusicArray can be shorter than mMusicPaths
    // and the indices of the two need not match.
    if (reader.ReadAssetList("BgMusicArray", mMusicPaths)) {
        BgMusicArray.clear();
        for (const std::string& path : mMusicPaths) {
            if (auto clip = engine::AudioClip::Load(path)) BgMusicArray.push_back(std::move(clip));
        }
    }
    if (!reader.ok()) engine::Log::Error("AudioController: " + reader.error());
    return reader.ok();
}

float AudioController::Now()
{
    // The engine's own time: music pauses go on while a battle is paused.
    return engine::Time::unscaledTime();
}

void AudioController::OnInit()
{
    // Uses Mute() and not ToggleMute(), which would write the setting back to the profile it was
    // just read from.
    if (IGameUserProfile::Instance()->IsMute()) Mute();
}

void AudioController::StopAll()
{
    for (engine::AudioSource* source : {BgAudioSource.Get(), EffectAudioSource_1.Get(), EffectAudioSource_2.Get()}) {
        if (source != nullptr) source->Stop();
    }
}

void AudioController::Mute()
{
    StopAll();
    engine::UIKit::SetSoundEnabled(false);
    isMute = true;
}

void AudioController::Unmute()
{
    // Muting stopped the source, so making music due now lets the next update start a new piece
    // without the usual pause.
    StartToPlayBgMusic();
    engine::UIKit::SetSoundEnabled(true);
    isMute = false;
}

void AudioController::ToggleMute()
{
    if (isMute) {
        Unmute();
        IGameUserProfile::Instance()->ToggleMute(false);
    } else {
        Mute();
        IGameUserProfile::Instance()->ToggleMute(true);
    }
}

void AudioController::StartToPlayBgMusic()
{
    // Marks the pause as over. A piece still playing is not cut off, because Update waits for an
    // idle source; once it ends, the next one follows without a pause.
    nextPlayBgTime = Now();
    isBgSleeping = true;
}

// Works as two states. With isBgSleeping false, an idle source means that a piece has ended, and
// the pause begins; with it true, the time is awaited. A piece found ended at 100 s sets the time
// to 108, and the first update from then on plays the next. A new controller starts with false, so
// it waits 8 seconds first unless StartToPlayBgMusic is called.
void AudioController::Update()
{
    engine::AudioSource* bg = BgAudioSource.Get();
    if (isMute || bg == nullptr || bg->isPlaying()) return;
    if (!isBgSleeping) {
        isBgSleeping = true;
        nextPlayBgTime = Now() + BG_SPLEEP_DURATION;
        return;
    }
    if (Now() < nextPlayBgTime) return;
    // An empty list is no music, not a pick from nothing.
    if (BgMusicArray.empty()) return;
    // The bound is the list's size, so the index below relies on Range leaving its upper end out.
    // Picks are independent, and a piece may follow itself.
    const int pick = engine::Random::Range(0, static_cast<int>(BgMusicArray.size()));
    bg->SetClip(BgMusicArray[static_cast<std::size_t>(pick)]);
    // A looping clip would never leave the source idle, and the pause and the next pick depend on
    // that.
    bg->SetLoop(false);
    bg->Play();
    isBgSleeping = false;
}

// A source that is not set counts as busy, and a null result tells the caller to drop the sound. A
// tap that finds source 1 playing takes source 2, and a level 2 sound is then dropped until that
// ends.
engine::AudioSource* AudioController::PickSource(int level) const
{
    engine::AudioSource* first = EffectAudioSource_1.Get();
    engine::AudioSource* second = EffectAudioSource_2.Get();
    const auto idle = [](engine::AudioSource* source) { return source != nullptr && !source->isPlaying(); };
    if (level == 1) return idle(first) ? first : nullptr;
    if (level == 2) return idle(second) ? second : nullptr;
    if (idle(first)) return first;
    return idle(second) ? second : nullptr;
}

void AudioController::Play_EffectSound(AudioType type)
{
    if (type == AudioType::NONE) return;
    engine::AudioSource* source = PickSource(0);
    if (source == nullptr || isMute) return;
    // Clips are loaded on first use, under the type's enum name, and then kept. The source and
    // mute tests come first, so a dropped sound loads nothing.
    auto found = commonACDict.find(type);
    if (found == commonACDict.end()) {
        // A missing clip is remembered as none and never looked for again.
        found = commonACDict.emplace(type, LoadAudioClip(std::string(EnumName(type)))).first;
    }
    if (found->second == nullptr) return;
    // The effect sources are shared with battle sounds, which set their own panning, so a tap is
    // centred again here.
    source->SetPanStereo(0.0f);
    source->PlayOneShot(found->second);
}

void AudioController::Play_WarEffectSound(AudioType type, int level, float stereo)
{
    if (isMute) return;
    // A type that was not registered before the last ResetWarEffectSounds has no entry and stays
    // silent.
    const auto found = warEffectSoundACDict.find(type);
    if (found == warEffectSoundACDict.end() || found->second.empty()) return;
    engine::AudioSource* source = PickSource(level);
    if (source == nullptr) return;
    source->SetPanStereo(stereo);
    const std::vector<std::shared_ptr<engine::AudioClip>>& clips = found->second;
    // The index is shared by lists of different lengths, so it is checked against the current one
    // before use. After a type with 3 clips plays its third, the index is 3; a type with 2 clips
    // then wraps to 0 and plays its first. Dropped sounds do not advance it.
    if (warEffectSoundIndex >= static_cast<int>(clips.size())) warEffectSoundIndex = 0;
    source->PlayOneShot(clips[static_cast<std::size_t>(warEffectSoundIndex)]);
    ++warEffectSoundIndex;
}

void AudioController::RegisterWarEffectSounds(AudioType type)
{
    if (type == AudioType::NONE) return;
    // Keeps the list free of duplicates, so each type is loaded and reported once per battle.
    for (AudioType listed : warEffectAudioTypeList) {
        if (listed == type) return;
    }
    warEffectAudioTypeList.push_back(type);
}

void AudioController::ResetWarEffectSounds()
{
    DataReport report;
    // Without a table every registered type is reported as having no entry, and the battle goes on
    // without those sounds.
    const std::optional<WarEffectSoundTable> table = WarEffectSoundTable::Load(report);
    warEffectSoundACDict.clear();
    for (AudioType type : warEffectAudioTypeList) {
        const std::vector<std::string>* names = table ? table->Find(type) : nullptr;
        if (names == nullptr) {
            report.Add(WarEffectSoundTable::WAR_EFFECT_SOUNDS_DATA_PATH, std::string(EnumName(type)),
                       "is asked for by the battle's data but has no usable entry; it plays nothing");
            continue;
        }
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        // The report gives the position in the table's list, while the clips close up over gaps:
        // three names with the second missing leave two clips and a report for [1].
        for (std::size_t i = 0; i < names->size(); ++i) {
            if (auto clip = LoadAudioClip((*names)[i])) {
                clips.push_back(std::move(clip));
            } else {
                report.Add(WarEffectSoundTable::WAR_EFFECT_SOUNDS_DATA_PATH,
                           std::string(EnumName(type)) + "[" + std::to_string(i) + "]",
                           "names the clip \"" + std::string(WarEffectSoundTable::AUDIO_CLIP_PATH) + (*names)[i] +
                               "\", which cannot be loaded");
            }
        }
        // Stored even when no clip loaded; playing tests for the empty list.
        warEffectSoundACDict.emplace(type, std::move(clips));
    }
    report.LogErrors();
    // The list is used up here, so the next battle has to register its types again before its own
    // reset.
    warEffectAudioTypeList.clear();
    warEffectSoundIndex = 0;
}

void AudioController::ClearWarEffectSounds()
{
    // The play index can stay as it is: the next reset sets it to zero, and playing wraps it
    // anyway.
    warEffectSoundACDict.clear();
    warEffectAudioTypeList.clear();
}

void AudioController::PostWarPause()
{
    // Only the effect sources are paused; the music source is left alone.
    for (engine::AudioSource* source : {EffectAudioSource_1.Get(), EffectAudioSource_2.Get()}) {
        if (source != nullptr && source->isPlaying()) source->Pause();
    }
}

void AudioController::PostWarResume()
{
    // No record is kept of which sources were paused, so both are told to go on.
    for (engine::AudioSource* source : {EffectAudioSource_1.Get(), EffectAudioSource_2.Get()}) {
        if (source != nullptr) source->UnPause();
    }
}
