/*
 * Checks how a material keeps its properties and what a draw gets from them. A value set under a
 * name or under its numeric id lands in the same slot, getters fall back to neutral values, and
 * drawParams() folds colour, alpha, range and factor into one struct together with the blend mode.
 * Further tests make materials by copying, from a JSON value and from files in the assets folder.
 * The file test changes the static Paths settings, so it saves them first and puts them back at
 * the end.
 */
#include "engine/core/render/Material.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/render/Shader.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/resources/Paths.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

TEST(MaterialTest, UnsetPropertiesAnswerNeutralValues)
{
    const Material material;
    EXPECT_EQ(material.GetColor("_Color"), Color::white());
    // _Alpha falls back to 1 but _Factor to 0, so the default depends on the name. Alpha
    // multiplies into the tint, and a default of 0 would bring the tint alpha of an untouched
    // material to 0.
    EXPECT_FLOAT_EQ(material.GetFloat("_Alpha"), 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Factor"), 0.0f);
    EXPECT_EQ(material.GetVector("_Range"), Vector4::zero());
    EXPECT_EQ(material.mainTexture(), nullptr);
    // Still false after the reads above: a getter that falls back stores nothing.
    EXPECT_FALSE(material.HasProperty("_Color"));
    EXPECT_EQ(material.shader(), Shader::Default());
}

TEST(MaterialTest, PropertiesByIdAndByNameAreTheSame)
{
    Material material("Custom/TextureClip");
    const int rangeId = Shader::PropertyToID("_Range");
    EXPECT_EQ(rangeId, Shader::PropertyToID("_Range"));
    EXPECT_NE(rangeId, Shader::PropertyToID("_Color"));
    material.SetVector(rangeId, Vector4(0.25f, 0.5f, 0.25f, 0.25f));
    EXPECT_EQ(material.GetVector("_Range"), Vector4(0.25f, 0.5f, 0.25f, 0.25f));
    material.SetFloat("_Alpha", 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat(Shader::AlphaId()), 0.5f);
    EXPECT_TRUE(material.HasProperty(rangeId));
    EXPECT_EQ(material.shader()->name(), "Custom/TextureClip");
}

TEST(MaterialTest, CopyIsIndependentButSharesTextures)
{
    Material source;
    auto texture = Texture2D::Create(2, 2);
    source.SetMainTexture(texture);
    source.SetColor(Color::red());
    auto copy = Material::Copy(source);
    copy->SetColor(Color::blue());
    EXPECT_EQ(source.color(), Color::red());
    EXPECT_EQ(copy->color(), Color::blue());
    // Both materials point at one texture object, so a change to its pixels shows in both, unlike
    // the colours.
    EXPECT_EQ(copy->mainTexture(), texture);
}

TEST(MaterialTest, DrawParamsGatherTheShaderMeaning)
{
    Material material("Particles/Additive");
    // Nothing sets a blend mode here; it follows from the shader name alone.
    EXPECT_EQ(material.blend(), BlendMode::Additive);
    material.SetColor(Color(1.0f, 0.5f, 0.0f, 0.8f));
    material.SetFloat("_Alpha", 0.5f);
    material.SetFloat("_Factor", 0.3f);
    material.SetVector("_Range", Vector4(0.0f, 0.5f, 0.5f, 0.5f));
    const Material::DrawParams params = material.drawParams();
    // The _Alpha property scales only the alpha of the colour: 0.8 * 0.5 = 0.4, with red, green
    // and blue left as they were.
    EXPECT_EQ(params.tint, Color(1.0f, 0.5f, 0.0f, 0.4f));
    EXPECT_TRUE(params.hasRange);
    EXPECT_EQ(params.range, Vector4(0.0f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(params.factor, 0.3f);
    EXPECT_EQ(params.blend, BlendMode::Additive);
}

TEST(MaterialTest, FromJsonReadsShaderBlendAndProperties)
{
    const auto json = nlohmann::ordered_json::parse(R"({
        "shader": "Custom/LiveBar", "blend": "additive",
        "properties": { "_Color": "#ff000080", "_TintColor": [0, 1, 0, 1], "_Alpha": 0.25,
                         "_Range": [0.5, 0, 0.5, 1] } })");
    const auto material = Material::FromJson(json, "bar");
    EXPECT_EQ(material->name(), "bar");
    EXPECT_EQ(material->shader()->name(), "Custom/LiveBar");
    EXPECT_EQ(material->blend(), BlendMode::Additive);
    // The last two hex digits are the alpha: 80 is 128, giving 128 / 255, or about 0.502.
    EXPECT_EQ(material->color(), Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(material->GetColor("_TintColor"), Color::green());
    EXPECT_FLOAT_EQ(material->GetFloat("_Alpha"), 0.25f);
    EXPECT_EQ(material->GetVector("_Range"), Vector4(0.5f, 0.0f, 0.5f, 1.0f));
}

TEST(MaterialTest, FromJsonSkipsBadValuesWithWarnings)
{
    struct Case {
        const char* name;
        const char* json;
        const char* warning;
    };
    // Each warning must name the key at fault. A bad entry costs only itself: a material still
    // comes back, and its colour stays at the white default.
    const Case cases[] = {
        {"shader not a string", R"({"shader": 3})", "\"shader\""},
        {"unknown blend", R"({"blend": "multiply"})", "\"blend\""},
        {"bad colour text", R"({"properties": {"_Color": "#12"}})", "_Color"},
        {"property of no kind", R"({"properties": {"_X": {"a": 1}}})", "_X"},
        {"properties not an object", R"({"properties": [1]})", "\"properties\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto material = Material::FromJson(nlohmann::ordered_json::parse(c.json));
        ASSERT_NE(material, nullptr);
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, c.warning)) << log.Dump();
        EXPECT_EQ(material->color(), Color::white());
    }
}

TEST(MaterialTest, LoadReadsMaterialFilesAndSharesThem)
{
    TempFolder folder;
    const Paths::Settings saved = Paths::CurrentSettings();
    Paths::SetAssetsFolder(folder.path());
    std::filesystem::create_directories(folder.path() / "Materials" / "Env");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Load opens the file.
    std::ofstream(folder.path() / "Materials" / "Env" / "Ground.json")
        << R"({"shader": "Unlit/Texture", "properties": {"_Alpha": 0.5}})";
    {
        const auto material = Material::Load("Materials/Env/Ground");
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->name(), "Ground");
        EXPECT_FLOAT_EQ(material->GetFloat("_Alpha"), 0.5f);
        // Pointer equality: a second Load of the same path, while the first result is still held,
        // gives the same material and not a second one.
        EXPECT_EQ(Material::Load("Materials/Env/Ground"), material);
        LogCapture log;
        EXPECT_EQ(Material::Load("Materials/Env/Missing"), nullptr);
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "Materials/Env/Missing"));
    }
    Paths::RestoreSettings(saved);
}
