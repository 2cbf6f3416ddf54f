#pragma once

#include "battle/WarSystem/DataReport.h"

// What validate-data checks of the effect and material tables beyond their readers' own rules:
// - "DB/WarMat/WarMat": every row's material "Materials/" + "path" is a packaged material file and
//   a texture it names is packaged;
// - "DB/Particles": every emitter row's template "Prefabs/Particles/" + "path" is packaged, with the
//   materials its components name, and every quad row's material kind has a row in the material
//   table;
// - with complete, both tables are there, with a row for every effect type and every material kind
//   but NONE.
// Reads through engine::Resources (the assets folder set by the caller); answers the files read.
class EffectTablesCheck {
public:
    EffectTablesCheck() = delete;

    static int Run(DataReport& report, bool complete);
};
