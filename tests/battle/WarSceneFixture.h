#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/MyRandom.h"
#include "battle/BattleTestJson.h"
#include "battle/BattlefieldFakes.h"
#include "battle/Presentation/IWarCamera.h"
#include "battle/Presentation/IWarGroundDrawer.h"
#include "battle/Presentation/IWarTouchInput.h"
#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/Interfaces/ITroopAttackPattern.h"
#include "battle/WarSystem/WarSceneRecord.h"
#include "battle/support/RecordingPresentation.h"
#include "support/LogCapture.h"

// A plain background: rows x cols NORMAL cells, no bans, the given situation rectangle, the
// default area grid.
inline WarSceneRecord::Background PlainBackground(int rows, int cols, int sRectHeight = 4, int sRectWidth = 4)
{
    WarSceneRecord::Background background;
    background.Rows = rows;
    background.Cols = cols;
    background.SRectHeight = sRectHeight;
    background.SRectWidth = sRectWidth;
    background.EnvironmentItems.assign(
        static_cast<std::size_t>(std::max(rows, 0)),
        std::vector<WarTerrainType>(static_cast<std::size_t>(std::max(cols, 0)), WarTerrainType::NORMAL));
    return background;
}

// The background of a fixture scene record, read and checked as a packaged record is.
inline WarSceneRecord::Background FixtureBackground(const std::string& resource)
{
    DataReport report;
    const std::optional<WarSceneRecord> record =
        WarSceneRecord::Read(ReadFixtureJson(resource), resource, resource, report);
    EXPECT_TRUE(record.has_value()) << report.ToString();
    return record ? record->BG : WarSceneRecord::Background{};
}

// A battlefield with its collaborators replaced by controllable ones: a 3 x 3 attack pattern of
// +400, a terrain table where forest adds defense and spell damage, mountain range and river
// ticks, and a camera whose pixels map exactly onto world units.
class WarSceneFixture : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;
    using WarPos = WarUtils::WarPos;

    static Json TerrainTable()
    {
        auto terrain = [](Json rules, Json bullets) {
            return Json{{"attrAdd_T", std::move(rules)}, {"attrAdd_B", std::move(bullets)}};
        };
        const Json all = {"SWORDSMAN", "ARCHER", "WB_ARMS"};
        return {{"NORMAL", terrain({{{"troopType", all}, {"add", Json::object()}}}, Json::array())},
                {"FOREST", terrain({{{"troopType", all}, {"add", {{"defense", 2}}}}},
                                   {{{"bulletType", {"ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET"}}, {"add", 30}}})},
                {"MOUNTAIN", terrain({{{"troopType", all}, {"add", {{"range", 1}}}}}, Json::array())},
                {"RIVER", terrain({{{"troopType", all}, {"add", {{"ticksPerGrid", 2}}}}}, Json::array())}};
    }

    void SetUp() override
    {
        ITroopAttackPattern::Install(std::make_shared<FixedTroopAttackPattern>(UniformPattern(3, 3, 400)));
        DataReport report;
        ASSERT_TRUE(EnvironmentManager::Instance().ResetEnvDatasFromJson(TerrainTable(), "terrain", report));
        IWarCamera::Install(camera);
        IWarTouchInput::Install(input);
        IWarParticles::Install(particles);
        IWarMessages::Install(messages);
        IWarGroundDrawer::Install(ground);
        MyRandom::ResetForTest();
    }

    void TearDown() override
    {
        ITroopAttackPattern::Install(nullptr);
        EnvironmentManager::ResetInstance();
        IWarCamera::Install(nullptr);
        IWarTouchInput::Install(nullptr);
        IWarParticles::Install(nullptr);
        IWarMessages::Install(nullptr);
        IWarGroundDrawer::Install(nullptr);
        OccupiedAreaInfo::IsHighlightedAllMyOccupiedArea = false;
        MyRandom::ResetForTest();
    }

    std::unique_ptr<WarScene> Make(const WarSceneRecord::Background& background)
    {
        auto scene = std::make_unique<WarScene>(background);
        scene->SetWarTimeSource([] { return 0.0f; });
        scene->InitWarScene(true, false);
        return scene;
    }

    // The areas borrow no highlight planes here (no pool): their errors stay out of the output.
    LogCapture quiet;
    // Size 5 over 1280 pixels: 1/128 world unit per pixel, exact in binary.
    std::shared_ptr<NullWarCamera> camera = std::make_shared<NullWarCamera>(4096.0f, 1280.0f);
    std::shared_ptr<NullWarTouchInput> input = std::make_shared<NullWarTouchInput>();
    std::shared_ptr<RecordingWarParticles> particles = std::make_shared<RecordingWarParticles>();
    std::shared_ptr<RecordingWarMessages> messages = std::make_shared<RecordingWarMessages>();
    std::shared_ptr<NullWarGroundDrawer> ground = std::make_shared<NullWarGroundDrawer>();
};
