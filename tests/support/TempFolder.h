/*
 * Makes a uniquely named folder on construction, offers helpers to write and read files, and
 * deletes the whole tree on destruction.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempFolder {
public:
    TempFolder()
    {
        // Shared by all instances, so names made in one process differ even if the random numbers
        // repeat.
        static std::atomic<unsigned> counter{0};
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::random_device device;
        for (int attempt = 0; attempt < 100 && mPath.empty(); ++attempt) {
            std::filesystem::path candidate =
                (error ? std::filesystem::path("/tmp") : base) /
                ("veldoran-test-" + std::to_string(device()) + "-" + std::to_string(counter++));
            // True only when this call created the directory, so a folder that already exists is
            // never adopted and later deleted.
            if (std::filesystem::create_directory(candidate, error)) mPath = candidate;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // An empty path means no folder was made. The error_code overload reports failure without
        // throwing a filesystem error from the destructor.
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }

    // Writes a file below the folder (creating its folders) and answers its full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const
    {
        // Must be a relative path: operator/ drops mPath when its right side is absolute.
        const std::filesystem::path file = mPath / relative;
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        // Binary keeps the bytes as given, and trunc replaces an earlier file.
        std::ofstream stream(file, std::ios::out | std::ios::binary | std::ios::trunc);
        stream.write(content.data(), static_cast<std::streamsize>(content.size()));
        return file;
    }

    static std::string Read(const std::filesystem::path& file)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream stream(file, std::ios::in | std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path mPath;
};
