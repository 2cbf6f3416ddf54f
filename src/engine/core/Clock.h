#pragma once

namespace engine {

// Where the engine reads the time of each frame. Seconds from any origin; a clock may jump
// backwards (the engine then counts a frame of zero length).
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() = 0;
    // Called at the start of every frame, before Now.
    virtual void OnFrame() {}
    // True when Now follows the wall clock; the frame loop then paces itself to the target rate.
    virtual bool IsRealtime() const { return false; }
};

// The monotonic wall clock, for a real run.
class SteadyClock final : public IClock {
public:
    double Now() override;
    bool IsRealtime() const override { return true; }
};

// A clock moved by hand, for tests and tools. Advance accepts negative steps (to test a clock going
// backwards); non-finite values are ignored.
class ManualClock : public IClock {
public:
    explicit ManualClock(double start = 0.0);
    double Now() override { return mNow; }
    void Advance(double seconds);
    void Set(double seconds);

private:
    double mNow = 0.0;
};

// Advances by a fixed step at every frame: deterministic time for tests and headless runs.
// A negative or non-finite step counts as 0.
class FixedStepClock final : public ManualClock {
public:
    explicit FixedStepClock(double stepSeconds);
    void OnFrame() override { Advance(mStep); }
    double step() const { return mStep; }
    void SetStep(double stepSeconds);

private:
    double mStep = 0.0;
};

}  // namespace engine
