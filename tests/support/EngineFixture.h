#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/null/NullBackend.h"

// A fresh engine for each test: the null back end and a clock that advances 1/60 s at every frame.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;
    // Changes the configuration before the engine is made (a scene-file loader, another first scene).
    virtual void Configure(engine::EngineConfig& config);

    void StepFrames(int count = 1);
    // Ends the engine now, running every remaining OnDestroy; for tests of the shutdown.
    void DestroyEngine();

    engine::Engine& engine() { return *mEngine; }
    engine::FixedStepClock& clock() { return *mClock; }
    engine::NullBackend& backend() { return *mBackend; }

private:
    std::unique_ptr<engine::Engine> mEngine;
    engine::FixedStepClock* mClock = nullptr;
    engine::NullBackend* mBackend = nullptr;
};
