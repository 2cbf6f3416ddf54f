/*
 * Runs the asset validator with the presentation check installed, once over the game's asset
 * folder as it stands and then over a temporary copy in which one thing at a time is broken. The
 * fixture copies the assets, installs the check for the length of a test and edits the copy's JSON
 * by resource name. In the broken cases control goes from restoring the copy, through the case's
 * edit, to ValidateAssets, and the report is then searched for the expected line. The copy has to
 * be restored before each break, or earlier breaks would stay in the report.
 */
#include "ui/PresentationAssetCheck.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/WarSystem/BattleDataValidator.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;

// VELDORAN_SOURCE_DIR has to be defined by the build as a string. The tests copy from this folder
// or validate it in place; nothing here writes to it.
std::filesystem::path GameAssets()
{
    return std::filesystem::path(VELDORAN_SOURCE_DIR) / "assets";
}

// The game's assets in a folder of their own, each case breaking one file.
class PresentationAssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recursive option is needed because the resources lie several folders deep.
        std::filesystem::copy(GameAssets(), folder.path(), std::filesystem::copy_options::recursive);
        // The validator reaches the check through an installed hook, so this has to come before
        // ValidateAssets is called.
        PresentationAssetCheck::Install();
    }
    // The hook is static and outlives the fixture. Clearing it keeps later tests in the same
    // process from running with the presentation check still on.
    void TearDown() override { BattleDataValidator::InstallPresentationCheck(nullptr); }

    // Resources are named as the game's data names them, relative to the assets folder and without
    // extension, such as "UI/UIComTip". A missing or malformed file makes the parse throw, so the
    // test fails instead of going on with an empty document.
    Json Read(const std::string& resource) const
    {
        return Json::parse(std::ifstream(folder.path() / (resource + ".json")));
    }
    void Write(const std::string& resource, const Json& json) const
    {
        // An output stream creates no folders, so a resource in a new folder would otherwise
        // silently not be written.
        std::filesystem::create_directories((folder.path() / resource).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the validator reads it.
        std::ofstream(folder.path() / (resource + ".json"), std::ios::trunc) << json.dump();
    }
    // Indexing a missing key adds it, so an edit whose path no longer fits the asset may not fail
    // here. It shows up later, when the report lacks the expected problem.
    void Edit(const std::string& resource, const std::function<void(Json&)>& change) const
    {
        Json json = Read(resource);
        change(json);
        Write(resource, json);
    }
    // Renames the index-th child of the window root's child row.
    void RenameRowEntry(const std::string& resource, const std::string& row, int index, const std::string& name) const
    {
        // Only direct children of the first root object are compared with the row's name. If none
        // matches, the file is written back with its content unchanged.
        Edit(resource, [&](Json& json) {
            for (Json& child : json["objects"][0]["children"])
                if (child["name"] == row) child["children"][index]["name"] = name;
        });
    }
    // A sprite widget on the age tip's panel, from a small atlas over the 64 px add icon.
    void AddSprite(const std::string& spriteName, int width) const
    {
        // The atlas always holds one sprite named "plus", so the two arguments break different
        // things. Width 128 runs past the 64 px texture while the name still fits; "minus" with
        // width 32 fits the texture but names no sprite.
        Write("UI/Atlases/Test",
              {{"texture", "UI/Textures/AddIcon"},
               {"sprites", Json::array({{{"name", "plus"}, {"x", 0}, {"y", 0}, {"width", width}, {"height", 32}}})}});
        // The new widget goes to the end of the panel's children. The panel already has three,
        // which is why the expected problem speaks of children[3].
        Edit("UI/UIAgeTip", [&](Json& json) {
            json["objects"][0]["children"][0]["children"].push_back(
                {{"name", "Plus"},
                 {"layer", "UI"},
                 {"components",
                  Json::array({{{"type", "UISprite"},
                                {"fields", {{"atlas", "UI/Atlases/Test"}, {"spriteName", spriteName}}}}})}});
        });
    }

    TempFolder folder;
};

// Validates the source folder itself and not the copy, so a failure names a fault in the game's
// real assets.
TEST_F(PresentationAssetCheckTest, TheGamesAssetsPass)
{
    const BattleDataValidator::Result result =
        BattleDataValidator::ValidateAssets(GameAssets(), BattleDataValidator::Options{true});
    // Until the campaign's 20 battles are in, their records and scripts are all it may miss.
    if (std::filesystem::exists(GameAssets() / "DB/Scenes/Campaign 20.json")) {
        // The twentieth battle's scene file is taken as the sign that the campaign is complete,
        // and from then on a single problem fails the test.
        EXPECT_TRUE(result.report.Empty()) << result.report.ToString();
        return;
    }
    // The line's start is its resource path, so a problem under UI/, Materials/ or DB/WarMat fails
    // the test even while battles are still to come.
    for (const auto& problem : result.report.Problems()) {
        const std::string line = problem.ToString();
        EXPECT_TRUE(line.starts_with("DB/Scenes/") || line.starts_with("DB/AI/")) << line;
    }
}

TEST_F(PresentationAssetCheckTest, EachBrokenFileIsNamedWithThePlaceAndWhatWasFound)
{
    // The edits capture the fixture and run only when the loop calls them, so building the table
    // touches no file.
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        // The problem's whole line holds this.
        const char* problem;
    };
    const Case cases[] = {
        {"a template without a child its window looks up",
         [&] { Edit("UI/UI Root", [](Json& json) { json["objects"][0]["children"][2]["name"] = "MsgsRoot"; }); },
         "UI/UI Root: children: has no child \"SysMsgsRoot\""},
        {"an unknown component",
         [&] { Edit("UI/UIComTip", [](Json& json) { json["objects"][0]["components"][0]["type"] = "UIComTipp"; }); },
         "UI/UIComTip: objects[0].components[0].type: unknown component 'UIComTipp'"},
        {"a place under the old node-level key",
         [&] {
             Edit("UI/UIComTip", [](Json& json) {
                 json["objects"][0]["children"][0]["localPosition"] = Json::array({0, 4, 0});
             });
         },
         "UI/UIComTip: objects[0].children[0].localPosition: unknown key"},
        {"an atlas sprite outside its texture", [&] { AddSprite("plus", 128); },
         "UI/Atlases/Test: sprites[0]: sprite \"plus\" (0, 0, 128 x 32) lies outside its 64 x 64 texture"},
        {"an unknown sprite name", [&] { AddSprite("minus", 32); },
         "UI/UIAgeTip: objects[0].children[0].children[3].components[0].fields.spriteName: atlas \"UI/Atlases/Test\" "
         "has "
         "no sprite \"minus\""},
        {"a material without its texture",
         [&] { Edit("Materials/Loading/Loading", [](Json& json) { json["texture"] = "Textures/Gone"; }); },
         "Materials/Loading/Loading: texture: names \"Textures/Gone\", which is not packaged"},
        {"an army window naming a sprite its atlas lacks",
         [&] {
             Edit("UI/UIQuickTip", [](Json& json) {
                 json["objects"][0]["children"][0]["children"][0]["components"][0]["fields"]["spriteName"] = "Pannel";
             });
         },
         "UI/UIQuickTip: objects[0].children[0].children[0].components[0].fields.spriteName: atlas \"UI/Atlases/Army\" "
         "has no sprite \"Pannel\""},
        {"a detail window's terrain button named by no terrain",
         [&] { RenameRowEntry("UI/UITroopDetails", "ENV", 1, "FORESTS"); },
         "UI/UITroopDetails: children: \"ENV/FORESTS\" is not a terrain type"},
        {"a troop picker entry naming a commander",
         [&] { RenameRowEntry("UI/UITroopsSelect", "Candidates", 0, "WB_ARMS"); },
         "UI/UITroopsSelect: children: \"Candidates/WB_ARMS\" is not a troop type"},
        {"a material the code loads, missing",
         [&] { std::filesystem::remove(folder.path() / "Materials/SceneResources/WarSceneSelect/WarSceneItem.json"); },
         "Materials/SceneResources/WarSceneSelect/WarSceneItem: names the material "
         "\"Materials/SceneResources/WarSceneSelect/WarSceneItem\", which is not packaged"},
        {"the map scene without its campaign items",
         [&] {
             Edit("Scenes/WarSceneSelect", [](Json& json) {
                 for (Json& obj : json["objects"])
                     if (obj["name"] == "CampaignItems") obj["name"] = "Items";
             });
         },
         "Scenes/WarSceneSelect: objects: has no root object \"CampaignItems\""},
        {"a missing icon", [&] { std::filesystem::remove(folder.path() / "UI/Textures/UnitIcons/ARCHER.png"); },
         "UI/Textures/UnitIcons/ARCHER: the icon of a type of \"DB/TroopDatas\" is missing"},
        {"an effect row with an unknown name",
         [&] {
             Edit("DB/Particles", [](Json& json) {
                 // The new row is a copy of a good one, so only its type is wrong. It lands at
                 // index 7 because "normal" has seven rows; adding a row to the game's file means
                 // changing the expected index too.
                 Json row = json["normal"][0];
                 row["type"] = "NOT_AN_EFFECT";
                 json["normal"].push_back(row);
             });
         },
         "DB/Particles: normal[7].type"},
        {"a material row with count 0",
         [&] { Edit("DB/WarMat/WarMat", [](Json& json) { json["TROOP_ARCHER_NORMAL_MAT"]["count"] = 0; }); },
         "DB/WarMat/WarMat: TROOP_ARCHER_NORMAL_MAT.count: must be at least 1, found 0"},
        {"a material row with frame size 0",
         [&] {
             Edit("DB/WarMat/WarMat", [](Json& json) {
                 // The other animation values are set along with frameSize so that it is the one
                 // out of range: size 64 allows 1 to 64, and 0 falls just below.
                 Json& row = json["TROOP_ARCHER_NORMAL_MAT"];
                 row["frames"] = 2;
                 row["speed"] = 1;
                 row["size"] = 64;
                 row["frameSize"] = 0;
             });
         },
         "DB/WarMat/WarMat: TROOP_ARCHER_NORMAL_MAT.frameSize: must be 1 to \"size\" (64), found 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole folder goes, not just the edited file, because cases also add an atlas or
        // delete files. The copy then creates the folder again.
        std::filesystem::remove_all(folder.path());
        std::filesystem::copy(GameAssets(), folder.path(), std::filesystem::copy_options::recursive);
        c.breakIt();
        const BattleDataValidator::Result result =
            BattleDataValidator::ValidateAssets(folder.path(), BattleDataValidator::Options{true});
        // Only the expected problem is looked for, so a break that causes further problems still
        // passes. A failed expectation does not stop the loop, and the trace tells which case it
        // was.
        EXPECT_TRUE(result.report.Contains(c.problem)) << result.report.ToString();
    }
}

}  // namespace
