#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/Headless/HeadlessBattle.h"
#include "engine/core/audio/Audio.h"
#include "engine/null/NullAudioDevice.h"
#include "support/Campaign1Battle.h"
#include "ui/Audio/AudioController.h"
#include "ui/UIComponents.h"

namespace {

HeadlessBattle::Options Campaign1()
{
    return Campaign1Battle(1, 400);
}

// The pan each played clip was given: the journal sets a voice's pan before it plays.
struct Heard {
    std::vector<std::string> clips;
    int left = 0;
    int right = 0;
};

Heard Listen(const std::vector<std::string>& journal)
{
    Heard heard;
    std::string lastPan;
    for (const std::string& line : journal) {
        if (line.rfind("pan ", 0) == 0) lastPan = line.substr(line.rfind(' ') + 1);
        if (line.rfind("play ", 0) != 0 || line.find("Sounds/War/") == std::string::npos) continue;
        heard.clips.push_back(line);
        heard.left += lastPan == "-1";
        heard.right += lastPan == "1";
    }
    return heard;
}

// Sounds add nothing to the battle: with the game's audio on the null device, the battle plays tick
// for tick as the silent one, and its troops, commanders and formations are heard from their sides.
TEST(AudioBattleTest, ABattleWithSoundPlaysAsTheSilentOneAndIsHeardFromBothSides)
{
    const HeadlessBattle::Result silent = HeadlessBattle(Campaign1()).Run();
    ASSERT_TRUE(silent.opened) << silent.error;
    ASSERT_FALSE(silent.hashes.empty());

    auto device = std::make_shared<engine::NullAudioDevice>();
    HeadlessBattle::Options loud = Campaign1();
    loud.installPresentation = [device] {
        engine::Audio::SetDevice(device);
        RegisterUIComponents();
        AudioController::ResetForTest();
        AudioController::InstallWarAudio();
    };
    const HeadlessBattle::Result heardRun = HeadlessBattle(loud).Run();
    const Heard heard = Listen(device->journal());
    AudioController::UninstallWarAudio();
    AudioController::ResetForTest();
    engine::Audio::SetDevice(nullptr);

    EXPECT_TRUE(heardRun.errors.empty()) << heardRun.errors.front();
    EXPECT_EQ(heardRun.hashes, silent.hashes);
    EXPECT_EQ(heardRun.ticks, silent.ticks);
    EXPECT_EQ(heardRun.result, silent.result);
    EXPECT_GT(heard.left, 0) << "the opponent's side is heard on the left";
    EXPECT_GT(heard.right, 0) << "the player's side is heard on the right";
    const auto any = [&heard](const char* clip) {
        for (const std::string& line : heard.clips) {
            if (line.find(clip) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(any("ATTACK_COMMON_1") && any("ATTACK_COMMON_2")) << "the attack's clips take turns";
    EXPECT_TRUE(any("INJURED_COMMON"));
}

}  // namespace
