#pragma once

#include <string>

// The key texts the online layer enciphers with, set from the settings at start-up: s1 and s2
// (key and IV) of the game-server address lists. Main thread only.
class URLTool {
public:
    URLTool() = delete;

    static inline std::string s1;
    static inline std::string s2;
};
