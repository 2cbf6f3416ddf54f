#pragma once

#include <cstdint>
#include <string_view>

// Guards the recursive walks over a record tree that remain (deep hashing, sorting for print). A
// tree that contains itself (possible through an array's live element list) would otherwise
// recurse without end: past the limit the walk logs once per walk and stops at that level.
class RecordDepth {
public:
    static constexpr std::int32_t kLimit = 256;

    explicit RecordDepth(std::string_view operation) noexcept;
    ~RecordDepth();
    RecordDepth(const RecordDepth&) = delete;
    RecordDepth& operator=(const RecordDepth&) = delete;

    // False past the limit (and the cut-off has been logged).
    bool Ok() const { return mOk; }

private:
    bool mOk;
};
