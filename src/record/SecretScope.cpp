/*
 * Keeps the member names being handled on the current thread as a linked stack of scope objects,
 * and masks a shown value while a name on that stack is secret.
 */
#include "record/SecretScope.h"

#include "record/SecretNames.h"

namespace {

thread_local const SecretScope* tInnermost = nullptr;

}  // namespace

SecretScope::SecretScope(std::string_view memberName) noexcept : mName(memberName), mOuter(tInnermost)
{
    tInnermost = this;
}

SecretScope::~SecretScope()
{
    // Scopes must end in reverse order of creation, or the list would keep a dead scope.
    tInnermost = mOuter;
}

bool SecretScope::Active() noexcept
{
    for (const SecretScope* scope = tInnermost; scope != nullptr; scope = scope->mOuter) {
        if (SecretNames::IsSecretName(scope->mName)) return true;
    }
    return false;
}

std::string SecretScope::Shown(std::string_view value)
{
    return Active() ? std::string(kPlaceholder) : std::string(value);
}
