#pragma once

// A custom wait condition for a tick routine: the routine that yielded it takes its next step
// once Update answers true. The engine's own wait types implement it too.
class IYieldInstruction {
public:
    virtual ~IYieldInstruction() = default;
    // Called once per routine update; true when the wait is over.
    virtual bool Update(float deltaTime) = 0;
};
