#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "record/Caller.h"

// The record layer's share of Global: objects kept alive by id while a script holds them.
namespace Global {

std::map<std::int64_t, std::shared_ptr<Caller>>& tempCached();
// Sets or replaces the entry.
void AddTempCache(std::int64_t key, const std::shared_ptr<Caller>& obj);
void RemoveTempCache(std::int64_t key);

}  // namespace Global
