/*
 * Masks secrets in log lines before they reach the engine log or Debuger. Write and Debug both
 * pass their text through Redact, which first replaces the texts registered with SetSecretTexts
 * wherever they occur and then lets MaskName replace the value behind each name in
 * SecretNames::kNames. The registered texts are shared state under sSecretLock, held only during
 * the first pass.
 */
#include "online/core/OnlineLog.h"

#include <cctype>
#include <mutex>

#include "base/Debuger.h"
#include "engine/core/Log.h"
#include "record/SecretNames.h"

namespace {

std::mutex sSecretLock;
std::vector<std::string> sSecretTexts;

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The end of the value starting at from: a quoted text, a nested object or list, or a bare word.
std::size_t ValueEnd(std::string_view text, std::size_t from)
{
    if (from >= text.size()) return from;
    const char first = text[from];
    if (first == '"') {
        for (std::size_t i = from + 1; i < text.size(); ++i) {
            // A backslash skips the next character, so an escaped quote does not end the value.
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                return i + 1;
        }
        // A value whose closing quote is absent counts up to the end of the text, so a truncated
        // line is masked too.
        return text.size();
    }
    if (first == '{' || first == '[') {
        // Brackets inside quoted texts are not counted: in {"a":"}"} the value ends at the last
        // brace.
        int depth = 0;
        bool quoted = false;
        for (std::size_t i = from; i < text.size(); ++i) {
            const char c = text[i];
            if (quoted) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return text.size();
    }
    std::size_t i = from;
    while (i < text.size() && std::string_view(",;&}] \t\r\n").find(text[i]) == std::string_view::npos) ++i;
    return i;
}

// Masks the values of one secret name; answers the text with them replaced.
std::string MaskName(std::string text, std::string_view name)
{
    std::size_t at = 0;
    while ((at = text.find(name, at)) != std::string::npos) {
        const std::size_t end = at + name.size();
        // A hit inside a longer name does not count: for the name "key", both monkey=1 and
        // key_id=1 are passed over.
        if ((at > 0 && IsNameChar(text[at - 1])) || (end < text.size() && IsNameChar(text[end]))) {
            at = end;
            continue;
        }
        std::size_t i = end;
        // Stepping over the closing quote of a JSON key lets token=abc and "token": "abc" both
        // match.
        if (i < text.size() && (text[i] == '"' || text[i] == '\'')) ++i;
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size() || (text[i] != ':' && text[i] != '=')) {
            at = end;
            continue;
        }
        ++i;
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t valueEnd = ValueEnd(text, i);
        // A bare value can be empty, as in token=&x=1; there is nothing to mask then.
        if (valueEnd == i) {
            at = end;
            continue;
        }
        // A quoted value keeps its quotes, so a masked JSON line keeps its structure.
        const bool quoted = text[i] == '"';
        const std::string mask = quoted ? "\"" + std::string(OnlineLog::kMask) + "\"" : std::string(OnlineLog::kMask);
        text.replace(i, valueEnd - i, mask);
        at = i + mask.size();
    }
    return text;
}

void ReplaceAll(std::string& text, std::string_view what)
{
    // Continuing behind the inserted mask keeps the loop from matching its own output.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += OnlineLog::kMask.size()) {
        text.replace(at, what.size(), OnlineLog::kMask);
    }
}

// The text as it appears inside a JSON string.
std::string JsonEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::string OnlineLog::Redact(std::string_view text)
{
    std::string result(text);
    {
        std::lock_guard lock(sSecretLock);
        for (const std::string& secret : sSecretTexts) {
            ReplaceAll(result, secret);
            const std::string escaped = JsonEscaped(secret);
            if (escaped != secret) ReplaceAll(result, escaped);
        }
    }
    for (std::string_view name : SecretNames::kNames) result = MaskName(std::move(result), name);
    return result;
}

void OnlineLog::SetSecretTexts(std::vector<std::string> texts)
{
    // Very short texts would mask chance matches all over a line, and an empty one would keep
    // ReplaceAll from ever ending.
    std::erase_if(texts, [](const std::string& text) { return text.size() < 4; });
    // Longer first, so a text that holds another is masked whole.
    std::sort(texts.begin(), texts.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // Taken only after filtering and sorting, so a concurrent Redact waits just for the move.
    std::lock_guard lock(sSecretLock);
    sSecretTexts = std::move(texts);
}

void OnlineLog::Write(LogLevel level, std::string_view text)
{
    engine::Log::Write(level, Redact(text));
}

void OnlineLog::Debug(LogLevel level, std::string_view text)
{
    const std::string line = Redact(text);
    switch (level) {
        case LogLevel::Info:
            Debuger::Log(line);
            return;
        case LogLevel::Warning:
            Debuger::LogWarning(line);
            return;
        default:
            Debuger::LogError(line);
            return;
    }
}
