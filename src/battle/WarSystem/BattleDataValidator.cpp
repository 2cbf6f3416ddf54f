/*
 * Loads the battle data files of an assets folder, reports what is wrong in each and then checks
 * the links between them. A Run object makes one pass: the early checks read units, formations,
 * commanders and spells and note which files exist, which sounds and projectiles they name and
 * which ranges they give. The later checks compare those notes with the sound, projectile, scene,
 * terrain and attack pattern data, so the order of the calls matters. ValidateAssets wraps a Run
 * in a switch of the assets folder, and RunCommandLine turns its result into text and an exit
 * code.
 */
#include "battle/WarSystem/BattleDataValidator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/CountText.h"
#include "base/Format.h"
#include "battle/GameUtils/MagicInfos.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/GameUtils/TroopInfos.h"
#include "battle/GameUtils/WarBaseInfos.h"
#include "battle/Presentation/EffectTablesCheck.h"
#include "battle/Presentation/WarEffectSoundTable.h"
#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "battle/WarSystem/AttackPatternRules.h"
#include "battle/WarSystem/AttackReach.h"
#include "battle/WarSystem/BulletType.h"
#include "battle/WarSystem/Bullets/BulletData.h"
#include "battle/WarSystem/CampaignRules.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/Interfaces/IWarPlayerAI.h"
#include "battle/WarSystem/Magic/MagicData.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Troops/TroopAttackMap.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "battle/WarSystem/WarBase/WarBaseData.h"
#include "battle/WarSystem/WarSceneManager.h"
#include "engine/core/audio/AudioClip.h"
#include "engine/core/resources/Paths.h"
#include "engine/core/resources/Resources.h"

namespace {

// Empty until InstallPresentationCheck fills it, and an empty function is skipped by the run. It
// is shared by all runs, not kept per validation.
BattleDataValidator::PresentationCheck gPresentationCheck;

using Json = nlohmann::ordered_json;

constexpr const char* kTroopFolder = "DB/TroopDatas";
constexpr const char* kSceneFolder = "DB/Scenes";
constexpr const char* kFormationFolder = "DB/Formations";
constexpr const char* kWarBaseFolder = "DB/WarBase/Datas";
constexpr const char* kMagicFolder = "DB/Magics";
constexpr const char* kAIFolder = "DB/AI";
constexpr const char* kAIDataPath = "DB/AI/";
constexpr const char* kAttackMapName = "AttackMap";

// The projectile kinds that CheckTerrainTable demands in the "attrAdd_B" rules of every terrain it
// finds. A new spell projectile has to be added here by hand to be demanded as well.
constexpr std::array<BulletType, 3> kSpellBullets = {BulletType::ENV_MAGIC_FIRE_SINGLE_NO_MAT_BULLET,
                                                     BulletType::ENV_MAGIC_ROCK_SINGLE_NO_MAT_BULLET,
                                                     BulletType::ENV_MAGIC_HEAL_SINGLE_NO_MAT_BULLET};

// Where a projectile kind is named, to report a kind without an entry at its user.
struct BulletUse {
    std::string file;
    std::string key;
    BulletType type;
    // A troop's or commander's blow must hurt the unit it is aimed at.
    bool mustHurt;
};

// Where a battle sound type is named, to report a type without an entry at its user.
struct SoundUse {
    std::string file;
    std::string key;
    AudioType type;
};

// One validation pass over the current assets folder. It writes into the caller's Result by
// reference, so that must outlive it. The notes in its members only grow, so an object is good for
// a single call of All.
class Run {
public:
    Run(BattleDataValidator::Result& result, BattleDataValidator::Options options) : mResult(result), mOptions(options)
    {
    }

    // The order carries data. Troops come first because formations, scenes and scripts look them
    // up; sounds and bullets follow every check that records a use of them; stray scripts need the
    // names noted by the scenes; and the attack pattern comes after the terrain table, which adds
    // the last range bonuses. Moving a check ahead of its sources would report good links as
    // broken or overlook bad ones.
    void All()
    {
        CheckTroopDatas();
        CheckFormations();
        CheckWarBases();
        CheckMagics();
        CheckSounds();
        CheckBullets();
        CheckScenes();
        CheckStrayScripts();
        CheckTerrainTable();
        CheckAttackPattern();
        mResult.filesChecked += EffectTablesCheck::Run(Report(), mOptions.complete);
        // Like the effect tables check, the installed check returns the number of files it looked
        // at, which is added to the total that the summary prints.
        if (gPresentationCheck) mResult.filesChecked += gPresentationCheck(Report(), mOptions.complete);
    }

private:
    DataReport& Report() { return mResult.report; }

    // Resource names of the data files in an assets folder, without the packaged extensions.
    static std::vector<std::string> ListResources(const char* folder)
    {
        std::vector<std::string> names;
        std::error_code error;
        const std::filesystem::path dir = engine::Paths::AssetsFolder() / folder;
        // A folder that does not exist gives an empty list and no problem. Whether its files are
        // needed is decided by the callers, which ask for each expected path.
        if (!std::filesystem::is_directory(dir, error)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (!entry.is_regular_file(error)) continue;
            std::string name = entry.path().filename().string();
            for (const char* extension : engine::Resources::kExtensions) {
                const std::string_view ext(extension);
                // The strict size comparison keeps a file whose whole name is an extension from
                // being cut to an empty name. One extension at most is removed, since the loop
                // stops at the first match.
                if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
                    name.resize(name.size() - ext.size());
                    break;
                }
            }
            // Names that start with a dot, such as hidden files, are left out so that they are not
            // reported as unknown data.
            if (!name.empty() && name.front() != '.') names.push_back(name);
        }
        // Directory order is unspecified, so sorting makes the reports repeatable. It also brings
        // equal names together for unique: two files that differ only in a packaged extension
        // become one resource and are reported once.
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
        // Counts broken files too, since they were found and looked at. Callers need the separate
        // missing flag because an empty result alone does not tell a broken file from an absent
        // one.
        if (!absent) ++mResult.filesChecked;
        if (missing != nullptr) *missing = absent;
        return json;
    }

    // A complete data set needs the file of every catalogued type.
    void RequireFile(const std::string& path, const char* what)
    {
        // Does nothing for a partial data set, so the callers can pass on every missing file
        // without testing the option themselves.
        if (mOptions.complete) {
            Report().Add(path, "", std::string("is missing; every catalogued ") + what + " type needs its data");
        }
    }

    void CheckTroopDatas()
    {
        // Two passes look in opposite directions. This one goes from the folder to the catalogue
        // and finds files that nothing would load; the one below goes from the catalogue to the
        // files and finds absent or faulty data. The other catalogue folders are checked in the
        // same way.
        for (const std::string& name : ListResources(kTroopFolder)) {
            // The attack pattern lives in the troop folder but is not named after a troop type, so
            // it is passed over here and read at the end of this method.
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
            bool missing = false;
            const auto json = LoadJson(path, &missing);
            if (missing) RequireFile(path, "troop");
            if (!json) continue;
            // A broken file still exists; the cross-references should not report it twice.
            mTroopFiles.insert(type);
            const auto data = TroopData::Read(type, DataRecordReader(*json, path, "", Report()));
            if (!data) continue;
            mReach.AddTroop(type, data->BaseAttr.AttackRange);
            // The use is only noted, as the projectile table has not been read yet. The path and
            // key stay with it so that CheckBullets can put the problem at the file that names the
            // projectile. Sound uses are held back for CheckSounds in the same way.
            mBulletUses.push_back({path, "bulletType", data->BType, true});
            mSoundUses.push_back({path, "atkSound", data->AttackEffectSound});
            mSoundUses.push_back({path, "injuredSound", data->InjuredEffectSound});
        }
        // The pattern is needed as soon as there are units to stamp it.
        if (HasUnitData()) {
            bool missing = false;
            const auto json = LoadJson(TroopAttackMap::ATTACK_MAP_PATH, &missing);
            if (missing) {
                Report().Add(TroopAttackMap::ATTACK_MAP_PATH, "", "is missing; troops cannot attack without it");
            } else if (json && TroopAttackMap::Read(*json, TroopAttackMap::ATTACK_MAP_PATH, Report())) {
                // Kept only when the loader accepts the shape, so CheckAttackPattern does not run
                // its range rules on a pattern that has been reported already.
                mAttackPattern = *json;
            }
        }
    }

    // Walks all formation enumerators, not just the catalogued ones as the troop check does. A
    // file for an uncatalogued formation is therefore still read and checked, while an absent one
    // matters only if the catalogue lists the type.
    void CheckFormations()
    {
        for (const std::string& name : ListResources(kFormationFolder)) {
            const auto type = ParseEnumName<StrategyType>(name);
            if (!type || *type == StrategyType::NONE) {
                Report().Add(std::string(kFormationFolder) + "/" + name, "",
                             "is not named after a formation type; it would never be loaded");
            }
        }
        const auto& catalogue = StrategyInfos::Instance().playerStrategyDict;
        for (const auto& entry : EnumNameTable<StrategyType>::entries) {
            if (entry.value == StrategyType::NONE) continue;
            const std::string path = StrategyData::ResourcePath(entry.value);
            bool missing = false;
            const auto json = LoadJson(path, &missing);
            if (missing) {
                if (catalogue.count(entry.value) != 0) RequireFile(path, "formation");
                continue;
            }
            // Noted before the content is looked at, so a broken formation file still counts as
            // present and the scenes and scripts that name it do not report it a second time.
            mFormationFiles.insert(entry.value);
            if (!json) continue;
            const auto data = StrategyData::Read(entry.value, DataRecordReader(*json, path, "", Report()));
            if (!data) continue;
            CheckFormationTroops(path, *data);
            mSoundUses.push_back({path, "massingSound", data->MassingSound});
            mSoundUses.push_back({path, "movingSound", data->MovingSound});
            mSoundUses.push_back({path, "chargingSound", data->ChargingSound});
            mSoundUses.push_back({path, "massSuccessSound", data->MassSuccessSound});
            mSoundUses.push_back({path, "dismissSound", data->DismissSound});
            // Each influenced troop type may get its own range bonus. AttackReach keeps the best
            // one per type, so the order of the formations does not matter.
            for (const auto& [type, add] : data->TroopTypeRefsAttrAddInfosDict) {
                mReach.AddFormationBonus(type, add.NormalTroopAttrAdd.AttackRange);
            }
        }
    }

    void CheckFormationTroops(const std::string& path, const StrategyData& data)
    {
        // Sets make the later comparison with the catalogue ignore order and repeats: a file
        // listing A, B, B matches a catalogue entry of B, A.
        std::set<TroopType> types;
        for (int i = 0; i < data.InfluenceTroopTypeList.size; ++i) {
            const TroopType type = data.InfluenceTroopTypeList[i];
            types.insert(type);
            // An uncatalogued troop is reported for that alone; the branch below asks about data
            // only for catalogued ones. That second question is dropped when the folder holds no
            // unit data at all, so a small set with formations only is not flooded with problems.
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
        // A formation outside the catalogue has no requested troop types to be compared with, so
        // its own list stands.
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
            const std::string path = WarBaseData::ResourcePath(type);
            bool missing = false;
            const auto json = LoadJson(path, &missing);
            if (missing) {
                RequireFile(path, "commander");
                continue;
            }
            // Set for broken files as well, so that a scene naming this commander is not told that
            // the data does not exist.
            mWarBaseFiles.insert(type);
            if (!json) continue;
            const auto data = WarBaseData::Read(type, DataRecordReader(*json, path, "", Report()));
            if (!data) continue;
            mReach.AddWarBase(type, data->BaseAttr.AttackRange);
            mBulletUses.push_back({path, "bulletType", data->BType, true});
            mSoundUses.push_back({path, "strikeSound", data->StrikeEffectSound});
            mSoundUses.push_back({path, "injuredSound", data->InjuredEffectSound});
            int index = 0;
            // Walks the raw JSON because the message needs the entry's position in the file. On a
            // const object operator[] requires the key to exist, so this loop has to stay behind
            // the successful Read above.
            for (const auto& add : (*json)["add"]) {
                const auto troopType = ParseEnumName<TroopType>(add.value("troopType", ""));
                if (troopType && TroopInfos::Instance().playerTroopDict.count(*troopType) == 0) {
                    Report().Add(path, Format("add[{0}].troopType", index),
                                 "names " + std::string(EnumName(*troopType)) +
                                     ", which is not in the troop catalogue; the addition would never apply");
                }
                // Advances for names that do not parse too, which keeps the index in step with the
                // file. If entry 0 has an unknown name and entry 1 an uncatalogued troop, the
                // report says add[1].
                ++index;
            }
            for (const auto& [troopType, add] : data->TroopsAttrsAddDict) {
                mReach.AddCommanderBonus(troopType, add.AttackRange);
            }
        }
    }

    void CheckMagics()
    {
        for (const std::string& name : ListResources(kMagicFolder)) {
            const auto type = ParseEnumName<MagicType>(name);
            if (!type || MagicInfos::Instance().playerMagicInfosDict.count(*type) == 0) {
                Report().Add(std::string(kMagicFolder) + "/" + name, "",
                             "is not the data of a spell of the spell catalogue; it would never be loaded");
            }
        }
        const MFList<MagicInfos::PlayerMagic>& list = MagicInfos::Instance().PlayerMagicInfosList;
        for (int i = 0; i < list.size; ++i) {
            const MagicType type = list[i].MType;
            const std::string path = MagicData::ResourcePath(type);
            bool missing = false;
            const auto json = LoadJson(path, &missing);
            if (missing) RequireFile(path, "spell");
            if (!json) continue;
            const auto data = MagicData::Read(type, DataRecordReader(*json, path, "", Report()));
            if (!data) continue;
            mReach.AddMagic(type, data->BaseAttr.AttackRange);
            // Spells are exempt from the rule that a blow must hurt, as they may use a landing
            // style that heals. Only the existence of the table entry is checked for them.
            mBulletUses.push_back({path, "bullet", data->BType, false});
            mSoundUses.push_back({path, "sound", data->Sound});
        }
    }

    // The table names clips without an extension, so a clip counts as packaged when a file exists
    // under any of the extensions the engine plays.
    static bool SoundPackaged(const std::string& name)
    {
        for (const char* extension : engine::AudioClip::kExtensions) {
            if (engine::Resources::Exists(std::string(WarEffectSoundTable::AUDIO_CLIP_PATH) + name + extension))
                return true;
        }
        return false;
    }

    // The type can lack an entry altogether or have one that the table reader did not keep; Find
    // gives null for both, hence the wording "no usable entry".
    void ReportNoSound(const std::string& file, const std::string& key, AudioType type)
    {
        Report().Add(file, key,
                     "names " + std::string(EnumName(type)) + ", which has no usable entry in " +
                         WarEffectSoundTable::WAR_EFFECT_SOUNDS_DATA_PATH + "; it plays nothing");
    }

    // The sound table: every clip packaged, every type the data name (and the order sound, which the
    // command items ask for) with an entry.
    void CheckSounds()
    {
        const char* path = WarEffectSoundTable::WAR_EFFECT_SOUNDS_DATA_PATH;
        bool missing = false;
        const auto json = LoadJson(path, &missing);
        if (missing) {
            if (mOptions.complete) Report().Add(path, "", "is missing; the battle plays no sounds");
            // Without a table there is nothing to look the noted uses up in. Going on would repeat
            // the same cause once for every sound named in the data.
            return;
        }
        if (!json) return;
        const WarEffectSoundTable table = WarEffectSoundTable::Read(DataRecordReader(*json, path, "", Report()));
        for (const auto& [type, names] : table.clips) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                // Every clip of a type is tested, and the index in the key tells which one is
                // absent: the second clip of TAP appears as TAP[1].
                if (!SoundPackaged(names[i])) {
                    Report().Add(path, std::string(EnumName(type)) + "[" + std::to_string(i) + "]",
                                 "names the clip \"" + std::string(WarEffectSoundTable::AUDIO_CLIP_PATH) + names[i] +
                                     "\", which is not packaged");
                }
            }
        }
        for (const SoundUse& use : mSoundUses) {
            // NONE is a legal way to ask for silence and needs no entry.
            if (use.type == AudioType::NONE || table.Find(use.type) != nullptr) continue;
            ReportNoSound(use.file, use.key, use.type);
        }
        // No data file asks for this sound, so it has no recorded use and the problem is put on
        // the table itself. The tap sound below is looked up directly as a clip named after its
        // type, without going through the table.
        if (mOptions.complete && table.Find(AudioType::ORDER_SUCCESS) == nullptr)
            ReportNoSound(path, "", AudioType::ORDER_SUCCESS);
        if (mOptions.complete && !SoundPackaged(std::string(EnumName(AudioType::TAP))))
            Report().Add("Sounds/TAP", "", "is missing; the buttons tap silently");
    }

    void CheckBullets()
    {
        bool missing = false;
        const auto json = LoadJson(BulletData::BULLET_DATA_PATH, &missing);
        if (missing) {
            // A partial folder need not package it.
            if (mOptions.complete) Report().Add(BulletData::BULLET_DATA_PATH, "", "is missing; no projectile can fire");
            return;
        }
        if (!json || !json->is_object()) {
            // Called for the problem it adds, not for its answer: the table is known not to be an
            // object here. A file that did not even parse was reported by the loader, so nothing
            // is added for it.
            if (json) DataRecordReader(*json, BulletData::BULLET_DATA_PATH, "", Report()).RequireObject();
            return;
        }
        const BulletData::Table table =
            BulletData::ReadWholeTable(DataRecordReader(*json, BulletData::BULLET_DATA_PATH, "", Report()));
        if (mOptions.complete) {
            for (const auto& entry : EnumNameTable<BulletType>::entries) {
                // Asks the raw JSON, not the parsed table. An entry that is there but faulty was
                // reported while the table was read and must not be called absent as well.
                if (!json->contains(std::string(entry.name))) {
                    Report().Add(BulletData::BULLET_DATA_PATH, "",
                                 "has no entry for " + std::string(entry.name) + "; every projectile kind needs one");
                }
            }
        }
        // Resolves the uses noted by the troop, commander and spell checks, each in two steps: the
        // name must have an entry, and for a unit's blow that entry must land in a way that does
        // damage.
        for (const BulletUse& use : mBulletUses) {
            const std::string name(EnumName(use.type));
            if (!json->contains(name)) {
                Report().Add(use.file, use.key,
                             "names " + name + ", which has no entry in " + BulletData::BULLET_DATA_PATH);
                continue;
            }
            const auto found = table.find(use.type);
            // An entry in the JSON that did not reach the parsed table has no known landing style,
            // so the second step is left out for it.
            if (found == table.end() || !use.mustHurt) continue;
            const AttackStyle style = found->second.AttackStyle;
            // Lists the two styles that are accepted, so a style added to the enum later is
            // refused for unit blows until it is added here.
            if (style != AttackStyle::NORMAL_SINGLE && style != AttackStyle::SINGLE_GRID) {
                Report().Add(use.file, use.key,
                             "names " + name + ", which lands with " + std::string(EnumName(style)) +
                                 "; a unit's blow must hurt (NORMAL_SINGLE or SINGLE_GRID)");
            }
        }
    }

    // True if the troop folder exists, even when empty, or if a troop file was found by the
    // loader. Its value depends on CheckTroopDatas having filled the set.
    bool HasUnitData() const { return FolderExists(kTroopFolder) || !mTroopFiles.empty(); }

    // Finds record files outside the campaign, then loads each battle with its links and its
    // opponent script. The rules on the campaign as a whole come last, since they need all the
    // records together.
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
        // One slot per battle, with battle n at index n - 1. A slot stays empty if its record is
        // absent or cannot be read.
        std::vector<std::optional<WarSceneRecord>> records(WarSceneManager::CUR_CAMPAIGN_COUNT);
        for (int n = 1; n <= WarSceneManager::CUR_CAMPAIGN_COUNT; ++n) {
            const std::string path = WarSceneManager::ResourcePath(n);
            bool missing = false;
            const auto json = LoadJson(path, &missing);
            if (missing && mOptions.complete) {
                Report().Add(path, "",
                             Format("is missing; the campaign has {0} battles, each with its scene record and "
                                    "opponent script",
                                    WarSceneManager::CUR_CAMPAIGN_COUNT));
                // Its script, if there, is reported as belonging to no record.
                const std::vector<std::string> scripts = ListResources(kAIFolder);
                const std::string name = WarSceneManager::SceneName(n);
                // The loop leaves this battle before CheckOpponentScript is reached, so an absent
                // script has to be reported here or it would go unnoticed.
                if (std::find(scripts.begin(), scripts.end(), name) == scripts.end()) ReportMissingScript(name);
            }
            if (!json) continue;
            auto& record = records[static_cast<std::size_t>(n - 1)];
            record = WarSceneRecord::Read(*json, WarSceneManager::SceneName(n), path, Report());
            if (record) {
                CheckSceneReferences(path, *record);
                CampaignRules::CheckRecord(*record, n, path, Report());
            }
            // Runs even when the record could not be read. The script is then checked without its
            // scene, which is passed as null.
            CheckOpponentScript(WarSceneManager::SceneName(n), record ? &*record : nullptr);
        }
        // A partial folder (test fixtures) holds battles of its own, not the campaign's order.
        if (!mOptions.complete) return;
        std::vector<const WarSceneRecord*> read;
        // The pointers refer into records, which must not be resized while they are in use. Unread
        // battles are kept as null so that positions still match: battle 12 is at index 11.
        for (const auto& record : records) read.push_back(record ? &*record : nullptr);
        CampaignRules::CheckCampaign(read, Report());
    }

    void CheckSceneReferences(const std::string& path, const WarSceneRecord& record)
    {
        // One generic lambda serves troops and formations on both sides. It needs only entries
        // with a Type, a set of the types that have files and a function that gives the data path
        // for the message.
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
        // A scene names a single opposing commander, not a list, so it is tested without the
        // lambda and its key has no index.
        if (mWarBaseFiles.count(record.Stage.AiWB) == 0) {
            ReportNoData(path, "stageInfos.aiWB", EnumName(record.Stage.AiWB), "commander",
                         WarBaseData::ResourcePath(record.Stage.AiWB));
        }
    }

    // "DB/AI/" + the scene's name: the opponent's unit types and its behaviour tree, which the
    // computer opponent checks when it has installed its check (the battle cannot read trees).
    void CheckOpponentScript(const std::string& sceneName, const WarSceneRecord* scene)
    {
        // Noted before the file is loaded, so CheckStrayScripts leaves this name alone whatever
        // state the script is in.
        mScriptNames.insert(sceneName);
        const std::string path = kAIDataPath + sceneName;
        bool missing = false;
        const auto json = LoadJson(path, &missing);
        if (missing) {
            if (mOptions.complete) ReportMissingScript(sceneName);
            return;
        }
        if (!json) return;
        const DataRecordReader script(*json, path, "", Report());
        // The reader adds its own problem when the script is not an object, so returning here is
        // not silent. The optional readers below are used in the same way: an empty one skips its
        // part.
        if (!script.RequireObject()) return;
        if (const auto items = script.Object("items", true)) {
            if (const auto troops = items->Array("troops", true)) {
                for (int i = 0; i < troops->Size(); ++i) {
                    const auto type = troops->EnumElement<TroopType>(i);
                    // An element that is not a valid type name gives an empty result and is
                    // skipped. A valid one is looked up in the troop files found at the start of
                    // the run.
                    if (type && mTroopFiles.count(*type) == 0) {
                        ReportNoData(path, troops->IndexPath(i), EnumName(*type), "troop",
                                     TroopData::ResourcePath(*type));
                    }
                }
            }
            if (const auto strategies = items->Array("strategy", true)) {
                for (int i = 0; i < strategies->Size(); ++i) {
                    const auto type = strategies->EnumElement<StrategyType>(i);
                    if (type && mFormationFiles.count(*type) == 0) {
                        ReportNoData(path, strategies->IndexPath(i), EnumName(*type), "formation",
                                     StrategyData::ResourcePath(*type));
                    }
                }
            }
        }
        // The result is not needed because the findings go into the shared report. A script
        // without a "behaviours" object is not handed on to the tree check.
        if (script.Object("behaviours", true)) (void)IWarPlayerAI::CheckScript(path, &*json, false, scene, Report());
    }

    void ReportMissingScript(const std::string& sceneName)
    {
        Report().Add(kAIDataPath + sceneName, "",
                     "is missing; the computer opponent of \"" + sceneName + "\" needs its script");
    }

    // Reports opponent scripts whose names were never noted by CheckOpponentScript. Running it
    // before CheckScenes would flag every script in the folder.
    void CheckStrayScripts()
    {
        for (const std::string& name : ListResources(kAIFolder)) {
            if (mScriptNames.count(name) != 0) continue;
            Report().Add(kAIDataPath + name, "", "belongs to no scene record; it would never be loaded");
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
        // Reported for a partial data set too, unlike the other single tables, because the terrain
        // table is required in both modes.
        if (missing) Report().Add(path, "", "is missing; the terrain table is required");
        if (!json) return;
        EnvironmentManager::CheckTable(*json, path, Report());
        // CheckTable judges the table on its own and has reported a wrong shape. The tests from
        // here on use find, which needs an object to search for members.
        if (!json->is_object()) return;

        // Every unit that can stand on a cell and every spell that can land on one.
        std::vector<TroopType> units;
        const MFList<TroopInfos::PlayerTroop>& troops = TroopInfos::Instance().PlayerTroopInfosList;
        for (int i = 0; i < troops.size; ++i) units.push_back(troops[i].MType);
        const MFList<WarBaseInfos::PlayerWarBase>& warBases = WarBaseInfos::Instance().PlayerWBInfosList;
        for (int i = 0; i < warBases.size; ++i) units.push_back(warBases[i].MType);

        for (const auto& terrain : EnumNameTable<WarTerrainType>::entries) {
            const auto member = json->find(terrain.name);
            // A terrain that is absent or malformed is left to CheckTable. Listing every unit as
            // lacking would add nothing.
            if (member == json->end() || !member->is_object()) continue;
            // Feeds the terrain range bonuses into the reach, which is why this check must come
            // before CheckAttackPattern.
            mReach.AddTerrainRules(*member);
            const std::set<std::string> unitNames = NamesOf(*member, "attrAdd_T", "troopType");
            const std::set<std::string> bulletNames = NamesOf(*member, "attrAdd_B", "bulletType");
            std::string absent;
            // The absent types are gathered into one message per terrain and rule list, joined
            // with commas, not reported one by one.
            for (TroopType unit : units) {
                if (unitNames.count(std::string(EnumName(unit))) == 0)
                    absent += (absent.empty() ? "" : ", ") + std::string(EnumName(unit));
            }
            if (!absent.empty()) {
                Report().Add(path, std::string(terrain.name) + ".attrAdd_T", "lacks the unit types " + absent);
            }
            // The same string is used again for the projectiles, so the unit names must be cleared
            // first.
            absent.clear();
            for (BulletType bullet : kSpellBullets) {
                if (bulletNames.count(std::string(EnumName(bullet))) == 0)
                    absent += (absent.empty() ? "" : ", ") + std::string(EnumName(bullet));
            }
            if (!absent.empty()) {
                Report().Add(path, std::string(terrain.name) + ".attrAdd_B", "lacks the projectile types " + absent);
            }
        }
    }

    void CheckAttackPattern()
    {
        // Empty when the pattern was absent, broken or refused, or when there was no unit data to
        // need one.
        if (!mAttackPattern) return;
        // Only a complete data set knows every range and bonus a unit can combine.
        const AttackPatternRules::Reach longest = mReach.Longest();
        AttackPatternRules::Check(*mAttackPattern, mOptions.complete ? &longest : nullptr,
                                  TroopAttackMap::ATTACK_MAP_PATH, Report());
    }

    // The names listed by the rules of one terrain member; malformed parts were reported already.
    static std::set<std::string> NamesOf(const Json& terrain, const char* rulesKey, const char* namesKey)
    {
        // Joins the names of all rules of the terrain, so a type is covered if any one rule lists
        // it, and a name given twice counts once.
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

    // The caller owns the result; the checks add their problems and file counts to it directly.
    BattleDataValidator::Result& mResult;
    BattleDataValidator::Options mOptions;
    // Types whose file was found, whether or not its content was good. The formation and commander
    // sets follow the same rule.
    std::set<TroopType> mTroopFiles;
    std::set<StrategyType> mFormationFiles;
    std::set<TroopType> mWarBaseFiles;
    // Scene names whose opponent script has been looked for; every other file in the AI folder is
    // a stray.
    std::set<std::string> mScriptNames;
    std::vector<BulletUse> mBulletUses;
    std::vector<SoundUse> mSoundUses;
    std::optional<Json> mAttackPattern;
    // Gathers ranges from the troop, formation, commander, spell and terrain checks. Its answer is
    // final only after the last of them.
    AttackReach mReach;
};

}  // namespace

void BattleDataValidator::InstallPresentationCheck(PresentationCheck check)
{
    // Replaces an earlier check, so one can be installed at a time, and an empty function removes
    // it. It takes effect for runs that reach that step afterwards.
    gPresentationCheck = std::move(check);
}

BattleDataValidator::Result BattleDataValidator::ValidateAssets(const std::filesystem::path& assetsFolder)
{
    return ValidateAssets(assetsFolder, Options{});
}

BattleDataValidator::Result BattleDataValidator::ValidateAssets(const std::filesystem::path& assetsFolder,
                                                                Options options)
{
    // The loaders find files through the engine's path settings, so the folder has to be switched
    // for the run. The caller's settings are saved first and put back before the result is
    // returned.
    const engine::Paths::Settings saved = engine::Paths::CurrentSettings();
    engine::Paths::SetAssetsFolder(assetsFolder);
    Result result;
    // The temporary Run writes into result and is gone at the end of this statement, so no
    // reference to the local is left when it is returned.
    Run(result, options).All();
    engine::Paths::RestoreSettings(saved);
    return result;
}

int BattleDataValidator::RunCommandLine(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    constexpr const char* kUsage =
        "usage: validate-data [--complete] <assets folder>\n"
        "Checks the battle data files under the folder (DB/Scenes, DB/AI, DB/TroopDatas, DB/Formations,\n"
        "DB/WarBase/Datas, DB/Bullet/BulletDatas, DB/Magics, DB/Environment/Env_Attr, DB/Particles,\n"
        "DB/WarMat/WarMat with the materials and templates they name, DB/WarEffectSounds with its\n"
        "clips) and the links between them. --complete also demands the data of every catalogued type and the whole "
        "campaign: its 20 scene records and opponent scripts, battle 1 an ASSAULT and battle 12 the first "
        "DEFENCE_WAVES battle (the game's own assets).\n"
        "Exit 0 when clean, 1 with problems, 2 on a bad command line.\n";
    // Help counts only as the sole argument, and it goes to the normal output with exit code 0. In
    // "--complete --help" the second word is taken for the folder and refused for its leading
    // dash, with exit code 2.
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        out << kUsage;
        return 0;
    }
    Options options;
    std::vector<std::string_view> rest(args.begin(), args.end());
    // The option is recognised only in front of the folder. Written after it, the option stays in
    // the list, which then has two items and fails the size test below.
    if (!rest.empty() && rest.front() == "--complete") {
        options.complete = true;
        rest.erase(rest.begin());
    }
    // The order of the tests matters: the size is checked before rest[0] is read, and emptiness
    // before front(), which needs at least one character. A folder whose name starts with a dash
    // can still be given as "./-name".
    if (rest.size() != 1 || rest[0].empty() || rest[0].front() == '-') {
        err << kUsage;
        return 2;
    }
    const std::filesystem::path folder(rest[0]);
    std::error_code error;
    // With the error_code overload, a path that is absent or cannot be read ends as a command line
    // error with code 2 and does not throw.
    if (!std::filesystem::is_directory(folder, error)) {
        err << "validate-data: \"" << folder.string() << "\" is not a folder\n" << kUsage;
        return 2;
    }
    const Result result = ValidateAssets(folder, options);
    // Problems go to the normal output, as they are the result of the tool; the error stream is
    // kept for wrong usage.
    for (const DataReport::Problem& problem : result.report.Problems()) out << problem.ToString() << "\n";
    if (result.report.Empty()) {
        out << "validate-data: " << folder.string() << ": " << result.filesChecked
            << " battle data files, no problems\n";
        return 0;
    }
    out << "validate-data: " << folder.string() << ": " << CountText(result.report.Count(), "problem") << " in "
        << result.filesChecked << " battle data files\n";
    // Code 1 tells a calling script that the data has problems, as opposed to 2, where nothing was
    // checked.
    return 1;
}
