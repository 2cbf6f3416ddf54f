#pragma once

#include <map>
#include <optional>
#include <string>

#include "battle/WarSystem/DataRecordReader.h"
#include "battle/WarSystem/WarMatType.h"

// One row of the material table: how the material sets of a kind are made.
struct WarMatInfo {
    // The material resource under "Materials/".
    std::string path;
    // Copies in each set, at least 1.
    int count = 1;
    // Plain copies: neither tinted nor animated; the frame keys are not read.
    bool origin = false;
    // 0: tinted copies; 1: one still frame of a sprite sheet; more: an animation over that many.
    int frames = 0;
    // Frames a second, above 0 when frames is above 1.
    float speed = 0.0f;
    // The square sheet's side in pixels, and the first frame's index in it.
    int size = 0;
    int start = 0;
    int frameWidth = 0;
    int frameHeight = 0;

    bool IsSheet() const { return !origin && frames > 0; }
};

// The material table "DB/WarMat/WarMat": one object whose keys are WarMatType member names (NONE
// excluded), each an object with "path", "count", "origin", "frames", "speed", "size", "start" and
// "frameSize" (or "frameWidth" and "frameHeight"); an absent integer reads as 0. A row is checked as
// it is read: "count" at least 1; for a sheet a frame of at least 1 pixel within "size", the frames
// from "start" on within the sheet, and a "speed" above 0 for an animation. A row that fails is
// reported under its key and left out, so its kind gets no material.
struct WarMatTable {
    static constexpr const char* WAR_MAT_INFOS_PATH = "DB/WarMat/WarMat";
    static constexpr const char* MAT_SOURCE_PATH = "Materials/";

    std::map<WarMatType, WarMatInfo> rows;

    const WarMatInfo* Find(WarMatType type) const;

    static WarMatTable Read(const DataRecordReader& root);
    // The packaged table; none when it is missing (nothing reported) or not JSON (reported).
    static std::optional<WarMatTable> Load(DataReport& report, bool* missing = nullptr);
};
