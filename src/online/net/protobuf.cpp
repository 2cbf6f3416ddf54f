/*
 * Encodes messages to bytes and rebuilds them by id through MessagePool, turning a decoding
 * failure into a log line and a null result.
 */
#include "online/net/protobuf.h"
#include "online/core/OnlineLog.h"

#include "base/Format.h"
#include "online/net/MessageDictionary.h"
#include "online/net/MessagePool.h"

using Com::Brenk::Varnbase::Message::MessagePool;

std::vector<std::uint8_t> protobuf::encode(const GameCore::Message::IMessageRaw& obj)
{
    return obj.ToByteArrayRaw();
}

std::unique_ptr<GameCore::Message::IMessageRaw> protobuf::decode(std::int32_t pro, std::span<const std::uint8_t> bytes)
{
    // No bytes means no fields to read, so the decoder is bypassed.
    if (bytes.empty()) return MessagePool::GetMessageByNew(pro, nullptr);
    try {
        return MessagePool::DeSerializeMessage(pro, &bytes);
    } catch (const MessageDecodeError& error) {
        // An id without a registered type is logged with "?" as its name. Other exception types
        // pass on to the caller.
        const GameCore::Message::MessageType* type = GameCore::Message::MessageDictionary::GetMessageType(pro);
        OnlineLog::Error(Format("Message {0} ({1}) does not decode, frame dropped: {2}", pro,
                                type != nullptr ? type->name : std::string_view("?"), error.what()));
        return nullptr;
    }
}
