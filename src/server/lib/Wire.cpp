/*
 * Turns messages into bytes of the TCP wire and back. Heads go through the little-endian pair
 * ReadLe32 and AppendLe32, bodies through BodyWriter and BodyReader in big-endian, so neither pair
 * can stand in for the other. Received bytes enter through Feed, which has CheckHead judge each
 * head, cuts out the complete frames and keeps the unfinished rest in pending_ for the next call.
 * The body of a cut frame is still raw; a BodyReader decodes it field by field.
 */
#include "server/lib/Wire.h"

#include <cstring>

namespace gameserver {

std::uint32_t ReadLe32(const char* bytes)
{
    // Plain char may be signed: 0x80 would widen to 0xFFFFFF80 and its sign bits would spoil the
    // higher bytes of the result.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void AppendLe32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string ServerFrame(int id, std::string_view body)
{
    std::string frame;
    frame.reserve(kServerHeadSize + body.size());
    // The length counts the head as well: a 5-byte body gives 13.
    AppendLe32(frame, static_cast<std::uint32_t>(kServerHeadSize + body.size()));
    AppendLe32(frame, static_cast<std::uint32_t>(id));
    frame.append(body);
    return frame;
}

std::string ClientFrame(int id, std::string_view body)
{
    // The explicit 4 keeps the zero bytes; built from the bare literal, the string would end after
    // 0x76.
    std::string frame("\x76\0\0\0", 4);
    AppendLe32(frame, static_cast<std::uint32_t>(kClientHeadSize + body.size()));
    AppendLe32(frame, static_cast<std::uint32_t>(id));
    frame.append(body);
    return frame;
}

BodyWriter& BodyWriter::Int(std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<char>((u >> shift) & 0xFF));
    return *this;
}

BodyWriter& BodyWriter::String(std::string_view text)
{
    Int(static_cast<std::int32_t>(text.size()));
    bytes_.append(text);
    return *this;
}

BodyWriter& BodyWriter::StringList(const std::vector<std::string>& texts)
{
    const auto count = static_cast<std::uint16_t>(texts.size());
    bytes_.push_back(static_cast<char>(count >> 8));
    bytes_.push_back(static_cast<char>(count & 0xFF));
    for (const std::string& text : texts) String(text);
    return *this;
}

bool BodyReader::Take(std::size_t count, const char*& at)
{
    // pos_ never passes the end, so this subtraction cannot wrap, while pos_ + count could for a
    // huge count. A failed read leaves pos_ where it was.
    if (!ok_ || body_.size() - pos_ < count) {
        ok_ = false;
        return false;
    }
    at = body_.data() + pos_;
    pos_ += count;
    return true;
}

std::int32_t BodyReader::Int()
{
    const char* at = nullptr;
    if (!Take(4, at)) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
                                     static_cast<std::uint32_t>(b[2]) << 8 | static_cast<std::uint32_t>(b[3]));
}

std::int16_t BodyReader::Short()
{
    const char* at = nullptr;
    if (!Take(2, at)) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    // The bytes are joined as unsigned and then read as signed: FF FE is 65534, which becomes -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] << 8 | b[1]));
}

std::string BodyReader::String()
{
    const std::int32_t count = Int();
    // Must come before the cast to size_t, which would turn -1 into an enormous count. It also
    // fails the reader for the fields that follow.
    if (count < 0) ok_ = false;
    const char* at = nullptr;
    if (!ok_ || !Take(static_cast<std::size_t>(count), at)) return {};
    return std::string(at, static_cast<std::size_t>(count));
}

std::vector<std::string> BodyReader::StringList()
{
    const std::int16_t count = Short();
    std::vector<std::string> texts;
    // Testing ok_ ends the loop at the first text that runs out, so a large count in a short body
    // costs no further rounds. The partly read list is then dropped.
    for (int i = 0; ok_ && i < count; ++i) texts.push_back(String());
    return ok_ ? texts : std::vector<std::string>{};
}

const char* ClientFrameCutter::ErrorName(Error error)
{
    switch (error) {
        case Error::None:
            return "none";
        case Error::BadSign:
            return "bad_sign";
        case Error::BadLength:
            return "bad_length";
        case Error::UnknownId:
            return "unknown_id";
    }
    return "unknown";
}

// None means only that nothing is wrong so far; the head may still be incomplete. The caller keeps
// at within pending_.
ClientFrameCutter::Error ClientFrameCutter::CheckHead(std::size_t at) const
{
    const std::size_t have = pending_.size() - at;
    const char* head = pending_.data() + at;
    static constexpr char kSign[4] = {0x76, 0, 0, 0};
    // Compares just the bytes that have arrived: 76 00 passes for now, 76 01 fails without waiting
    // for the rest.
    if (std::memcmp(head, kSign, have < 4 ? have : 4) != 0) return Error::BadSign;
    if (have >= 8) {
        // Read as signed, as the peer writes it: 0xFFFFFFFF is -1, never a huge frame.
        const auto length = static_cast<std::int32_t>(ReadLe32(head + 4));
        // The lower bound is tested first, so the cast for the upper one never sees a negative
        // length. A length of 12 is a frame with an empty body.
        if (length < static_cast<std::int32_t>(kClientHeadSize) || static_cast<std::size_t>(length) > cap_) {
            return Error::BadLength;
        }
    }
    if (have >= 12 && !IsClientId(static_cast<std::int32_t>(ReadLe32(head + 8)))) return Error::UnknownId;
    return Error::None;
}

ClientFrameCutter::Error ClientFrameCutter::Feed(std::string_view bytes, std::vector<Frame>& frames)
{
    pending_.append(bytes);
    // Measured before cutting, so the peak includes complete frames that leave the buffer in this
    // same call.
    if (pending_.size() > largest_) largest_ = pending_.size();
    std::size_t at = 0;
    while (at < pending_.size()) {
        const Error error = CheckHead(at);
        if (error != Error::None) {
            // Frames cut earlier in this call stay in the caller's list, which Feed only appends
            // to.
            pending_.clear();
            return error;
        }
        if (pending_.size() - at < kClientHeadSize) break;
        // CheckHead has already held this length to at least the head size, so the body size
        // computed below cannot wrap.
        const std::size_t length = ReadLe32(pending_.data() + at + 4);
        if (pending_.size() - at < length) break;
        frames.push_back({static_cast<int>(ReadLe32(pending_.data() + at + 8)),
                          pending_.substr(at + kClientHeadSize, length - kClientHeadSize)});
        at += length;
    }
    // One erase for all cut frames, instead of shifting the buffer for each. With a 20-byte frame
    // and 5 bytes of the next, at is 20 and the 5 bytes stay.
    pending_.erase(0, at);
    return Error::None;
}

}  // namespace gameserver
