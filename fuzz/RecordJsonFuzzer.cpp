// libFuzzer target for the record's JSON reader: any input must either read or fail with the
// record's own exception, and an object or array that reads must print to text that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Debuger.h"
#include "record/DataBase.h"
#include "record/RecordException.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Debuger::Enable = false;
    Debuger::SetSink([](LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DataRef record;
    try {
        record = DataBase::Parse(text, nullptr);
    } catch (const RecordException&) {
        return 0;
    }
    if (!record) return 0;
    const DTokenType type = record->Type();
    if (type != DTokenType::Object && type != DTokenType::Array) return 0;
    const std::string printed = record->ToString(Formatting::Indented);
    try {
        const DataRef again = DataBase::Parse(printed, nullptr);
        if (!again || again->Type() != type) std::abort();
        // Printing is deterministic: the re-read record prints the same text.
        if (again->ToString(Formatting::Indented) != printed) std::abort();
    } catch (const RecordException&) {
        std::abort();
    }
    return 0;
}
