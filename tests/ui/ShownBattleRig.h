#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "battle/Headless/HeadlessBattle.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "support/StubImageCodec.h"
#include "ui/War/IHeadLogin.h"

class UIWar;

// A battle of the test battles shown as the game shows it, headless: the real battle managers and
// the computer opponent, a fresh window registry and touch dispatcher, the battle HUD, the head
// bar's fake login and the windows' profile in memory. A test opens its battle with Open; the rig
// closes it and puts back everything either of them installed.
class ShownBattleRig : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Battle battleIndex (zero-based) against the real opponent, the player at progress curBattle.
    static HeadlessBattle::Options Campaign(int battleIndex, int curBattle);

    // Opens the battle with the HUD over it, then what installMore puts in place once the
    // battle's engine exists, and finds the HUD.
    void Open(HeadlessBattle::Options options, const std::function<void()>& installMore = {});
    void Open(int battleIndex, int curBattle) { Open(Campaign(battleIndex, curBattle)); }
    // Ends the open battle, so a table of cases can open one after another.
    void CloseBattle();

    // The game's road out of a battle, for installMore: its scene openers and fade, and the
    // committed campaign map in place of the empty "WarSceneSelect" the headless runner stands in
    // with (under that stand-in the map's scene loads and no controller ever starts).
    static void InstallCampaignMap();

    // Engine frames until done answers true, at most limit of them; whether it did.
    template <class Done>
    bool RunFramesUntil(Done done, int limit = 3000)
    {
        for (int frame = 0; frame < limit && !done(); ++frame) battle->RunFrame();
        return done();
    }

    StubImageCodec codec;
    std::shared_ptr<FakeHeadLogin> login = std::make_shared<FakeHeadLogin>();
    std::shared_ptr<MemoryGameUserProfile> userProfile = std::make_shared<MemoryGameUserProfile>();
    std::unique_ptr<HeadlessBattle> battle;
    UIWar* hud = nullptr;
};
