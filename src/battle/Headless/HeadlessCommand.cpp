#include "battle/Headless/HeadlessCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Format.h"
#include "battle/WarSystem/DataRecordReader.h"

namespace {

// Keeps the parser's first error and builds nothing, so the reason costs no second document.
class ParseErrorSax : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        reason = error.what();
        return false;
    }

    std::string reason;
};

}  // namespace

std::optional<std::vector<HeadlessCommand>> HeadlessCommandFile::Read(const nlohmann::ordered_json& file,
                                                                      std::string_view name, DataReport& report)
{
    const int before = report.Count();
    const DataRecordReader root(file, std::string(name), "", report);
    if (!root.RequireObject()) return std::nullopt;
    const auto list = root.Array("commands", true);
    if (!list) return std::nullopt;

    std::vector<HeadlessCommand> commands;
    std::int64_t lastTick = 0;
    for (int i = 0; i < list->Size(); ++i) {
        const DataRecordReader entry = list->Element(i);
        if (!entry.RequireObject("an object with tick, item, action and cell")) continue;
        HeadlessCommand command;
        const auto tick = entry.RequiredInt("tick");
        const auto item = entry.RequiredInt("item");
        if (tick && *tick < 0) entry.Problem("tick", Format("must not be negative, found {0}", *tick));
        if (tick && *tick < lastTick) {
            entry.Problem("tick",
                          Format("must not be before the previous command's tick {0}, found {1}", lastTick, *tick));
        }
        if (tick) {
            command.tick = *tick;
            lastTick = std::max<std::int64_t>(lastTick, *tick);
        }
        if (item) command.itemId = *item;
        if (entry.Has("action")) {
            if (const auto action = entry.RequiredEnum<HeadlessCommand::Action>("action")) command.action = *action;
        }
        const bool needsCell = command.action == HeadlessCommand::Action::TAP;
        if (const auto cell = entry.IntList("cell", needsCell)) {
            if (cell->size() != 2) {
                entry.Problem("cell", Format("must be a [row, col] pair, found {0} values", cell->size()));
            } else {
                command.cell = WarUtils::WarPos((*cell)[0], (*cell)[1]);
            }
        }
        commands.push_back(command);
    }
    if (report.Count() != before) return std::nullopt;
    return commands;
}

std::optional<std::vector<HeadlessCommand>> HeadlessCommandFile::Load(const std::string& path, DataReport& report)
{
    std::string problem;
    const std::optional<std::string> text = ReadFileText(path, &problem);
    if (!text) {
        report.Add(path, "", problem);
        return std::nullopt;
    }
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        const std::string reason = JsonProblem(*text);
        report.Add(path, "", reason.empty() ? "is not valid JSON" : "is not valid JSON: " + reason);
        return std::nullopt;
    }
    return Read(json, path, report);
}

std::optional<std::string> HeadlessCommandFile::ReadFileText(const std::string& path, std::string* problem)
{
    const auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        if (problem != nullptr) *problem = "cannot be read: " + why;
        return std::nullopt;
    };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return refuse(error ? error.message() : "it does not exist");
    // A directory opens as a stream but fails on the first read, which the stream library throws.
    if (std::filesystem::is_directory(status)) return refuse("it is a folder");
    if (!std::filesystem::is_regular_file(status)) return refuse("it is not a regular file");
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return refuse(std::strerror(errno));
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) return refuse("reading it failed");
    return text.str();
}

std::string HeadlessCommandFile::JsonProblem(std::string_view text)
{
    ParseErrorSax sax;
    (void)nlohmann::ordered_json::sax_parse(text, &sax);
    return sax.reason;
}
