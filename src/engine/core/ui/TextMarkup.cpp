/*
 * Turns marked-up text into lines of coloured runs and breaks those lines to a width. Parse makes
 * the lines, and Wrap takes them, cuts each into units that a break may not split, and fills new
 * lines with them. StripMarkup is Parse with the colours thrown away, while Escape and EncodeColor
 * produce text meant to be read by Parse. Nothing is kept between calls, and text is handled as
 * UTF-8 bytes throughout.
 */
#include "engine/core/ui/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/math/Color32.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

namespace {

// Letters, "-" and "_" only, and at least one of them, so "<3" or "<>" in a chat line stays text.
bool IsTagName(std::string_view name)
{
    if (name.empty()) return false;
    for (char c : name) {
        // The cast matters: std::isalpha is undefined for negative values, which bytes of UTF-8
        // text can be where char is signed.
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

// "[b]", "[/url]", "[url=...]": the kit's style tags, which are not drawn.
bool IsStyleTag(std::string_view inner)
{
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    const std::size_t equals = inner.find('=');
    const std::string_view name = inner.substr(0, equals);
    // Only "url" may carry a value; "[b=1]" is not a tag and stays visible.
    if (equals != std::string_view::npos) return name == "url";
    return name == "b" || name == "i" || name == "u" || name == "s" || name == "sub" || name == "sup" || name == "c" ||
           name == "url";
}

// "<u>", "</link>", "<link=abc>", "<color=#fff>": a tag of rich server text, dropped.
bool IsAngleTag(std::string_view inner)
{
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    const std::size_t equals = inner.find('=');
    return IsTagName(inner.substr(0, equals));
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

// Joins the payload bits of a sequence: e4 b8 ad gives 0x4000 | 0xe00 | 0x2d = U+4E2D. The caller
// must make sure that length bytes exist from at onwards; continuation bytes are not checked.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t length)
{
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + k])); };
    switch (length) {
        case 2:
            return (byte(0) & 0x1f) << 6 | (byte(1) & 0x3f);
        case 3:
            return (byte(0) & 0x0f) << 12 | (byte(1) & 0x3f) << 6 | (byte(2) & 0x3f);
        case 4:
            return (byte(0) & 0x07) << 18 | (byte(1) & 0x3f) << 12 | (byte(2) & 0x3f) << 6 | (byte(3) & 0x3f);
        default:
            return byte(0);
    }
}

// Scripts written without spaces, where a line may break between any two characters: CJK
// symbols and punctuation, kana, ideographs, Hangul and the full-width forms.
bool BreaksAnywhere(char32_t c)
{
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x3ffff);
}

// A piece of a line that a break may not cut (a word, a CJK character) or a run of spaces, with
// the coloured pieces it is made of.
struct Unit {
    std::vector<TextMarkup::Run> pieces;
    bool space = false;
    bool word = false;  // letters: may be cut by character only when alone too wide
};

void AppendPiece(std::vector<TextMarkup::Run>& pieces, std::string_view text, Color color)
{
    // Neighbours of one colour are merged, so a line rebuilt from units gets back long runs
    // instead of one per character.
    if (!pieces.empty() && pieces.back().color == color)
        pieces.back().text += text;
    else
        pieces.push_back({std::string(text), color});
}

std::vector<Unit> SplitUnits(const TextMarkup::Line& line)
{
    std::vector<Unit> units;
    // Not reset between runs, so a word whose colour changes in the middle stays one unit with two
    // pieces and is not broken there.
    bool open = false;  // the last unit is a word or space run that may grow
    for (const TextMarkup::Run& run : line) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            // The clamp keeps a sequence cut off at the end of the run from being read past it.
            const std::size_t length =
                std::min(SequenceLength(static_cast<unsigned char>(run.text[i])), run.text.size() - i);
            const std::string_view character(run.text.data() + i, length);
            const char32_t code = DecodeAt(run.text, i, length);
            i += length;
            if (BreaksAnywhere(code)) {
                // Neither space nor word: it stands alone, and Wrap never tries to cut it further.
                units.push_back({{{std::string(character), run.color}}, false, false});
                open = false;
                continue;
            }
            const bool space = code == U' ' || code == U'\t';
            // A new unit starts after a CJK character or when text changes between spaces and
            // letters: "ab  c" gives "ab", "  " and "c".
            if (!open || units.back().space != space) units.push_back({{}, space, !space});
            AppendPiece(units.back().pieces, character, run.color);
            open = true;
        }
    }
    return units;
}

// The sum of the pieces measured one by one, as each colour is a run of its own.
int Width(const std::vector<TextMarkup::Run>& pieces, const std::function<int(std::string_view)>& measure)
{
    int width = 0;
    for (const TextMarkup::Run& piece : pieces) width += measure(piece.text);
    return width;
}

// A word's pieces one character each, for a word wider than a whole line.
std::vector<Unit> Characters(const Unit& word)
{
    std::vector<Unit> characters;
    for (const TextMarkup::Run& piece : word.pieces) {
        std::size_t i = 0;
        while (i < piece.text.size()) {
            const std::size_t length =
                std::min(SequenceLength(static_cast<unsigned char>(piece.text[i])), piece.text.size() - i);
            // The word flag is false, as a single character cannot be cut again.
            characters.push_back({{{piece.text.substr(i, length), piece.color}}, false, false});
            i += length;
        }
    }
    return characters;
}

}  // namespace

std::vector<TextMarkup::Line> TextMarkup::Wrap(const std::vector<Line>& lines, int maxWidth,
                                               const std::function<int(std::string_view)>& measure)
{
    if (maxWidth <= 0 || !measure) return lines;
    std::vector<Line> out;
    for (const Line& line : lines) {
        // Each incoming line opens a line of its own, so empty lines and the text's own breaks
        // survive.
        out.emplace_back();
        int width = 0;
        std::vector<Unit> spaces;  // spaces held until a word follows them on the same line
        int spacesWidth = 0;
        // Puts the held spaces and then the unit on the current line. Spaces are written only
        // here, once something is known to follow them on the same line.
        const auto place = [&](const Unit& unit, int unitWidth) {
            for (const Unit& space : spaces) {
                for (const Run& piece : space.pieces) AppendPiece(out.back(), piece.text, piece.color);
            }
            width += spacesWidth + unitWidth;
            spaces.clear();
            spacesWidth = 0;
            for (const Run& piece : unit.pieces) AppendPiece(out.back(), piece.text, piece.color);
        };
        // Starts a new line and forgets the held spaces, which is how a break swallows them.
        const auto breakLine = [&] {
            out.emplace_back();
            width = 0;
            spaces.clear();
            spacesWidth = 0;
        };
        for (const Unit& unit : SplitUnits(line)) {
            const int unitWidth = Width(unit.pieces, measure);
            if (unit.space) {
                // Spaces at the start of a broken line are the break's and are dropped.
                if (width > 0) {
                    spaces.push_back(unit);
                    spacesWidth += unitWidth;
                }
                continue;
            }
            // With maxWidth 10 and one unit of width per character, "hello  world" needs 5 + 2 + 5
            // = 12, so "world" moves down and both spaces go. A line with nothing on it is never
            // broken, or a unit that is too wide would leave an empty line above it.
            if (width > 0 && width + spacesWidth + unitWidth > maxWidth) breakLine();
            // An overlong word starts on a fresh line and is then cut: at width 3, "abcdefgh"
            // becomes "abc", "def" and "gh". The width of "gh" stays counted, so the next word may
            // join that line.
            if (width == 0 && unitWidth > maxWidth && unit.word) {
                for (const Unit& character : Characters(unit)) {
                    const int characterWidth = Width(character.pieces, measure);
                    if (width > 0 && width + characterWidth > maxWidth) breakLine();
                    place(character, characterWidth);
                }
                continue;
            }
            place(unit, unitWidth);
        }
    }
    return out;
}

std::vector<TextMarkup::Line> TextMarkup::Parse(std::string_view text, Color baseColor, bool encoding)
{
    // There is always a line to write to, so an empty text gives one empty line.
    std::vector<Line> lines(1);
    // The stack of open colours. The base colour at the bottom is never popped, so back() is valid
    // however many "[-]" the text holds.
    std::vector<Color> colors{baseColor};
    std::string pending;
    // Closes the pending text in the colour on top of the stack. It must therefore run before the
    // stack or the line changes, or the text would take the wrong colour or land on the wrong
    // line.
    const auto flush = [&] {
        if (pending.empty()) return;
        Line& line = lines.back();
        if (!line.empty() && line.back().color == colors.back())
            line.back().text += pending;
        else
            line.push_back({pending, colors.back()});
        pending.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
            flush();
            lines.emplace_back();
            i += c == '\n' ? 1 : 2;
            continue;
        }
        // Dropped, so "\r\n" counts as one line break.
        if (c == '\r') {
            ++i;
            continue;
        }
        // Tested before the tags: in "[[ff0000]" the second bracket would otherwise open a colour
        // instead of the text reading "[ff0000]".
        if (encoding && c == '[' && i + 1 < text.size() && text[i + 1] == '[') {
            pending += '[';
            i += 2;
            continue;
        }
        if (encoding && c == '[') {
            const std::size_t close = text.find(']', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view inner = text.substr(i + 1, close - i - 1);
                Color color;
                if (inner == "-") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                    i = close + 1;
                    continue;
                }
                // The length is checked first, so short codes such as "[12]" remain text.
                if ((inner.size() == 6 || inner.size() == 8) && FieldReader::ParseHexColor(inner, color)) {
                    flush();
                    // Six digits say nothing about alpha, so it is taken from the enclosing colour
                    // and a faded label stays faded.
                    if (inner.size() == 6) color.a = colors.back().a;
                    colors.push_back(color);
                    i = close + 1;
                    continue;
                }
                // No flush is needed, as the colour does not change: "a[b]b" ends up as the single
                // run "ab".
                if (IsStyleTag(inner)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        if (encoding && c == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsAngleTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // Copying byte by byte keeps UTF-8 whole, because the ASCII characters tested above never
        // occur inside a multi-byte sequence.
        pending += c;
        ++i;
    }
    flush();
    return lines;
}

std::string TextMarkup::StripMarkup(std::string_view text)
{
    std::string plain;
    // The colour is arbitrary, since only the text of the runs is used.
    const auto lines = Parse(text, Color::white());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) plain += '\n';
        for (const Run& run : lines[i]) plain += run.text;
    }
    return plain;
}

std::string TextMarkup::Escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // A zero-width space after "<" keeps a server's angle tag from reading as one and shows nothing.
    static constexpr std::string_view ZERO_WIDTH_SPACE = "\u200B";
    for (char c : text) {
        escaped += c;
        // Parse turns the pair back into one bracket, so "[b]" travels as "[[b]" and shows as
        // "[b]".
        if (c == '[') escaped += '[';
        if (c == '<') escaped += ZERO_WIDTH_SPACE;
    }
    return escaped;
}

// Alpha is left out, so Parse gives the text the alpha of the colour around it.
std::string TextMarkup::EncodeColor(Color color)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "[%02x%02x%02x]", Color32::ToByte(color.r), Color32::ToByte(color.g),
                  Color32::ToByte(color.b));
    return buffer;
}

}  // namespace engine
