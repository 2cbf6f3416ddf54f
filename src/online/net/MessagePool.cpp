/*
 * Registers the protocol's classes in MessageDictionary and creates messages from their ids. The
 * constructor looks up each listed id in AllMessageTypes and hands the entry to Register; later
 * GetMessage asks the dictionary for that entry and calls its create function.
 */
#include "online/net/MessagePool.h"

#include <algorithm>
#include <array>

#include "online/net/MessageDictionary.h"

namespace Com::Brenk::Varnbase::Message {

using GameCore::Message::IMessageRaw;
using GameCore::Message::MessageDictionary;
using GameCore::Message::MessageType;

namespace {

// The order matters only for which duplicate a second registration reports.
constexpr std::array<std::int32_t, 19> kRegistrationOrder = {5004,  5000,  5002,  5009,  5003,  5005,  5008,
                                                             5010,  5007,  5001,  5006,  16003, 16006, 16002,
                                                             16007, 16005, 16004, 16000, 16001};

}  // namespace

MessagePool::MessagePool()
{
    const auto& types = GameCore::Message::AllMessageTypes();
    for (std::int32_t id : kRegistrationOrder) {
        const auto found = std::find_if(types.begin(), types.end(), [id](const MessageType& t) { return t.pro == id; });
        // An id without a class in the table is skipped without a log line.
        if (found != types.end()) Register(id, *found);
    }
}

void MessagePool::Register(std::int32_t protocal, const MessageType& messageType)
{
    // The dictionary stores this address, so messageType must outlive it; the constructor passes
    // elements of a static array.
    MessageDictionary::Add(protocal, messageType.name, &messageType);
}

std::unique_ptr<IMessageRaw> MessagePool::GetMessage(std::int32_t id)
{
    const MessageType* type = MessageDictionary::GetMessageType(id);
    if (type == nullptr || type->create == nullptr) return nullptr;
    return type->create();
}

std::unique_ptr<IMessageRaw> MessagePool::GetMessageByNew(std::int32_t pro, const std::span<const std::uint8_t>* m)
{
    std::unique_ptr<IMessageRaw> message = GetMessage(pro);
    // Without bytes the message keeps its default fields.
    if (message && m != nullptr) message->MergeFromRaw(*m);
    return message;
}

}  // namespace Com::Brenk::Varnbase::Message
