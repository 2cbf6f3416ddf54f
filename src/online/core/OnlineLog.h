#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/LogLevel.h"

// The online layer's one log writer: every line is redacted before it reaches the engine log
// (Write) or the switchable Debuger facade (Debug). Redacting masks the value after each of
// SecretNames (as "name":"value", "name": {...}, name=value or name:value) and every occurrence
// of the registered secret texts (the key texts, client id and token) with "***".
class OnlineLog {
public:
    OnlineLog() = delete;

    static constexpr std::string_view kMask = "***";

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // Through Debuger, so it is switched off with logging as a whole.
    static void Debug(LogLevel level, std::string_view text);

    static std::string Redact(std::string_view text);
    // Replaces the secret texts; texts shorter than 4 characters are not masked (they would mask
    // ordinary words).
    static void SetSecretTexts(std::vector<std::string> texts);
};
