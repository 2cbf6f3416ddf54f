/*
 * Names the reasons a connection can end and the states a TCP connection can be in, and gives each
 * enumerator its text through a specialization of EnumNameTable. The tables hold the spellings
 * that logs and listener texts use, so a change to an enumerator has to be made in its table too.
 */
#pragma once

#include <array>

#include "base/EnumNames.h"

// Why a connection ended. Its name starts the text the disconnect listener gets
// ("ConnTimeout:Tcp connect timeout!_2").
enum class DisType {
    NetDie = 0,
    ClearNet = 1,
    GameDestroy = 2,
    ConnTimeout = 3,
    ConnException = 4,
    Exception = 5,
    RecvError = 6
};

// The state of one TCP connection; every change is logged.
enum class NetState { Disconnected = 0, Connecting = 1, Connected = 2, Droped = 3 };

template <>
struct EnumNameTable<DisType> {
    static constexpr std::array<EnumNameEntry<DisType>, 7> entries{{{DisType::NetDie, "NetDie"},
                                                                    {DisType::ClearNet, "ClearNet"},
                                                                    {DisType::GameDestroy, "GameDestroy"},
                                                                    {DisType::ConnTimeout, "ConnTimeout"},
                                                                    {DisType::ConnException, "ConnException"},
                                                                    {DisType::Exception, "Exception"},
                                                                    {DisType::RecvError, "RecvError"}}};
};

// The array size is written by hand. More entries than the size does not compile, while a size
// larger than the list leaves value-initialized entries at the end, so both have to grow together.
template <>
struct EnumNameTable<NetState> {
    static constexpr std::array<EnumNameEntry<NetState>, 4> entries{{{NetState::Disconnected, "Disconnected"},
                                                                     {NetState::Connecting, "Connecting"},
                                                                     {NetState::Connected, "Connected"},
                                                                     {NetState::Droped, "Droped"}}};
};
