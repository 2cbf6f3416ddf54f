/*
 * Serves texts by key and holds the current language in one process-wide state guarded by a mutex.
 * The language is read from the preference store the first time it is asked for and cached from
 * then on. Calls that leave this state, to the lookup or to the labels, run with the mutex
 * released, because it is not recursive and the code they reach may come back here for a text or
 * the language.
 */
#include "engine/core/ui/Localization.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/Object.h"
#include "engine/core/resources/Preferences.h"
#include "engine/core/ui/UILabel.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    Localization::Lookup lookup;
    std::string language;
    bool loaded = false;
    std::vector<std::string> known{"English"};
    int version = 0;
};

State& Shared()
{
    // Allocated once and never deleted, so the state stays usable while other statics are being
    // destroyed.
    static State* state = new State();
    return *state;
}

}  // namespace

std::string Localization::Get(std::string_view key)
{
    Lookup lookup;
    {
        // Only the copy is made under the lock. The call below runs outside it, since language()
        // takes the same mutex.
        std::lock_guard lock(Shared().mutex);
        lookup = Shared().lookup;
    }
    if (!lookup) return std::string(key);
    return lookup(key, language());
}

bool Localization::Exists(std::string_view key)
{
    // An empty answer counts as missing. With no lookup set, a key is its own text, so every
    // non-empty key exists.
    return !Get(key).empty();
}

void Localization::SetLookup(Lookup lookup)
{
    std::lock_guard lock(Shared().mutex);
    Shared().lookup = std::move(lookup);
}

std::string Localization::language()
{
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (!state.loaded) {
        const std::string fallback = state.known.empty() ? std::string("English") : state.known.front();
        state.language = Preferences::GetString(kPreferenceKey, fallback);
        // An empty stored name counts as none, so language() gives the first known language
        // instead.
        if (state.language.empty()) state.language = fallback;
        Preferences::SetString(kPreferenceKey, state.language);
        state.loaded = true;
    }
    return state.language;
}

void Localization::SetLanguage(std::string_view language)
{
    if (language.empty()) {
        Log::Warning("Localization.language: an empty language name is refused");
        return;
    }
    // This call also does the first load, so the name assigned below is not read over by a later
    // one.
    if (Localization::language() == language) return;
    {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        state.language = std::string(language);
        ++state.version;
    }
    Preferences::SetString(kPreferenceKey, language);
    // Without an engine the new language is still kept and stored; only the pass over the labels
    // is left out.
    if (Engine::Current() == nullptr) return;
    for (UILabel* label : Object::FindObjectsOfType<UILabel>(true)) {
        if (!label->key().empty()) label->Localize();
    }
}

std::vector<std::string> Localization::knownLanguages()
{
    std::lock_guard lock(Shared().mutex);
    return Shared().known;
}

void Localization::SetKnownLanguages(std::vector<std::string> languages)
{
    std::lock_guard lock(Shared().mutex);
    Shared().known = std::move(languages);
}

int Localization::version()
{
    std::lock_guard lock(Shared().mutex);
    return Shared().version;
}

void Localization::ResetForTest()
{
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // The stored preference is left alone, so the next language() reads it again.
    state.lookup = nullptr;
    state.language.clear();
    state.loaded = false;
    state.known = {"English"};
    ++state.version;
}

}  // namespace engine
