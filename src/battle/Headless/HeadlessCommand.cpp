/*
 * Turns a command file on disk into a checked list of commands. The text is read whole, parsed as
 * JSON, then checked record by record; a stage that fails hands on nothing and leaves its reason
 * in the caller's report. Checking carries on past a bad record, so one pass gathers the problems
 * of the whole list, and the commands are handed out only when the pass added no problem.
 */
#include "battle/Headless/HeadlessCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Format.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "engine/core/resources/JsonText.h"

std::optional<std::vector<HeadlessCommand>> HeadlessCommandFile::Read(const nlohmann::ordered_json& file,
                                                                      std::string_view name, DataReport& report)
{
    // The report may already hold problems from earlier work, so success is judged by whether the
    // count grew, not by whether it is zero.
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
        // Equal ticks pass, so several commands can share one tick.
        if (tick && *tick < lastTick) {
            entry.Problem("tick",
                          Format("must not be before the previous command's tick {0}, found {1}", lastTick, *tick));
        }
        if (tick) {
            command.tick = *tick;
            // The maximum keeps a backward step from lowering the bar: with ticks 5, 3, 4 both the
            // 3 and the 4 are reported against 5.
            lastTick = std::max<std::int64_t>(lastTick, *tick);
        }
        if (item) command.itemId = *item;
        if (entry.Has("action")) {
            if (const auto action = entry.RequiredEnum<HeadlessCommand::Action>("action")) command.action = *action;
        }
        // A record without an action keeps the struct's default, TAP, and so needs a cell.
        const bool needsCell = command.action == HeadlessCommand::Action::TAP;
        if (const auto cell = entry.IntList("cell", needsCell)) {
            if (cell->size() != 2) {
                entry.Problem("cell", Format("must be a [row, col] pair, found {0} values", cell->size()));
            } else {
                command.cell = WarUtils::WarPos((*cell)[0], (*cell)[1]);
            }
        }
        // A record with problems is added too; that does no harm, because the count check below
        // then drops the whole list.
        commands.push_back(command);
    }
    if (report.Count() != before) return std::nullopt;
    return commands;
}

std::optional<std::vector<HeadlessCommand>> HeadlessCommandFile::Load(const std::string& path, DataReport& report)
{
    const std::optional<nlohmann::ordered_json> json = LoadJson(path, report);
    if (!json) return std::nullopt;
    return Read(*json, path, report);
}

std::optional<nlohmann::ordered_json> HeadlessCommandFile::LoadJson(const std::string& path, DataReport& report)
{
    std::string problem;
    const std::optional<std::string> text = ReadFileText(path, &problem);
    if (!text) {
        report.Add(path, "", problem);
        return std::nullopt;
    }
    engine::JsonTextError error;
    std::optional<nlohmann::ordered_json> json = engine::JsonText::Parse<nlohmann::ordered_json>(*text, path, error);
    if (!json) report.Add(path, "", "is not valid JSON: " + error.message);
    return json;
}

std::optional<std::string> HeadlessCommandFile::ReadFileText(const std::string& path, std::string* problem)
{
    const auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        if (problem != nullptr) *problem = "cannot be read: " + why;
        return std::nullopt;
    };
    std::error_code error;
    // The overload with an error code does not throw. The exists() test below is false both for a
    // missing path and for a status that could not be found out, and the error tells the two apart
    // in the message.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return refuse(error ? error.message() : "it does not exist");
    // A directory opens as a stream but fails on the first read, which the stream library throws.
    if (std::filesystem::is_directory(status)) return refuse("it is a folder");
    // Pipes and devices are refused here, since reading one could block or never end.
    if (!std::filesystem::is_regular_file(status)) return refuse("it is not a regular file");
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return refuse(std::strerror(errno));
    std::ostringstream text;
    text << stream.rdbuf();
    // An empty file sets the fail bit on the text stream, not on this one, so it passes and gives
    // an empty string.
    if (stream.bad()) return refuse("reading it failed");
    return text.str();
}
