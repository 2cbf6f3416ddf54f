/*
 * Walks the material table, then the effect table, follows the files they name and reports what is
 * absent or malformed. The order matters, because the effect pass looks up quad materials in the
 * rows the material pass stored. Every file goes through Load, which keeps the count that Run
 * returns. Problems go to the shared DataReport and do not stop the walk, so one run can gather
 * many of them.
 */
#include "battle/Presentation/EffectTablesCheck.h"

#include <optional>
#include <set>
#include <string>

#include "base/EnumNames.h"
#include "battle/Presentation/WarMatInfo.h"
#include "battle/Presentation/WarParticleData.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/WarParticleTypeNames.h"
#include "engine/core/resources/Resources.h"

namespace {

using Json = nlohmann::ordered_json;

// Holds the state of a single run: the file count, the parsed material rows and the material paths
// already visited. The report is kept by reference and must outlive the object.
class Check {
public:
    Check(DataReport& report, bool complete) : mReport(report), mComplete(complete) {}

    int Run()
    {
        CheckMaterialTable();
        CheckEffectTable();
        return mFiles;
    }

private:
    std::optional<Json> Load(const std::string& path, bool& missing)
    {
        std::optional<Json> json = DataFile::Load(path, mReport, &missing);
        // Counts a file that is there even when no JSON came back from it. Callers start missing
        // at false and test it before the result, to tell an absent file from an unreadable one.
        if (!missing) ++mFiles;
        return json;
    }

    // A packaged material; a texture it names must be packaged too. file and key say who named it.
    void CheckMaterial(const std::string& path, const std::string& file, const std::string& key)
    {
        // Each path is checked once per run, so a material shared by several rows or templates is
        // read once, and if it is not packaged only the first place naming it is reported.
        if (!mMaterialsSeen.insert(path).second) return;
        bool missing = false;
        const std::optional<Json> json = Load(path, missing);
        if (missing) {
            mReport.Add(file, key, "names the material \"" + path + "\", which is not packaged");
            return;
        }
        if (!json) return;
        if (!json->is_object()) {
            DataRecordReader(*json, path, "", mReport).RequireObject("a material object");
            return;
        }
        // The texture is optional; a material without one passes.
        const auto texture = json->find("texture");
        if (texture == json->end()) return;
        if (!texture->is_string()) {
            mReport.Add(path, "texture", "must be a texture path, found " + DataRecordReader::Describe(*texture));
            return;
        }
        const std::string name = texture->get<std::string>();
        // The name may be written with or without its extension: "a/b" is accepted if "a/b.png" or
        // "a/b" exists.
        if (!engine::Resources::Exists(name + ".png") && !engine::Resources::Exists(name))
            mReport.Add(path, "texture", "names \"" + name + "\", which is not packaged");
    }

    // A table; a complete folder must package it.
    std::optional<Json> LoadTable(const char* path, const char* whenMissing)
    {
        bool missing = false;
        std::optional<Json> json = Load(path, missing);
        if (missing && mComplete) mReport.Add(path, "", whenMissing);
        return json;
    }

    void CheckMaterialTable()
    {
        const std::optional<Json> json =
            LoadTable(WarMatTable::WAR_MAT_INFOS_PATH, "is missing; the battle shows no materials");
        if (!json) return;
        // Stays unset when the table could not be loaded, which later switches off the material
        // lookup for quad rows instead of reporting each of them.
        mMaterials = WarMatTable::Read(DataRecordReader(*json, WarMatTable::WAR_MAT_INFOS_PATH, "", mReport));
        for (const auto& [type, info] : mMaterials->rows) {
            CheckMaterial(WarMatTable::MAT_SOURCE_PATH + info.path, WarMatTable::WAR_MAT_INFOS_PATH,
                          std::string(EnumName(type)) + ".path");
        }
        if (!mComplete) return;
        for (const auto& entry : EnumNameTable<WarMatType>::entries) {
            // Looks at the raw keys, not the parsed rows, so a row that is present but was not
            // accepted by the reader is not also called absent. Without the is_object test, a
            // table of another JSON type would be reported once for every kind.
            if (entry.value != WarMatType::NONE && json->is_object() && !json->contains(std::string(entry.name))) {
                mReport.Add(WarMatTable::WAR_MAT_INFOS_PATH, "",
                            "has no row for " + std::string(entry.name) + "; every material kind but NONE needs one");
            }
        }
    }

    // The materials a template's components name ("material", "materials").
    void CheckTemplateMaterials(const std::string& path, const Json& node, const std::string& where)
    {
        // Recurses through the children, with where carrying the path so far. Starting from
        // "objects[0].", the first component of the second child is reported as
        // "objects[0].children[1].components[0].fields.material".
        if (!node.is_object()) return;
        if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
            for (std::size_t i = 0; i < components->size(); ++i) {
                // value returns a copy, which the const reference keeps alive for this pass; a
                // component without fields yields an empty object.
                const Json& fields = (*components)[i].value("fields", Json::object());
                if (!fields.is_object()) continue;
                const std::string key = where + "components[" + std::to_string(i) + "].fields.material";
                if (const auto mat = fields.find("material"); mat != fields.end() && mat->is_string())
                    CheckMaterial(mat->get<std::string>(), path, key);
            }
        }
        if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
            for (std::size_t i = 0; i < children->size(); ++i)
                CheckTemplateMaterials(path, (*children)[i], where + "children[" + std::to_string(i) + "].");
        }
    }

    void CheckEffectTable()
    {
        const std::optional<Json> json =
            LoadTable(WarParticleTable::PARTICLE_DATA_PATH, "is missing; the battle shows no effects");
        if (!json) return;
        const WarParticleTable table =
            WarParticleTable::Read(DataRecordReader(*json, WarParticleTable::PARTICLE_DATA_PATH, "", mReport));
        for (const WarParticleTable::Row& row : table.rows) {
            // Emitter rows lead to a template file, while the other rows need only a material kind
            // that the material table holds.
            if (row.data.IsEmitter) {
                CheckTemplate(row);
            } else if (mMaterials && mMaterials->Find(row.data.MatType) == nullptr) {
                mReport.Add(WarParticleTable::PARTICLE_DATA_PATH, row.key + ".infos.mat",
                            "names " + std::string(EnumName(row.data.MatType)) + ", which has no usable row in " +
                                WarMatTable::WAR_MAT_INFOS_PATH);
            }
        }
        if (!mComplete) return;
        for (const auto& entry : EnumNameTable<WarParticleType>::entries) {
            // Asks the parsed table, so a type whose row was not kept by the reader counts as
            // absent here, unlike in the material check.
            if (table.Find(entry.value) == nullptr) {
                mReport.Add(WarParticleTable::PARTICLE_DATA_PATH, "",
                            "has no usable row for " + std::string(entry.name) + "; every effect type needs one");
            }
        }
    }

    void CheckTemplate(const WarParticleTable::Row& row)
    {
        // Templates are not remembered between rows: two rows naming the same one read and count
        // it twice, though its materials are still checked once.
        const std::string& path = row.data.ParticlePrefabPath;
        bool missing = false;
        const std::optional<Json> json = Load(path, missing);
        if (missing) {
            mReport.Add(WarParticleTable::PARTICLE_DATA_PATH, row.key + ".infos.path",
                        "names the template \"" + path + "\", which is not packaged");
            return;
        }
        if (!json) return;
        // A root that is not an object gets end() as its result, and the test below checks
        // is_object first, so objects is dereferenced only when it was really found.
        const auto objects = json->is_object() ? json->find("objects") : json->end();
        if (!json->is_object() || objects == json->end() || !objects->is_array() || objects->empty()) {
            mReport.Add(path, "objects", "must hold the template's root object");
            return;
        }
        // Only the first entry is walked, as the root; further entries of the array are not looked
        // at.
        CheckTemplateMaterials(path, objects->front(), "objects[0].");
    }

    DataReport& mReport;
    bool mComplete;
    int mFiles = 0;
    std::optional<WarMatTable> mMaterials;
    std::set<std::string> mMaterialsSeen;
};

}  // namespace

int EffectTablesCheck::Run(DataReport& report, bool complete)
{
    // A new Check per call starts the count and the visited paths from empty.
    return Check(report, complete).Run();
}
