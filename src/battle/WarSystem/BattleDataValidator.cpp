#include "battle/WarSystem/BattleDataValidator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/E2AudioType.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Troops/TroopAttackMap.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarMatType.h"
#include "battle/WarSystem/WarMeshTypeNames.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kTroopFolder = "DB/TroopDatas";
constexpr const char* kSceneFolder = "DB/Scenes";
constexpr const char* kFormationFolder = "DB/Formations";
constexpr const char* kWarBaseFolder = "DB/WarBase/Datas";
constexpr const char* kWarBaseDataPath = "DB/WarBase/Datas/";
constexpr const char* kAttackMapName = "AttackMap";

constexpr std::array<BulletType, 3> kSpellBullets = {BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET,
                                                     BulletType::ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET,
                                                     BulletType::ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET};

class Run {
public:
    explicit Run(BattleDataValidator::Result& result) : mResult(result) {}

    void All()
    {
        CheckTroopDatas();
        CheckFormations();
        CheckWarBases();
        CheckScenes();
        CheckTerrainTable();
    }

private:
    DataReport& Report() { return mResult.report; }

    // Resource names of the data files in an assets folder, without the packaged extensions.
    static std::vector<std::string> ListResources(const char* folder)
    {
        std::vector<std::string> names;
        std::error_code error;
        const std::filesystem::path dir = engine::Paths::AssetsFolder() / folder;
        if (!std::filesystem::is_directory(dir, error)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (!entry.is_regular_file(error)) continue;
            std::string name = entry.path().filename().string();
            for (const char* extension : engine::Resources::kExtensions) {
                const std::string_view ext(extension);
                if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
                    name.resize(name.size() - ext.size());
                    break;
                }
            }
            if (!name.empty() && name.front() != '.') names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }

    static bool FolderExists(const char* folder)
    {
        std::error_code error;
        return std::filesystem::is_directory(engine::Paths::AssetsFolder() / folder, error);
    }

    // The parsed file as the loaders get it, or none: missing (nothing reported) or broken
    // (reported). Every file found counts as checked.
    std::optional<Json> LoadJson(const std::string& path, bool* missing = nullptr)
    {
        bool absent = false;
        std::optional<Json> json = DataFile::Load(path, Report(), &absent);
        if (!absent) ++mResult.filesChecked;
        if (missing != nullptr) *missing = absent;
        return json;
    }

    void CheckTroopDatas()
    {
        const std::vector<std::string> files = ListResources(kTroopFolder);
        for (const std::string& name : files) {
            if (name == kAttackMapName) continue;
            const auto type = ParseEnumName<TroopType>(name);
            if (!type || TroopInfos::Instance().playerTroopDict.count(*type) == 0) {
                Report().Add(std::string(kTroopFolder) + "/" + name, "",
                             "is not the data of a troop type of the troop catalogue; it would never be loaded");
            }
        }
        const MFList<TroopInfos::PlayerTroop>& troops = TroopInfos::Instance().PlayerTroopInfosList;
        for (int i = 0; i < troops.size; ++i) {
            const TroopType type = troops[i].MType;
            const std::string path = TroopData::ResourcePath(type);
            const auto json = LoadJson(path);
            if (!json) continue;
            if (TroopData::Read(type, DataRecordReader(*json, path, "", Report()))) mTroopDatas.insert(type);
            // A broken file still exists; the cross-references should not report it twice.
            mTroopFiles.insert(type);
        }
        // The template is needed as soon as there are units to stamp it.
        if (FolderExists(kTroopFolder) || !mTroopFiles.empty()) {
            bool missing = false;
            const auto json = LoadJson(TroopAttackMap::ATTACK_MAP_PATH, &missing);
            if (missing) {
                Report().Add(TroopAttackMap::ATTACK_MAP_PATH, "", "is missing; troops cannot attack without it");
            } else if (json) {
                TroopAttackMap::Read(*json, TroopAttackMap::ATTACK_MAP_PATH, Report());
            }
        }
    }

    void CheckFormations()
    {
        for (const std::string& name : ListResources(kFormationFolder)) {
            const auto type = ParseEnumName<StrategyType>(name);
            if (!type || *type == StrategyType::NONE) {
                Report().Add(std::string(kFormationFolder) + "/" + name, "",
                             "is not named after a formation type; it would never be loaded");
            }
        }
        for (const auto& entry : EnumNameTable<StrategyType>::entries) {
            if (entry.value == StrategyType::NONE) continue;
            const std::string path = StrategyData::ResourcePath(entry.value);
            bool missing = false;
            const auto json = LoadJson(path, &missing);
            if (missing) continue;
            mFormationFiles.insert(entry.value);
            if (!json) continue;
            const auto data = StrategyData::Read(entry.value, DataRecordReader(*json, path, "", Report()));
            if (data) CheckFormationTroops(path, *data);
        }
    }

    void CheckFormationTroops(const std::string& path, const StrategyData& data)
    {
        std::set<TroopType> types;
        for (int i = 0; i < data.InfluenceTroopTypeList.size; ++i) {
            const TroopType type = data.InfluenceTroopTypeList[i];
            types.insert(type);
            if (TroopInfos::Instance().playerTroopDict.count(type) == 0) {
                Report().Add(path, Format("troopTypes[{0}]", i),
                             "names " + std::string(EnumName(type)) + ", which is not in the troop catalogue");
            } else if (HasUnitData() && mTroopFiles.count(type) == 0) {
                ReportNoData(path, Format("troopTypes[{0}]", i), EnumName(type), "troop",
                             TroopData::ResourcePath(type));
            }
        }
        const auto& catalogue = StrategyInfos::Instance().playerStrategyDict;
        const auto entry = catalogue.find(data.MType);
        if (entry == catalogue.end()) return;
        const std::set<TroopType> requested(entry->second.RequestedTroopTypeArray.begin(),
                                            entry->second.RequestedTroopTypeArray.end());
        if (requested != types) {
            std::string names;
            for (TroopType type : entry->second.RequestedTroopTypeArray) {
                if (!names.empty()) names += ", ";
                names += EnumName(type);
            }
            Report().Add(path, "troopTypes", "must be the formation catalogue's troop types (" + names + ")");
        }
    }

    // Commander data: the file format of the commanders (their loader comes with the commanders).
    void CheckWarBases()
    {
        for (const std::string& name : ListResources(kWarBaseFolder)) {
            const auto type = ParseEnumName<TroopType>(name);
            if (!type || WarBaseInfos::Instance().playerWBDict.count(*type) == 0) {
                Report().Add(
                    std::string(kWarBaseFolder) + "/" + name, "",
                    "is not the data of a commander type of the commander catalogue; it would never be loaded");
            }
        }
        const MFList<WarBaseInfos::PlayerWarBase>& list = WarBaseInfos::Instance().PlayerWBInfosList;
        for (int i = 0; i < list.size; ++i) {
            const TroopType type = list[i].MType;
            const std::string path = std::string(kWarBaseDataPath) + std::string(EnumName(type));
            bool missing = false;
            const auto json = LoadJson(path, &missing);
            if (missing) continue;
            mWarBaseFiles.insert(type);
            if (json) CheckWarBaseData(DataRecordReader(*json, path, "", Report()));
        }
    }

    static void CheckWarBaseData(const DataRecordReader& record)
    {
        if (!record.RequireObject("a JSON object")) return;
        (void)record.String("name");
        for (const char* key : {"canMove", "isHidden", "score"}) (void)record.Int(key);
        (void)record.RequiredEnum<BulletType>("bulletType");
        (void)record.RequiredEnum<WarMatType>("idleMatType");
        (void)record.RequiredEnum<WarMeshType>("meshType");
        for (const char* key : {"bgScale", "scaleX", "scaleY"}) (void)record.Float(key);
        (void)record.RequiredEnum<E2AudioType>("strikeSound");
        (void)record.RequiredEnum<E2AudioType>("injuredSound");
        if (const auto attrs = record.Object("attrs", true)) {
            TroopAttribute attr;
            attr.LoadAllDatas(*attrs);
            if (attr.Live < 1) attrs->Problem("live", Format("must be at least 1, found {0}", attr.Live));
            if (attr.AttackInterval < 1) {
                attrs->Problem("attackInterval", Format("must be at least 1, found {0}", attr.AttackInterval));
            }
        }
        if (const auto adds = record.Array("add", false)) {
            std::set<TroopType> seen;
            for (int i = 0; i < adds->Size(); ++i) {
                const DataRecordReader add = adds->Element(i);
                if (!add.RequireObject("an object with troopType and attrs")) continue;
                if (const auto type = add.RequiredEnum<TroopType>("troopType"); type && !seen.insert(*type).second) {
                    add.Problem("troopType", "names " + std::string(EnumName(*type)) + " a second time");
                }
                if (const auto attrs = add.Object("attrs", true)) TroopAttribute{}.LoadDiffDatas(*attrs);
            }
        }
        (void)record.String("desc");
    }

    bool HasUnitData() const { return FolderExists(kTroopFolder) || !mTroopFiles.empty(); }

    void CheckScenes()
    {
        for (const std::string& name : ListResources(kSceneFolder)) {
            bool known = false;
            for (int n = 1; n <= WarSceneManager::CUR_CAMPAIGN_COUNT; ++n)
                known = known || name == WarSceneManager::SceneName(n);
            if (!known) {
                Report().Add(std::string(kSceneFolder) + "/" + name, "",
                             "is not a campaign scene record name (\"Campaign 1\" to \"Campaign 20\"); it would never "
                             "be loaded");
            }
        }
        for (int n = 1; n <= WarSceneManager::CUR_CAMPAIGN_COUNT; ++n) {
            const std::string path = WarSceneManager::ResourcePath(n);
            const auto json = LoadJson(path);
            if (!json) continue;
            const auto record = WarSceneRecord::Read(*json, WarSceneManager::SceneName(n), path, Report());
            if (record) CheckSceneReferences(path, *record);
        }
    }

    void CheckSceneReferences(const std::string& path, const WarSceneRecord& record)
    {
        const auto needData = [&](const auto& entries, const auto& files, const char* key, const char* what,
                                  auto dataPath) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (files.count(entries[i].Type) != 0) continue;
                ReportNoData(path, Format("{0}[{1}].type", key, i), EnumName(entries[i].Type), what,
                             dataPath(entries[i].Type));
            }
        };
        needData(record.PlayerTroops, mTroopFiles, "troops.player", "troop", &TroopData::ResourcePath);
        needData(record.OpponentTroops, mTroopFiles, "troops.opponent", "troop", &TroopData::ResourcePath);
        needData(record.PlayerFormations, mFormationFiles, "formations.player", "formation",
                 &StrategyData::ResourcePath);
        needData(record.OpponentFormations, mFormationFiles, "formations.opponent", "formation",
                 &StrategyData::ResourcePath);
        if (mWarBaseFiles.count(record.Stage.AiWB) == 0) {
            ReportNoData(path, "stageInfos.aiWB", EnumName(record.Stage.AiWB), "commander",
                         kWarBaseDataPath + std::string(EnumName(record.Stage.AiWB)));
        }
    }

    // "names <TYPE>, which has no <what> data (<data file>)".
    void ReportNoData(const std::string& path, const std::string& key, std::string_view type, const char* what,
                      const std::string& dataPath)
    {
        Report().Add(path, key, "names " + std::string(type) + ", which has no " + what + " data (" + dataPath + ")");
    }

    void CheckTerrainTable()
    {
        const char* path = EnvironmentManager::ENVIRONMENT_DATA_PATH;
        bool missing = false;
        const auto json = LoadJson(path, &missing);
        if (missing) Report().Add(path, "", "is missing; the terrain table is required");
        if (!json) return;
        EnvironmentManager::CheckTable(*json, path, Report());
        if (!json->is_object()) return;

        // Every unit that can stand on a cell and every spell that can land on one.
        std::vector<TroopType> units;
        const MFList<TroopInfos::PlayerTroop>& troops = TroopInfos::Instance().PlayerTroopInfosList;
        for (int i = 0; i < troops.size; ++i) units.push_back(troops[i].MType);
        const MFList<WarBaseInfos::PlayerWarBase>& warBases = WarBaseInfos::Instance().PlayerWBInfosList;
        for (int i = 0; i < warBases.size; ++i) units.push_back(warBases[i].MType);

        for (const auto& terrain : EnumNameTable<WarTerrainType>::entries) {
            const auto member = json->find(terrain.name);
            if (member == json->end() || !member->is_object()) continue;
            const std::set<std::string> unitNames = NamesOf(*member, "attrAdd_T", "troopType");
            const std::set<std::string> bulletNames = NamesOf(*member, "attrAdd_B", "bulletType");
            std::string missing;
            for (TroopType unit : units) {
                if (unitNames.count(std::string(EnumName(unit))) == 0)
                    missing += (missing.empty() ? "" : ", ") + std::string(EnumName(unit));
            }
            if (!missing.empty()) {
                Report().Add(path, std::string(terrain.name) + ".attrAdd_T", "lacks the unit types " + missing);
            }
            missing.clear();
            for (BulletType bullet : kSpellBullets) {
                if (bulletNames.count(std::string(EnumName(bullet))) == 0)
                    missing += (missing.empty() ? "" : ", ") + std::string(EnumName(bullet));
            }
            if (!missing.empty()) {
                Report().Add(path, std::string(terrain.name) + ".attrAdd_B", "lacks the projectile types " + missing);
            }
        }
    }

    // The names listed by the rules of one terrain member; malformed parts were reported already.
    static std::set<std::string> NamesOf(const Json& terrain, const char* rulesKey, const char* namesKey)
    {
        std::set<std::string> names;
        const auto rules = terrain.find(rulesKey);
        if (rules == terrain.end() || !rules->is_array()) return names;
        for (const Json& rule : *rules) {
            if (!rule.is_object()) continue;
            const auto list = rule.find(namesKey);
            if (list == rule.end() || !list->is_array()) continue;
            for (const Json& name : *list) {
                if (name.is_string()) names.insert(name.get<std::string>());
            }
        }
        return names;
    }

    BattleDataValidator::Result& mResult;
    std::set<TroopType> mTroopDatas;
    std::set<TroopType> mTroopFiles;
    std::set<StrategyType> mFormationFiles;
    std::set<TroopType> mWarBaseFiles;
};

}  // namespace

BattleDataValidator::Result BattleDataValidator::ValidateAssets(const std::filesystem::path& assetsFolder)
{
    const engine::Paths::Settings saved = engine::Paths::CurrentSettings();
    engine::Paths::SetAssetsFolder(assetsFolder);
    Result result;
    Run(result).All();
    engine::Paths::RestoreSettings(saved);
    return result;
}

int BattleDataValidator::RunCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    constexpr const char* kUsage =
        "usage: validate-data <assets folder>\n"
        "Checks the battle data files under the folder (DB/Scenes, DB/TroopDatas, DB/Formations,\n"
        "DB/WarBase/Datas, DB/Environment/Env_Attr). Exit 0 when clean, 1 with problems, 2 on a bad\n"
        "command line.\n";
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 1 || args[0].empty() || args[0].front() == '-') {
        err << kUsage;
        return 2;
    }
    const std::filesystem::path folder(args[0]);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << "validate-data: \"" << folder.string() << "\" is not a folder\n" << kUsage;
        return 2;
    }
    const Result result = ValidateAssets(folder);
    for (const DataReport::Problem& problem : result.report.Problems()) out << problem.ToString() << "\n";
    if (result.report.Empty()) {
        out << "validate-data: " << folder.string() << ": " << result.filesChecked
            << " battle data files, no problems\n";
        return 0;
    }
    out << "validate-data: " << folder.string() << ": " << result.report.Count() << " problems in "
        << result.filesChecked << " battle data files\n";
    return 1;
}
