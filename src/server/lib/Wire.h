#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The game server's side of the TCP wire: client frames come in with a 12-byte head (sign 0x76 0 0 0,
// total length, message id; both little-endian), server frames go out with an 8-byte head (total
// length, id). Bodies are big-endian fields in declaration order. Written apart from the client's
// codec so that one side's mistake shows against the other.
namespace gameserver {

constexpr std::size_t kClientHeadSize = 12;
constexpr std::size_t kServerHeadSize = 8;

std::uint32_t ReadLe32(const char* bytes);
void AppendLe32(std::string& out, std::uint32_t value);

// A server frame (for the server) and a client frame (for the tests' own drivers).
std::string ServerFrame(int id, std::string_view body);
std::string ClientFrame(int id, std::string_view body);

// Big-endian body fields.
class BodyWriter {
public:
    BodyWriter& Int(std::int32_t value);
    BodyWriter& String(std::string_view text);
    BodyWriter& StringList(const std::vector<std::string>& texts);
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Reads fields until one runs past the end or has a bad count; from then on every read gives the
// default and ok() is false, so a decoder reads all its fields and checks once.
class BodyReader {
public:
    explicit BodyReader(std::string_view body) : body_(body) {}
    std::int32_t Int();
    std::int16_t Short();
    std::string String();
    std::vector<std::string> StringList();
    bool ok() const { return ok_; }

private:
    bool Take(std::size_t count, const char*& at);
    std::string_view body_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Cuts client frames out of a byte stream. A head is judged as soon as its bytes are there: a wrong
// sign, a length outside [12, cap] or an unknown id is an error and nothing after it is read. The
// pending bytes never exceed the cap as long as no more than Room() bytes are fed at once.
class ClientFrameCutter {
public:
    enum class Error { None, BadSign, BadLength, UnknownId };
    struct Frame {
        int id;
        std::string body;
    };

    explicit ClientFrameCutter(std::size_t frameCap) : cap_(frameCap) {}

    Error Feed(std::string_view bytes, std::vector<Frame>& frames);
    std::size_t Pending() const { return pending_.size(); }
    std::size_t Largest() const { return largest_; }
    // How many bytes may be fed next without the pending bytes passing the cap.
    std::size_t Room() const { return cap_ - pending_.size(); }

    static bool IsClientId(int id) { return id >= 16000 && id <= 16007; }
    static const char* ErrorName(Error error);

private:
    Error CheckHead(std::size_t at) const;
    std::size_t cap_;
    std::string pending_;
    std::size_t largest_ = 0;
};

}  // namespace gameserver
