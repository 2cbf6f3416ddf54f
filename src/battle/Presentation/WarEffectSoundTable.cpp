/*
 * Turns the JSON object of battle sounds into a map from sound type to clip names. Load fetches
 * the JSON and hands it to Read, which judges each key by itself, so a bad entry costs only its
 * own sound and the table is still returned.
 */
#include "battle/Presentation/WarEffectSoundTable.h"

#include "battle/WarSystem/DataFile.h"

const std::vector<std::string>* WarEffectSoundTable::Find(AudioType type) const
{
    const auto found = clips.find(type);
    // The pointer leads into the map, so it must not outlive the table or the entry.
    return found == clips.end() ? nullptr : &found->second;
}

WarEffectSoundTable WarEffectSoundTable::Read(const DataRecordReader& root)
{
    WarEffectSoundTable table;
    if (!root.RequireObject("an object of sound types")) return table;
    for (const auto& [key, value] : root.Value().items()) {
        const std::optional<AudioType> type = ParseEnumName<AudioType>(key);
        if (!type || *type == AudioType::NONE) {
            root.Problem(
                key, type ? "NONE means no sound and takes no entry" : DataRecordReader::UnknownName<AudioType>(key));
            continue;
        }
        const std::optional<DataRecordReader> list = root.Array(key, true);
        if (!list) continue;
        if (list->Size() == 0) {
            root.Problem(key, "must name at least one clip, found an empty list");
            continue;
        }
        // The count is compared after the loop, so every bad element is reported, yet one is
        // enough to drop the whole list: ["a", "", "b"] gives one problem and no entry.
        const int before = root.ProblemCount();
        std::vector<std::string> names;
        for (int i = 0; i < list->Size(); ++i) {
            const DataRecordReader element = list->Element(i);
            if (!element.Value().is_string() || element.Value().get<std::string>().empty()) {
                element.ProblemHere("must be a clip name, found " + DataRecordReader::Describe(element.Value()));
                continue;
            }
            names.push_back(element.Value().get<std::string>());
        }
        if (root.ProblemCount() == before) table.clips.emplace(*type, std::move(names));
    }
    return table;
}

std::optional<WarEffectSoundTable> WarEffectSoundTable::Load(DataReport& report, bool* missing)
{
    const std::optional<DataFile::Json> json = DataFile::Load(WAR_EFFECT_SOUNDS_DATA_PATH, report, missing);
    if (!json) return std::nullopt;
    return Read(DataRecordReader(*json, WAR_EFFECT_SOUNDS_DATA_PATH, "", report));
}
