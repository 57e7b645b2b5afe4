/*
 * Checks the value store that lives under the data root. Each test's fixture points the data root
 * at a fresh temporary folder and reloads the store, so every test starts empty and the store's
 * file is created in that folder. Tests write through the free functions, then call ReloadRegistry
 * so that later reads come from what the file kept, and compare the results. TearDown restores the
 * previous root and reloads again, so later tests see their own store.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;

const char kKey[] = "Software\\CRV\\VTRX";

struct RegistryFixture : ::testing::Test {
    std::string root;
    // Captured when the fixture is built, before SetUp changes the root, so that TearDown can put
    // it back.
    std::string oldRoot = platform::DataRoot();
    void SetUp() override {
        char pattern[] = "/tmp/vantora-registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        platform::SetDataRoot(root);
        // Reloads after switching roots so the store starts from the new folder, which has no file
        // yet.
        platform::ReloadRegistry();
    }
    void TearDown() override {
        platform::SetDataRoot(oldRoot);
        platform::ReloadRegistry();
        // Runs after the old root is restored, so the folder being removed is no longer the data
        // root.
        fs::remove_all(root);
    }
};

TEST_F(RegistryFixture, ValuesSurviveARestartAndMissingOnesReportMissing) {
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "Task A"), std::nullopt);
    ASSERT_TRUE(platform::WriteRegistryValue(kKey, "Task A", "3,1,5,7"));
    ASSERT_TRUE(platform::WriteRegistryValue(kKey, "ArcGateRadius", "500"));
    ASSERT_TRUE(platform::WriteRegistryValue(kKey, "Task A", "3,1,5,8"));  // replaces
    // After the reload, only what reached the file remains: the later write to Task A is the one
    // read back, and names never written read as missing.
    platform::ReloadRegistry();
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "Task A"), "3,1,5,8");
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "ArcGateRadius"), "500");
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "ArcGateRadial1"), std::nullopt);
    EXPECT_EQ(platform::ReadRegistryValue("Software\\Other", "Task A"), std::nullopt);
    // Keys and names ignore case, as the device's registry does.
    EXPECT_EQ(platform::ReadRegistryValue("software\\crv\\vtrx", "TASK A"), "3,1,5,8");
    // Deletion matches the name regardless of case too, and the other value under the same key
    // stays.
    ASSERT_TRUE(platform::DeleteRegistryValue(kKey, "task a"));
    platform::ReloadRegistry();
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "Task A"), std::nullopt);
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "ArcGateRadius"), "500");
}

TEST_F(RegistryFixture, AnyTextSurvivesTheFileFormat) {
    const std::string awkward[] = {
        "", "a=b", "[x]", "#not a comment", "line\nbreak\r\n", "100%", "%41", " spaced ", "\xE9t\xE9", std::string("nul\0in", 6),
    };
    for (size_t i = 0; i < std::size(awkward); ++i) {
        // Each awkward string appears in the key (after a bracket), the name and the value. The
        // file format therefore has to carry brackets, equals signs, line breaks, percent signs,
        // non-ASCII bytes and an embedded NUL in all three places.
        ASSERT_TRUE(platform::WriteRegistryValue("Key]" + awkward[i], "n" + awkward[i], awkward[i]));
    }
    platform::ReloadRegistry();
    for (size_t i = 0; i < std::size(awkward); ++i) {
        EXPECT_EQ(platform::ReadRegistryValue("Key]" + awkward[i], "n" + awkward[i]), awkward[i]) << i;
    }
}

TEST_F(RegistryFixture, HandWrittenAndDamagedLinesAreReadOrSkipped) {
    // One file holds a comment, CRLF endings, a line with no '=', an empty name and an unclosed
    // header. Only name=value lines under a well-formed header are expected back; values before
    // any header or under a broken one are dropped.
    std::ofstream(root + "/Registry.txt") << "# comment\r\n"
                                             "orphan=before any key\n"
                                             "[Software\\CRV\\VTRX]\r\n"
                                             "Task B=1,2\r\n"
                                             "no equals sign\n"
                                             "=no name\n"
                                             "[broken key\n"
                                             "Lost=1\n"
                                             "[Software\\CRV\\VTRX]\n"
                                             "Odd=%4\n";
    platform::ReloadRegistry();
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "Task B"), "1,2");
    // A lone percent sign followed by one digit is read back exactly as written.
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "Odd"), "%4");
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "orphan"), std::nullopt);
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "Lost"), std::nullopt);
}

TEST_F(RegistryFixture, AFailedWriteKeepsTheStoredValue) {
    ASSERT_TRUE(platform::WriteRegistryValue(kKey, "Task A", "old"));
    // The temporary file cannot be created in a read-only folder (root is
    // exempt from permissions, so the folder is replaced by a file instead).
    platform::Registry registry(root + "/not-a-folder/Registry.txt");
    // The store's parent path is now a plain file, so its temporary file cannot be created there.
    std::ofstream(root + "/not-a-folder") << "";
    // The failed write leaves its own store without the value and the shared store still holding
    // "old".
    EXPECT_FALSE(registry.Write(kKey, "Task A", "new"));
    EXPECT_EQ(registry.Read(kKey, "Task A"), std::nullopt);
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "Task A"), "old");
}

TEST_F(RegistryFixture, ChangingTheDataRootReadsThatRootsRegistry) {
    ASSERT_TRUE(platform::WriteRegistryValue(kKey, "Task A", "first root"));
    std::string second = root + "/second";
    fs::create_directories(second);
    platform::SetDataRoot(second);
    // Setting the root alone, with no reload, is enough for reads to follow the new root's store.
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "Task A"), std::nullopt);
    platform::SetDataRoot(root);
    EXPECT_EQ(platform::ReadRegistryValue(kKey, "Task A"), "first root");
}

}  // namespace
