#include "engine/core/ui/TextMarkup.h"

#include <cctype>
#include <cstdio>

#include "engine/core/math/Color32.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

namespace {

bool IsTagName(std::string_view name)
{
    if (name.empty()) return false;
    for (char c : name) {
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

}  // namespace

std::vector<TextMarkup::Line> TextMarkup::Parse(std::string_view text, Color baseColor, bool encoding)
{
    std::vector<Line> lines(1);
    std::vector<Color> colors{baseColor};
    std::string pending;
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
        if (c == '\r') {
            ++i;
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
                if ((inner.size() == 6 || inner.size() == 8) && FieldReader::ParseHexColor(inner, color)) {
                    flush();
                    if (inner.size() == 6) color.a = colors.back().a;
                    colors.push_back(color);
                    i = close + 1;
                    continue;
                }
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
        pending += c;
        ++i;
    }
    flush();
    return lines;
}

std::string TextMarkup::StripMarkup(std::string_view text)
{
    std::string plain;
    const auto lines = Parse(text, Color::white());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) plain += '\n';
        for (const Run& run : lines[i]) plain += run.text;
    }
    return plain;
}

std::string TextMarkup::EncodeColor(Color color)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "[%02x%02x%02x]", Color32::ToByte(color.r), Color32::ToByte(color.g),
                  Color32::ToByte(color.b));
    return buffer;
}

}  // namespace engine
