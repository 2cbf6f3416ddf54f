#pragma once

// Static script-style helpers over maps, lists, queues, texts and byte streams. DicTool is a
// namespace, so its groups live in their own headers and each can be included alone.
#include "record/runtime/BinaryReader.h"
#include "record/runtime/DicToolLists.h"
#include "record/runtime/DicToolMaps.h"
#include "record/runtime/DicToolText.h"
#include "record/runtime/DicToolWalks.h"
