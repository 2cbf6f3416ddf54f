/*
 * Builds a new engine before a test and ends it afterwards. Ownership of the back end and clock
 * moves into the configuration, so the raw pointers are taken first and serve only while the
 * engine lives.
 */
#include "support/EngineFixture.h"

void EngineFixture::SetUp()
{
    engine::EngineConfig config;
    auto backend = std::make_unique<engine::NullBackend>();
    mBackend = backend.get();
    config.backend = std::move(backend);
    auto clock = std::make_unique<engine::FixedStepClock>(kFrameSeconds);
    mClock = clock.get();
    config.clock = std::move(clock);
    Configure(config);
    mEngine = std::make_unique<engine::Engine>(std::move(config));
}

void EngineFixture::TearDown()
{
    // Does no harm after a test's own DestroyEngine(), since resetting an empty pointer does
    // nothing.
    DestroyEngine();
}

void EngineFixture::Configure(engine::EngineConfig&) {}

void EngineFixture::StepFrames(int count)
{
    for (int i = 0; i < count; ++i) mEngine->RunFrame();
}

void EngineFixture::DestroyEngine()
{
    mEngine.reset();
    mClock = nullptr;
    mBackend = nullptr;
}
