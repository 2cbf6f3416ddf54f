/*
 * Holds objects by id in a single function-local map, built on first use, and passes additions and
 * removals through the DicTool map helpers.
 */
#include "record/runtime/GlobalTempCache.h"

#include "record/runtime/DicToolMaps.h"

namespace Global {

std::map<std::int64_t, std::shared_ptr<Caller>>& tempCached()
{
    static std::map<std::int64_t, std::shared_ptr<Caller>> cache;
    return cache;
}

void AddTempCache(std::int64_t key, const std::shared_ptr<Caller>& obj)
{
    DicTool::SetValue(&tempCached(), key, obj);
}

void RemoveTempCache(std::int64_t key)
{
    DicTool::RemoveValue(&tempCached(), key);
}

}  // namespace Global
