#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/Headless/HeadlessCommand.h"

// The one road from the player to the battle's command items, for a headless run and a window
// alike: select, tap a cell, unselect, dismiss (HeadlessCommand's forms).
//
// A headless run enters its commands when a tick's work is done. A window's taps arrive in any
// frame; those that arrive while a tick is at work wait until it is done, so the battle sees them
// where a headless run would and plays the same. Each entry carried out is reported with the tick
// the clock stood at, in the command file's form, for the replay record.
class PlayerEntries {
public:
    using Observer = std::function<void(const HeadlessCommand& entry, bool taken)>;

    // Carries the entry out through the running battle's command items now; false when the item or
    // its tap did not take it. The entry's tick is not read.
    static bool Apply(const HeadlessCommand& entry);

    // Sees every entry carried out, with its tick set.
    void SetObserver(Observer observer) { mObserver = std::move(observer); }

    // Carries the entry out now, or once the tick at work is done.
    void Enter(HeadlessCommand entry);
    // Once a frame: carries out what waited for a tick to end.
    void Update();
    void Clear() { mWaiting.clear(); }
    std::size_t WaitingCount() const { return mWaiting.size(); }

private:
    void Carry(HeadlessCommand entry);

    std::vector<HeadlessCommand> mWaiting;
    Observer mObserver;
};
