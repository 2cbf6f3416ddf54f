/*
 * Builds the server's settings from its own file, the online settings file and the environment.
 * Lines of the first go through ApplyServerSettingLine, which looks numbers up in kTunables. The
 * second supplies four key texts; those it lacks are made at random and written back, so the next
 * start finds the same ones. Environment values replace key texts last, and the result is checked
 * before it is stored. A refused line or key gives none, with the reason in error.
 */
#include "server/lib/ServerConfig.h"

#include <openssl/rand.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace gameserver {

namespace {

// The member pointer lets one piece of code parse, check and store any of the numeric settings.
// Both bounds are inclusive.
struct Tunable {
    const char* name;
    std::int64_t ServerConfig::*member;
    std::int64_t low;
    std::int64_t high;
};

// The array size must match the number of rows: a larger size would leave a row with a null name,
// which the lookup would then compare as text.
constexpr std::array<Tunable, 18> kTunables = {{
    {"frame_deadline_ms", &ServerConfig::frame_deadline_ms, 1, 3'600'000},
    {"login_deadline_ms", &ServerConfig::login_deadline_ms, 1, 3'600'000},
    {"create_deadline_ms", &ServerConfig::create_deadline_ms, 1, 86'400'000},
    {"idle_deadline_ms", &ServerConfig::idle_deadline_ms, 1, 86'400'000},
    {"frame_cap", &ServerConfig::frame_cap, 64, 16 << 20},
    {"max_connections", &ServerConfig::max_connections, 1, 100'000},
    {"http_payload_cap", &ServerConfig::http_payload_cap, 256, 16 << 20},
    {"http_read_timeout_ms", &ServerConfig::http_read_timeout_ms, 1, 600'000},
    {"http_threads", &ServerConfig::http_threads, 1, 256},
    {"send_is_login", &ServerConfig::send_is_login, 0, 1},
    {"start_coin", &ServerConfig::start_coin, 0, 1'000'000'000},
    {"item_price", &ServerConfig::item_price, 1, 1'000'000},
    {"max_items_per_buy", &ServerConfig::max_items_per_buy, 1, 1'000'000},
    {"max_property_keys", &ServerConfig::max_property_keys, 1, 100'000},
    {"max_key_bytes", &ServerConfig::max_key_bytes, 1, 4096},
    {"max_value_bytes", &ServerConfig::max_value_bytes, 1, 1 << 20},
    {"max_battle", &ServerConfig::max_battle, 1, 1'000'000},
    {"max_name_bytes", &ServerConfig::max_name_bytes, 1, 1024},
}};

// The assignment at the end of LoadServerConfig tests the first three names and sends what remains
// to dp2, so a fifth name needs its own branch there.
constexpr std::array<std::string_view, 4> kKeyNames = {"s1", "s2", "dp1", "dp2"};

// The range runs from space to '~'. A byte above 0x7E fails whether char is signed or not, since
// it is then either negative or too large.
bool IsKeyText(std::string_view text)
{
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Makes 16 characters from '!' to '~', a range within what IsKeyText accepts. None means the
// random source failed.
std::optional<std::string> RandomKeyText()
{
    std::string text;
    while (text.size() < 16) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) return std::nullopt;
        // 256 is not a multiple of 94, so bytes from 188 up are drawn again; otherwise the first
        // 68 characters would come up more often than the rest. Byte 187 is kept: 187 % 94 is 93,
        // which gives '~'.
        if (byte >= 94 * 2) continue;
        text.push_back(static_cast<char>('!' + byte % 94));
    }
    return text;
}

std::string EnvironmentName(std::string_view name)
{
    std::string result = "VELDORAN_";
    // The cast is needed because toupper is undefined for negative values other than EOF.
    for (char c : name) result.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return result;
}

std::string Trimmed(std::string line)
{
    // std::getline removes the line feed but leaves the carriage return of a CRLF file, which
    // would end up in the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

// Returns true once the setting is stored. On false, config is unchanged and error holds the
// reason, without the file or the line number, which the caller adds.
bool ApplyServerSettingLine(ServerConfig& config, std::string_view line, std::string& error)
{
    const std::size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    if (equals != std::string_view::npos && name == "gm_accounts") {
        // A later gm_accounts line replaces an earlier one and does not add to it.
        // "gm_accounts=a,,b" gives a and b, and "gm_accounts=" gives an empty set.
        config.gm_accounts.clear();
        std::string_view rest = line.substr(equals + 1);
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view id = rest.substr(0, comma);
            if (!id.empty()) config.gm_accounts.emplace(id);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return true;
    }
    const auto tunable =
        std::find_if(kTunables.begin(), kTunables.end(), [&](const Tunable& t) { return t.name == name; });
    // The test for '=' must come before the value is cut out: for a bare "frame_cap", equals + 1
    // would wrap to 0 and the name itself would be taken as the value.
    if (equals == std::string_view::npos || tunable == kTunables.end()) {
        error = "not a known \"name=value\" server setting";
        return false;
    }
    const std::string_view text = line.substr(equals + 1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "10ms" and "10 " are refused, as are a leading space
    // or plus sign and a value too large for 64 bits. For frame_cap, 64 passes and 63 does not.
    if (ec != std::errc() || end != text.data() + text.size() || value < tunable->low || value > tunable->high) {
        error = "the server setting " + std::string(name) + " must be a whole number from " +
                std::to_string(tunable->low) + " to " + std::to_string(tunable->high);
        return false;
    }
    config.*(tunable->member) = value;
    return true;
}

std::optional<ServerConfig> LoadServerConfig(const std::filesystem::path& dataFolder,
                                             const std::filesystem::path& onlineSettings, std::string& error)
{
    ServerConfig config;
    std::error_code ec;
    const std::filesystem::path own = dataFolder / kServerSettingsFile;
    // Without this file the defaults of ServerConfig stand.
    if (std::filesystem::exists(own, ec)) {
        std::ifstream in(own);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Blank lines and comments count too, so the number in an error matches the line in
            // the file.
            ++number;
            line = Trimmed(line);
            if (line.empty() || line.front() == '#') continue;
            std::string why;
            if (!ApplyServerSettingLine(config, line, why)) {
                error = own.string() + ", line " + std::to_string(number) + ": " + why + ".";
                return std::nullopt;
            }
        }
    }

    // The online settings: keep every line as it is, add the key texts it lacks.
    std::vector<std::string> lines;
    // std::less<> allows a lookup by std::string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> keys;
    if (std::filesystem::exists(onlineSettings, ec)) {
        std::ifstream in(onlineSettings);
        if (!in) {
            error = "The settings file " + onlineSettings.string() + " cannot be read.";
            return std::nullopt;
        }
        std::string line;
        while (std::getline(in, line)) {
            line = Trimmed(line);
            // Comments and settings not used here are kept as well, because a rewrite puts out
            // this list and nothing else.
            lines.push_back(line);
            const std::size_t equals = line.find('=');
            // The split is at the first '=', so a key text may itself contain that character. Of
            // two lines with the same name, the later one counts.
            if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    bool generated = false;
    for (std::string_view name : kKeyNames) {
        // A key given by the environment is neither generated nor written to the file. A malformed
        // key in the file is not replaced; the check at the end refuses it.
        if (keys.contains(name) || std::getenv(EnvironmentName(name).c_str())) continue;
        std::optional<std::string> text = RandomKeyText();
        if (!text) {
            error = "No random key text could be made for the settings.";
            return std::nullopt;
        }
        lines.push_back(std::string(name) + "=" + *text);
        keys[std::string(name)] = *text;
        generated = true;
    }
    // When no key was missing, the file is left untouched.
    if (generated) {
        // A bare file name has an empty parent path, so "." stands in for it.
        std::filesystem::create_directories(onlineSettings.parent_path().empty() ? "." : onlineSettings.parent_path(),
                                            ec);
        std::ostringstream out;
        for (const std::string& line : lines) out << line << '\n';
        // The temporary file lies in the same folder, which keeps the rename within one file
        // system.
        const std::filesystem::path temporary = onlineSettings.string() + ".tmp";
        {
            // The block ends the stream's life, so the file is closed before its mode is set and
            // it is renamed.
            std::ofstream file(temporary, std::ios::trunc);
            file << out.str();
            if (!file) {
                error = "The settings file " + onlineSettings.string() + " cannot be written.";
                return std::nullopt;
            }
        }
        ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR);
        // The rename swaps the name in one step, so the old file stays in place until the new one
        // takes over.
        std::filesystem::rename(temporary, onlineSettings, ec);
        if (ec) {
            error = "The settings file " + onlineSettings.string() + " cannot be written.";
            return std::nullopt;
        }
    }
    for (std::string_view name : kKeyNames) {
        // For a key that comes from the environment alone, this lookup adds an empty text, which
        // the next line replaces.
        std::string value = keys[std::string(name)];
        if (const char* over = std::getenv(EnvironmentName(name).c_str())) value = over;
        // Checks the text from either source; a variable that is set but empty replaces the file's
        // key and is refused here.
        if (!IsKeyText(value)) {
            error = "The setting " + std::string(name) + " must be 16 printable ASCII characters.";
            return std::nullopt;
        }
        (name == "s1" ? config.s1 : name == "s2" ? config.s2 : name == "dp1" ? config.dp1 : config.dp2) = value;
    }
    return config;
}

}  // namespace gameserver
