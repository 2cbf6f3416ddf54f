#include "app/lib/DevBattleInputRun.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/DataReport.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/ui/Localization.h"
#include "shell/LangUtil.h"
#include "support/EngineFixture.h"

namespace {

class DevBattleInputRunTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Paths::SetAssetsFolder(std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets");
    }
    void TearDown() override
    {
        LangUtil::Uninstall();
        engine::Paths::RestoreSettings(mPaths);
        EngineFixture::TearDown();
    }

    static DevBattleInput Script(const char* text)
    {
        DataReport report;
        auto input = DevBattleInput::Read(nlohmann::ordered_json::parse(text), "road.json", report);
        EXPECT_TRUE(input.has_value()) << report.ToString();
        return input ? std::move(*input) : DevBattleInput{};
    }

    engine::Paths::Settings mPaths = engine::Paths::CurrentSettings();
};

}  // namespace

// A completed road still fails when a text outside the catalogue was looked up, whether it came
// from data, a template or code (keys built at run time too); catalogued texts pass.
TEST_F(DevBattleInputRunTest, ARoadThatShowedAnUncataloguedTextFails)
{
    const struct {
        const char* name;
        const char* key;
        bool fails;
    } cases[] = {
        {"a key of the code's table", "Quit", false},
        {"a key nothing catalogues", "Add nothing", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run =
            DevBattleInputRun::Begin(Script(R"({"steps": [{"do": "key", "key": "Tab"}]})"), std::nullopt, {}, nullptr);
        StepFrames(3);
        ASSERT_TRUE(run->input().Done());
        engine::Localization::Get(c.key);
        const auto problem = run->Finish(3);
        EXPECT_EQ(problem.has_value(), c.fails);
        if (c.fails && problem) {
            EXPECT_EQ(*problem, std::string("--dev-input: texts outside the catalogue were shown: \"") + c.key + "\"");
        }
    }
}

// A road not over when the run ends names its step, before any text problem.
TEST_F(DevBattleInputRunTest, ARoadNotOverAtTheEndNamesItsStep)
{
    auto run = DevBattleInputRun::Begin(Script(R"({"steps": [{"do": "wait", "window": "UIWar", "limit": 100}]})"),
                                        std::nullopt, {}, nullptr);
    StepFrames(5);
    engine::Localization::Get("Add nothing");
    EXPECT_EQ(run->Finish(5),
              std::optional<std::string>("--dev-input: road.json: steps[0]: not over when the run ended at frame 5"));
}
