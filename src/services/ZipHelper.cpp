/*
 * Packs files and folder trees with libzip and unpacks archives entry by entry. Packing opens a
 * new archive, registers the sources by path and leaves reading and writing to the close, so the
 * source files must still exist at that point; a failure before it discards the handle and writes
 * no archive. Unpacking from a file or from memory ends in the shared UnZipArchive, which checks
 * where an entry would land before touching the disk for it. Its callers own the handle and
 * discard it afterwards.
 */
#include "services/ZipHelper.h"

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Bytes moved per read in WriteEntry, so memory use does not grow with the size of an entry.
constexpr std::size_t kUnpackBlock = 2048;

// For a failed zip_open, which leaves no archive to ask for its error text. The text belongs to
// the zip_error_t, so it is copied before zip_error_fini releases it.
std::string ErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Callers end what with its own separator. An empty reason drops the second colon: "cannot write
// file: " and "a.txt" log as "cannot write file: a.txt".
void LogError(std::string_view what, std::string_view subject, std::string_view reason)
{
    std::string text(what);
    text += subject;
    if (!reason.empty()) {
        text += ": ";
        text += reason;
    }
    engine::Log::Error(text);
}

// The error_code overload makes a missing or unreachable path answer false instead of throwing.
// Links are followed, so a link to a regular file counts.
bool IsRegularFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// "maps/a.txt" gives "a.txt", a name without a slash is returned whole, and "maps/" gives an empty
// text.
std::string LastSegment(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates the folder that will hold the archive; libzip only writes the file at close.
bool PrepareArchiveFolder(const std::string& zipedFile)
{
    const fs::path parent = fs::path(zipedFile).parent_path();
    // A bare file name has no parent; the archive then goes into the working folder.
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        LogError("cannot create folder: ", parent.string(), ec.message());
        return false;
    }
    return true;
}

// ZIP_TRUNCATE starts from an empty archive even when the file exists, but the old file is
// replaced only at close. The caller must end a non-null handle with CloseArchive or zip_discard.
zip_t* CreateArchive(const std::string& zipedFile)
{
    if (!PrepareArchiveFolder(zipedFile)) return nullptr;
    int code = 0;
    zip_t* archive = zip_open(zipedFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) LogError("cannot create zip: ", zipedFile, ErrorText(code));
    return archive;
}

// Consumes the handle on both paths. A failed zip_close leaves the archive open, so its error text
// can still be read, and it must then be discarded to free it.
bool CloseArchive(zip_t* archive, const std::string& zipedFile)
{
    if (zip_close(archive) == 0) return true;
    LogError("cannot write zip: ", zipedFile, zip_strerror(archive));
    zip_discard(archive);
    return false;
}

// Adds a file entry that libzip reads from disk while the archive is written.
bool AddFileEntry(zip_t* archive, const fs::path& source, const std::string& entryName)
{
    // Start 0 and length -1 take the whole file.
    zip_source_t* data = zip_source_file(archive, source.c_str(), 0, -1);
    if (data == nullptr) {
        LogError("cannot read file: ", source.string(), zip_strerror(archive));
        return false;
    }
    // ZIP_FL_OVERWRITE replaces an entry of the same name instead of failing. On success the
    // archive owns data.
    const zip_int64_t index = zip_file_add(archive, entryName.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // A failed add leaves the source with the caller, so it is freed here.
        zip_source_free(data);
        LogError("cannot add zip entry: ", entryName, zip_strerror(archive));
        return false;
    }
    // Entries carry the time of packing, not the modification time of the source file.
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), std::time(nullptr), 0);
    return true;
}

// Components of a canonical path without the empty one a trailing separator leaves.
std::vector<fs::path> Components(const fs::path& path)
{
    std::vector<fs::path> parts;
    for (const auto& part : path)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Compares whole components rather than text, so "/out/data2" is not within "/out/data". The root
// itself counts as within.
bool IsWithin(const std::vector<fs::path>& root, const fs::path& candidate)
{
    const auto parts = Components(candidate);
    // Also keeps std::equal from reading past the end of parts.
    if (parts.size() < root.size()) return false;
    return std::equal(root.begin(), root.end(), parts.begin());
}

bool IsSymlinkEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return false;
    // Unix archives keep the file mode in the upper 16 bits. Attributes 0xA1FF0000 give mode
    // 0xA1FF, whose type bits 0xA000 are S_IFLNK.
    const auto mode = static_cast<mode_t>(attributes >> 16);
    return (mode & S_IFMT) == S_IFLNK;
}

// A link on disk that points nowhere would be created through, wherever it points; canonical
// resolution cannot see where that is, so such a path is refused.
bool HasDanglingLink(const fs::path& root, const fs::path& relative)
{
    fs::path path = root;
    for (const auto& part : relative) {
        if (part.empty()) continue;
        path /= part;
        std::error_code ec;
        // symlink_status looks at the link itself, while exists below follows it; a link that is
        // there but whose target is not is the dangling case.
        const auto status = fs::symlink_status(path, ec);
        // Nothing can lie below the first missing segment, so the walk ends there.
        if (ec || status.type() == fs::file_type::not_found) return false;
        if (status.type() == fs::file_type::symlink && !fs::exists(path, ec)) return true;
    }
    return false;
}

// Names that must never be unpacked whatever the disk holds: absolute names and ".." segments.
bool HasUnsafeName(std::string_view name)
{
    if (!name.empty() && name.front() == '/') return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        // With no further slash, find gives npos and min turns it into the end of the name. For
        // "a/.." the segments are "a" (0 to 1) and ".." (2 to 4). Only a whole segment matches, so
        // "a..b" passes.
        const auto end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// Streams one entry to disk. The entry is opened before the target is truncated, so an entry that
// cannot be opened leaves an existing file as it was.
bool WriteEntry(zip_t* archive, zip_uint64_t index, const fs::path& target, const std::string& entryName)
{
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (entry == nullptr) {
        LogError("cannot open zip entry: ", entryName, zip_strerror(archive));
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        zip_fclose(entry);
        LogError("cannot write file: ", target.string(), "");
        return false;
    }
    std::array<char, kUnpackBlock> block{};
    bool ok = true;
    for (;;) {
        const zip_int64_t count = zip_fread(entry, block.data(), block.size());
        if (count < 0) {
            // The error text belongs to entry, so it is read before zip_fclose.
            LogError("cannot read zip entry: ", entryName, zip_file_strerror(entry));
            ok = false;
            break;
        }
        if (count == 0) break;
        out.write(block.data(), static_cast<std::streamsize>(count));
    }
    zip_fclose(entry);
    // Closing flushes the last bytes, and a failed write leaves the stream in a failed state, so
    // one check after the close covers the whole output.
    out.close();
    if (ok && !out) {
        LogError("cannot write file: ", target.string(), "");
        ok = false;
    }
    return ok;
}

}  // namespace

// Builds a one-entry archive: open, add, set the compression, then write at close.
bool ZipHelper::ZipFile(const std::string& fileToZip, const std::string& filePathInZip, const std::string& zipedFile,
                        int compressionLevel)
{
    if (!IsRegularFile(fileToZip)) {
        engine::Log::Error("file not exist: " + fileToZip);
        return false;
    }
    zip_t* archive = CreateArchive(zipedFile);
    if (archive == nullptr) return false;
    if (!AddFileEntry(archive, fileToZip, filePathInZip)) {
        zip_discard(archive);
        return false;
    }
    // A level of 12 becomes 9, and -3 becomes 0, which stores. The entry set below is index 0
    // because the archive started out empty.
    const int level = std::clamp(compressionLevel, 0, 9);
    const auto method = level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    zip_set_file_compression(archive, 0, method, static_cast<zip_uint32_t>(level));
    return CloseArchive(archive, zipedFile);
}

bool ZipHelper::ZipFile(const std::string& fileToZip, const std::string& zipedFile)
{
    return ZipFile(fileToZip, LastSegment(fileToZip), zipedFile, kDefaultCompressionLevel);
}

// All or nothing: one unreadable folder or refused entry anywhere in the tree discards the
// archive, and a file already at zipedFile stays.
bool ZipHelper::ZipFileDirectory(const std::string& strDirectory, const std::string& zipedFile)
{
    std::error_code ec;
    if (!fs::is_directory(strDirectory, ec)) {
        engine::Log::Error("file not exist: " + strDirectory);
        return false;
    }
    zip_t* archive = CreateArchive(zipedFile);
    if (archive == nullptr) return false;
    if (!ZipSetp(strDirectory, archive, "")) {
        zip_discard(archive);
        return false;
    }
    return CloseArchive(archive, zipedFile);
}

// Recurses one folder at a time and goes on after a failure, so false can still leave entries
// added to s. It neither closes nor discards s; that stays with the caller. Folders get no entry
// of their own, so empty ones are not recorded.
bool ZipHelper::ZipSetp(const std::string& strDirectory, zip* s, const std::string& parentPath)
{
    if (s == nullptr) return false;
    std::string folder = strDirectory;
    if (folder.empty() || folder.back() != '/') folder += '/';

    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        LogError("cannot read folder: ", folder, ec.message());
        return false;
    }
    bool ok = true;
    // increment reports through ec instead of throwing and moves to the end on an error, so ec is
    // checked after the loop.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        std::error_code typeError;
        // A linked folder could lead back up the tree; pack real folders only.
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
            // The call stands before "&& ok" so that an earlier failure does not skip it. Inside
            // "a/", the sub-folder "b" passes on the prefix "a/b/".
            ok = ZipSetp(path.string(), s, parentPath + name + "/") && ok;
        } else if (it->is_regular_file(typeError)) {
            // This test follows links, so a linked file is packed with the content of its target.
            ok = AddFileEntry(s, path, parentPath + name) && ok;
        }
    }
    if (ec) {
        LogError("cannot read folder: ", folder, ec.message());
        ok = false;
    }
    return ok;
}

bool ZipHelper::UnZip(const std::string& zipedFile, const std::string& strDirectory, const std::string& password,
                      bool overWrite)
{
    if (!IsRegularFile(zipedFile)) {
        engine::Log::Error("file not exist: " + zipedFile);
        return false;
    }
    int code = 0;
    zip_t* archive = zip_open(zipedFile.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        LogError("cannot open zip: ", zipedFile, ErrorText(code));
        return false;
    }
    const bool ok = UnZipArchive(archive, zipedFile, strDirectory, password, overWrite);
    // Nothing was changed, so the handle is discarded rather than closed.
    zip_discard(archive);
    return ok;
}

bool ZipHelper::UnZipBytes(const std::vector<std::uint8_t>& zipedContent, const std::string& strDirectory,
                           const std::string& password, bool overWrite)
{
    // libzip reads no bytes as an archive without entries; no bytes are no archive.
    if (zipedContent.empty()) {
        LogError("cannot open zip: ", "<memory>", "no data");
        return false;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads straight from zipedContent, which must
    // stay unchanged until the discard below.
    zip_source_t* source = zip_source_buffer_create(zipedContent.data(), zipedContent.size(), 0, &error);
    if (source == nullptr) {
        LogError("cannot open zip: ", "<memory>", zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        LogError("cannot open zip: ", "<memory>", zip_error_strerror(&error));
        // The archive takes over the source only when opening succeeds.
        zip_source_free(source);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    const bool ok = UnZipArchive(archive, "<memory>", strDirectory, password, overWrite);
    zip_discard(archive);  // also frees the source
    return ok;
}

bool ZipHelper::UnZipArchive(zip* archive, const std::string& source, const std::string& strDirectory,
                             const std::string& password, bool overWrite)
{
    std::error_code ec;
    const fs::path target = strDirectory.empty() ? fs::current_path(ec) : fs::path(strDirectory);
    if (ec) {
        LogError("cannot unzip ", source, ec.message());
        return false;
    }
    fs::create_directories(target, ec);
    // Links in the target path itself are resolved here, so that entries, resolved the same way,
    // are compared with the real location.
    const fs::path root = fs::weakly_canonical(target, ec);
    if (ec) {
        LogError("cannot create folder: ", target.string(), ec.message());
        return false;
    }
    const auto rootParts = Components(root);

    // Set once for the whole archive; zip_fopen_index uses it for encrypted entries.
    if (!password.empty()) zip_set_default_password(archive, password.c_str());

    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(archive, index, 0);
        if (rawName == nullptr) {
            LogError("cannot read zip entry name in ", source, zip_strerror(archive));
            ok = false;
            continue;
        }
        const std::string name = rawName;
        // "a/b.txt" splits into "a" and "b.txt", "b.txt" into "" and "b.txt", and the folder entry
        // "a/b/" into "a/b" and "".
        const auto slash = name.find_last_of('/');
        const std::string dir = slash == std::string::npos ? "" : name.substr(0, slash);
        const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);

        const fs::path dirPath = root / dir;
        const fs::path filePath = dirPath / file;
        // Resolved anew for each entry because links on disk, including one at the file's own
        // place, can lead elsewhere.
        const fs::path resolved = fs::weakly_canonical(filePath, ec);
        // Must come before create_directories, which would otherwise already make folders for a
        // refused entry.
        if (HasUnsafeName(name) || IsSymlinkEntry(archive, index) || ec || !IsWithin(rootParts, resolved) ||
            HasDanglingLink(root, fs::path(name))) {
            engine::Log::Warning("skip zip entry outside the target folder: " + name);
            ec.clear();
            ok = false;
            continue;
        }

        // An archive need not list its folders, so they are made from the file's own name.
        fs::create_directories(dirPath, ec);
        if (ec) {
            LogError("cannot create folder: ", dirPath.string(), ec.message());
            ec.clear();
            ok = false;
            continue;
        }
        // A folder entry is complete once its folder exists.
        if (file.empty()) continue;
        // A file kept this way is no failure; ok stays as it is.
        if (!overWrite && fs::exists(filePath, ec)) continue;
        ok = WriteEntry(archive, index, filePath, name) && ok;
    }
    return ok;
}
