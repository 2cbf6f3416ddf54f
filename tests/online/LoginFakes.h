/*
 * Fakes for the zone connection and the zone table, so that login code can run without a network
 * or a loaded configuration. JournalLink writes what it is asked to do into a LinkJournal that the
 * test shares; the test then plays the server by setting the journal's flags and calling its
 * listener.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/cfg/ConfigServer.h"
#include "online/net/NetSocket.h"
#include "record/DataBase.h"
#include "runtime/zr/cfg/ServerConfigSource.h"

namespace login_test {

// What the request layer did to its zone connection; the test opens and drops it.
struct LinkJournal {
    std::vector<std::string> connects;
    std::vector<GameCore::Message::C2S_Common> sent;
    // The listener of the latest Connect; a new one replaces it.
    zr::net::INetLink::Listener listener;
    bool connected = false;
    bool connecting = false;
};

class JournalLink : public zr::net::INetLink {
public:
    explicit JournalLink(std::shared_ptr<LinkJournal> journal) : journal(std::move(journal)) {}
    void Connect(const std::string& ip, std::int32_t, Listener listener) override
    {
        journal->connects.push_back(ip);
        journal->listener = std::move(listener);
        // Nothing here ends the attempt but Close. To open the link, the test sets connected and
        // clears connecting itself.
        journal->connecting = true;
    }
    void Send(const GameCore::Message::C2S_Common& message) override { journal->sent.push_back(message); }
    // Only the flags fall: the records stay and the listener is not told.
    void Close(DisType) override { journal->connected = journal->connecting = false; }
    bool Connected() const override { return journal->connected; }
    bool Connecting() const override { return journal->connecting; }
    std::shared_ptr<LinkJournal> journal;
};

// A zone table of one zone, "18001".
class OneZoneConfig : public zr::cfg::ServerConfigSource {
public:
    DataRef GetConfig(std::string_view) const override { return nullptr; }
    double getServerTimer() const override { return 0; }
    DataRef getZone(std::string_view zid) const override
    {
        // Any other zone gets null, so callers meet the case of an unknown zone as well.
        if (zid != "18001") return nullptr;
        return zr::cfg::ConfigServer::Parse(R"(["Zone One",["enciphered",7000],0,0,0,0,0,"",0,0,0,1,"",""])");
    }
    DataRef Parse(std::string_view text) const override { return zr::cfg::ConfigServer::Parse(text); }
};

}  // namespace login_test
