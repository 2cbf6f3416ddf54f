#pragma once

#include <string>
#include <string_view>
#include <vector>

// The server's one log writer: every line has each secret text (key texts, tokens handed to it)
// replaced by "***" before it is written to standard error.
namespace gameserver {

class ServerLog {
public:
    static void AddSecret(std::string text);
    static void Line(std::string_view text);
    static std::string Redact(std::string_view text);
    // Tests read the lines instead of standard error while capturing.
    static void Capture(bool on);
    static std::vector<std::string> Captured();
};

}  // namespace gameserver
