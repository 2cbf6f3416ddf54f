#pragma once

#include <string>
#include <string_view>

namespace DicTool {

// UTF-8 <-> UTF-16 for the text helpers' positions; invalid UTF-8 bytes become U+FFFD, and a
// lone surrogate is written as U+FFFD on the way back.
class Utf16Text {
public:
    Utf16Text() = delete;

    static std::u16string FromUtf8(std::string_view text);
    static std::string ToUtf8(std::u16string_view text);
};

}  // namespace DicTool
