// A save cut short by SIGKILL leaves each settings file whole: either the
// previous contents or the new ones, never a mixture or a truncated file.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "SettingsFixture.h"
#include "settings/ConfigFields.h"
#include "settings/ConfigStore.h"

using namespace settings;

namespace {

using ConfigSaveKill = SettingsFixture;

// Two settings that differ in length and content, saved in turn.
Settings Version(int which) {
    Settings s;
    s.spareText54 = which == 0 ? "old" : std::string(32, 'n');
    s.GpsBaud = which == 0 ? 4800 : 115200;
    return s;
}

RememberedFiles Files(int which) {
    RememberedFiles files;
    for (int i = 0; i < (which == 0 ? 3 : 40); ++i)
        files.paths.push_back("\\My Documents\\SUAsandWPs\\file" + std::to_string(which) + "-" + std::to_string(i) + ".cup");
    return files;
}

TEST_F(ConfigSaveKill, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
    MakeCard();
    const std::string configs[2] = {ConfigFileText(Version(0)), ConfigFileText(Version(1))};
    const std::string filesFiles[2] = {FilesFileText(Files(0)), FilesFileText(Files(1))};
    ConfigStore().SaveConfiguration(Version(0), Files(0));

    for (int round = 0; round < 6; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            for (int i = 0;; ++i) {
                ConfigStore().SaveConfiguration(Version(i % 2), Files(i % 2));
                if (i == 0 && write(report[1], "x", 1) != 1) _exit(4);
            }
        }
        close(report[1]);
        char byte;
        ASSERT_EQ(read(report[0], &byte, 1), 1) << "the saving child ended early";
        close(report[0]);
        // Kill at a different moment of the save cycle each round.
        usleep(static_cast<useconds_t>(round * 8000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        for (const char* folder : {"\\My Documents\\Configure", "\\Storage Card\\Configure"}) {
            SCOPED_TRACE(std::string(folder) + ", round " + std::to_string(round));
            std::string config = Read(std::string(folder) + "\\ConfigFile.dat");
            EXPECT_TRUE(config == configs[0] || config == configs[1]) << config.size() << " bytes";
            std::string files = Read(std::string(folder) + "\\FilesFile.dat");
            EXPECT_TRUE(files == filesFiles[0] || files == filesFiles[1]) << files.size() << " bytes";
        }
    }
}

}  // namespace
