#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a type ("engine::Transform", "GameState"), for log lines.
std::string TypeName(const std::type_info& type);

}  // namespace engine
