#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "online/net/Messages.h"

namespace GameCore::Message {

struct MessageInfo {
    std::int32_t pro = 0;
    const MessageType* type = nullptr;
    std::string name;
};

// Which class a message id means, and which id a class name is sent as. Filled once at start-up
// (MessagePool), before any frame moves, and only read afterwards.
class MessageDictionary {
public:
    MessageDictionary() = delete;

    static inline const MessageInfo empty_info{};

    // A second id or name is logged and not added.
    static void Add(std::int32_t protocal, std::string_view name, const MessageType* t);
    // None when the id is not registered.
    static const MessageType* GetMessageType(std::int32_t protocal);
    // empty_info (id 0) for an empty name silently, and for an unregistered one with an error.
    static const MessageInfo& GetMessageInfoByName(std::string_view messageName);

    // Forgets every class; for a fresh registration in tests.
    static void Clear();

private:
    static inline std::map<std::int32_t, MessageInfo> protocToMessage;
    static inline std::map<std::string, MessageInfo, std::less<>> nameToMessage;
};

}  // namespace GameCore::Message
