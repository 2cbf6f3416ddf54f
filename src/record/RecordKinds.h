#pragma once

#include <cstdint>
#include <string_view>

// The kinds a record reports (DataBase::Type, SubType, MiscType) and the print-sort flags.

enum class DTokenType : std::int32_t {
    None = 0,
    Object = 1,
    Array = 2,
    Constructor = 3,
    Property = 4,
    Comment = 5,
    Integer = 6,
    Float = 7,
    String = 8,
    Boolean = 9,
    Null = 10,
    Undefined = 11,
    Date = 12,
    Raw = 13,
    Bytes = 14,
    Guid = 15,
    Uri = 16,
    TimeSpan = 17,
};

// The storage width of a number.
enum class DTokenSubType : std::int32_t { None = 0, Long = 1, Integer = 2, Float = 3, Double = 4 };

// One code that tells containers and value classes apart; the key of the record pool.
enum class DTokenMiscType : std::int32_t {
    None = 0,
    Long = 1,
    Integer = 2,
    Float = 3,
    Double = 4,
    Object = 5,
    Array = 6,
    String = 7,
    Boolean = 8,
    Null = 9,
};

// Flags of SortForPrint.
enum class DataSortType : std::int32_t { None = 0, LogicData = 1, Array = 2 };

inline bool HasFlag(DataSortType value, DataSortType flag)
{
    return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
}

std::string_view TokenTypeName(DTokenType type);
std::string_view MiscTypeName(DTokenMiscType type);
