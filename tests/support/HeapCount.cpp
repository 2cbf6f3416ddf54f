/*
 * Counts allocations through process-wide hooks, installed once and left in place. The flag and
 * count are thread-local, so only the thread that made the HeapCount is counted.
 */
#include "support/HeapCount.h"

#include <cstddef>
#include <cstdlib>

// Weak, so the program links without a sanitizer and the address is then null, which Install()
// tests.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*)) __attribute__((weak));
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

thread_local bool tCounting = false;
thread_local std::int64_t tCount = 0;

// With HEAP_TRACE set, each counted allocation prints its stack, to find what a failing case allocated.
void CountMalloc(const volatile void*, std::size_t)
{
    if (!tCounting) return;
    ++tCount;
    static const bool trace = std::getenv("HEAP_TRACE") != nullptr;
    if (!trace || __sanitizer_print_stack_trace == nullptr) return;
    // Printing may itself allocate, which would re-enter this hook and inflate the count.
    tCounting = false;
    __sanitizer_print_stack_trace();
    tCounting = true;
}

void IgnoreFree(const volatile void*) {}

bool Install()
{
    if (__sanitizer_install_malloc_and_free_hooks == nullptr) return false;
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree) != 0;
    return installed;
}

}  // namespace

HeapCount::HeapCount()
{
    Install();
    // Instances on one thread share this count, so they must not overlap: a second would restart
    // it.
    tCount = 0;
    tCounting = true;
}

HeapCount::~HeapCount()
{
    tCounting = false;
}

bool HeapCount::available()
{
    return Install();
}

std::int64_t HeapCount::count() const
{
    return tCount;
}
