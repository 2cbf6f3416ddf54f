#pragma once

#include <string>

// The web root and the key texts the online layer uses, set from the settings at start-up
// (OnlineSettings::Apply). Main thread only.
class URLTool {
public:
    URLTool() = delete;

    static inline std::string mainland_root;
    // The web region: 2 is international, anything else mainland (the only one served).
    static inline int Area = 0;
    // Key and IV texts of the server list; p1/p2 stand in when either is empty.
    static inline std::string dp1;
    static inline std::string dp2;
    static inline std::string p1;
    static inline std::string p2;
    // Key and IV texts of the game-server address lists.
    static inline std::string s1;
    static inline std::string s2;
    // The platform kit's client id and token.
    static inline std::string client_id;
    static inline std::string client_token;
};
