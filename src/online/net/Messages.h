#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "online/net/IMessageRaw.h"

namespace GameCore::Message {

template <class Kind>
struct MessageFieldOf;
struct Int;
struct String;
struct StringList;
template <>
struct MessageFieldOf<Int> {
    using type = std::int32_t;
};
template <>
struct MessageFieldOf<String> {
    using type = MessageString;
};
template <>
struct MessageFieldOf<StringList> {
    using type = MessageStringList;
};

// One class per block of Messages.def; fields start at their defaults (0, none, empty).
#define VELDORAN_MESSAGE_BEGIN(messageId, Class)                 \
    class Class final : public IMessageRaw {                     \
    public:                                                      \
        static constexpr std::int32_t kId = messageId;           \
        static constexpr std::string_view kName = #Class;        \
        std::int32_t id() const override { return kId; }         \
        std::string_view name() const override { return kName; } \
        void encode(ByteBuffer& buf) const override;             \
        void decode(ByteBuffer& buf) override;
#define VELDORAN_FIELD(Kind, Name) MessageFieldOf<Kind>::type Name{};
#define VELDORAN_MESSAGE_END(Class) \
    }                               \
    ;
#include "online/net/Messages.def"
#undef VELDORAN_MESSAGE_BEGIN
#undef VELDORAN_FIELD
#undef VELDORAN_MESSAGE_END

// A class of the set: its id, its simple name and how to make a fresh instance.
struct MessageType {
    std::int32_t pro = 0;
    std::string_view name;
    std::unique_ptr<IMessageRaw> (*create)() = nullptr;
};

// Every class of Messages.def, in the table's order.
const std::array<MessageType, 19>& AllMessageTypes();

}  // namespace GameCore::Message
