/*
 * Plays the game's own effect table from loading to the end of its effects. One effect per row is
 * created through the quad or the emitter call, as the row's IsEmitter says, then both managers
 * are stepped through about ten seconds of battle time. Clock, players and object pool come from
 * the fixture, the assets from the source tree, and one log capture spans it all.
 */
#include <gtest/gtest.h>

#include "battle/Presentation/WarParticleData.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarParticleTypeNames.h"
#include "ui/Effects/WarParticleManager.h"
#include "ui/EffectsFixture.h"

namespace {

// The game's own effect and material tables, as the battle uses them.
class EffectsGameAssetsTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        // Must follow the base set-up, which points the assets folder at the temporary one; the
        // base TearDown puts the saved paths back.
        engine::Paths::SetAssetsFolder(std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets");
    }
};

TEST_F(EffectsGameAssetsTest, EveryEffectTypePlaysThroughTheFormOfItsKindWithoutAnError)
{
    LogCapture log;
    WarParticleManager particles(mats, nullptr);
    particles.SetWarContext(context);
    particles.Reset();
    particles.ApplyWarDatas();
    // ApplyWarDatas registers the materials the rows need, so the build comes after it.
    mats->ApplyAllWarMat();

    DataReport report;
    const std::optional<WarParticleTable> table = WarParticleTable::Load(report);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), EnumNameTable<WarParticleType>::entries.size());
    for (const WarParticleTable::Row& row : table->rows) {
        SCOPED_TRACE(EnumName(row.data.MType));
        const engine::Vector3 at(1.0f, -1.0f, 20.0f);
        const int handle = row.data.IsEmitter ? particles.CreateEmitterParticle(at, row.data.MType)
                                              : particles.CreateParticle(at, row.data.MType, 102, 2.0f, 2.0f);
        ASSERT_NE(handle, 0);
        if (row.data.IsEmitter) {
            EXPECT_NE(dynamic_cast<WarParticle_Emitter*>(particles.Find(handle))->System(), nullptr);
        }
    }
    for (int frame = 0; frame < 300; ++frame) {
        // The last frame, 299, is at about 9.97 s, so an effect with a shorter life also ends
        // inside the loop.
        clock.warTime = static_cast<float>(frame) / 30.0f;
        clock.scaledDeltaTime = 1.0f / 30.0f;
        particles.WarUpdate_Update();
        mats->WarUpdate_Update();
    }
    // Headless there is no image codec, so textures are warned about; nothing else may be.
    for (const LogCapture::Line& line : log.lines()) {
        const bool texture = line.text.find("Texture2D.") != std::string::npos;
        EXPECT_TRUE(line.level == LogLevel::Info || (line.level == LogLevel::Warning && texture)) << line.text;
    }
    particles.Clear();
}

}  // namespace
