/*
 * Tests the audio controller on a null device, whose journal of "play" lines shows which clips
 * were started and in what order. The fixture writes clips, a sound table and a prefab template
 * into a temporary assets folder, and the controller is built from them when it is first asked
 * for, so a test that needs another template or a stored mute must set it before its first call to
 * Controller. Battle sounds then take two steps: types are announced, and a reset loads their
 * clips.
 */
#include "ui/Audio/AudioController.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/Presentation/IWarAudio.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "engine/core/audio/Audio.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/ui/UIKit.h"
#include "engine/null/NullAudioDevice.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/WavBytes.h"
#include "ui/UIComponents.h"
#include "ui/War/UITapSound.h"

namespace {

using engine::NullAudioDevice;

constexpr int kFramesPerSecond = 60;

// The controller over a small assets folder: short clips, a long one to keep a source busy, a
// sound table of the caller's choice and music of the caller's choice, on the null device.
class AudioControllerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Audio::SetDevice(device);
        // Read before the assets folder is changed, so that TearDown can put the earlier settings
        // back.
        mPaths = engine::Paths::CurrentSettings();
        engine::Paths::SetAssetsFolder(assets.path());
        RegisterUIComponents();
        AudioController::ResetForTest();
        profile = std::make_shared<MemoryGameUserProfile>();
        IGameUserProfile::Install(profile);
        for (const char* name : {"TAP", "A0", "A1", "A2", "B0", "B1"})
            assets.Write(std::string("Sounds/") + name + ".wav", WavText(0.05));
        assets.Write("Sounds/M1.wav", WavText(2.0));
        // Thirty seconds, so that a source playing this clip stays busy while a test looks at it.
        assets.Write("Sounds/LONG.wav", WavText(30.0));
        // The lists have different lengths, three and two, so a turn index that is valid for the
        // first can lie past the end of the second.
        WriteTable(R"({"ATTACK_COMMON": ["A0", "A1", "A2"], "INJURED_COMMON": ["B0", "B1"]})");
        WriteMusic(R"(["Sounds/M1"])");
    }
    void TearDown() override
    {
        // The controller goes first, while the profile, the device and the assets folder it works
        // with are still in place.
        AudioController::ResetForTest();
        IGameUserProfile::Install(nullptr);
        EngineFixture::TearDown();
        engine::Audio::SetDevice(nullptr);
        engine::Paths::RestoreSettings(mPaths);
    }

    void WriteTable(const std::string& json) const { assets.Write("DB/WarEffectSounds.json", json); }
    // The list is pasted into the template as it stands, so it must be a JSON array such as
    // ["Sounds/M1"] or []. The controller's three sources are tied by name to the child objects,
    // and playOnAwake is off in each, so that no source starts by itself and adds a line to the
    // journal.
    void WriteMusic(const std::string& list) const
    {
        assets.Write("Prefabs/AudioSource.json",
                     R"({"objects": [{"name": "AudioSource", "components": [{"type": "AudioController", "fields": {
                       "BgAudioSource": {"ref": "Bg"}, "EffectAudioSource_1": {"ref": "E1"},
                       "EffectAudioSource_2": {"ref": "E2"}, "BgMusicArray": )" +
                         list + R"(}}], "children": [
                       {"name": "Bg", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
                       {"name": "E1", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
                       {"name": "E2", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]}]}]})");
    }

    AudioController& Controller()
    {
        AudioController* audio = AudioController::Instance();
        EXPECT_NE(audio, nullptr);
        return *audio;
    }
    // The battle's sounds announced and loaded.
    AudioController& Battle()
    {
        AudioController& audio = Controller();
        audio.RegisterWarEffectSounds(AudioType::ATTACK_COMMON);
        audio.RegisterWarEffectSounds(AudioType::INJURED_COMMON);
        // Announced a second time on purpose: OneTurnIndexServesEveryBattleSoundType checks that
        // the type still has three clips, not six.
        audio.RegisterWarEffectSounds(AudioType::ATTACK_COMMON);
        // Announcing only notes a type. This call loads the clips of the noted types and empties
        // the list of them.
        audio.ResetWarEffectSounds();
        return audio;
    }
    // Plays on the source directly, past the controller's choice of source. That too is a play for
    // the journal, so a test clears the journal after this call and before the sound it wants to
    // see.
    void KeepBusy(engine::AudioSource* source) const
    {
        source->SetClip(engine::AudioClip::Load("Sounds/LONG"));
        source->Play();
    }
    // The clips played since the journal was last cleared, in order ("Sounds/A0" ...).
    std::vector<std::string> Played() const
    {
        std::vector<std::string> clips;
        for (const std::string& line : device->journal()) {
            if (line.rfind("play ", 0) != 0) continue;
            // A play line has a word between "play" and the clip, and one more after the clip. For
            // a line of the form "play 3 Sounds/A0 1" the search from position 5 finds the space
            // at 6, so the clip starts at 7; the last space, at 16, ends it, which leaves the nine
            // characters "Sounds/A0".
            const std::size_t start = line.find(' ', 5) + 1;
            clips.push_back(line.substr(start, line.rfind(' ') - start));
        }
        return clips;
    }
    // Frees both sources between sounds, since a sound whose source is busy is dropped and not
    // queued.
    void StopEffects(AudioController& audio) const
    {
        audio.EffectAudioSource_1->Stop();
        audio.EffectAudioSource_2->Stop();
    }

    std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
    std::shared_ptr<MemoryGameUserProfile> profile;
    TempFolder assets;

private:
    engine::Paths::Settings mPaths;
};

TEST_F(AudioControllerTest, EachLevelGoesOnlyToItsSourceAndABusySourcePlaysNothing)
{
    enum class Expect { NONE, FIRST, SECOND };
    struct Case {
        const char* name;
        int level;  // 0: the tap
        bool firstBusy;
        bool secondBusy;
        Expect plays;
    };
    const Case cases[] = {
        {"a tap takes the first idle source", 0, false, false, Expect::FIRST},
        {"a tap falls to the second", 0, true, false, Expect::SECOND},
        {"a tap with both busy is dropped", 0, true, true, Expect::NONE},
        {"level 1 takes the first", 1, false, false, Expect::FIRST},
        {"level 1 never takes the second", 1, true, false, Expect::NONE},
        {"level 2 takes the second though the first is idle", 2, false, false, Expect::SECOND},
        {"level 2 waits for nobody", 2, false, true, Expect::NONE},
        {"another level falls to the second", 3, true, false, Expect::SECOND},
    };
    AudioController& audio = Battle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with both sources idle, whatever the case before it left playing.
        StopEffects(audio);
        if (c.firstBusy) KeepBusy(audio.EffectAudioSource_1.Get());
        if (c.secondBusy) KeepBusy(audio.EffectAudioSource_2.Get());
        device->ClearJournal();
        if (c.level == 0) {
            audio.Play_EffectSound(AudioType::TAP);
        } else {
            audio.Play_WarEffectSound(AudioType::ATTACK_COMMON, c.level, -1.0f);
        }
        const std::vector<std::string> played = Played();
        if (c.plays == Expect::NONE) {
            EXPECT_TRUE(played.empty()) << played.front();
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        // The list of played clips does not say which source took the sound, so the expected
        // source is asked itself.
        engine::AudioSource* source =
            c.plays == Expect::FIRST ? audio.EffectAudioSource_1.Get() : audio.EffectAudioSource_2.Get();
        EXPECT_TRUE(source->isPlaying());
        // Taps sound from the centre, battle sounds from their side.
        EXPECT_FLOAT_EQ(source->panStereo(), c.level == 0 ? 0.0f : -1.0f);
    }
}

// The turn index belongs to the controller and not to a sound type. With an index for each type
// the last sound below would be A0, because A's own list would have come round; with the shared
// one it is A2.
TEST_F(AudioControllerTest, OneTurnIndexServesEveryBattleSoundType)
{
    AudioController& audio = Battle();
    EXPECT_EQ(audio.warEffectSoundACDict.at(AudioType::ATTACK_COMMON).size(), 3u) << "announced twice, loaded once";
    EXPECT_TRUE(audio.warEffectAudioTypeList.empty());
    device->ClearJournal();
    for (AudioType type : {AudioType::ATTACK_COMMON, AudioType::ATTACK_COMMON, AudioType::ATTACK_COMMON,
                           AudioType::INJURED_COMMON, AudioType::INJURED_COMMON, AudioType::ATTACK_COMMON}) {
        audio.Play_WarEffectSound(type, 1, 1.0f);
        // Without this stop the next level 1 sound would find the first source busy and be missing
        // from the list.
        StopEffects(audio);
    }
    // The index 3 is past B's list and wraps; B's next turn is 1, then A goes on at 2.
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"Sounds/A0", "Sounds/A1", "Sounds/A2", "Sounds/B0", "Sounds/B1", "Sounds/A2"}));

    audio.ClearWarEffectSounds();
    device->ClearJournal();
    audio.Play_WarEffectSound(AudioType::ATTACK_COMMON, 1, 1.0f);
    EXPECT_TRUE(Played().empty()) << "a cleared battle's sounds are gone";
}

TEST_F(AudioControllerTest, AnAnnouncedTypeTheTableLacksIsALocatedErrorAndPlaysNothing)
{
    // Capturing starts before the sounds are loaded, because the error is logged during the load.
    LogCapture log;
    AudioController& audio = Controller();
    audio.RegisterWarEffectSounds(AudioType::INJURED_WOOD);
    audio.RegisterWarEffectSounds(AudioType::NONE);
    audio.ResetWarEffectSounds();
    EXPECT_TRUE(
        log.Contains("DB/WarEffectSounds: INJURED_WOOD: is asked for by the battle's data but has no usable entry"))
        << log.Count();
    device->ClearJournal();
    // Asking for a type that has no loaded clips is allowed: neither the missing type nor NONE
    // reaches the device.
    audio.Play_WarEffectSound(AudioType::INJURED_WOOD, 1, 1.0f);
    audio.Play_WarEffectSound(AudioType::NONE, 1, 1.0f);
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioControllerTest, ASimpleSoundWithoutAClipStaysSilentForTheRun)
{
    AudioController& audio = Controller();
    device->ClearJournal();
    audio.Play_EffectSound(AudioType::ORDER_SUCCESS);
    // The clip now exists, yet the second request is silent as well: the controller remembers that
    // the first lookup failed and does not try again.
    assets.Write("Sounds/ORDER_SUCCESS.wav", WavText(0.05));
    audio.Play_EffectSound(AudioType::ORDER_SUCCESS);
    audio.Play_EffectSound(AudioType::NONE);
    EXPECT_TRUE(Played().empty());
    // One missing clip does not silence the others.
    audio.Play_EffectSound(AudioType::TAP);
    EXPECT_EQ(Played(), std::vector<std::string>{"Sounds/TAP"});
    // The HUD's buttons and the tutorial pointer tap through the controller once it is installed.
    StopEffects(audio);
    AudioController::InstallWarAudio();
    UITapSound::Play();
    AudioController::UninstallWarAudio();
    UITapSound::Play();
    // The first TAP is the direct call above, the second came through UITapSound while the
    // controller was installed. The tap after the uninstall adds nothing.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sounds/TAP", "Sounds/TAP"}));
}

TEST_F(AudioControllerTest, MusicStartsAfterThePauseAndMuteStopsEverything)
{
    AudioController& audio = Controller();
    // Stops six frames short of the pause's end; the twelve frames after the check go six past it.
    // At 60 frames a second that is a tenth of a second on either side, so rounding of the frame
    // times does not decide the result.
    StepFrames(static_cast<int>(AudioController::BG_SPLEEP_DURATION * kFramesPerSecond) - 6);
    EXPECT_FALSE(audio.BgAudioSource->isPlaying()) << "no music before the first pause ends";
    StepFrames(12);
    ASSERT_TRUE(audio.BgAudioSource->isPlaying());
    EXPECT_EQ(Played(), std::vector<std::string>{"Sounds/M1"}) << "a single piece is always the one";

    Battle();
    // Puts a sound on the first effect source, so that the mute has both music and an effect to
    // stop.
    audio.Play_WarEffectSound(AudioType::ATTACK_COMMON, 1, 1.0f);
    // One toggle reaches three places: the controller's own state, the stored profile and the UI
    // kit's sound switch. The checks below cover each of them.
    audio.ToggleMute();
    EXPECT_TRUE(audio.IsMute());
    EXPECT_TRUE(profile->IsMute());
    EXPECT_FALSE(engine::UIKit::soundEnabled());
    EXPECT_FALSE(audio.BgAudioSource->isPlaying());
    EXPECT_FALSE(audio.EffectAudioSource_1->isPlaying());
    device->ClearJournal();
    audio.Play_EffectSound(AudioType::TAP);
    audio.Play_WarEffectSound(AudioType::ATTACK_COMMON, 1, 1.0f);
    StepFrames(20 * kFramesPerSecond);
    EXPECT_TRUE(Played().empty()) << "nothing plays while muted";

    audio.ToggleMute();
    EXPECT_FALSE(profile->IsMute());
    EXPECT_TRUE(engine::UIKit::soundEnabled());
    // The opening pause is not waited for again after a mute.
    StepFrames(1);
    EXPECT_TRUE(audio.BgAudioSource->isPlaying()) << "unmuting starts music on the next frame";
}

TEST_F(AudioControllerTest, AStoredMuteHoldsFromTheStartAndAnEmptyMusicListPlaysNoMusic)
{
    // The template and the stored mute are both changed before the controller is first built, or
    // it would start with the fixture's music.
    WriteMusic("[]");
    profile->mute = true;
    AudioController& audio = Controller();
    audio.OnInit();
    EXPECT_TRUE(audio.IsMute());
    // With the mute lifted, the silence that follows can only come from the empty music list.
    audio.Unmute();
    StepFrames(20 * kFramesPerSecond);
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioControllerTest, ABattlePauseHoldsTheEffectsAndTheResumeLetsThemGoOn)
{
    AudioController& audio = Battle();
    KeepBusy(audio.EffectAudioSource_1.Get());
    audio.PostWarPause();
    EXPECT_TRUE(audio.EffectAudioSource_1->isPaused());
    EXPECT_FALSE(audio.EffectAudioSource_2->isPaused()) << "an idle source is left as it is";
    audio.PostWarResume();
    EXPECT_TRUE(audio.EffectAudioSource_1->isPlaying());
}

TEST_F(AudioControllerTest, AMissingTemplateIsLoggedOnceAndTheBattleSlotStaysHarmless)
{
    // Removed before the first call to Instance, which is when the template is read.
    std::filesystem::remove(assets.path() / "Prefabs/AudioSource.json");
    LogCapture log;
    // Asked twice: both calls give null, and the count below shows that the second logs nothing
    // new.
    EXPECT_EQ(AudioController::Instance(), nullptr);
    EXPECT_EQ(AudioController::Instance(), nullptr);
    int said = 0;
    for (const LogCapture::Line& line : log.lines())
        said += line.text.find("the game plays no sound") != std::string::npos;
    EXPECT_EQ(said, 1);
    AudioController::InstallWarAudio();
    // With no controller behind it the slot still gives an object that can be called. These calls
    // have no expectations of their own; the test holds if they return normally.
    IWarAudio::Current().RegisterWarEffectSounds(AudioType::ATTACK_COMMON);
    IWarAudio::Current().Play_WarEffectSound(AudioType::ATTACK_COMMON, 1, 1.0f);
    UITapSound::Play();
    AudioController::UninstallWarAudio();
}

}  // namespace
