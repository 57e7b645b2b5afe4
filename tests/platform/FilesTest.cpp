/*
 * Tests the file layer that maps backslash device paths onto a host data root. It covers path
 * mapping, case-insensitive lookup, folder listing with wildcard filters, storage card discovery,
 * open modes, atomic writes and first-start seeding. The fixture makes a fresh directory with
 * mkdtemp in SetUp and points the data root at it. TearDown restores the previous root and deletes
 * the directory, so no test sees another's files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/Seed.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own data root, removed afterwards.
struct DataRootFixture : ::testing::Test {
    std::string root;
    // Taken when the fixture is constructed, before SetUp switches the root, so TearDown can put
    // the previous root back.
    std::string oldRoot = platform::DataRoot();
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable array
        // rather than a pointer to a literal.
        char pattern[] = "/tmp/vantora-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        platform::SetDataRoot(root);
    }
    void TearDown() override {
        platform::SetDataRoot(oldRoot);
        fs::remove_all(root);
    }
    // Writes straight to the host disk with forward slashes, bypassing the platform layer, and
    // creates any missing parent folders first; the default contents are the single byte "x".
    void Touch(const std::string& relative, const std::string& text = "x") {
        fs::create_directories(fs::path(root + "/" + relative).parent_path());
        std::ofstream(root + "/" + relative) << text;
    }
    // A trailing "/" marks folders, so a listing comparison tells "sub.dat/" the folder apart from
    // a file of the same name.
    std::vector<std::string> Names(const std::vector<platform::FolderEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.name + (e.isFolder ? "/" : ""));
        return out;
    }
};

// Backslashes become slashes, a missing leading backslash is allowed, "." is dropped and ".."
// removes one level but stops at the root; "\\" alone maps to the root itself.
TEST_F(DataRootFixture, DevicePathsMapUnderTheRootAndNeverLeaveIt) {
    struct Case {
        const char* device;
        const char* host;
    } cases[] = {
        {"\\My Documents\\Configure\\ConfigFile.dat", "/My Documents/Configure/ConfigFile.dat"},
        {"My Documents\\x.dat", "/My Documents/x.dat"},
        {"\\", ""},
        {"\\a\\.\\b\\..\\c", "/a/c"},
        {"\\..\\..\\etc\\passwd", "/etc/passwd"},       // clamped at the root
        {"/etc/passwd", "/etc/passwd"},                 // a host-looking path is still a device path
        {"\\a\\..\\..\\..\\b", "/b"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::HostPath(c.device), root + c.host) << c.device;
}

// Lookup matches existing entries whatever their case, and the result uses the spelling found on
// disk, not the spelling asked for.
TEST_F(DataRootFixture, ExistingNamesAreFoundWhateverTheirCase) {
    Touch("My Documents/Configure/ConfigFile.dat", "settings");
    EXPECT_EQ(platform::HostPath("\\MY DOCUMENTS\\configure\\configfile.DAT"),
              root + "/My Documents/Configure/ConfigFile.dat");
    EXPECT_EQ(platform::ReadWholeFile("\\my documents\\CONFIGURE\\configfile.dat"), "settings");
    // A new name keeps the spelling it was given, under the existing folder.
    EXPECT_EQ(platform::HostPath("\\my documents\\New.dat"), root + "/My Documents/New.dat");
}

TEST_F(DataRootFixture, ListingIsInNameOrderAndFiltersByPattern) {
    // Seven entries in all: six files here plus the folder made next. ".hidden.dat" never shows
    // up, "noext" has no dot, and "c.txt" has another extension.
    for (const char* name : {"b.dat", "A.DAT", "c.txt", "a2.dat", ".hidden.dat", "noext"}) Touch(std::string("d/") + name);
    fs::create_directories(root + "/d/sub.dat");
    // Folders are listed by default when their name matches, and ListFolders::Skip drops them.
    // ".hidden.dat" is left out although it matches "*.dat".
    EXPECT_EQ(Names(platform::ListFolder("\\d", "*.dat")),
              (std::vector<std::string>{"A.DAT", "a2.dat", "b.dat", "sub.dat/"}));
    EXPECT_EQ(Names(platform::ListFolder("\\d", "*.dat", platform::ListFolders::Skip)),
              (std::vector<std::string>{"A.DAT", "a2.dat", "b.dat"}));
    // A trailing backslash on the folder is accepted. "*.*" lists six of the seven entries, all
    // but ".hidden.dat".
    EXPECT_EQ(Names(platform::ListFolder("\\d\\", "*.*")).size(), 6u);  // "*.*" includes "noext"
    // "?" stands for exactly one character, so "a2.dat" and "noext" fail while "A.DAT", "b.dat"
    // and "c.txt" pass.
    EXPECT_EQ(Names(platform::ListFolder("\\d", "?.*")), (std::vector<std::string>{"A.DAT", "b.dat", "c.txt"}));
    // A missing folder gives an empty listing, not an error.
    EXPECT_TRUE(platform::ListFolder("\\missing", "*").empty());
}

// Matching ignores case ("SD-CARD" against "*Card*"). "*" also matches the empty name, square
// brackets are plain characters, and "*.*" accepts a name with no dot.
TEST(Wildcards, MatchAsTheDeviceDoes) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"Storage Card", "*Card*", true}, {"SD-CARD", "*Card*", true},  {"Cards", "*Card*", true},
        {"Car", "*Card*", false},         {"x.dat", "*.dat", true},     {"x.dat.bak", "*.dat", false},
        {"abc", "a?c", true},             {"ac", "a?c", false},         {"noext", "*.*", true},
        {"[x].txt", "[x]*", true},        {"aXbXc", "a*b*c", true},     {"", "*", true},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

// Only folders whose names contain "Card" count, and a file named that way does not. Of two card
// folders, "SD Card" is expected because it sorts before "Storage Card".
TEST_F(DataRootFixture, StorageCardIsTheFirstCardFolderOfTheRoot) {
    EXPECT_EQ(platform::FindStorageCardFolder(), std::nullopt);
    Touch("Card.txt");  // a file is no card
    fs::create_directories(root + "/My Documents");
    EXPECT_EQ(platform::FindStorageCardFolder(), std::nullopt);
    fs::create_directories(root + "/Storage Card");
    fs::create_directories(root + "/SD Card");
    EXPECT_EQ(platform::FindStorageCardFolder(), "SD Card");
}

TEST_F(DataRootFixture, OpenModes) {
    ASSERT_TRUE(platform::CreateFolder("\\My Documents\\Flights"));
    EXPECT_TRUE(platform::FolderExists("\\My Documents\\Flights"));
    const std::string path = "\\My Documents\\Flights\\x.igc";
    platform::File f;
    // ReadExisting and AppendExisting both fail while the file does not exist yet.
    EXPECT_FALSE(f.Open(path, platform::OpenMode::ReadExisting));
    EXPECT_FALSE(f.Open(path, platform::OpenMode::AppendExisting));
    ASSERT_TRUE(f.Open(path, platform::OpenMode::CreateNew));
    EXPECT_TRUE(f.Write("first"));
    f.Close();
    // CreateNew refuses a file that already exists.
    EXPECT_FALSE(f.Open(path, platform::OpenMode::CreateNew));  // exists
    ASSERT_TRUE(f.Open(path, platform::OpenMode::AppendExisting));
    EXPECT_TRUE(f.Write(" second"));
    f.Close();
    EXPECT_EQ(platform::ReadWholeFile(path), "first second");
    ASSERT_TRUE(f.Open(path, platform::OpenMode::ReadExisting));
    // "first" (5 bytes) plus " second" (7 bytes) gives 12.
    EXPECT_EQ(f.Size(), 12);
    ASSERT_TRUE(f.Seek(6));
    char buf[16] = {};
    // After Seek(6), the 6 bytes "second" remain, so a 16-byte request returns 6 and the next read
    // returns 0 at the end of the file. The buffer was zeroed, so it ends in a NUL for
    // EXPECT_STREQ.
    EXPECT_EQ(f.Read(buf, sizeof buf), 6);
    EXPECT_STREQ(buf, "second");
    EXPECT_EQ(f.Read(buf, sizeof buf), 0);
    // CreateAlways opens an existing file and truncates it to empty.
    ASSERT_TRUE(f.Open(path, platform::OpenMode::CreateAlways));
    f.Close();
    EXPECT_EQ(platform::ReadWholeFile(path), "");
    EXPECT_FALSE(f.Open("\\My Documents\\Flights", platform::OpenMode::ReadExisting));  // a folder
    EXPECT_TRUE(platform::DeleteFile(path));
    EXPECT_FALSE(platform::FileExists(path));
}

// Replacing 3 bytes with 100000 checks that a large write replaces the file whole.
TEST_F(DataRootFixture, AtomicWriteLeavesTheOldOrTheNewFileAndNoLeftovers) {
    const std::string path = "\\ConfigFile.dat";
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    ASSERT_TRUE(platform::WriteFileAtomically(path, std::string(100000, 'n')));
    EXPECT_EQ(platform::ReadWholeFile(path), std::string(100000, 'n'));
    // A write that cannot complete (its folder is missing) leaves nothing behind.
    EXPECT_FALSE(platform::WriteFileAtomically("\\missing\\x.dat", "new"));
    // Only the file itself remains in the folder: no temporary names.
    std::vector<std::string> all;
    // Listing the host root directly proves that no temporary file from either write, successful
    // or failed, was left behind.
    for (const auto& e : fs::directory_iterator(root)) all.push_back(e.path().filename().string());
    EXPECT_EQ(all, std::vector<std::string>{"ConfigFile.dat"});
}

TEST_F(DataRootFixture, AtomicWriteKeepsTheOldFileWhenTheRenameFails) {
    // A folder in the way of the rename stands for any failure after the
    // temporary was written: the old contents must survive.
    ASSERT_TRUE(platform::CreateFolder("\\busy"));
    Touch("busy/inside", "keep");
    // The target is a non-empty folder, so the final step of the write fails. Both the folder's
    // contents and the root's listing must stay exactly as they were.
    EXPECT_FALSE(platform::WriteFileAtomically("\\busy", "new"));
    EXPECT_EQ(platform::ReadWholeFile("\\busy\\inside"), "keep");
    std::vector<std::string> all;
    for (const auto& e : fs::directory_iterator(root)) all.push_back(e.path().filename().string());
    EXPECT_EQ(all, std::vector<std::string>{"busy"});
}

// The source holds one data file and a ".gitkeep". The root already holds ".seeding/stale" and
// ".lock", which must not count as user data.
TEST_F(DataRootFixture, SeedingCopiesIntoAnEmptyRootOnly) {
    char pattern[] = "/tmp/vantora-seed-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string source = pattern;
    fs::create_directories(source + "/My Documents/SUAsandWPs");
    std::ofstream(source + "/My Documents/SUAsandWPs/demo.dat") << "1,N,2\n";
    std::ofstream(source + "/.gitkeep") << "";
    // A leftover of an interrupted seed and a hidden file do not make the root "not empty".
    fs::create_directories(root + "/.seeding/stale");
    Touch(".lock");

    // A missing source gives NoSource and copies nothing.
    EXPECT_EQ(platform::SeedFolderIfEmpty(source + "/missing", "\\"), platform::SeedResult::NoSource);
    EXPECT_EQ(platform::SeedFolderIfEmpty(source, "\\"), platform::SeedResult::Seeded);
    EXPECT_EQ(platform::ReadWholeFile("\\My Documents\\SUAsandWPs\\demo.dat"), "1,N,2\n");
    // A successful seed clears the stale ".seeding" folder and does not copy the source's
    // ".gitkeep".
    EXPECT_FALSE(fs::exists(root + "/.seeding"));
    EXPECT_FALSE(fs::exists(root + "/.gitkeep"));

    // Once the pilot has data, a later start changes nothing.
    ASSERT_TRUE(platform::WriteFileAtomically("\\My Documents\\SUAsandWPs\\demo.dat", "mine"));
    // Once real data exists, the root counts as not empty, so NotEmpty is returned and the file
    // keeps the pilot's contents.
    EXPECT_EQ(platform::SeedFolderIfEmpty(source, "\\"), platform::SeedResult::NotEmpty);
    EXPECT_EQ(platform::ReadWholeFile("\\My Documents\\SUAsandWPs\\demo.dat"), "mine");
    fs::remove_all(source);
}

}  // namespace
