#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a JSON resource by its path (scene files): none when it is missing or broken.
using JsonLoader = std::function<std::optional<nlohmann::ordered_json>(std::string_view path)>;

}  // namespace engine
