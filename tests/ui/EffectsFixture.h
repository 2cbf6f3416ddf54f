#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "battle/ObjManager/ObjManager.h"
#include "battle/WarSystem/Interfaces/IPlayerManager.h"
#include "battle/WarSystem/WarContext.h"
#include "battle/support/ManualWar.h"
#include "engine/core/math/Color.h"
#include "engine/core/resources/Paths.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/Effects/WarMatManager.h"

// Two players whose main colour ids are 1 and 2.
class TwoPlayers : public NullPlayerManager {
public:
    std::vector<std::int32_t> GetAllPlayerMainColorIdsList() const override { return {1, 2}; }
};

// An engine, an assets folder of its own (the test writes the tables and materials it needs), a
// battle context with a hand clock, two players and an object pool of bare renderer objects, and
// a material manager in it. Colour ids 1, 2, 101, 102 and -2 have colours; others have none.
class EffectsFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedPaths = engine::Paths::CurrentSettings();
        engine::Paths::SetAssetsFolder(assets.path());
        assets.Write("Materials/Fx/Plain.json", R"({"shader": "Unlit/Transparent"})");
        context->clock = &clock;
        context->players = &players;
        context->objs = &objs;
        objs.PreLoadObjs(ObjType::OBJ_RENDERER, 4);
        mats = std::make_shared<WarMatManager>([this](std::int32_t id) -> std::optional<engine::Color> {
            const auto found = colors.find(id);
            if (found == colors.end()) return std::nullopt;
            return found->second;
        });
        mats->SetWarContext(context);
        mats->Reset();
    }

    void TearDown() override
    {
        mats.reset();
        objs.ReleaseAllObjs();
        engine::Paths::RestoreSettings(savedPaths);
        EngineFixture::TearDown();
    }

    void WriteMatTable(const std::string& json) { assets.Write("DB/WarMat/WarMat.json", json); }

    TempFolder assets;
    engine::Paths::Settings savedPaths;
    ManualWarClock clock;
    TwoPlayers players;
    ObjManager objs;
    std::shared_ptr<WarContext> context = std::make_shared<WarContext>();
    std::map<std::int32_t, engine::Color> colors = {
        {1, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)},   {2, engine::Color(0.0f, 0.0f, 1.0f, 1.0f)},
        {101, engine::Color(1.0f, 0.5f, 0.5f, 1.0f)}, {102, engine::Color(0.5f, 0.5f, 1.0f, 1.0f)},
        {-2, engine::Color(1.0f, 1.0f, 1.0f, 1.0f)},
    };
    std::shared_ptr<WarMatManager> mats;
};
