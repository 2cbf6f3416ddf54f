// libFuzzer target for the web reply and server-list road (fuzz/WebReplyTarget.h); its seeds in
// fuzz/corpus-web replay as a test.
#include <cstddef>
#include <cstdint>

#include "QuietLogs.h"
#include "WebReplyTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    webfuzz::RunOne(data, size);
    return 0;
}
