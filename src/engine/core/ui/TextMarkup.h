#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"

namespace engine {

// The label markup: "[rrggbb]" (or "[rrggbbaa]", either case) starts a colour, "[-]" goes back to
// the colour before it, so colours nest; "\n" (the character, or a backslash and "n" as language
// tables write it) breaks the line. Style tags of the kit ("[b]", "[i]", "[u]", "[s]", "[sub]",
// "[sup]", "[c]", "[url=...]" and their closing forms) and the tags that server texts may hold
// ("<u>", "<link=...>", "</link>", any "<name>", "<name=...>" or "</name>") are dropped. Anything
// else in brackets ("[12]", "[zzzzzz]", an unclosed "[ff0000") is ordinary text.
class TextMarkup {
public:
    // A piece of one line in one colour.
    struct Run {
        std::string text;
        Color color;
    };
    using Line = std::vector<Run>;

    TextMarkup() = delete;

    // The lines of the text, each as its coloured runs (an empty line has no runs). Without encoding
    // the markup is text; line breaks still apply.
    static std::vector<Line> Parse(std::string_view text, Color baseColor, bool encoding = true);
    // The visible text: markup removed, line breaks as '\n'.
    static std::string StripMarkup(std::string_view text);
    // The colour code "[rrggbb]" of a colour, for building marked-up texts.
    static std::string EncodeColor(Color color);
};

}  // namespace engine
