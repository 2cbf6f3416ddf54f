#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// The answer of every node and every action handler.
enum class BehaviourStatus : std::int32_t {
    SUCCESS = 0,
    // Not finished: tick again next time.
    RUNNING = 1,
    FAILED = 2,
};

template <>
struct EnumNameTable<BehaviourStatus> {
    static constexpr std::array<EnumNameEntry<BehaviourStatus>, 3> entries{{
        {BehaviourStatus::SUCCESS, "SUCCESS"},
        {BehaviourStatus::RUNNING, "RUNNING"},
        {BehaviourStatus::FAILED, "FAILED"},
    }};
};
