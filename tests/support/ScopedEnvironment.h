/*
 * Set() and Unset() first save the variable's current state in mSaved, then change it. The
 * destructor replays that list.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets or unsets environment variables for one test and puts the old values back on destruction.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment()
    {
        // Newest first, so repeated changes unwind: with "a" set to "b" and then "c", the list
        // holds "a", "b", and restoring "b" then "a" ends at the original.
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) Apply(it->first, it->second);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value)
    {
        Remember(name);
        Apply(name, value);
    }
    void Unset(const std::string& name)
    {
        Remember(name);
        Apply(name, std::nullopt);
    }

private:
    void Remember(const std::string& name)
    {
        const char* old = std::getenv(name.c_str());
        // Copied at once, since a later setenv may invalidate getenv's pointer. nullopt means
        // unset, which differs from an empty value.
        mSaved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    }
    static void Apply(const std::string& name, const std::optional<std::string>& value)
    {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};
