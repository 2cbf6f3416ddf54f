/*
 * Reaches the installed audio through its slot; the returned reference owns nothing, so fetch it
 * again after Install.
 */
#include "battle/Presentation/IWarAudio.h"

#include <utility>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

IWarAudio& IWarAudio::Current()
{
    return *InterfaceSlot<IWarAudio, NullWarAudio>::Get();
}

void IWarAudio::Install(std::shared_ptr<IWarAudio> audio)
{
    InterfaceSlot<IWarAudio, NullWarAudio>::Install(std::move(audio));
}
