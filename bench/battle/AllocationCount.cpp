/*
 * Reports the battle benchmarks' allocations by forwarding to the shared operator new counter.
 */
#include "AllocationCount.h"

#include "CountingNew.h"

std::int64_t AllocationCount()
{
    return bench::NewCalls();
}
