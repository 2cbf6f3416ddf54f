#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The online layer's settings: one owner-only file "online-settings.txt" in the data folder,
// lines "name=value", each value overridable by the environment variable "VELDORAN_" + the name in
// capitals. Key texts missing from both are generated at first start (random printable ASCII from
// OpenSSL's generator) and written to the file, so nothing secret is committed. A key text that
// is empty or not of its length in printable ASCII is refused. Messages name settings, never
// their values.
class OnlineSettings {
public:
    static constexpr std::string_view kFileName = "online-settings.txt";

    struct KeyText {
        std::string_view name;
        std::size_t length;
    };
    // The key and IV texts: the game-server address lists' (s1/s2), the server list's (dp1/dp2,
    // p1/p2 its fall-back, generated as copies of s1/s2), and the cipher helpers' AES key, AES IV
    // and DES IV.
    static constexpr std::array<KeyText, 9> kKeyTexts = {{{"s1", 16},
                                                          {"s2", 16},
                                                          {"dp1", 16},
                                                          {"dp2", 16},
                                                          {"p1", 16},
                                                          {"p2", 16},
                                                          {"aes_key", 8},
                                                          {"aes_iv", 16},
                                                          {"des_iv", 8}}};
    // The other settings, free text, empty when unset. "web_reply_cap" is the most bytes a web
    // reply may have (1 MiB when unset, at most 64 MiB); "privacy_url" the privacy policy's https
    // address the army window's button opens (the game's own when unset).
    static constexpr std::array<std::string_view, 5> kPlainNames = {"web_root", "client_id", "client_token",
                                                                    "web_reply_cap", "privacy_url"};
    static constexpr std::size_t kMaxWebReplyCap = 64u * 1024u * 1024u;

    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    struct Result {
        // Every setting by name; empty when error is set.
        std::map<std::string, std::string, std::less<>> values;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // Reads (and on first start completes) the file in dataFolder; environment gives the overrides
    // (the process environment when none).
    static Result Load(const std::filesystem::path& dataFolder, const Environment& environment = {});
    // Puts the values where the layer reads them (URLTool, Encryption) and makes the key texts,
    // client id and token secret texts of the log writer.
    static void Apply(const Result& settings);

    // Printable ASCII (0x20 to 0x7E) of exactly length characters.
    static bool IsKeyText(std::string_view text, std::size_t length);
    static std::string EnvironmentName(std::string_view name);
    // The web reply cap of a "web_reply_cap" text; none when it is not one.
    static std::optional<std::size_t> ReplyCapOf(std::string_view text);
};
