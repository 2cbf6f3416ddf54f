#pragma once

#include "battle/WarSystem/DataRecordReader.h"
#include "opponent/AI/AIActionType.h"
#include "opponent/AI/AIParamsRecords.h"
#include "opponent/AI/AIScriptLimits.h"

// The checks of a leaf's parameter record that need its battle, by the action that reads it: fixed
// cells and rectangles on the battlefield (absolute move targets too), occupied-area indexes and
// situation cells in their grids, unit types the battle registers (DEFAULT and NONE are no type
// to deploy, send or create), no negative units to pay for, and send blocks that hold a cell.
// Offsets, rectangles around a formation, group slots and formation indexes change with the battle
// and are checked when acting.
void CheckRecordAgainstScene(AIActionType action, const AIParamsRecord& record, const DataRecordReader& params,
                             const AIScriptLimits& limits);
