#pragma once

#include <array>
#include <string>
#include <vector>

// A property change not yet answered: the key and its value's text.
struct PropertyEntry {
    std::string key;
    std::string value;
    friend bool operator==(const PropertyEntry&, const PropertyEntry&) = default;
};

// A level pass not yet answered: the zero-based battle index and its three star flags (1 or 0).
struct LevelEntry {
    int warIndex = 0;
    std::array<int, 3> stars{};
    friend bool operator==(const LevelEntry&, const LevelEntry&) = default;
};

// Both send queues, oldest first.
struct ProfileEntries {
    std::vector<PropertyEntry> properties;
    std::vector<LevelEntry> levels;
    bool Empty() const { return properties.empty() && levels.empty(); }
};
