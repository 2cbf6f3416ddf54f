#pragma once

#include <memory>

#include "base/MFList.h"
#include "base/MyCoroutine.h"
#include "base/Routine.h"

// Keeps the running tick routines and advances each once per Update. A routine started now waits
// in the salvage list until the end of the next Update, so it takes its first step at the second
// Update after it was started. Main thread only.
class MyCoroutineManager {
public:
    using CoroutineList = MFList<std::shared_ptr<MyCoroutine>>;

    MyCoroutineManager() = delete;

    // Null for an empty routine (nothing is added); otherwise a new running routine.
    static std::shared_ptr<MyCoroutine> StartCoroutine(Routine routine);

    // Advances the running routines from the last to the first and drops the finished ones, then
    // moves the routines started since the last update to the running list.
    static void Update(float deltaTime);

    // Empties both lists and keeps their storage (at every battle set-up).
    static void Reset();
    // Empties both lists and releases their storage (when the battle data are cleared).
    static void ReleaseAllCoroutine();

    static const CoroutineList& Coroutines();
    static const CoroutineList& SalvageCoroutines();
};
