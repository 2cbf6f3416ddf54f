/*
 * Compares the packaged presentation files with what the code expects of them and adds each
 * mismatch to a DataReport. A run first makes sure an engine, an image codec and the component
 * types are in place, then goes through the template table, the materials loaded by path, one
 * scene and the icons. Templates and the scene share one JSON walk, which passes the materials and
 * atlases they name to their own checks; templates are also built, so that the reader's errors and
 * missing children come to light. A problem ends at most the check of its own file, and the run
 * goes on. The result counts successful reads, so a file named from two places counts twice.
 */
#include "ui/PresentationAssetCheck.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/TerrainAndEnv/WarTerrainType.h"
#include "battle/WarSystem/BattleDataValidator.h"
#include "battle/WarSystem/TroopType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/render/IImageCodec.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/resources/Resources.h"
#include "engine/core/templates/Template.h"
#include "ui/Field/FieldPresentation.h"
#include "ui/UIComponents.h"

namespace {

using Json = nlohmann::ordered_json;

// Children whose names the code reads as members of an enumeration: every child of the node at
// path must name one (kind says which, for the error).
struct MemberRule {
    // Path below the template's root. Each row is also listed in TemplateRule::children, because
    // CheckTemplate passes over a row it can't find and leaves the report of its absence to that
    // list.
    std::string path;
    // Completes the sentence "is not a ...", so it is written in the singular, as in "terrain
    // type".
    const char* kind;
    bool (*isMember)(std::string_view name);
};

// A template the code opens, the children it looks up by name (paths below the root) and the rows
// of children named by enumeration members.
struct TemplateRule {
    // Resource path without an extension; it is also the file name that problems are reported
    // under.
    const char* path;
    std::vector<std::string> children;
    // Defaults to empty so that a table entry without enumeration rows can stop after its
    // children.
    std::vector<MemberRule> members = {};
};

bool IsTerrain(std::string_view name)
{
    return ParseEnumName<WarTerrainType>(name).has_value();
}

// TroopType holds both troops and commanders, so parsing alone isn't enough: a commander's name
// parses too and has to be turned away here.
bool IsTroop(std::string_view name)
{
    const std::optional<TroopType> type = ParseEnumName<TroopType>(name);
    return type && !IsWarBaseTroopType(*type);
}

// The other half of the split made by IsTroop. A TroopType name passes exactly one of the two, and
// a name that doesn't parse passes neither.
bool IsCommander(std::string_view name)
{
    const std::optional<TroopType> type = ParseEnumName<TroopType>(name);
    return type && IsWarBaseTroopType(*type);
}

// Both ends are included: ("TroopBtn_", 0, 2) gives TroopBtn_0, TroopBtn_1 and TroopBtn_2. A range
// with from above to gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to)
{
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// The table has to follow the code that opens these templates: a child renamed there must be
// renamed here, or the check reports a child that nobody looks up. An entry with no children still
// has its template built and its materials and atlases checked.
std::vector<TemplateRule> TemplateRules()
{
    std::vector<std::string> hud = {"RHCohorts/StrategyBtnsRoot/WBBtn",
                                    "WarToolsRoot/QuitBtn",
                                    "WarToolsRoot/RestartBtn",
                                    "WarToolsRoot/PauseBtn",
                                    "HeadRoot/level",
                                    "HeadRoot/name"};
    // Formation buttons are numbered from 1, while the troop, magic and count rows below start at
    // 0. With the six fixed names the list comes to 6 + 6 + 3 + 3 + 5 = 23 paths.
    for (auto& name : Numbered("RHCohorts/StrategyBtnsRoot/FormationBtn_", 1, 6)) hud.push_back(name);
    for (auto& name : Numbered("RHCohorts/TroopBtnsRoot/TroopBtn_", 0, 2)) hud.push_back(name);
    for (auto& name : Numbered("MagicItemsZone/BtnsRoot/MagicBtn_", 0, 2)) hud.push_back(name);
    for (auto& name : Numbered("RHCohorts/WarInfosRoot/TroopCountInfosRoot/TroopCount_", 0, 4)) hud.push_back(name);
    // Shared by the two tip windows, which are laid out alike; the message list below serves three
    // item templates in the same way.
    const std::vector<std::string> tip = {"Panel/Title", "Panel/Content", "Panel/ExitBtn"};
    const std::vector<std::string> message = {"NormalRoot", "ItemsRoot"};
    return {
        {"UI/UI Root", {"ContentRoot", "Camera", "SysMsgsRoot"}},
        {"UI/UIWar", hud},
        {"UI/UIConfirmation", {"ConfirmationInfos", "CancelBtn/CancelBtnLbl", "OKBtn/OKBtnLbl"}},
        {"UI/UIAgeTip", tip},
        {"UI/UIComTip", tip},
        {"UI/UITutorialIndicator", {"Mask", "IndicatorRoot"}},
        {"UI/UIWarSceneSelect",
         {"StarInfosRoot/StarCountLbl", "ToolsRoot/MusicBtn/MusicIcon", "HeadRoot/coin/AddIcon", "HeadRoot/coin/value",
          "HeadRoot/voucher/AddIcon", "HeadRoot/voucher/value", "HeadRoot/level", "HeadRoot/name"}},
        {"Prefabs/Particles/CurBattle", {}},
        {"UI/UISelectCohorts", {}},
        {"UI/UITroopsSelect", {"Candidates"}, {{"Candidates", "troop type", &IsTroop}}},
        {"UI/UIWBSelect", {"Candidates"}, {{"Candidates", "commander type", &IsCommander}}},
        {"UI/UIStrategySelect", {}},
        {"UI/UITroopDetails",
         {"ENV", "WB"},
         {{"ENV", "terrain type", &IsTerrain}, {"WB", "commander type", &IsCommander}}},
        {"UI/UIWBDetails", {"ENV"}, {{"ENV", "terrain type", &IsTerrain}}},
        {"UI/UIStrategyDetails", {}},
        {"UI/UIQuickTip", {}},
        {"UI/UIMagicDetails", {}},
        {"UI/UIGetMoreMagicItems", {}},
        {"UI/UIGetMagicItemsRewards", {}},
        {"UI/Prefabs/GetMoreBtnsGroup", {}},
        {"UI/Prefabs/SelectStrategyBtn", {}},
        {"UI/Prefabs/MsgItem", message},
        {"UI/Prefabs/WarMsgItem_Player", message},
        {"UI/Prefabs/WarMsgItem_Opponent", message},
        {"UI/Prefabs/TutorialIndicator_ToUp", {}},
        {"UI/Prefabs/TutorialIndicator_ToDown", {}},
        {"UI/Prefabs/TutorialIndicator_ToLeft", {}},
        {"UI/Prefabs/TutorialIndicator_ToRight", {}},
        {"Prefabs/Loading", {"Loading", "Loading_Bg"}},
        {"Prefabs/Objs/OBJ_EMPTY", {}},
        {"Prefabs/Objs/OBJ_RENDERER", {}},
        {"Prefabs/Objs/TROOP_OBJ", {"Body", "Bg"}},
        {"Prefabs/Objs/WB_OBJ", {"Body", "Background", "LiveBar"}},
    };
}

// Materials the code loads by path rather than a template naming them.
const char* const kCodeMaterials[] = {"Materials/SceneResources/CampaignInfos",
                                      "Materials/SceneResources/WarSceneSelect/WarSceneItem"};

// Reads only a PNG's size (the validator's engine has no back end to decode images), so textures
// load and atlases can be measured against them.
class PngSizeCodec final : public engine::IImageCodec {
public:
    // A PNG starts with an 8-byte signature, followed by the header chunk's length and type (4
    // bytes each), then the width at offset 16 and the height at offset 20. Nothing past byte 24
    // is looked at, so a file cut off later still passes.
    bool Decode(const std::vector<std::uint8_t>& bytes, engine::DecodedImage& out) override
    {
        static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
        // The length test has to come first: it keeps both the signature comparison and the reads
        // up to byte 23 inside the buffer.
        if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return false;
        // PNG stores numbers with the high byte first: 00 00 01 00 is 256. A value with its top
        // bit set turns negative and is refused by the range test below.
        const auto word = [&](std::size_t at) {
            return static_cast<int>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
        };
        out.width = word(16);
        out.height = word(20);
        // The upper bound also limits the pixel buffer allocated next, whose size comes straight
        // from the file's header.
        if (out.width <= 0 || out.height <= 0 || out.width > 16384 || out.height > 16384) return false;
        // The buffer matches the stated size but holds clear pixels, not the picture, so this
        // codec is of use for measuring and not for drawing.
        out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                          engine::Color32::clear());
        return true;
    }
    // Encoding isn't needed by the check; the interface asks for the method, and an empty result
    // stands for no image.
    std::vector<std::uint8_t> EncodePng(const engine::DecodedImage&) override { return {}; }
};

// The size of a packaged PNG; none when it is missing or not a PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& path)
{
    // Callers pass the name as materials, atlases and icons give it, without an extension:
    // "UI/Textures/AddIcon" reads "UI/Textures/AddIcon.png".
    const auto bytes = engine::Resources::LoadBytes(path + ".png");
    engine::DecodedImage image;
    // Uses a codec of its own, so the answer doesn't depend on which codec Graphics currently
    // holds. The pair is width first, then height.
    if (!bytes || !PngSizeCodec().Decode(*bytes, image)) return std::nullopt;
    return std::pair{image.width, image.height};
}

// Holds the state of one run: the report to add to and the count of files read. The report is kept
// by reference and must outlive the object.
class Check {
public:
    Check(DataReport& report, bool complete) : mReport(report), mComplete(complete) {}

    int Run()
    {
        std::unique_ptr<engine::Engine> ownEngine;
        // An engine is made only when none is current. The pointer is declared outside the
        // condition so that such an engine lives until Run returns and covers each of the checks
        // below.
        if (engine::Engine::Current() == nullptr) ownEngine = std::make_unique<engine::Engine>(engine::EngineConfig{});
        PngSizeCodec codec;
        engine::IImageCodec* previous = engine::Graphics::imageCodec();
        // A codec that is already installed stays in use; the local one only fills a gap.
        if (previous == nullptr) engine::Graphics::SetImageCodec(&codec);
        // Both registrations must come before the first template is built, since the template
        // reader reports component names it doesn't know as errors.
        RegisterUIComponents();
        RegisterFieldComponents();
        for (const TemplateRule& rule : TemplateRules()) CheckTemplate(rule);
        // No template names these materials, so each one is passed as its own file and a missing
        // one is reported under its own path.
        for (const char* material : kCodeMaterials) CheckMaterial(material, "", material);
        CheckScene("Scenes/WarSceneSelect", {"CloudsLayer", "CampaignItems"});
        CheckIcons();
        // The codec is a local variable, so Graphics must let go of it before Run returns or it
        // would keep a dangling pointer.
        if (previous == nullptr) engine::Graphics::SetImageCodec(nullptr);
        return mFiles;
    }

private:
    void CheckTemplate(const TemplateRule& rule)
    {
        const std::optional<Json> json = engine::Resources::LoadJson(rule.path);
        if (!json) {
            mReport.Add(rule.path, "", "the template is missing or not JSON");
            return;
        }
        // Counted once the JSON has loaded, whatever the checks below find in it.
        ++mFiles;
        // Works on the raw JSON, so the materials and atlases are checked even when the template
        // can't be built.
        WalkComponents(rule.path, *json, "");
        // Built under an inactive holder: the windows' own start-up waits for a game to run them.
        engine::GameObject* holder = engine::GameObject::Create("PresentationAssetCheck");
        // Has to happen before Instantiate: objects created under an inactive parent are inactive
        // in the hierarchy from the start.
        holder->SetActive(false);
        std::vector<std::string> errors;
        // The reader's problems are taken from the log, so the sink surrounds just the parse and
        // the build. It writes to the local errors list by reference and must be removed before
        // that list goes out of scope.
        const int sink = engine::Log::AddSink([&errors](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        engine::GameObject* root = nullptr;
        if (auto tree = engine::Template::FromJson(*json, rule.path)) root = tree->Instantiate(holder->transform());
        engine::Log::RemoveSink(sink);
        // Errors are reported even if an object was built, because the reader can log a problem
        // and still return a tree.
        for (const std::string& error : errors) AddReaderError(rule.path, error);
        if (root == nullptr) {
            // Reported only when no error was logged; otherwise the errors already explain why
            // there is no object.
            if (errors.empty()) mReport.Add(rule.path, "objects", "the template builds no object");
        } else {
            for (const std::string& child : rule.children) {
                if (root->transform()->Find(child) == nullptr)
                    mReport.Add(rule.path, "children", Format("has no child \"{0}\", which its code looks up", child));
            }
            for (const MemberRule& row : rule.members) {
                const engine::Transform* node = root->transform()->Find(row.path);
                // The null test inside the loop condition covers a row that isn't in the tree.
                // Each direct child counts, so a purely decorative object placed in the row is
                // reported as well.
                for (int i = 0; node != nullptr && i < node->childCount(); ++i) {
                    const std::string& name = node->GetChild(i)->gameObject()->name();
                    if (!row.isMember(name))
                        mReport.Add(
                            rule.path, "children",
                            Format("\"{0}/{1}\" is not a {2}, which its code reads it as", row.path, name, row.kind));
                }
            }
        }
        // The built tree hangs below the holder and goes with it. This matters when the check runs
        // in an engine that was already running, where the objects would otherwise stay behind.
        engine::Object::DestroyImmediate(holder);
    }

    // A scene file is read, not built (its controllers would start): the materials and atlases it
    // names and the root objects looked up in it.
    void CheckScene(const std::string& path, const std::vector<std::string>& roots)
    {
        const std::optional<Json> json = engine::Resources::LoadJson(path);
        // The tests depend on their order: indexing a const Json with an absent key is undefined,
        // so contains must succeed before the array test reads "objects".
        if (!json || !json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
            mReport.Add(path, "", "the scene is missing or not a scene file");
            return;
        }
        ++mFiles;
        WalkComponents(path, *json, "");
        for (const std::string& name : roots) {
            const Json& objects = (*json)["objects"];
            // Looks at the top level of "objects" only; an object of that name nested deeper
            // doesn't satisfy the lookup.
            if (std::none_of(objects.begin(), objects.end(),
                             [&name](const Json& obj) { return obj.is_object() && obj.value("name", "") == name; }))
                mReport.Add(path, "objects", Format("has no root object \"{0}\", which the map looks up", name));
        }
    }

    // "UI/X: objects[0].components[1].type: unknown component 'Nope'" as file, JSON path, message.
    void AddReaderError(const std::string& path, std::string line)
    {
        // The report carries the file separately, so the prefix is cut off. It must go before the
        // search for ": ", which would otherwise stop right after the file name.
        if (line.rfind(path + ": ", 0) == 0) line.erase(0, path.size() + 2);
        const std::size_t colon = line.find(": ");
        // Only text that starts with "objects" is split into a JSON path and a message. Any other
        // line keeps its colons and is added whole, with an empty path.
        if (colon != std::string::npos && line.compare(0, 7, "objects") == 0)
            mReport.Add(path, line.substr(0, colon), line.substr(colon + 2));
        else
            mReport.Add(path, "", line);
    }

    // The materials and atlases the components name.
    void WalkComponents(const std::string& path, const Json& node, const std::string& at)
    {
        // Visits each object and array at any depth and reacts to any "fields" object, so nested
        // children need no handling of their own. A material or atlas that isn't a string is
        // passed over here.
        if (node.is_object()) {
            if (const auto fields = node.find("fields"); fields != node.end() && fields->is_object()) {
                if (const auto material = fields->find("material"); material != fields->end() && material->is_string())
                    CheckMaterial(path, at + ".fields.material", material->get<std::string>());
                // The position ends at ".fields" because CheckAtlas adds ".atlas" or
                // ".spriteName", depending on which of the two is at fault. A missing sprite name
                // is passed as an empty string, which asks for no particular sprite.
                if (const auto atlas = fields->find("atlas"); atlas != fields->end() && atlas->is_string())
                    CheckAtlas(path, at + ".fields", atlas->get<std::string>(), fields->value("spriteName", ""));
            }
            // The empty start value avoids a leading dot: the path grows from "objects" to
            // "objects[0]" and then "objects[0].components".
            for (const auto& [key, value] : node.items())
                WalkComponents(path, value, at.empty() ? key : at + "." + key);
        } else if (node.is_array()) {
            for (std::size_t i = 0; i < node.size(); ++i) WalkComponents(path, node[i], Format("{0}[{1}]", at, i));
        }
    }

    // Blame goes to the file that can be corrected: a missing material is reported against the
    // file and key that name it, a missing texture against the material itself.
    void CheckMaterial(const std::string& file, const std::string& key, const std::string& material)
    {
        const std::optional<Json> json = engine::Resources::LoadJson(material);
        if (!json || !json->is_object()) {
            mReport.Add(file, key, Format("names the material \"{0}\", which is not packaged", material));
            return;
        }
        ++mFiles;
        // A material without a texture is accepted.
        if (const auto texture = json->find("texture"); texture != json->end()) {
            // The type test comes first, since get<std::string> throws on any other type. The
            // message uses dump for such a value, so a texture given as 5 is shown as 5.
            if (!texture->is_string() || !PngSize(texture->get<std::string>()))
                mReport.Add(material, "texture",
                            Format("names \"{0}\", which is not packaged",
                                   texture->is_string() ? texture->get<std::string>() : texture->dump()));
        }
    }

    void CheckAtlas(const std::string& file, const std::string& key, const std::string& atlas,
                    const std::string& spriteName)
    {
        const std::optional<Json> json = engine::Resources::LoadJson(atlas);
        if (!json || !json->is_object() || !json->contains("texture") || !(*json)["texture"].is_string()) {
            mReport.Add(file, key + ".atlas", Format("names the atlas \"{0}\", which is not packaged", atlas));
            return;
        }
        ++mFiles;
        const std::string texture = (*json)["texture"].get<std::string>();
        const auto size = PngSize(texture);
        // An unreadable texture doesn't end the check: the bounds test is skipped for want of a
        // size, but the sprite name is still looked up.
        if (!size) mReport.Add(atlas, "texture", Format("names \"{0}\", which is not a packaged image", texture));
        // Starts out true when no sprite is asked for, which keeps the final report from firing
        // for a widget that names only an atlas.
        bool named = spriteName.empty();
        // An atlas without "sprites" is treated as having none, so any sprite name asked of it is
        // reported as missing.
        const Json sprites = json->value("sprites", Json::array());
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const Json& sprite = sprites[i];
            if (!sprite.is_object()) continue;
            named = named || sprite.value("name", "") == spriteName;
            const int x = sprite.value("x", 0);
            const int y = sprite.value("y", 0);
            const int w = sprite.value("width", 0);
            const int h = sprite.value("height", 0);
            // Touching the edge is allowed: in a texture 64 wide, x 48 with width 16 ends at 64
            // and passes, while width 17 ends at 65 and is reported. A width or height left out
            // reads as 0 and is reported too.
            if (size && (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > size->first || y + h > size->second))
                mReport.Add(atlas, Format("sprites[{0}]", i),
                            Format("sprite \"{0}\" ({1}, {2}, {3} x {4}) lies outside its {5} x {6} texture",
                                   sprite.value("name", ""), x, y, w, h, size->first, size->second));
        }
        if (!named)
            mReport.Add(file, key + ".spriteName", Format("atlas \"{0}\" has no sprite \"{1}\"", atlas, spriteName));
    }

    // One icon per type with data in each catalogue folder.
    void CheckIcons()
    {
        struct Family {
            const char* dataFolder;
            const char* iconFolder;
            // Set for a family whose types need a second icon with the suffix "_DISABLE".
            bool disabledForm;
        };
        const Family families[] = {{"DB/TroopDatas", "UI/Textures/UnitIcons/", false},
                                   {"DB/Formations", "UI/Textures/FormationIcons/", false},
                                   {"DB/WarBase/Datas", "UI/Textures/WBIcons/", false},
                                   {"DB/Magics", "UI/Textures/MagicIcons/", true}};
        for (const Family& family : families) {
            for (const std::string& type : TypesIn(family.dataFolder)) {
                // The data file's name decides the icon's name: "DB/Magics/X.json" asks for
                // "UI/Textures/MagicIcons/X.png" and, for this family, "X_DISABLE.png" beside it.
                RequireIcon(family.dataFolder, family.iconFolder + type);
                if (family.disabledForm) RequireIcon(family.dataFolder, family.iconFolder + type + "_DISABLE");
            }
        }
        // The one icon not derived from a data file, so it is asked for only when the caller says
        // the data set is complete.
        if (mComplete) RequireIcon("UI", "UI/Textures/AddIcon");
    }

    void RequireIcon(const std::string& catalogue, const std::string& icon)
    {
        if (PngSize(icon)) {
            ++mFiles;
            return;
        }
        mReport.Add(icon, "", Format("the icon of a type of \"{0}\" is missing or not a PNG image", catalogue));
    }

    // Lists the folder on disk, since the types are known only by their file names. The error_code
    // forms don't throw for a folder that is missing or unreadable: the loop ends and the names
    // found so far, possibly none, are returned. Subfolders aren't entered.
    static std::vector<std::string> TypesIn(const char* folder)
    {
        std::vector<std::string> names;
        std::error_code error;
        const std::filesystem::path path = engine::Paths::AssetsFolder() / folder;
        for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
            // "AttackMap" is left out because no icon belongs to it, although it is a .json file
            // like the types.
            if (it->path().extension() == ".json" && it->path().stem() != "AttackMap")
                names.push_back(it->path().stem().string());
        }
        // Directory order is unspecified; sorting gives the report the same order on each run.
        std::sort(names.begin(), names.end());
        return names;
    }

    DataReport& mReport;
    bool mComplete;
    int mFiles = 0;
};

}  // namespace

int PresentationAssetCheck::Run(DataReport& report, bool complete)
{
    return Check(report, complete).Run();
}

void PresentationAssetCheck::Install()
{
    // Run is handed over as a plain function pointer, so its signature has to stay the one the
    // validator accepts. Until Install is called, the validator doesn't know of this check.
    BattleDataValidator::InstallPresentationCheck(&PresentationAssetCheck::Run);
}
