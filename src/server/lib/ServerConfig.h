#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

// What the server is told: the key texts it shares with the game (from the online settings file,
// "VELDORAN_<NAME>" overriding), and its own deadlines, caps and rules (optional lines
// "name=value" in "server-settings.txt" of its data folder).
namespace gameserver {

struct PayTables;

struct ServerConfig {
    // Address lists' key and IV (s1, s2), the server list's (dp1, dp2).
    std::string s1, s2, dp1, dp2;

    std::int64_t frame_deadline_ms = 10'000;    // a frame begun must be complete by then
    std::int64_t login_deadline_ms = 30'000;    // from accept to the channel login
    std::int64_t create_deadline_ms = 900'000;  // on the create-role step
    std::int64_t idle_deadline_ms = 60'000;     // in the game, between frames
    std::int64_t frame_cap = 1 << 20;
    std::int64_t max_connections = 1000;
    std::int64_t http_payload_cap = 64 * 1024;
    std::int64_t http_read_timeout_ms = 5'000;
    std::int64_t http_threads = 8;
    std::int64_t send_is_login = 1;  // 0: the "login" reply omits "isLogin"
    std::int64_t start_coin = 1000;
    std::int64_t item_price = 50;
    std::int64_t max_items_per_buy = 1000;
    std::int64_t max_property_keys = 256;
    std::int64_t max_key_bytes = 64;
    std::int64_t max_value_bytes = 4096;
    std::int64_t max_battle = 1000;
    std::int64_t max_name_bytes = 36;

    // Accounts (open ids) the developer voucher grant serves: "gm_accounts=id,id".
    std::set<std::string, std::less<>> gm_accounts;
    // The game's "Config" folder, whose pay tables the server sells by; read once at start into pay.
    std::filesystem::path tables_folder;
    std::shared_ptr<const PayTables> pay;
};

constexpr const char* kServerSettingsFile = "server-settings.txt";
constexpr const char* kOnlineSettingsFile = "online-settings.txt";

// Reads both files; key texts missing from the online settings are generated (16 random printable
// characters) and written back owner-only. The error names a file or setting, never a value.
std::optional<ServerConfig> LoadServerConfig(const std::filesystem::path& dataFolder,
                                             const std::filesystem::path& onlineSettings, std::string& error);
// The tunable lines of "server-settings.txt" alone (tests build configs with it too).
bool ApplyServerSettingLine(ServerConfig& config, std::string_view line, std::string& error);

}  // namespace gameserver
