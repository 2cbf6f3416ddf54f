#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/DataReport.h"

// The one way battle data files are loaded for their readers, by the loaders and by the data
// validator alike. A file that is not packaged is no problem of the file: the caller decides what
// its absence means (skip it, or report that a required file is missing). A file that is there but
// cannot be read or is not JSON is reported under its resource name, with the parser's reason, and
// so is a name that leads to a folder or is refused (a link out of the assets folder).
class DataFile {
public:
    using Json = nlohmann::ordered_json;

    DataFile() = delete;

    // The parsed file; none when it is missing (*missing set, nothing reported) or broken (reported).
    static std::optional<Json> Load(std::string_view path, DataReport& report, bool* missing = nullptr);
};
