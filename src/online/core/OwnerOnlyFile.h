#pragma once

#include <filesystem>
#include <string_view>

// Writes text to a file only its owner may read or write (mode 0600, also when it existed
// before). False when the file cannot be written.
bool WriteOwnerOnlyFile(const std::filesystem::path& file, std::string_view text);
