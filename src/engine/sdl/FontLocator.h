#pragma once

#include <optional>
#include <string>

namespace engine {

// Where the labels' font file is. The labels show Chinese, so the font must hold CJK glyphs:
// VELDORAN_FONT when set (a path, taken as it is), else the sans-serif font with Chinese glyphs that
// fontconfig prefers, else Debian's WenQuanYi Micro Hei (fonts-wqy-microhei).
class FontLocator {
public:
    static constexpr const char* kOverrideVariable = "VELDORAN_FONT";
    static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    struct Choice {
        std::string path;
        int faceIndex = 0;   // the face in a collection file (.ttc)
        std::string origin;  // for messages: "VELDORAN_FONT", "fontconfig" or "the default"
    };

    static Choice Find();
    // Debian's font, the last resort of Find.
    static Choice Default() { return {kFallbackPath, 0, "the default"}; }
    // fontconfig's best sans-serif font with Chinese glyphs; none when it knows no such font.
    static std::optional<Choice> FromFontconfig();
};

}  // namespace engine
