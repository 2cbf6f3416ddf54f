#pragma once

#include <stdexcept>

// A cipher or encoding step that could not be done: a key or IV of the wrong length, bad padding,
// truncated data, text that is not Base64. Its message never holds a key, an IV or the data.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
