/*
 * Checks how WarMatManager turns registered pairs of material kind and colour id into sets of
 * material copies, and how those sets hand out and animate their copies. Most tests register
 * kinds, call ApplyAllWarMat to build the sets and then ask for materials by kind and colour id;
 * GetOrCreateMatByMatType can also build a set on demand. Animation is driven by setting the
 * fixture's hand clock and calling one of the manager's update methods, so no real time has to
 * pass.
 */
#include "ui/Effects/WarMatManager.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/render/Material.h"
#include "engine/core/render/Shader.h"
#include "ui/EffectsFixture.h"

namespace {

using engine::Material;
using engine::Vector4;

// A table with a tinted kind, a plain kind, three sheets and a still frame.
constexpr const char* kTable = R"({
  "TROOP_SWORDSMAN_NORMAL_MAT": {"path": "Fx/Plain", "count": 3, "frames": 0},
  "BG_TROOP_NORMAL_MAT": {"path": "Fx/Plain", "count": 2, "origin": 1, "frames": 4},
  "MAGIC_FIRE_MAT": {"path": "Fx/Plain", "count": 4, "frames": 12, "speed": 20, "size": 512, "frameSize": 128},
  "MAGIC_HEAL_MAT": {"path": "Fx/Plain", "count": 20, "frames": 8, "speed": 10, "size": 512,
                     "frameWidth": 128, "frameHeight": 128},
  "MAGIC_ROCK_MAT": {"path": "Fx/Plain", "count": 3, "frames": 1, "size": 512, "frameSize": 128, "start": 5},
  "GET_REWARDS_PARTICLE_MAT": {"path": "Fx/Plain", "count": 2, "frames": 10, "speed": 20, "size": 512,
                               "frameSize": 128},
  "OCCUPIED_AREA_MAT": {"path": "Fx/Missing", "count": 1}
})";

class EffectsWarMatManagerTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        // The base set-up has already called mats->Reset(), so the tests rely on the table being
        // read later than that.
        WriteMatTable(kTable);
    }

    // Registers and builds one set and returns the manager's own set, not a copy of it. A test may
    // call this several times, since ApplyAllWarMat builds only the sets still missing.
    WarMat_ServalFrames& Sheet(WarMatType mat, std::int32_t id = -2)
    {
        mats->RegisterCurWarMatType(mat, {id});
        mats->ApplyAllWarMat();
        auto* set = dynamic_cast<WarMat_ServalFrames*>(mats->FindSet(mat, id));
        EXPECT_NE(set, nullptr);
        return *set;
    }

    static std::vector<int> Frames(const WarMat_ServalFrames& set)
    {
        std::vector<int> frames;
        for (std::size_t m = 0; m < set.CopyList().size(); ++m) frames.push_back(set.CurrentFrame(static_cast<int>(m)));
        return frames;
    }

    // The part of the sheet a copy shows, as fractions of the sheet: x and y place it, z and w are
    // its size.
    static Vector4 Range(const std::shared_ptr<Material>& mat) { return mat->GetVector(engine::Shader::RangeId()); }
};

TEST_F(EffectsWarMatManagerTest, RegistrationKeepsKindsInOrderAndEachColourIdOnce)
{
    mats->RegisterCurWarMatType(WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, {1});
    mats->RegisterCurWarMatType(WarMatType::NONE, {1});
    mats->RegisterCurWarMatType(WarMatType::BG_TROOP_NORMAL_MAT, {-5});
    // Id 1 comes a second time and must not be stored twice; id 2 joins the kind's existing list,
    // and the kind keeps its first place.
    mats->RegisterCurWarMatType(WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, {1, 2});
    EXPECT_EQ(mats->RegisteredKinds(),
              (std::vector<WarMatType>{WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, WarMatType::BG_TROOP_NORMAL_MAT}));
    EXPECT_EQ(mats->RegisteredColorIds(WarMatType::TROOP_SWORDSMAN_NORMAL_MAT), (std::vector<std::int32_t>{1, 2}));

    mats->ApplyAllWarMat();
    EXPECT_EQ(mats->SetCount(), 3) << "two swordsman colours and the plain plate";
    EXPECT_NE(mats->FindSet(WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, 2), nullptr);
    mats->ApplyAllWarMat();
    EXPECT_EQ(mats->SetCount(), 3) << "a second apply builds only what is missing";
}

TEST_F(EffectsWarMatManagerTest, TintedAndPlainSetsHandTheirCopiesOutInTurn)
{
    mats->RegisterCurWarMatType(WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, {2});
    mats->RegisterCurWarMatType(WarMatType::BG_TROOP_NORMAL_MAT, {-5});
    mats->ApplyAllWarMat();

    std::vector<std::shared_ptr<Material>> handed;
    for (int i = 0; i < 4; ++i) handed.push_back(mats->GetMatByWarMatType(WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, 2));
    EXPECT_NE(handed[0], handed[1]);
    EXPECT_NE(handed[1], handed[2]);
    EXPECT_EQ(handed[3], handed[0]) << "the fourth request of three copies is the first copy again";
    EXPECT_EQ(handed[0]->GetColor(engine::Shader::ColorId()), colors.at(2));

    // A plain set is neither tinted nor animated, whatever its frame keys say; -5 needs no colour.
    WarMat* plain = mats->FindSet(WarMatType::BG_TROOP_NORMAL_MAT, -5);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<WarMat_Color*>(plain), nullptr);
    EXPECT_EQ(plain->CopyList().size(), 2u);
    EXPECT_TRUE(std::isinf(plain->AnimTime()));
    EXPECT_FALSE(plain->CopyList()[0]->HasProperty(engine::Shader::ColorId()));
}

TEST_F(EffectsWarMatManagerTest, SheetCopiesStartShiftedInPhaseAndExtraCopiesAreDropped)
{
    // The shift is frames divided by copies: 12 / 4 = 3 gives 0, 3, 6, 9. With 20 copies for 8
    // frames, the copies past the eighth could only repeat a phase.
    EXPECT_EQ(Frames(Sheet(WarMatType::MAGIC_FIRE_MAT)), (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(Frames(Sheet(WarMatType::MAGIC_HEAL_MAT)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}))
        << "20 copies of an 8-frame animation keep 8";
    EXPECT_FLOAT_EQ(Sheet(WarMatType::GET_REWARDS_PARTICLE_MAT).AnimTime(), 0.5f) << "10 frames at 20 a second";

    WarMat_ServalFrames& still = Sheet(WarMatType::MAGIC_ROCK_MAT);
    EXPECT_NE(dynamic_cast<WarMat_OneFrames*>(&still), nullptr);
    EXPECT_EQ(still.CopyList().size(), 1u) << "one frame keeps one copy";
    // Start 5 on a 512 sheet of 128 frames, four to a row, is column 1 of row 1, counting from 0.
    // So x = 128 / 512 = 0.25, and as rows count from the top while y is measured from the bottom,
    // y = 1 - 2 * 0.25 = 0.5.
    const Vector4 rect = Range(still.GetMat());
    EXPECT_FLOAT_EQ(rect.x, 0.25f);
    EXPECT_FLOAT_EQ(rect.y, 0.5f);
    EXPECT_FLOAT_EQ(rect.z, 0.25f);
    EXPECT_FLOAT_EQ(rect.w, 0.25f);
}

TEST_F(EffectsWarMatManagerTest, FramesStepOncePerFrameOnBattleTimeAndNewUsersGetTheRestartedCopy)
{
    WarMat_ServalFrames& fire = Sheet(WarMatType::MAGIC_FIRE_MAT);  // 0.05 s a frame
    // The same values as the MAGIC_FIRE_MAT row of kTable, so rects[n] is what a copy showing
    // frame n must hold. Change both together.
    const std::vector<Vector4> rects =
        WarMat_ServalFrames::FrameRects(WarMatInfo{"Fx/Plain", 4, false, 12, 20.0f, 512, 0, 128, 128});
    EXPECT_EQ(fire.GetMat(), fire.CopyList()[0]) << "before any cycle ended, the first copy";

    mats->WarUpdate_Update();
    EXPECT_EQ(Frames(fire), (std::vector<int>{0, 3, 6, 9})) << "not yet due";

    clock.warTime = 10.0f;  // a long frame: still one step
    mats->WarUpdate_Update();
    EXPECT_EQ(Frames(fire), (std::vector<int>{1, 4, 7, 10}));
    EXPECT_EQ(Range(fire.CopyList()[3]), rects[10]);

    mats->WarPause_Update();
    clock.warTime = 10.05f;
    mats->WarPause_Update();
    EXPECT_EQ(Frames(fire), (std::vector<int>{1, 4, 7, 10})) << "paused: standing still";

    // Each time lies more than 0.05 s after the last step, so each call steps once: 1, 4, 7, 10
    // becomes 2, 5, 8, 11 and then 3, 6, 9, 0. Copy 3 wraps from 11 to 0 and so becomes the copy
    // that GetMat hands out.
    for (const float t : {10.06f, 10.12f}) {
        clock.warTime = t;
        mats->WarResult_Update();
    }
    EXPECT_EQ(Frames(fire), (std::vector<int>{3, 6, 9, 0}));
    EXPECT_EQ(fire.GetMat(), fire.CopyList()[3]) << "the copy that just started over";
    EXPECT_EQ(Range(fire.CopyList()[3]), rects[0]);
}

TEST_F(EffectsWarMatManagerTest, NoneAndMissingSetsGiveNoMaterialAndLogOncePerKindAndColourId)
{
    mats->RegisterCurWarMatType(WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, {7});
    mats->RegisterCurWarMatType(WarMatType::OCCUPIED_AREA_MAT, {101});
    // Capturing starts before the build, so an error logged by ApplyAllWarMat counts together with
    // the three requests below towards the single line allowed.
    LogCapture log;
    mats->ApplyAllWarMat();

    struct Case {
        const char* name;
        WarMatType mat;
        std::int32_t colorId;
        // Picks GetOrCreateMatByMatType, which may build the set, over GetMatByWarMatType, which
        // only looks it up.
        bool orCreate;
        // Part of the error expected once; with null no line is matched, so the count stays 0.
        const char* logged;
    };
    const Case cases[] = {
        {"NONE", WarMatType::NONE, 1, true, nullptr},
        {"a colour id without a colour", WarMatType::TROOP_SWORDSMAN_NORMAL_MAT, 7, true, "has no colour"},
        {"a material file that is missing", WarMatType::OCCUPIED_AREA_MAT, 101, true, "is not a material"},
        {"a kind the table lacks", WarMatType::TARGET_LINE_MAT, -7, true, "has no usable row"},
        {"a set never built", WarMatType::MAGIC_FIRE_MAT, -2, false, "never registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.orCreate ? mats->GetOrCreateMatByMatType(c.mat, c.colorId)
                                 : mats->GetMatByWarMatType(c.mat, c.colorId),
                      nullptr);
        }
        int lines = 0;
        for (const LogCapture::Line& line : log.lines()) {
            if (c.logged != nullptr && line.level == LogLevel::Error && line.text.find(c.logged) != std::string::npos)
                ++lines;
        }
        EXPECT_EQ(lines, c.logged != nullptr ? 1 : 0) << log.Dump();
    }
    EXPECT_EQ(mats->SetCount(), 0);
}

TEST_F(EffectsWarMatManagerTest, SetsMissingAtSetUpAreBuiltOnFirstRequestAndClearReleasesThem)
{
    float animTime = 0.0f;
    const std::shared_ptr<Material> made =
        mats->GetOrCreateMatByMatType(WarMatType::GET_REWARDS_PARTICLE_MAT, 1, animTime);
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(animTime, 0.5f);
    EXPECT_EQ(mats->SetCount(), 1);
    EXPECT_EQ(mats->GetMatByWarMatType(WarMatType::GET_REWARDS_PARTICLE_MAT, 1), made);

    // Clear drops the registrations as well as the sets; a material already handed out lives on
    // through its shared_ptr.
    mats->Clear();
    EXPECT_EQ(mats->SetCount(), 0);
    EXPECT_TRUE(mats->RegisteredKinds().empty());
    EXPECT_EQ(made.use_count(), 1) << "the manager keeps no copy once cleared";
}

}  // namespace
