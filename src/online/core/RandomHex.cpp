/*
 * Draws each byte on its own and writes its high half first, so 0xA5 becomes "a5", two characters
 * per byte.
 */
#include "online/core/RandomHex.h"

#include <openssl/rand.h>

std::string RandomHex(std::size_t bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) return {};
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 0x0F]);
    }
    return out;
}
