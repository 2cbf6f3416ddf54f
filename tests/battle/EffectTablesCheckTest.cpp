/*
 * Checks the validation of the effect and material tables by damaging a private copy of the real
 * assets and reading the resulting report. Each broken case goes through the same steps: a fresh
 * copy, one change on disk, a validation of the whole folder, and a search for the expected
 * problem text. The fixture keeps no parsed state between these steps, so the files in the
 * temporary folder are all that a change and a validation share. The other tests cover the
 * unbroken tables and the difference between a complete and a partial folder.
 */
#include "battle/Presentation/EffectTablesCheck.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/WarSystem/BattleDataValidator.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;

// The game's effect and material tables with what they name (and the terrain table a partial
// folder needs), copied so that a case can break one thing.
class EffectTablesCheckTest : public ::testing::Test {
public:
    void SetUp() override { Fresh(); }

    // A new copy, for the next case.
    void Fresh()
    {
        // The previous copy is dropped here together with the damage done to it, so paths taken
        // from the old folder must not be used after this call.
        folder = std::make_unique<TempFolder>();
        const std::filesystem::path assets = std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets";
        for (const char* part : {"DB/Particles.json", "DB/WarMat", "DB/Environment", "Materials/WarMat", "Materials/Fx",
                                 "Prefabs/Particles", "Textures/Fx", "Textures/Field"}) {
            // The copy call does not create missing parent folders, so DB has to exist before
            // DB/Particles.json can be copied into it.
            std::filesystem::create_directories((folder->path() / part).parent_path());
            // The list mixes single files and folders; the recursive option brings along
            // subfolders and makes no difference for a file.
            std::filesystem::copy(assets / part, folder->path() / part, std::filesystem::copy_options::recursive);
        }
    }

    void Edit(const std::string& file, const std::function<void(Json&)>& change) const
    {
        // Only the file on disk changes and not the fixture, which is why this can be const and be
        // called through the const reference that the cases receive.
        const std::filesystem::path path = folder->path() / file;
        // The temporary stream is closed at the end of this statement, before the same path is
        // opened for writing and truncated below. The ordered JSON type keeps the members in their
        // file order through the rewrite.
        Json json = Json::parse(std::ifstream(path));
        change(json);
        std::ofstream(path) << json.dump(1);
    }

    DataReport Validate(bool complete = false) const
    {
        // With complete left false, the folder is treated as partial, so rows that are absent are
        // accepted while rows that are present are still checked.
        return BattleDataValidator::ValidateAssets(folder->path(), BattleDataValidator::Options{complete}).report;
    }

    // Held by pointer so that Fresh can swap in a new folder. It is public, like the methods,
    // because the case lambdas reach it through a reference to the base fixture, which protected
    // access would refuse.
    std::unique_ptr<TempFolder> folder;
};

TEST_F(EffectTablesCheckTest, TheGamesTablesAreCompleteAndNameOnlyWhatIsPackaged)
{
    const DataReport report = Validate(true);
    // The copy holds only part of the assets, so a complete validation may report other tables.
    // Such problems are tolerated, and only those in the tables under test fail.
    for (const auto& problem : report.Problems()) {
        // A result of 0 from rfind with start position 0 means that the name begins with the
        // prefix, so each comparison demands that it does not.
        EXPECT_TRUE(problem.file.rfind("DB/Particles", 0) != 0 && problem.file.rfind("DB/WarMat", 0) != 0 &&
                    problem.file.rfind("Materials/", 0) != 0 && problem.file.rfind("Prefabs/", 0) != 0)
            << problem.ToString();
    }
    EXPECT_TRUE(Validate(false).Empty()) << Validate(false).ToString();
}

TEST_F(EffectTablesCheckTest, BrokenRowsAreReportedWhereTheyBreak)
{
    // The change is stored as a function and not run while the table is built, because each one
    // needs its own fresh copy to work on.
    struct Case {
        const char* name;
        std::function<void(const EffectTablesCheckTest&)> breakIt;
        const char* problem;
    };
    // The row numbers in the expected texts depend on the packaged tables. For example,
    // \"special\" holds two rows, so the appended duplicate is reported as special[2], and it
    // clashes with a row of \"normal\" because a type may appear only once across both lists.
    const Case cases[] = {
        {"an effect row with an unknown name",
         [](const auto& t) { t.Edit("DB/Particles.json", [](Json& j) { j["normal"][0]["type"] = "GET_REWARD"; }); },
         "DB/Particles: normal[0].type: must be one of"},
        {"an effect type given twice",
         [](const auto& t) { t.Edit("DB/Particles.json", [](Json& j) { j["special"].push_back(j["normal"][0]); }); },
         "DB/Particles: special[2].type: names GET_REWARDS_PARTICLE again"},
        {"a quad acting as an emitter",
         [](const auto& t) {
             // The first normal row is a quad effect, so EMITTER is a known action name that does
             // not fit this kind of row.
             t.Edit("DB/Particles.json", [](Json& j) { j["normal"][0]["infos"]["action"] = "EMITTER"; });
         },
         "DB/Particles: normal[0].infos.action: a quad effect cannot act as EMITTER"},
        {"an emitter without its template",
         [](const auto& t) { std::filesystem::remove(t.folder->path() / "Prefabs/Particles/MagicFire.json"); },
         "DB/Particles: normal[4].infos.path: names the template \"Prefabs/Particles/MagicFire\", which is not"},
        {"a material row with count 0",
         [](const auto& t) { t.Edit("DB/WarMat/WarMat.json", [](Json& j) { j["OCCUPIED_AREA_MAT"]["count"] = 0; }); },
         "DB/WarMat/WarMat: OCCUPIED_AREA_MAT.count: must be at least 1, found 0"},
        {"a sheet with frame size 0",
         [](const auto& t) {
             // Replaces the whole row, so that frameSize is the member out of range: it must lie
             // between 1 and the sheet size of 64.
             t.Edit("DB/WarMat/WarMat.json", [](Json& j) {
                 j["OCCUPIED_AREA_MAT"] = {{"path", "WarMat/Area_Glow"},
                                           {"count", 2},
                                           {"frames", 4},
                                           {"speed", 8},
                                           {"size", 64},
                                           {"frameSize", 0}};
             });
         },
         "DB/WarMat/WarMat: OCCUPIED_AREA_MAT.frameSize: must be 1 to \"size\" (64), found 0"},
        {"a sheet whose frames run past it",
         [](const auto& t) {
             // A sheet of 64 by 64 with frames of 32 by 64 has 2 columns and 1 row, so 2 frames.
             // Starting at 1 with 4 frames asks for 1 to 4, which runs past them.
             t.Edit("DB/WarMat/WarMat.json", [](Json& j) {
                 j["OCCUPIED_AREA_MAT"] = {
                     {"path", "WarMat/Area_Glow"}, {"count", 2},        {"frames", 4}, {"speed", 8}, {"size", 64},
                     {"frameWidth", 32},           {"frameHeight", 64}, {"start", 1}};
             });
         },
         "OCCUPIED_AREA_MAT.frames: frames 1 to 4 must lie within the sheet's 2 frames"},
        {"an effect row that is not an object",
         [](const auto& t) { t.Edit("DB/Particles.json", [](Json& j) { j["special"][1] = 7; }); },
         "DB/Particles: special[1]: must be an object with \"type\" and \"infos\", found 7"},
        {"a material row that is not an object",
         [](const auto& t) { t.Edit("DB/WarMat/WarMat.json", [](Json& j) { j["TARGET_LINE_MAT"] = "line"; }); },
         "DB/WarMat/WarMat: TARGET_LINE_MAT: must be an object"},
        {"a material row of an unknown kind",
         [](const auto& t) { t.Edit("DB/WarMat/WarMat.json", [](Json& j) {
                                 // Indexing with a new key adds a member, and it is the key that
                                 // is rejected here, whatever the row holds.
                                 j["ARROW_MAT"] = {{"count", 1}};
                             }); },
         "DB/WarMat/WarMat: ARROW_MAT: must be one of"},
        {"a material without its texture",
         [](const auto& t) { std::filesystem::remove(t.folder->path() / "Textures/Fx/AreaGlow.png"); },
         "Materials/WarMat/Area_Glow: texture: names \"Textures/Fx/AreaGlow\", which is not packaged"},
        {"a row naming a material that is not packaged",
         [](const auto& t) { std::filesystem::remove(t.folder->path() / "Materials/WarMat/Target_Line.json"); },
         "DB/WarMat/WarMat: TARGET_LINE_MAT.path: names the material \"Materials/WarMat/Target_Line\""},
        {"an emitter's particle material without its texture",
         [](const auto& t) { std::filesystem::remove(t.folder->path() / "Textures/Fx/Dot.png"); },
         "Materials/Fx/Particle_Dot: texture: names \"Textures/Fx/Dot\", which is not packaged"},
        {"a quad whose material kind has no usable row",
         [](const auto& t) {
             // The edit is in the material table but the expected problem is in the effect table:
             // a row with a bad count is unusable, and the effect that names it is reported too.
             t.Edit("DB/WarMat/WarMat.json", [](Json& j) { j["GET_REWARDS_PARTICLE_MAT"]["count"] = -1; });
         },
         "DB/Particles: normal[0].infos.mat: names GET_REWARDS_PARTICLE_MAT, which has no usable row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new copy, the damage of earlier cases would add up and could produce the
        // expected text for the wrong reason.
        Fresh();
        c.breakIt(*this);
        const DataReport report = Validate();
        // Only the presence of the text is required, so a change may cause further problems
        // without failing its case.
        EXPECT_TRUE(report.Contains(c.problem)) << report.ToString();
    }
}

TEST_F(EffectTablesCheckTest, ACompleteFolderNeedsARowForEveryTypeAndKind)
{
    // The first special row is the one for WAVE_COMING_HINTS_PARTICLE, as the expected problem
    // below shows; reordering that list in the assets would break this test.
    Edit("DB/Particles.json", [](Json& j) { j["special"].erase(j["special"].begin()); });
    Edit("DB/WarMat/WarMat.json", [](Json& j) { j.erase("TARGET_LINE_MAT"); });
    const DataReport report = Validate(true);
    EXPECT_TRUE(report.Contains("DB/Particles: has no usable row for WAVE_COMING_HINTS_PARTICLE")) << report.ToString();
    EXPECT_TRUE(report.Contains("DB/WarMat/WarMat: has no row for TARGET_LINE_MAT")) << report.ToString();
    // The same damaged folder is validated again, so the option alone decides whether the absent
    // rows are problems.
    EXPECT_TRUE(Validate(false).Empty()) << "a partial folder may leave them out";
}

}  // namespace
