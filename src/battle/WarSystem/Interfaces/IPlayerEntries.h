#pragma once

#include <memory>
#include <optional>

#include "battle/Headless/HeadlessCommand.h"

// Where the local player's entries go: the HUD's presses, the battlefield's taps (as cells) and the
// tool and result buttons' controls. Presentation and the command items hand every entry here and
// never act on the items or the controller themselves, so a shown battle plays, records and
// replays as a headless one. The installed one (PlayerEntries by default) carries an entry out at
// once, or, while a tick is at work, once it is done.
class IPlayerEntries {
public:
    // What the tool and result buttons ask of the battle's controller.
    enum class Control : std::int32_t { PAUSE = 0, RESUME = 1, QUIT = 2, RESTART = 3, NEXT = 4 };

    virtual ~IPlayerEntries() = default;

    // Whether the command items took the entry, when it was carried out now; none while it waits.
    virtual std::optional<bool> Enter(HeadlessCommand entry) = 0;
    virtual void EnterControl(Control control) = 0;
    // Once a frame, after the frame's work: carries out what waited for a tick to end.
    virtual void Update() = 0;

    static std::shared_ptr<IPlayerEntries> Instance();
    // Null puts a fresh default back.
    static void Install(std::shared_ptr<IPlayerEntries> entries);
};
