#pragma once

#include <functional>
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
// else in brackets ("[12]", "[zzzzzz]", an unclosed "[ff0000") is ordinary text. "[[" is a literal
// "[", which is how Escape keeps a text from outside (a name, a server message) from colouring.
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
    // The text with every "[" doubled and a zero-width space after every "<", so Parse shows it as
    // it is, brackets and angle tags and all.
    static std::string Escape(std::string_view text);

    // The lines broken again so that none is wider than maxWidth (as measure gives the width of a
    // piece of text): between any two CJK characters, or at a run of spaces, which the break drops.
    // A word wider than maxWidth is broken between its characters. The runs keep their colours, so
    // a colour goes on across a break; the lines' own breaks stay. maxWidth <= 0 changes nothing.
    static std::vector<Line> Wrap(const std::vector<Line>& lines, int maxWidth,
                                  const std::function<int(std::string_view)>& measure);
};

}  // namespace engine
