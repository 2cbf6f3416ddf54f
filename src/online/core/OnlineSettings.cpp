/*
 * Builds the online layer's settings from the file, the environment and generated keys, and hands
 * them to their users. Load parses the file into a map, adds missing key texts and saves them,
 * lays the environment values on top, and only then checks the final values. Overrides stay out of
 * the file, because it is written from the map before they are applied. Each refusal gives a
 * Result with an error and no values. Apply copies a good Result into the static fields and the
 * log writer, so Load must have succeeded first.
 */
#include "online/core/OnlineSettings.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/Format.h"
#include "online/core/Encryption.h"
#include "online/core/OnlineLog.h"
#include "online/core/OwnerOnlyFile.h"
#include "online/core/URLTool.h"
#include "online/web/WebRequestUtil.h"
#include "ui/SelectCohorts/UISelectCohorts.h"

namespace {

bool IsKnown(std::string_view name)
{
    return std::any_of(OnlineSettings::kKeyTexts.begin(), OnlineSettings::kKeyTexts.end(),
                       [&](const OnlineSettings::KeyText& key) { return key.name == name; }) ||
           std::find(OnlineSettings::kPlainNames.begin(), OnlineSettings::kPlainNames.end(), name) !=
               OnlineSettings::kPlainNames.end();
}

// Printable ASCII without the space, so a generated text never has white space at an end.
std::optional<std::string> RandomKeyText(std::size_t length)
{
    std::string text;
    while (text.size() < length) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) return std::nullopt;
        // 94 characters from '!' to '~'; the bytes past the last whole multiple are drawn again.
        if (byte >= 94 * 2) continue;
        // Byte 0 gives '!', 93 gives '~' and 94 starts over at '!', so each character has two of
        // the 188 accepted bytes.
        text.push_back(static_cast<char>('!' + byte % 94));
    }
    return text;
}

}  // namespace

std::string OnlineSettings::EnvironmentName(std::string_view name)
{
    std::string result = "VELDORAN_";
    // web_root becomes VELDORAN_WEB_ROOT; the cast is needed because toupper is undefined for
    // negative char values.
    for (char c : name) result.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return result;
}

bool OnlineSettings::IsKeyText(std::string_view text, std::size_t length)
{
    // Spaces pass here although the generator makes none. A byte above 0x7F fails whether char is
    // signed (negative, so below 0x20) or unsigned (above 0x7E).
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

OnlineSettings::Result OnlineSettings::Load(const std::filesystem::path& dataFolder, const Environment& environment)
{
    const Environment env = environment ? environment : [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::filesystem::path file = dataFolder / kFileName;
    Result result;
    const auto fail = [&](std::string why) {
        result.values.clear();
        result.error = std::move(why);
        return result;
    };

    std::map<std::string, std::string, std::less<>> stored;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file);
        if (!in) return fail(Format("The settings file {0} cannot be read.", file.string()));
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // A file saved with CRLF line ends would otherwise leave a '\r' in the value and make
            // a 16-character key text 17 long.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line.front() == '#') continue;
            // The first '=' splits the line, so dp1=a=b gives the value a=b. Blanks are not
            // trimmed: "dp1 =x" has an unknown name and fails the load.
            const std::size_t equals = line.find('=');
            const std::string name = line.substr(0, equals);
            if (equals == std::string::npos || !IsKnown(name)) {
                return fail(Format("The settings file {0}, line {1}: not a known \"name=value\" setting.",
                                   file.string(), number));
            }
            // A name given twice keeps its last value.
            stored[name] = line.substr(equals + 1);
        }
    }

    bool generated = false;
    for (const KeyText& key : kKeyTexts) {
        if (stored.contains(key.name)) continue;
        // A variable that is set but empty also counts as given: nothing is generated, and the
        // check for empty key texts below refuses it.
        if (env(EnvironmentName(key.name))) continue;
        // s1 and s2 come before p1 and p2 in kKeyTexts, so a text generated for them in this loop
        // is already in stored when its copy is made.
        const std::string_view copyOf = key.name == "p1" ? "s1" : key.name == "p2" ? "s2" : "";
        const auto original = stored.find(copyOf);
        std::optional<std::string> text =
            original != stored.end() ? std::optional(original->second) : RandomKeyText(key.length);
        if (!text) return fail("No random key text could be made for the settings.");
        stored.emplace(std::string(key.name), std::move(*text));
        generated = true;
    }
    if (generated) {
        std::ostringstream out;
        out << "# The online layer's settings; key texts are secret. Environment VELDORAN_<NAME> overrides.\n";
        // Rewrites the whole file from stored: other comment lines are dropped and the settings
        // come out in name order.
        for (const auto& [name, value] : stored) out << name << '=' << value << '\n';
        std::filesystem::create_directories(dataFolder, ec);
        if (!WriteOwnerOnlyFile(file, out.str())) {
            return fail(Format("The settings file {0} cannot be written.", file.string()));
        }
    } else if (std::filesystem::exists(file, ec)) {
        // WriteOwnerOnlyFile did not run on this path, so a file made by hand with wider rights is
        // narrowed here; a failure is ignored.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ec);
    }

    result.values = stored;
    // Gives each unset setting an empty value, so the override loop visits it and the at() calls
    // below cannot throw.
    for (std::string_view name : kPlainNames) result.values.try_emplace(std::string(name));
    for (const KeyText& key : kKeyTexts) result.values.try_emplace(std::string(key.name));
    for (auto& [name, value] : result.values) {
        if (std::optional<std::string> over = env(EnvironmentName(name))) value = *over;
    }
    for (const KeyText& key : kKeyTexts) {
        const std::string& value = result.values.at(std::string(key.name));
        if (value.empty()) return fail(Format("The setting {0} is empty; it must be a key text.", key.name));
        if (!IsKeyText(value, key.length)) {
            return fail(Format("The setting {0} must be {1} printable ASCII characters.", key.name, key.length));
        }
    }
    const std::string& root = result.values.at("web_root");
    // The empty test comes first because back() on an empty string is undefined.
    if (!root.empty() && (!WebRequestUtil::Refusal(root).empty() || root.back() != '/')) {
        return fail(
            "The setting web_root must be an https address ending in \"/\" (plain http only to a loopback "
            "host).");
    }
    const std::string& privacy = result.values.at("privacy_url");
    if (!privacy.empty() && (!privacy.starts_with("https://") || !WebRequestUtil::Refusal(privacy).empty()))
        return fail("The setting privacy_url must be an https address.");
    const std::string& cap = result.values.at("web_reply_cap");
    if (!cap.empty() && !ReplyCapOf(cap)) {
        return fail(Format("The setting web_reply_cap must be a number of bytes from 1 to {0}.", kMaxWebReplyCap));
    }
    return result;
}

std::optional<std::size_t> OnlineSettings::ReplyCapOf(std::string_view text)
{
    // Nine digits at most keep stoul in range even where unsigned long has 32 bits: 999999999 is
    // below 4294967295. Of the numbers left, 67108864 passes, while 67108865 and 0 are refused.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::size_t value = std::stoul(std::string(text));
    if (value == 0 || value > kMaxWebReplyCap) return std::nullopt;
    return value;
}

void OnlineSettings::Apply(const Result& settings)
{
    const auto get = [&](std::string_view name) {
        const auto found = settings.values.find(name);
        return found == settings.values.end() ? std::string() : found->second;
    };
    URLTool::mainland_root = get("web_root");
    URLTool::dp1 = get("dp1");
    URLTool::dp2 = get("dp2");
    URLTool::p1 = get("p1");
    URLTool::p2 = get("p2");
    URLTool::s1 = get("s1");
    URLTool::s2 = get("s2");
    URLTool::client_id = get("client_id");
    URLTool::client_token = get("client_token");
    Encryption::Default_AES_Key = get("aes_key");
    Encryption::Keys = get("aes_iv");
    Encryption::DesIV = get("des_iv");
    WebRequestUtil::replyCap = ReplyCapOf(get("web_reply_cap")).value_or(WebRequestUtil::kDefaultReplyCap);
    UISelectCohorts::SetPrivacyUrl(get("privacy_url"));
    std::vector<std::string> secrets;
    for (const KeyText& key : kKeyTexts) secrets.push_back(get(key.name));
    secrets.push_back(get("client_id"));
    secrets.push_back(get("client_token"));
    OnlineLog::SetSecretTexts(std::move(secrets));
}
