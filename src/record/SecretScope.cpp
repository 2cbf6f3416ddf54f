#include "record/SecretScope.h"

#include <array>

namespace {

thread_local const SecretScope* tInnermost = nullptr;

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsJoiner(char c)
{
    return c == '_' || c == '-' || c == ' ';
}

// Whether name, read without joiners and letter case, ends with word.
bool EndsWithWord(std::string_view name, std::string_view word)
{
    std::size_t w = word.size();
    std::size_t n = name.size();
    while (w > 0) {
        while (n > 0 && IsJoiner(name[n - 1])) --n;
        if (n == 0 || Lower(name[n - 1]) != word[w - 1]) return false;
        --n;
        --w;
    }
    return true;
}

constexpr std::array<std::string_view, 7> kSecretWords = {"sessionid",   "pwd",      "password", "token",
                                                          "accesstoken", "usercode", "receipt"};

}  // namespace

SecretScope::SecretScope(std::string_view memberName) noexcept : mName(memberName), mOuter(tInnermost)
{
    tInnermost = this;
}

SecretScope::~SecretScope()
{
    tInnermost = mOuter;
}

bool SecretScope::IsSecretName(std::string_view name) noexcept
{
    for (std::string_view word : kSecretWords) {
        if (EndsWithWord(name, word)) return true;
    }
    return false;
}

bool SecretScope::Active() noexcept
{
    for (const SecretScope* scope = tInnermost; scope != nullptr; scope = scope->mOuter) {
        if (IsSecretName(scope->mName)) return true;
    }
    return false;
}

std::string SecretScope::Shown(std::string_view value)
{
    return Active() ? std::string(kPlaceholder) : std::string(value);
}
