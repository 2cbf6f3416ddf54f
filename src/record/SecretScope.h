#pragma once

#include <string>
#include <string_view>

// Keeps secrets out of the log. While a read or write of a record member runs, the member's name
// is noted for the current thread; a message that shows a value passes it through Shown, which
// gives "***" when the member (or one it is nested in during the same call) is one of SecretNames.
class SecretScope {
public:
    explicit SecretScope(std::string_view memberName) noexcept;
    ~SecretScope();
    SecretScope(const SecretScope&) = delete;
    SecretScope& operator=(const SecretScope&) = delete;

    // Whether a value shown now comes from a secret member.
    static bool Active() noexcept;
    // The value as a message may show it.
    static std::string Shown(std::string_view value);

    static constexpr std::string_view kPlaceholder = "***";

private:
    std::string_view mName;
    const SecretScope* mOuter;
};
