/*
 * Pairs each node kind with its script name, so that the text of "node" can be parsed into a kind,
 * and tells which kinds hold a list of children. A new kind needs an enumerator, a table entry
 * and, if it has "children", a place in IsCompositeNodeType.
 */
#pragma once

#include <array>
#include <cstdint>

#include "base/EnumNames.h"

// The node kind a script names with "node"; NORMAL is a leaf.
enum class BehaviourNodeType : std::int32_t {
    NORMAL = 0,
    SEQUENCE = 1,
    SELECTION = 2,
    PARALLEL = 3,
    LOOP = 4,
    PRIORITY_SELECTION = 5,
    PARALLEL_SELECTION = 6,
};

template <>
struct EnumNameTable<BehaviourNodeType> {
    // The size is written out, so an eighth entry does not compile until the number is raised.
    static constexpr std::array<EnumNameEntry<BehaviourNodeType>, 7> entries{{
        {BehaviourNodeType::NORMAL, "NORMAL"},
        {BehaviourNodeType::SEQUENCE, "SEQUENCE"},
        {BehaviourNodeType::SELECTION, "SELECTION"},
        {BehaviourNodeType::PARALLEL, "PARALLEL"},
        {BehaviourNodeType::LOOP, "LOOP"},
        {BehaviourNodeType::PRIORITY_SELECTION, "PRIORITY_SELECTION"},
        {BehaviourNodeType::PARALLEL_SELECTION, "PARALLEL_SELECTION"},
    }};
};

// Composites hold "children"; a loop holds one "child".
constexpr bool IsCompositeNodeType(BehaviourNodeType type)
{
    return type == BehaviourNodeType::SEQUENCE || type == BehaviourNodeType::SELECTION ||
           type == BehaviourNodeType::PARALLEL || type == BehaviourNodeType::PRIORITY_SELECTION ||
           type == BehaviourNodeType::PARALLEL_SELECTION;
}
