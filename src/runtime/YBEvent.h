#pragma once

#include <span>
#include <string_view>

// The names of the events the online layer's objects send (YBEventNames.def). A constant's value
// is its own name, except GOTO, whose value is "goto".
class YBEvent {
public:
    YBEvent() = delete;

#define YB_EVENT(ident, value) static constexpr std::string_view ident = value;
#include "runtime/YBEventNames.def"
#undef YB_EVENT

    // Every value in declared order.
    static std::span<const std::string_view> All();
};
