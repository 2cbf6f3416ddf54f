#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "battle/WarSystem/DataReport.h"
#include "battle/WarSystem/WarUtils.h"

// One record of the local player's command file: at a tick, what the player does with one of its
// command items (item id = player id x 100 + the item's index).
struct HeadlessCommand {
    enum class Action : std::int32_t {
        // Select the item (unless it is selected) and tap the cell: the items' tap path.
        TAP = 0,
        // Select the item only (a second selection of a selected item is its second-time tap).
        SELECT = 1,
        // Drop the selection.
        UNSELECT = 2,
        // The formation card's dismiss button.
        DISMISS = 3,
    };

    // Entered while the clock stands at this tick, after its work: carried out at tick + 1.
    std::int64_t tick = 0;
    std::int32_t itemId = 0;
    Action action = Action::TAP;
    WarUtils::WarPos cell;
};

template <>
struct EnumNameTable<HeadlessCommand::Action> {
    static constexpr std::array<EnumNameEntry<HeadlessCommand::Action>, 4> entries{{
        {HeadlessCommand::Action::TAP, "TAP"},
        {HeadlessCommand::Action::SELECT, "SELECT"},
        {HeadlessCommand::Action::UNSELECT, "UNSELECT"},
        {HeadlessCommand::Action::DISMISS, "DISMISS"},
    }};
};

// The command file, a JSON object:
//     {"commands": [{"tick": 5, "item": 2, "action": "TAP", "cell": [6, 4]}, ...]}
// "action" defaults to TAP; "cell" ([row, col]) is required for TAP. Ticks must not decrease.
class HeadlessCommandFile {
public:
    HeadlessCommandFile() = delete;

    // None with the problems (under name) when the file breaks a rule.
    static std::optional<std::vector<HeadlessCommand>> Read(const nlohmann::ordered_json& file, std::string_view name,
                                                            DataReport& report);
    // From a file on disk (not a packaged resource).
    static std::optional<std::vector<HeadlessCommand>> Load(const std::string& path, DataReport& report);
    // The JSON of a file on disk; none with the problem (under path) when it cannot be read or parsed.
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& path, DataReport& report);
    // The whole text of a regular file; none for a missing, unreadable or non-regular path, with
    // why in *problem ("cannot be read: it is a folder").
    static std::optional<std::string> ReadFileText(const std::string& path, std::string* problem = nullptr);
};
