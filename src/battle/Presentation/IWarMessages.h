#pragma once

#include <memory>
#include <string>
#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// The battle HUD's message columns: a new battle message in the player side's column or the
// opponent side's. The HUD window may be absent; callers ask first.
class IWarMessages {
public:
    virtual ~IWarMessages() = default;

    virtual bool HasWarWindow() const = 0;
    virtual void ShowWarMsg(const std::string& msg, bool isPlayer) = 0;

    static std::shared_ptr<IWarMessages> Instance();
    static void Install(std::shared_ptr<IWarMessages> messages);
};

// A headless HUD that exists and shows nothing (it keeps nothing either, so a long battle grows no
// memory here).
class NullWarMessages : public IWarMessages {
public:
    bool HasWarWindow() const override { return hasWarWindow; }
    void ShowWarMsg(const std::string&, bool) override {}

    bool hasWarWindow = true;
};

inline std::shared_ptr<IWarMessages> IWarMessages::Instance()
{
    return InterfaceSlot<IWarMessages, NullWarMessages>::Get();
}

inline void IWarMessages::Install(std::shared_ptr<IWarMessages> messages)
{
    InterfaceSlot<IWarMessages, NullWarMessages>::Install(std::move(messages));
}
