// The Files dialog on the dialog engine: the lists it opens with, "Add" from
// the found files' remembered selection, "Del" of the logger entry and of a
// file, "Done".
#include <gtest/gtest.h>

#include "ui/FilesDialog.h"
#include "platform/Dialog.h"
#include "platform/Script.h"
#include "tests/platform/DialogTestSupport.h"

using namespace platform;

namespace {

using FilesDialogTest = dialogtest::DialogFixture;

DataFileList ThreeFiles() {
    DataFileList files;
    for (const char* name : {"Ridge.dat", "Region.sua", "Home.dat"}) {
        files.found.push_back({name, std::string("\\My Documents\\SUAsandWPs\\") + name});
    }
    files.chosen = {2};
    files.loggerEntry = 120;
    return files;
}

TEST_F(FilesDialogTest, AddsTheRememberedFoundFileAndDeletesLines) {
    DataFileList files = ThreeFiles();
    FilesDialog dialog;
    std::string opened, closed;
    RegisterScriptCommand("probe", [&](const std::vector<std::string>&) {
        (opened.empty() ? opened : closed) = DialogsJson();
        return std::string();
    });
    Queue({"probe",
           "select 1000 1", "click 1005",  // Region.sua added
           "click 1005",                   // and again: a file added twice is loaded twice
           "select 1004 0", "click 1007",  // the logger entry removed
           "select 1004 0", "click 1007",  // Home.dat removed
           "probe", "click 1010"});
    dialog.Run(files);
    RegisterScriptCommand("probe", nullptr);
    EXPECT_NE(opened.find("\"items\":[\"GPS-NAV Waypoints\",\"Home.dat\"]"), std::string::npos) << opened;
    EXPECT_NE(opened.find("\"items\":[\"Ridge.dat\",\"Region.sua\",\"Home.dat\"]"), std::string::npos);
    EXPECT_NE(closed.find("\"items\":[\"Region.sua\",\"Region.sua\"],\"selected\":0"), std::string::npos) << closed;
    EXPECT_EQ(files.loggerEntry, 0);
    EXPECT_EQ(files.chosen, (std::vector<int>{1, 1}));
    EXPECT_EQ(DialogCount(), 0);
}

TEST_F(FilesDialogTest, DelWithNothingSelectedAndAddWithNothingRememberedChangeNothing) {
    DataFileList files = ThreeFiles();
    FilesDialog dialog;
    Queue({"click 1007", "click 1005", "click 1010"});
    dialog.Run(files);
    EXPECT_EQ(files.chosen, (std::vector<int>{2}));
    EXPECT_EQ(files.loggerEntry, 120);
}

}  // namespace
