#pragma once

#include <cstdint>

// Base of the objects a record can carry as annotations; annotations are found by their type.
struct RecordAnnotation {
    virtual ~RecordAnnotation() = default;
};

// Where a record starts in the text it was read from.
struct LineInfoAnnotation : RecordAnnotation {
    LineInfoAnnotation(std::int32_t lineNumber, std::int32_t linePosition)
        : LineNumber(lineNumber), LinePosition(linePosition)
    {
    }

    std::int32_t LineNumber;
    std::int32_t LinePosition;
};
