/*
 * Checks that an atlas read from JSON finds its sprites and borders by name, and that malformed
 * descriptions are refused. Each test passes the JSON, a path and a texture to FromJson, which
 * returns null on a fault and logs an error that begins with the path. The path is thus the only
 * clue to the faulty atlas, and the expected messages contain it.
 */
#include "engine/core/ui/UIAtlas.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::UIAtlas;
using Json = nlohmann::ordered_json;

class UIAtlasTest : public EngineFixture {};

TEST_F(UIAtlasTest, SpritesByName)
{
    auto atlas =
        UIAtlas::FromJson(Json::parse(R"({"sprites": [{"name": "btn_ok", "x": 0, "y": 8, "width": 64, "height": 32},
                                                                {"name": "star", "x": 64, "y": 0, "width": 16, "height": 16}]})"),
                          "UI/Atlases/Main", engine::Texture2D::Create(128, 64));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->spriteCount(), 2);
    ASSERT_NE(atlas->GetSprite("btn_ok"), nullptr);
    EXPECT_EQ(*atlas->GetSprite("btn_ok"), engine::RectInt(0, 8, 64, 32));
    // An unknown name gives null and not an empty rectangle, so a caller has to check before
    // reading through the pointer.
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    // A sprite whose entry has no border reports four zeros.
    EXPECT_EQ(atlas->GetBorder("btn_ok"), engine::Vector4());
}

TEST_F(UIAtlasTest, ASlicedSpriteKeepsItsBorder)
{
    auto atlas = UIAtlas::FromJson(
        Json::parse(
            R"({"sprites": [{"name": "panel", "x": 0, "y": 0, "width": 32, "height": 24, "border": [8, 4, 6, 10]}]})"),
        "UI/Atlases/Main", engine::Texture2D::Create(64, 64));
    ASSERT_NE(atlas, nullptr);
    // The order is left, bottom, right, top. The margins fit: 8 + 6 = 14 of 32 pixels across, 4 +
    // 10 = 14 of 24 upwards.
    EXPECT_EQ(atlas->GetBorder("panel"), engine::Vector4(8, 4, 6, 10));
}

TEST_F(UIAtlasTest, MalformedAtlasesAreRefused)
{
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // A border is refused when opposite margins together exceed the sprite: 3 + 2 = 5 does not fit
    // into 4 pixels, though each margin alone would. The empty sprite list of the texture case is
    // valid in itself, so only the missing texture is reported.
    const Case cases[] = {
        {"not an object", "[]", "UI/Atlases/Bad: an atlas is a JSON object"},
        {"sprites not a list", R"({"sprites": {}})", "UI/Atlases/Bad: sprites: expected an array"},
        {"sprite without name", R"({"sprites": [{"x": 0}]})", "UI/Atlases/Bad: sprites[0]: expected"},
        {"negative size", R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": -4, "height": 4}]})",
         "UI/Atlases/Bad: sprites[0].width: expected a whole number of pixels"},
        {"no texture", R"({"sprites": []})", "UI/Atlases/Bad: texture: expected the path"},
        {"border of three",
         R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 4, "height": 4, "border": [1, 1, 1]}]})",
         "UI/Atlases/Bad: sprites[0].border: expected [left, bottom, right, top]"},
        {"negative border",
         R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 4, "height": 4, "border": [1, -1, 1, 1]}]})",
         "UI/Atlases/Bad: sprites[0].border: expected [left, bottom, right, top]"},
        {"border wider than the sprite",
         R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 4, "height": 4, "border": [3, 0, 2, 0]}]})",
         "UI/Atlases/Bad: sprites[0].border: the margins [3,0,2,0] do not fit the sprite's 4 x 4 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The texture is left out by the name of the case, so renaming that case means changing
        // this text as well; otherwise it would get a texture and the expected error would not
        // come.
        const bool withTexture = std::string(c.name) != "no texture";
        EXPECT_EQ(UIAtlas::FromJson(Json::parse(c.json), "UI/Atlases/Bad",
                                    withTexture ? engine::Texture2D::Create(4, 4) : nullptr),
                  nullptr);
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, c.message)) << log.Dump();
    }
}

}  // namespace
