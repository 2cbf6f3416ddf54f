#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "online/net/IMessageRaw.h"
#include "online/net/Messages.h"

namespace Com::Brenk::Varnbase::Message {

// Registers the protocol's 19 classes in MessageDictionary when constructed (once, by the network
// registry), and makes messages by id.
class MessagePool {
public:
    MessagePool();

    // "register" in the protocol's own vocabulary, a keyword here.
    void Register(std::int32_t protocal, const GameCore::Message::MessageType& messageType);

    // A fresh message of the class registered for id; none for an unknown id.
    static std::unique_ptr<GameCore::Message::IMessageRaw> GetMessage(std::int32_t id);
    // GetMessage, its fields read from m when given; a failed read throws MessageDecodeError.
    static std::unique_ptr<GameCore::Message::IMessageRaw> GetMessageByNew(std::int32_t pro,
                                                                           const std::span<const std::uint8_t>* m);
    static std::unique_ptr<GameCore::Message::IMessageRaw> DeSerializeMessage(std::int32_t pro,
                                                                              const std::span<const std::uint8_t>* m)
    {
        return GetMessageByNew(pro, m);
    }

    std::string MSG_VER_STR = "2025-01-17 14:11:06";
    std::int64_t MSG_VER_NUM = 1737094266;
};

}  // namespace Com::Brenk::Varnbase::Message
