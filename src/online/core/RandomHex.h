#pragma once

#include <cstddef>
#include <string>

// Lower-case hex of `bytes` bytes from OpenSSL's generator; empty when the generator fails.
std::string RandomHex(std::size_t bytes);
