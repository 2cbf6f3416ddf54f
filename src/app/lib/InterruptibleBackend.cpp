/*
 * The signal handler only sets a flag, and PumpEvents reads it to report the end of the run.
 */
#include "app/lib/InterruptibleBackend.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnSignal(int)
{
    gInterrupted = 1;
}

}  // namespace

InterruptibleBackend::InterruptibleBackend(std::unique_ptr<engine::IBackend> inner) : mInner(std::move(inner))
{
    gInterrupted = 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

InterruptibleBackend::~InterruptibleBackend()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool InterruptibleBackend::PumpEvents()
{
    // Pumped even after a signal, so the inner back end still gets its turn.
    const bool innerRunning = mInner->PumpEvents();
    return innerRunning && gInterrupted == 0;
}
