#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// The kinds of pooled scene object; a kind's template is "Prefabs/Objs/" + its member name.
enum class ObjType : std::int32_t {
    OBJ_EMPTY = 0,
    OBJ_RENDERER = 1,
    WB_OBJ = 2,
    TROOP_OBJ = 3,
};

template <>
struct EnumNameTable<ObjType> {
    static constexpr std::array<EnumNameEntry<ObjType>, 4> entries{{
        {ObjType::OBJ_EMPTY, "OBJ_EMPTY"},
        {ObjType::OBJ_RENDERER, "OBJ_RENDERER"},
        {ObjType::WB_OBJ, "WB_OBJ"},
        {ObjType::TROOP_OBJ, "TROOP_OBJ"},
    }};
};
