#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct zip;  // libzip's archive handle; libzip stays private to this library

// Packs files and folder trees into zip archives and unpacks archives from a file or from memory.
// Nothing throws: each operation answers whether it succeeded and logs what went wrong.
//
// Unpacking never writes outside the target folder: an entry whose name is absolute, holds a ".."
// segment, is a symbolic link, or resolves (through links already on disk) outside the target is
// skipped with a warning, and the other entries are still unpacked.
class ZipHelper {
public:
    static constexpr int kDefaultCompressionLevel = 5;

    ZipHelper() = delete;

    // One file into a new archive (an existing archive is replaced), as the entry filePathInZip,
    // compressed at compressionLevel (0 stores, 1 to 9 deflate; other values are clamped).
    static bool ZipFile(const std::string& fileToZip, const std::string& filePathInZip, const std::string& zipedFile,
                        int compressionLevel);
    // One file into a new archive, the entry named after the file's last path segment.
    static bool ZipFile(const std::string& fileToZip, const std::string& zipedFile);

    // A folder tree into a new archive; entries are named relative to strDirectory.
    static bool ZipFileDirectory(const std::string& strDirectory, const std::string& zipedFile);
    // Adds the files of strDirectory (and its sub-folders) to an open archive, each entry name
    // prefixed by parentPath ("" or ending in "/").
    static bool ZipSetp(const std::string& strDirectory, zip* s, const std::string& parentPath);

    // Unpacks into strDirectory ("" is the working folder). password opens encrypted entries; with
    // overWrite false existing files are left as they are. Answers false when an entry was refused
    // or could not be written (the others are unpacked all the same) or the archive cannot be read.
    static bool UnZip(const std::string& zipedFile, const std::string& strDirectory, const std::string& password = "",
                      bool overWrite = true);
    static bool UnZipBytes(const std::vector<std::uint8_t>& zipedContent, const std::string& strDirectory,
                           const std::string& password = "", bool overWrite = true);

private:
    static bool UnZipArchive(zip* archive, const std::string& source, const std::string& strDirectory,
                             const std::string& password, bool overWrite);
};
