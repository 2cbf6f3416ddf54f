/*
 * Checks how a spell's data are read from JSON, which resources they register and how broken or
 * absent files are reported. A complete fire spell serves as the base: one test reads it as it is,
 * another registers its material, and a third breaks one key at a time. The last two tests go
 * through the loader, first with fixtures that hold no spells and then with the game's own assets.
 */
#include "battle/WarSystem/Magic/MagicData.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleTestData.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"
#include "support/RecordingPresentation.h"

namespace {

using Json = nlohmann::ordered_json;

Json FireFile()
{
    // A complete and valid record; the broken cases below each change one thing in it, so it must
    // stay readable for their messages to mean anything.
    return Json::parse(R"({"name": "MAGIC_FIRE_NAME",
        "attrs": {"attack": 20, "damage": 15, "chongjili": 2, "strikeLevel": 1, "live": 10,
                  "attackInterval": 3, "range": 5, "defense": 9, "ticksPerGrid": 4, "stability": 1},
        "readyMat": "MAGIC_FIRE_MAT", "effect": "MAGIC_FIRE_EFFECT_EMITTER",
        "bullet": "ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET", "sound": "ATTACK_COMMON", "desc": "MAGIC_FIRE_DESC"})");
}

std::optional<MagicData> ReadMagic(const Json& json, DataReport& report)
{
    // The reader is given the resource path, which is why messages start with DB/Magics/FIRE
    // although no file is opened here.
    return MagicData::Read(MagicType::FIRE,
                           DataRecordReader(json, MagicData::ResourcePath(MagicType::FIRE), "", report));
}

std::filesystem::path GameAssets()
{
    return BattleTestDataFolder().parent_path().parent_path().parent_path() / "assets";
}

TEST(MagicDataTest, ReadsASpell)
{
    DataReport report;
    const auto data = ReadMagic(FireFile(), report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    EXPECT_EQ(data->MType, MagicType::FIRE);
    EXPECT_EQ(data->Name, "MAGIC_FIRE_NAME");
    EXPECT_EQ(data->BaseAttr.Attack, 20);
    EXPECT_EQ(data->BaseAttr.BuildingDamage, 15);
    EXPECT_EQ(data->BaseAttr.Live, 10);
    EXPECT_EQ(data->BaseAttr.AttackInterval, 3);
    // A range of 5 gives the attackable point 400.
    EXPECT_EQ(data->BaseAttr.AttackablePFPoint, 400);
    EXPECT_EQ(data->ReadyMat, WarMatType::MAGIC_FIRE_MAT);
    EXPECT_EQ(data->Effect, WarParticleType::MAGIC_FIRE_EFFECT_EMITTER);
    EXPECT_EQ(data->BType, BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET);
    EXPECT_EQ(data->Sound, AudioType::ATTACK_COMMON);
    EXPECT_EQ(data->Desc, "MAGIC_FIRE_DESC");
}

// The ready material is prepared in the one colour id it is shown in.
TEST(MagicDataTest, ResourcesRegisterTheReadyMaterial)
{
    DataReport report;
    const auto data = ReadMagic(FireFile(), report);
    ASSERT_TRUE(data.has_value()) << report.ToString();
    auto mats = std::make_shared<RecordingWarMatRegistry>();
    IWarMatManager::Install(mats);
    NullBulletsManager bullets;
    // Only the registration of the material is checked; the bullets manager is there because the
    // call needs one.
    data->RegisterResource(bullets, 1);
    // The installed registry is shared by the whole process, so it is taken out again before later
    // tests run. The local pointer keeps it alive for the check below.
    IWarMatManager::Install(nullptr);
    EXPECT_EQ(mats->registered,
              (std::vector<RecordingWarMatRegistry::Registration>{{WarMatType::MAGIC_FIRE_MAT, {-2}}}));
}

TEST(MagicDataTest, BrokenFilesNameFileKeyAndRule)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* expected;
    };
    // A lifetime or an interval of 0 is refused, while the range is refused for being negative.
    // The first two rows also fix the resource path at the front of the message. An old effect
    // name is not accepted quietly: the message names the spelling to write instead.
    const std::vector<Case> cases = {
        {"not an object", [](Json& j) { j = 3; }, "DB/Magics/FIRE: must be an object, found 3"},
        {"no lifetime", [](Json& j) { j["attrs"]["live"] = 0; }, "DB/Magics/FIRE: attrs.live: must be at least 1"},
        {"no interval", [](Json& j) { j["attrs"]["attackInterval"] = 0; }, "attrs.attackInterval: must be at least 1"},
        {"negative range", [](Json& j) { j["attrs"]["range"] = -1; }, "attrs.range: must not be negative"},
        {"missing attrs", [](Json& j) { j.erase("attrs"); }, "attrs"},
        {"unknown effect", [](Json& j) { j["effect"] = "FIRE"; }, "effect: must be one of"},
        {"an effect in an old spelling", [](Json& j) { j["effect"] = "MAGIC_FIRE_EFFECT_OLD"; },
         "found \"MAGIC_FIRE_EFFECT_OLD\"; write \"MAGIC_FIRE_EFFECT_EMITTER\" instead"},
        {"unknown bullet", [](Json& j) { j["bullet"] = "FIREBALL"; }, "bullet: must be one of"},
        {"missing material", [](Json& j) { j.erase("readyMat"); }, "readyMat"},
        {"missing sound", [](Json& j) { j.erase("sound"); }, "sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new copy, so the breaks do not add up.
        Json json = FireFile();
        c.breakIt(json);
        DataReport report;
        EXPECT_FALSE(ReadMagic(json, report).has_value());
        EXPECT_TRUE(report.Contains(c.expected)) << report.ToString();
    }
}

TEST(MagicDataTest, AMissingFileIsNoProblemForTheReader)
{
    ScopedBattleTestAssets assets;  // the fixtures hold no spells
    DataReport report;
    // A missing file is told through this flag and leaves the report empty, so the caller decides
    // whether the absence is an error.
    bool missing = false;
    EXPECT_FALSE(MagicData::Load(MagicType::HEAL, report, &missing).has_value());
    EXPECT_TRUE(missing);
    EXPECT_TRUE(report.Empty());
}

TEST(MagicDataTest, TheGameSpellsLoad)
{
    ScopedBattleTestAssets assets(GameAssets());
    // The loop runs over the enum's name table, so a spell type added there needs a data file in
    // the game's assets as well.
    for (const auto& entry : EnumNameTable<MagicType>::entries) {
        SCOPED_TRACE(std::string(entry.name));
        DataReport report;
        const auto data = MagicData::Load(entry.value, report);
        ASSERT_TRUE(data.has_value()) << report.ToString();
        // The name is its English text, the key of its translations.
        EXPECT_FALSE(data->Name.empty());
        // An underscore would point to a key such as MAGIC_FIRE_NAME standing where the text
        // belongs.
        EXPECT_EQ(data->Name.find('_'), std::string::npos) << data->Name;
    }
}

}  // namespace
