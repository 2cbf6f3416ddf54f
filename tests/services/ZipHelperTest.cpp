/*
 * Checks packing and unpacking of zip archives against real files in temporary folders. Input
 * archives are mostly built with libzip directly and results are read back from disk or through
 * libzip, so a mistake shared by the packing and unpacking code cannot hide itself. The unpacking
 * tests cover entries that would land outside the target, links already on disk, overwriting,
 * in-memory archives, unreadable input and passwords. The packing tests cover entry names,
 * compression level, replacement of an old archive and complete round trips. Log lines are counted
 * as well, since a refusal has to be reported and not only returned.
 */
#include "services/ZipHelper.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// One archive member to write. For a symbolic link the content is the path the link points to,
// which is how zip archives store links.
struct Entry {
    std::string name;
    std::string content;
    enum Kind { File, Folder, Symlink } kind = File;
};

// Writes an archive with libzip directly, so the tests do not depend on the code under test.
bool WriteArchive(const fs::path& file, const std::vector<Entry>& entries, const char* password = nullptr)
{
    int code = 0;
    // Truncation drops whatever archive was there, so the result holds just the given entries.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) return false;
    for (const Entry& entry : entries) {
        if (entry.kind == Entry::Folder) {
            if (zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) return false;
            continue;
        }
        // The last argument 0 leaves the buffer owned by the caller. libzip does not copy it and
        // reads it only in zip_close, so the entries must stay alive until then.
        zip_source_t* data = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A successful zip_file_add takes over the source; after a failure it still belongs to
            // the caller and has to be freed here.
            zip_source_free(data);
            zip_discard(archive);
            return false;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Unix file modes sit in the upper 16 bits of the external attributes. S_IFLNK | 0777 is
        // 0xA1FF, so the stored value is 0xA1FF0000, which marks the entry as a link.
        if (entry.kind == Entry::Symlink)
            zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        if (password != nullptr) zip_file_set_encryption(archive, at, ZIP_EM_AES_256, password);
    }
    // The file is written only at this point, so an unreadable source or a full disk shows up here
    // and not in the calls above.
    return zip_close(archive) == 0;
}

// Gives an empty set when the archive cannot be opened. Order and repeated names are lost, so
// compare it with a set of expected names.
std::set<std::string> EntryNames(const fs::path& file)
{
    std::set<std::string> names;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
    if (archive == nullptr) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.insert(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    // Closes a read-only archive without trying to write anything back.
    zip_discard(archive);
    return names;
}

zip_uint16_t CompressionOf(const fs::path& file, const char* name)
{
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, nullptr);
    zip_stat_t stat;
    zip_stat_init(&stat);
    const bool found = archive != nullptr && zip_stat(archive, name, 0, &stat) == 0;
    if (archive != nullptr) zip_discard(archive);
    // 0xFFFF stands for a missing archive or entry. Zero would not do, because it is the value of
    // ZIP_CM_STORE and would pass for an uncompressed entry.
    return found ? stat.comp_method : 0xFFFF;
}

std::vector<std::uint8_t> Bytes(const fs::path& file)
{
    const std::string text = TempFolder::Read(file);
    return {text.begin(), text.end()};
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as existing. A plain
    // fs::exists would follow it and report nothing there.
    return fs::exists(fs::symlink_status(path, ec));
}

class ZipHelperTest : public ::testing::Test {
protected:
    // Must stay declared before the two paths, which are built from it during member
    // initialisation. The out folder is only a path at this point and is not created.
    TempFolder temp;
    fs::path archive = temp.path() / "in.zip";
    fs::path out = temp.path() / "out";
};

TEST_F(ZipHelperTest, UnZipRefusesEachEscapingEntryAndStillUnpacksTheRest)
{
    struct Case {
        const char* label;
        Entry hostile;
        fs::path mustNotExist;  // relative to the temp folder
    };
    // Each path names the place where a careless unpacker would put the entry. For example,
    // a/../../x resolves to ../x, which is x beside the out folder. An absolute name must not be
    // rescued by stripping its slash, and a/../inside.txt is refused although it would resolve to
    // a place inside the target.
    const Case cases[] = {
        {"parent", {"../evil.txt", "evil"}, "evil.txt"},
        {"absolute", {"/abs.txt", "evil"}, "out/abs.txt"},
        {"climbs out through a folder", {"a/../../x", "evil"}, "x"},
        {"dot dot that stays inside", {"a/../inside.txt", "evil"}, "out/inside.txt"},
        {"symbolic link", {"link", "../../etc", Entry::Symlink}, "out/link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A folder per case keeps files left by one case from satisfying or spoiling the checks of
        // the next.
        TempFolder local;
        const fs::path zip = local.path() / "in.zip";
        const fs::path target = local.path() / "out";
        // The refused entry sits between two good ones, so last.txt appears only if unpacking went
        // on after the refusal.
        ASSERT_TRUE(WriteArchive(zip, {{"first.txt", "1"}, c.hostile, {"sub/last.txt", "2"}}));

        LogCapture log;
        // One refused entry makes the whole call return false, even though the remaining files are
        // written.
        EXPECT_FALSE(ZipHelper::UnZip(zip.string(), target.string()));

        EXPECT_EQ(TempFolder::Read(target / "first.txt"), "1");
        EXPECT_EQ(TempFolder::Read(target / "sub/last.txt"), "2");
        EXPECT_FALSE(Exists(local.path() / c.mustNotExist));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, c.hostile.name)) << log.Dump();
    }
}

TEST_F(ZipHelperTest, UnZipDoesNotFollowLinksOnDiskOutOfTheTarget)
{
    const fs::path outside = temp.path() / "outside";
    fs::create_directories(outside);
    fs::create_directories(out);
    fs::create_directory_symlink(outside, out / "linked");
    // The link's target does not exist. Opening the link for writing would create nowhere.txt
    // outside the target folder, which is what the check below looks for.
    fs::create_symlink(temp.path() / "nowhere.txt", out / "dangling.txt");
    ASSERT_TRUE(WriteArchive(archive, {{"linked/file.txt", "evil"}, {"dangling.txt", "evil"}, {"ok.txt", "ok"}}));

    LogCapture log;
    EXPECT_FALSE(ZipHelper::UnZip(archive.string(), out.string()));

    EXPECT_FALSE(Exists(outside / "file.txt"));
    EXPECT_FALSE(Exists(temp.path() / "nowhere.txt"));
    EXPECT_EQ(TempFolder::Read(out / "ok.txt"), "ok");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.Dump();
}

TEST_F(ZipHelperTest, UnZipCreatesFolderEntriesAndNestedFolders)
{
    // The archive has no entries for a or a/b, so the unpacker has to make those parent folders
    // itself.
    ASSERT_TRUE(WriteArchive(archive, {{"empty", "", Entry::Folder}, {"a/b/c.txt", "deep"}}));

    EXPECT_TRUE(ZipHelper::UnZip(archive.string(), out.string()));

    EXPECT_TRUE(fs::is_directory(out / "empty"));
    EXPECT_TRUE(fs::is_empty(out / "empty"));
    EXPECT_EQ(TempFolder::Read(out / "a/b/c.txt"), "deep");
}

TEST_F(ZipHelperTest, UnZipWithoutOverWriteKeepsExistingFilesButCreatesFolders)
{
    temp.Write("out/keep.txt", "old");
    ASSERT_TRUE(WriteArchive(archive, {{"keep.txt", "new"}, {"made/", "", Entry::Folder}, {"fresh.txt", "fresh"}}));

    // With overwriting off, a file that already exists is skipped and this counts as success, so
    // the call still returns true.
    EXPECT_TRUE(ZipHelper::UnZip(archive.string(), out.string(), "", false));
    EXPECT_EQ(TempFolder::Read(out / "keep.txt"), "old");
    EXPECT_TRUE(fs::is_directory(out / "made"));
    EXPECT_EQ(TempFolder::Read(out / "fresh.txt"), "fresh");

    EXPECT_TRUE(ZipHelper::UnZip(archive.string(), out.string(), "", true));
    EXPECT_EQ(TempFolder::Read(out / "keep.txt"), "new");
}

TEST_F(ZipHelperTest, UnZipBytesUnpacksAnArchiveHeldInMemory)
{
    ASSERT_TRUE(WriteArchive(archive, {{"m/one.txt", "memory"}, {"../evil.txt", "evil"}}));

    LogCapture log;
    // The in-memory route must apply the same refusal of escaping names as the file route, and
    // likewise unpack the rest.
    EXPECT_FALSE(ZipHelper::UnZipBytes(Bytes(archive), out.string()));

    EXPECT_EQ(TempFolder::Read(out / "m/one.txt"), "memory");
    EXPECT_FALSE(Exists(temp.path() / "evil.txt"));
}

TEST_F(ZipHelperTest, UnreadableArchivesFailWithAnError)
{
    temp.Write("garbage.zip", "this is not a zip archive");
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4};

    LogCapture log;
    EXPECT_FALSE(ZipHelper::UnZip((temp.path() / "missing.zip").string(), out.string()));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "file not exist: "));
    EXPECT_FALSE(ZipHelper::UnZip((temp.path() / "garbage.zip").string(), out.string()));
    EXPECT_FALSE(ZipHelper::UnZipBytes(garbage, out.string()));
    EXPECT_FALSE(ZipHelper::UnZipBytes({}, out.string()));
    // One error per failed call: the missing file, the garbage file, the garbage bytes and the
    // empty buffer.
    EXPECT_EQ(log.Count(LogLevel::Error), 4) << log.Dump();
}

TEST_F(ZipHelperTest, PasswordOpensEncryptedEntries)
{
    if (zip_encryption_method_supported(ZIP_EM_AES_256, 1) == 0) GTEST_SKIP() << "libzip built without AES";
    ASSERT_TRUE(WriteArchive(archive, {{"secret.txt", "hidden"}}, "pass"));

    LogCapture log;
    // The failing attempts unpack into folders of their own, so the secret.txt checked at the end
    // can only come from the call with the right password.
    EXPECT_FALSE(ZipHelper::UnZip(archive.string(), (temp.path() / "nopass").string()));
    EXPECT_FALSE(ZipHelper::UnZip(archive.string(), (temp.path() / "wrong").string(), "nope"));
    EXPECT_TRUE(ZipHelper::UnZip(archive.string(), out.string(), "pass"));
    EXPECT_EQ(TempFolder::Read(out / "secret.txt"), "hidden");
}

TEST_F(ZipHelperTest, ZipFileOfAMissingSourceFailsBeforeCreatingTheArchive)
{
    const std::string missing = (temp.path() / "missing.txt").string();
    LogCapture log;

    EXPECT_FALSE(ZipHelper::ZipFile(missing, "entry.txt", archive.string(), 5));
    EXPECT_FALSE(ZipHelper::ZipFile(missing, archive.string()));

    // Neither overload may leave an archive behind, not even an empty one, so the source has to be
    // checked before the output is opened.
    EXPECT_FALSE(Exists(archive));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "file not exist: " + missing)) << log.Dump();
}

TEST_F(ZipHelperTest, ZipFileWritesOneEntryAtTheGivenLevelAndReplacesTheArchive)
{
    // Ten thousand equal characters compress very well, so an entry reported as stored at level 0
    // is due to the level and not to the data.
    const fs::path source = temp.Write("data/report.txt", std::string(10000, 'r'));
    ASSERT_TRUE(WriteArchive(archive, {{"old.txt", "old"}}));

    ASSERT_TRUE(ZipHelper::ZipFile(source.string(), "docs/report.txt", archive.string(), 0));
    EXPECT_EQ(EntryNames(archive), std::set<std::string>{"docs/report.txt"});
    EXPECT_EQ(CompressionOf(archive, "docs/report.txt"), ZIP_CM_STORE);

    // Without an entry name the source's own file name is used, so docs/report.txt gives way to
    // report.txt. This overload also compresses without being given a level.
    ASSERT_TRUE(ZipHelper::ZipFile(source.string(), archive.string()));
    EXPECT_EQ(EntryNames(archive), std::set<std::string>{"report.txt"});
    EXPECT_EQ(CompressionOf(archive, "report.txt"), ZIP_CM_DEFLATE);

    ASSERT_TRUE(ZipHelper::UnZip(archive.string(), out.string()));
    EXPECT_EQ(TempFolder::Read(out / "report.txt"), std::string(10000, 'r'));
}

TEST_F(ZipHelperTest, ZipFileDirectoryRoundTripsAFolderTree)
{
    temp.Write("tree/a.txt", "a");
    temp.Write("tree/sub/b.txt", "b");
    // The explicit length 3 is needed because the text starts with a zero byte, at which a plain
    // literal would end as an empty string.
    temp.Write("tree/sub/deeper/c.bin", std::string("\0\1\2", 3));

    ASSERT_TRUE(ZipHelper::ZipFileDirectory((temp.path() / "tree").string(), archive.string()));
    // Names are relative to the packed folder, so tree itself does not appear, and sub and
    // sub/deeper get no entries of their own.
    EXPECT_EQ(EntryNames(archive), (std::set<std::string>{"a.txt", "sub/b.txt", "sub/deeper/c.bin"}));

    ASSERT_TRUE(ZipHelper::UnZipBytes(Bytes(archive), out.string()));
    EXPECT_EQ(TempFolder::Read(out / "a.txt"), "a");
    EXPECT_EQ(TempFolder::Read(out / "sub/b.txt"), "b");
    EXPECT_EQ(TempFolder::Read(out / "sub/deeper/c.bin"), std::string("\0\1\2", 3));
}

TEST_F(ZipHelperTest, ZipFileDirectoryOfAMissingFolderFails)
{
    LogCapture log;
    EXPECT_FALSE(ZipHelper::ZipFileDirectory((temp.path() / "none").string(), archive.string()));
    // A missing folder must not turn into an empty archive.
    EXPECT_FALSE(Exists(archive));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "file not exist: "));
}

}  // namespace
