#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The kit's text lookup. Get routes to the lookup the game supplies (key and current language);
// without one a key is its own text. The language is kept in the preference store under
// "Language": read from there on first use (else the first known language, which is stored), and
// stored again on every change. Changing it re-localises every label that carries a key.
class Localization {
public:
    using Lookup = std::function<std::string(std::string_view key, std::string_view language)>;

    static constexpr const char* kPreferenceKey = "Language";

    Localization() = delete;

    static std::string Get(std::string_view key);
    static bool Exists(std::string_view key);
    static void SetLookup(Lookup lookup);

    static std::string language();
    // Nothing happens when the name is the current one; an empty name is refused.
    static void SetLanguage(std::string_view language);
    // The languages the kit offers, the first being the default ("English" unless set).
    static std::vector<std::string> knownLanguages();
    static void SetKnownLanguages(std::vector<std::string> languages);
    // Bumped at every language change, so a label can tell whether its text is stale.
    static int version();

    // Forgets the lookup, the language read and the known languages.
    static void ResetForTest();
};

}  // namespace engine
