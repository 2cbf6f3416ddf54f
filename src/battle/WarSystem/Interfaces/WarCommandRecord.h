#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A battle command record: one-letter keys to 32-bit integers ("i" the item id, "t" the action of a
// formation item, "r" and "e" the target cell). A key the record lacks reads as 0.
struct WarCommandRecord {
    static constexpr const char* ITEM_KEY_ITEM_ID = "i";
    static constexpr const char* ITEM_KEY_ACTION_TYPE = "t";
    static constexpr const char* ITEM_KEY_ROW = "r";
    static constexpr const char* ITEM_KEY_COL = "e";

    std::map<std::string, std::int32_t, std::less<>> values;

    std::int32_t Get(std::string_view key) const
    {
        const auto found = values.find(key);
        return found == values.end() ? 0 : found->second;
    }
    bool Has(std::string_view key) const { return values.find(key) != values.end(); }
    void Set(std::string key, std::int32_t value) { values[std::move(key)] = value; }

    friend bool operator==(const WarCommandRecord&, const WarCommandRecord&) = default;
};

using WarCommandRecordList = std::vector<WarCommandRecord>;
