// The game server's frame and request handler: bytes -> the frame cutter -> one game session over a
// fresh in-memory database. Two accounts exist beforehand, one with a character; the texts of
// ServerFuzzPlaceholder in the input (as long as the values they stand for, so frame lengths hold)
// become their ids and tokens, so inputs reach the login and the JSON methods. The player has a paid
// order (ORDER), the newcomer one too (ORDER2), and the player may take the developer grant, so the
// money methods are reached as well.
#include <cstdint>
#include <string>

#include "server/lib/GameSession.h"
#include "server/lib/PayTables.h"
#include "server/lib/Store.h"
#include "server/lib/Wire.h"

namespace {

// "{NAME}" padded with '~' to the length of what it stands for.
std::string Placeholder(const std::string& name, std::size_t length)
{
    std::string text = "{" + name + "}";
    text.resize(length, '~');
    return text;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

}  // namespace

// The replies with code "0" the input earned (the corpus replay checks the seeds reach the methods).
int ServerFuzzRun(const std::uint8_t* data, std::size_t size)
{
    gameserver::ServerConfig config;
    config.frame_cap = 64 * 1024;
    config.max_property_keys = 16;
    static const auto pay = std::make_shared<const gameserver::PayTables>(gameserver::ParsePayTables(
        R"({"g10": [10, 100], "g50": [50, 600]})",
        R"({"v6": {"cnValue": [6, 60, "", 0, 0, "", 1], "award": {"0": {"coin": 7}}}, "v30": {"cnValue": [30, 300]}})"));
    config.pay = pay;
    std::unique_ptr<gameserver::Store> store = gameserver::Store::OpenInMemory(config);
    Check(store != nullptr);
    const auto player = store->IssueAccount("player");
    const auto newcomer = store->IssueAccount("newcomer");
    const auto login = store->RecordZoneLogin(player->open_id, 1000);
    const auto character = store->CreateCharacter(player->open_id, "Hero");
    Check(player && newcomer && login && character);
    config.gm_accounts.insert(player->open_id);
    const auto order = store->CreateOrder(player->open_id, "v6", gameserver::OrderState::Paid, 1000);
    const auto order2 = store->CreateOrder(newcomer->open_id, "v30", gameserver::OrderState::Paid, 1000);
    Check(order && order2);

    std::string input(reinterpret_cast<const char*>(data), size);
    const std::pair<const char*, const std::string*> values[] = {
        {"OPEN", &player->open_id},
        {"TOKEN", &player->access_token},
        {"OPEN2", &newcomer->open_id},
        {"TOKEN2", &newcomer->access_token},
        {"PLAYER", &character->player_id},
        {"SESSION", &login->session_id},
        {"CODE", &login->user_code},
        {"ORDER", &*order},
        {"ORDER2", &*order2},
    };
    for (const auto& [name, value] : values) ReplaceAll(input, Placeholder(name, value->size()), *value);

    gameserver::ClientFrameCutter cutter(static_cast<std::size_t>(config.frame_cap));
    gameserver::GameSession session(*store, config, [] { return std::int64_t{1'700'000'000'000}; });
    int answered = 0;
    std::string_view rest = input;
    while (!rest.empty()) {
        const std::size_t take = std::min(rest.size(), cutter.Room());
        std::vector<gameserver::ClientFrameCutter::Frame> frames;
        const auto error = cutter.Feed(rest.substr(0, take), frames);
        rest.remove_prefix(take);
        Check(cutter.Pending() <= static_cast<std::size_t>(config.frame_cap));
        for (const auto& frame : frames) {
            gameserver::GameSession::Output out;
            session.OnFrame(frame.id, frame.body, out);
            for (const std::string& reply : out.frames) {
                Check(reply.size() >= gameserver::kServerHeadSize &&
                      gameserver::ReadLe32(reply.data()) == reply.size());
                if (static_cast<int>(gameserver::ReadLe32(reply.data() + 4)) != gameserver::kS2C_Common) continue;
                gameserver::BodyReader fields(std::string_view(reply).substr(gameserver::kServerHeadSize));
                for (int skip = 0; skip < 3; ++skip) fields.String();
                if (fields.String() == "0") ++answered;
            }
            if (out.close) return answered;
        }
        if (error != gameserver::ClientFrameCutter::Error::None) return answered;
    }
    return answered;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ServerFuzzRun(data, size);
    return 0;
}
