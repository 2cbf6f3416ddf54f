/*
 * Reads the material table row by row into a map keyed by material kind. ReadRow checks one row
 * and yields it only when it added no problem to the report, and Read goes on to the next key
 * either way, so one pass reports the faults of many rows.
 */
#include "battle/Presentation/WarMatInfo.h"

#include "battle/WarSystem/DataFile.h"

namespace {

std::optional<WarMatInfo> ReadRow(const DataRecordReader& row)
{
    if (!row.RequireObject()) return std::nullopt;
    // The report may already hold problems from earlier rows, so only a change from this count
    // fails the row.
    const int before = row.ProblemCount();
    WarMatInfo info;
    if (const std::optional<std::string> path = row.RequiredString("path")) info.path = *path;
    info.count = row.Int("count");
    if (info.count < 1) row.Problem("count", "must be at least 1, found " + std::to_string(info.count));
    info.origin = row.Int("origin") == 1;
    // With origin set, frames stays 0, so IsSheet is false and the sheet keys below are not
    // checked either.
    if (!info.origin) {
        info.frames = row.Int("frames");
        if (info.frames < 0) row.Problem("frames", "must be 0 or more, found " + std::to_string(info.frames));
    }
    if (info.IsSheet()) {
        info.speed = row.Float("speed");
        if (info.frames > 1 && !(info.speed > 0.0f))
            row.Problem("speed", "must be above 0 for an animation, found " + std::to_string(info.speed));
        info.size = row.Int("size");
        info.start = row.Int("start");
        // When "frameSize" is present it gives both sides, and "frameWidth" and "frameHeight" are
        // ignored.
        const bool square = row.Has("frameSize");
        info.frameWidth = square ? row.Int("frameSize") : row.Int("frameWidth");
        info.frameHeight = square ? row.Int("frameSize") : row.Int("frameHeight");
        const char* widthKey = square ? "frameSize" : "frameWidth";
        const char* heightKey = square ? "frameSize" : "frameHeight";
        if (info.size < 1) row.Problem("size", "must be at least 1, found " + std::to_string(info.size));
        if (info.start < 0) row.Problem("start", "must be 0 or more, found " + std::to_string(info.start));
        const auto sideFits = [&](const char* key, int side) {
            if (side >= 1 && side <= info.size) return true;
            row.Problem(key,
                        "must be 1 to \"size\" (" + std::to_string(info.size) + "), found " + std::to_string(side));
            return false;
        };
        // Collects what the cell count below depends on: the division needs both frame sides to be
        // at least 1. A size below 1 has been reported already, and checking the sides against it
        // would only add noise.
        bool framesOk = info.size >= 1 && info.start >= 0;
        if (info.size >= 1) {
            // The check stands before && framesOk so that it still runs, and reports, when an
            // earlier one failed.
            framesOk = sideFits(widthKey, info.frameWidth) && framesOk;
            // A square frame has one key, reported once.
            if (!square) framesOk = sideFits(heightKey, info.frameHeight) && framesOk;
        }
        if (framesOk) {
            // Only whole frames count: a 256 pixel sheet with 64 by 64 frames has 4 * 4 = 16
            // cells. From start 12, 4 frames just fit (12 + 4 = 16) and 5 do not. The 64-bit types
            // keep the product and the sum from overflowing.
            const long long cells =
                static_cast<long long>(info.size / info.frameWidth) * (info.size / info.frameHeight);
            if (info.start + static_cast<long long>(info.frames) > cells) {
                row.Problem("frames", "frames " + std::to_string(info.start) + " to " +
                                          std::to_string(info.start + info.frames - 1) +
                                          " must lie within the sheet's " + std::to_string(cells) + " frames");
            }
        }
    }
    if (row.ProblemCount() != before) return std::nullopt;
    return info;
}

}  // namespace

const WarMatInfo* WarMatTable::Find(WarMatType type) const
{
    const auto found = rows.find(type);
    return found == rows.end() ? nullptr : &found->second;
}

WarMatTable WarMatTable::Read(const DataRecordReader& root)
{
    WarMatTable table;
    if (!root.RequireObject("an object of material kinds")) return table;
    for (const auto& [key, value] : root.Value().items()) {
        const std::optional<WarMatType> type = ParseEnumName<WarMatType>(key);
        if (!type || *type == WarMatType::NONE) {
            root.Problem(
                key, type ? "NONE means no material and takes no row" : DataRecordReader::UnknownName<WarMatType>(key));
            continue;
        }
        const std::optional<DataRecordReader> row = root.Object(key, true);
        if (!row) continue;
        if (std::optional<WarMatInfo> info = ReadRow(*row)) table.rows.emplace(*type, std::move(*info));
    }
    return table;
}

std::optional<WarMatTable> WarMatTable::Load(DataReport& report, bool* missing)
{
    const std::optional<DataFile::Json> json = DataFile::Load(WAR_MAT_INFOS_PATH, report, missing);
    if (!json) return std::nullopt;
    return Read(DataRecordReader(*json, WAR_MAT_INFOS_PATH, "", report));
}
