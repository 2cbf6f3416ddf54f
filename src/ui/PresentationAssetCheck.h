#pragma once

#include "battle/WarSystem/DataReport.h"

// What validate-data and the asset check ask of the presentation's files, beyond what the battle's
// readers see (installed into BattleDataValidator, which cannot name them):
// - every template the windows, the fade and the battlefield open builds without an error of the
//   template reader (an unknown component, a key the format does not know, a field refused), and
//   has every child its code looks up by name;
// - every sprite widget's atlas loads, names its sprite, and keeps its sprites inside its texture;
// - every material a template names is packaged, with the texture it names;
// - an icon for every catalogued troop, formation, commander and magic type (and the magic
//   types' "_DISABLE" forms), and "UI/Textures/AddIcon".
// Problems name the file, the JSON path where there is one, and what was found. Reads through
// engine::Resources (the assets folder set by the caller) and builds the templates in the current
// engine, or in an engine of its own when none runs.
class PresentationAssetCheck {
public:
    PresentationAssetCheck() = delete;

    // Answers the files read.
    static int Run(DataReport& report, bool complete);
    // Makes BattleDataValidator run this check.
    static void Install();
};
