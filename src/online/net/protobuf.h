#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "online/net/IMessageRaw.h"

// The two codec entries of the network registry: a message to its frame body, and a body to a
// message of the class registered for its id.
class protobuf {
public:
    protobuf() = delete;

    static std::vector<std::uint8_t> encode(const GameCore::Message::IMessageRaw& obj);
    // An empty body gives a fresh message. None for an unknown id, and none with an error logged
    // (the id, the class and why) for a body that does not hold the class's fields: the frame is
    // dropped, and the frames after it are unaffected.
    static std::unique_ptr<GameCore::Message::IMessageRaw> decode(std::int32_t pro,
                                                                  std::span<const std::uint8_t> bytes);
};
