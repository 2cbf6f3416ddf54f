/*
 * Chooses the label font by trying its sources in order and taking the first that answers; the
 * last is a fixed path, so there is a choice in every case. The chosen file is not opened by Find
 * itself.
 */
#include "engine/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace engine {

namespace {

// A glyph every Chinese font has (中); fontconfig answers its closest font even when none has CJK.
constexpr FcChar32 kProbeGlyph = 0x4E2D;

}  // namespace

FontLocator::Choice FontLocator::Find()
{
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv(kOverrideVariable); path != nullptr && *path != '\0')
        return {path, 0, kOverrideVariable};
    if (auto found = FromFontconfig()) return *found;
    return Default();
}

std::optional<FontLocator::Choice> FontLocator::FromFontconfig()
{
    // A configuration of its own, which must be destroyed on the way out.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return std::nullopt;
    std::optional<Choice> choice;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (pattern != nullptr) {
        // Both substitutions have to precede the match, which expects a completed pattern.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        FcCharSet* glyphs = nullptr;
        int index = 0;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &glyphs) == FcResultMatch &&
            FcCharSetHasChar(glyphs, kProbeGlyph)) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            // The file string belongs to the match, so it is copied into the choice before the
            // match is destroyed.
            choice = Choice{reinterpret_cast<const char*>(file), index, "fontconfig"};
        }
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return choice;
}

}  // namespace engine
