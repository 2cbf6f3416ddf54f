#pragma once

#include "engine/core/Log.h"
#include "runtime/Runtime.h"
#include "runtime/TimeManager.h"
#include "support/EngineFixture.h"
#include "support/TimerPassForTest.h"

// A headless engine with the runtime's game clock and global timer running once a frame (1/60 s
// of game time a frame), and the log lines going to the engine log.
class RuntimeEngineFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Log::InstallAsDebugerSink();
        // Each test has its own engine, so the per-frame components are made anew.
        runtime::TimeManager::ResetForTest();
        TimerPassForTest::ResetForTest();
        runtime::TimeManager::SetClockSource(nullptr);
        runtime::Runtime::Start();
        TimerPassForTest::Instance();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        runtime::Runtime::Reset();
    }
};
