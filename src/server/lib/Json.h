#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// JSON from outside the server: parsed only after a scan shows its nesting stays within a limit, so a
// document nested 100,000 deep is refused before any parser or destructor recurses over it.
namespace gameserver {

using Json = nlohmann::ordered_json;

constexpr int kJsonMaxDepth = 64;

std::optional<Json> ParseJson(std::string_view text, int maxDepth = kJsonMaxDepth);
// An object, or none (not JSON, too deep, or another kind).
std::optional<Json> ParseJsonObject(std::string_view text, int maxDepth = kJsonMaxDepth);
// Compact text; invalid UTF-8 in a value becomes U+FFFD rather than an error.
std::string DumpJson(const Json& value);

}  // namespace gameserver
