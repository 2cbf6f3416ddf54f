/*
 * Keeps two maps over the same registrations, one from id to class for incoming frames and one
 * from name to id for outgoing ones. Add fills both, and the lookups take no lock.
 */
#include "online/net/MessageDictionary.h"
#include "online/core/OnlineLog.h"

#include "base/Format.h"

namespace GameCore::Message {

void MessageDictionary::Add(std::int32_t protocal, std::string_view name, const MessageType* t)
{
    if (protocToMessage.contains(protocal)) {
        OnlineLog::Debug(
            LogLevel::Error,
            Format("This message id already exists: messageId ->{0}<-  messageName ->{1}<-", protocal, name));
        return;
    }
    const MessageInfo info{protocal, t, std::string(name)};
    protocToMessage.emplace(protocal, info);
    // The id is already stored at this point. After Add(1, "A") and Add(2, "A"), GetMessageType(2)
    // finds its type while the name "A" still gives id 1.
    if (nameToMessage.contains(name)) {
        OnlineLog::Debug(
            LogLevel::Error,
            Format("This message type already exists: messageId ->{0}<-  messageName ->{1}<-", protocal, name));
        return;
    }
    nameToMessage.emplace(std::string(name), info);
}

const MessageType* MessageDictionary::GetMessageType(std::int32_t protocal)
{
    const auto found = protocToMessage.find(protocal);
    return found == protocToMessage.end() ? nullptr : found->second.type;
}

const MessageInfo& MessageDictionary::GetMessageInfoByName(std::string_view messageName)
{
    if (messageName.empty()) return empty_info;
    const auto found = nameToMessage.find(messageName);
    if (found != nameToMessage.end()) return found->second;
    OnlineLog::Error(Format("message:{0} not regist!", messageName));
    return empty_info;
}

void MessageDictionary::Clear()
{
    protocToMessage.clear();
    nameToMessage.clear();
}

}  // namespace GameCore::Message
