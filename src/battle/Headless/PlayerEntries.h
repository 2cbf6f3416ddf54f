#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "battle/Headless/HeadlessCommand.h"
#include "battle/WarSystem/Interfaces/IPlayerEntries.h"

// The one road from the player to the battle's command items and controller, for a headless run
// and a window alike: select, tap a cell, unselect, dismiss (HeadlessCommand's forms), and pause,
// resume, quit, restart, next.
//
// A headless run enters its commands when a tick's work is done. A window's presses and taps
// arrive in any frame; those that arrive while a tick is at work wait until it is done, in the
// order they came, so the battle sees them where a headless run would and plays the same. Each
// entry carried out is reported with the tick the clock stood at, in the command file's form, for
// the replay record; each control likewise.
class PlayerEntries final : public IPlayerEntries {
public:
    using Observer = std::function<void(const HeadlessCommand& entry, bool taken)>;
    using ControlObserver = std::function<void(Control control, std::int64_t tick)>;

    // Carries the entry out through the running battle's command items now; false when the item or
    // its tap did not take it. The entry's tick is not read.
    static bool Apply(const HeadlessCommand& entry);
    // Carries the control out on the running battle's controller now; false without one.
    static bool ApplyControl(Control control);

    // Sees every entry carried out, with its tick set.
    void SetObserver(Observer observer) { mObserver = std::move(observer); }
    void SetControlObserver(ControlObserver observer) { mControlObserver = std::move(observer); }

    // Carries the entry out now, or once the tick at work is done.
    std::optional<bool> Enter(HeadlessCommand entry) override;
    void EnterControl(Control control) override;
    void Update() override;
    void Clear() { mWaiting.clear(); }
    std::size_t WaitingCount() const { return mWaiting.size(); }

private:
    using Waiting = std::variant<HeadlessCommand, Control>;

    // Behind earlier waiting entries too, so the order of the presses holds.
    bool MustWait() const;
    bool Carry(HeadlessCommand entry);
    void CarryControl(Control control);

    std::vector<Waiting> mWaiting;
    Observer mObserver;
    ControlObserver mControlObserver;
};
