#pragma once

#include <string_view>

#include "record/runtime/Callback.h"

namespace runtime::utils {

// The script page's document: it has no events on this platform.
class Document {
public:
    void addEventListener(std::string_view /*name*/, const Callback& /*callback*/) {}
    void removeEventListener(std::string_view /*name*/, const Callback& /*callback*/) {}
};

}  // namespace runtime::utils
