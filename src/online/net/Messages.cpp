/*
 * Expands Messages.def three times: into the encode bodies, the decode bodies and the table of
 * types. Both directions follow the same field list, so reordering it changes the wire format on
 * both sides at once.
 */
#include "online/net/Messages.h"

namespace GameCore::Message {

#define VELDORAN_MESSAGE_BEGIN(messageId, Class)               \
    void Class::encode([[maybe_unused]] ByteBuffer& buf) const \
    {
// Kind is pasted into the helper's name: a field (Int, Code) would become writeInt(buf, Code);.
#define VELDORAN_FIELD(Kind, Name) write##Kind(buf, Name);
#define VELDORAN_MESSAGE_END(Class) }
#include "online/net/Messages.def"
#undef VELDORAN_MESSAGE_BEGIN
#undef VELDORAN_FIELD
#undef VELDORAN_MESSAGE_END

#define VELDORAN_MESSAGE_BEGIN(messageId, Class)         \
    void Class::decode([[maybe_unused]] ByteBuffer& buf) \
    {
#define VELDORAN_FIELD(Kind, Name) Name = read##Kind(buf);
#define VELDORAN_MESSAGE_END(Class) }
#include "online/net/Messages.def"
#undef VELDORAN_MESSAGE_BEGIN
#undef VELDORAN_FIELD
#undef VELDORAN_MESSAGE_END

const std::array<MessageType, 19>& AllMessageTypes()
{
#define VELDORAN_MESSAGE_BEGIN(messageId, Class) \
    MessageType{Class::kId, Class::kName, []() -> std::unique_ptr<IMessageRaw> { return std::make_unique<Class>(); }},
#define VELDORAN_FIELD(Kind, Name)
#define VELDORAN_MESSAGE_END(Class)
    // Built on the first call and kept until the program ends, so pointers to its elements can be
    // stored.
    static const std::array<MessageType, 19> types = {
#include "online/net/Messages.def"
    };
#undef VELDORAN_MESSAGE_BEGIN
#undef VELDORAN_FIELD
#undef VELDORAN_MESSAGE_END
    return types;
}

}  // namespace GameCore::Message
