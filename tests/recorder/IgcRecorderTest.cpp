/*
 * Tests for IgcRecorder, each starting from an empty temporary data root with the clock at
 * 2009-12-31 12:00 UTC and a scripted answer to the recorder's question. Each test calls WriteFix
 * and checks the returned result, the state, the chosen path and the text on disk. The recorder
 * writes to the card when a "Storage Card" folder exists. Otherwise it asks, and on Yes it writes
 * under My Documents. Every question the prompt handler receives is collected in questions, so
 * tests can count how often the pilot was asked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RecorderFixture.h"
#include "platform/Files.h"
#include "recorder/IgcRecord.h"
#include "recorder/IgcRecorder.h"

using namespace recorder;

namespace {

// secondsOfDay 43200 is written in the B record as 120000; a fix 600 seconds later becomes 121000.
const IgcFix kFix{12 * 3600, 47.5f, 8.25f, 3, 350};
// The first short name for the fixture's date is built from 9 for 2009, C for month 12, V for day
// 31 and 1 for the first flight. Later flights change only that last character, as a base-36
// digit.
const char* kMemoryFirst = "\\My Documents\\Flights\\9CVVTRA1.IGC";

// The header comes before the first B record, and HFDTE311209 carries the clock's date as day,
// month and two-digit year.
const char* kHeader =
    "AXXXVTX  Corvane VTRA\r\n"
    "HFDTE311209\r\n"
    "HFFXA050\r\n"
    "HFPLT PILOT\t\t: \r\n"
    "HFGTY GLIDERTYPE\t: \r\n"
    "HFGID GLIDERID\t\t: \r\n"
    "HFDTM100 GPS Datum      :Probably WGS84\r\n"
    "HFRFW Firmware Version  :VTRA Version 2.4\r\n"
    "HFRHW Hardware version  :Unknown\r\n"
    "HFFTY FR Type           :Generic GPS\r\n"
    "HFGPS                   :Unknown,generic,12,30000\r\n"
    "HFPRS Press Alt Sensor  :None, GPS altitude used,20000\r\n"
    "I013640FXA\r\n";

using IgcRecorderTest = RecorderFixture;

TEST_F(IgcRecorderTest, FirstFixOnTheCardWritesHeaderAndRecord) {
    MakeCard();
    IgcRecorder recorder;
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Written);
    EXPECT_EQ(recorder.State(), RecorderState::Open);
    EXPECT_EQ(recorder.FilePath(), "\\Storage Card\\Flights\\9CVVTRA1.IGC");
    // With a card folder there is nothing to ask. In the B record, 47.5 degrees becomes 47 degrees
    // 30.000 minutes, written 4730000N, and 8.25 degrees becomes 008 degrees 15.000 minutes,
    // written 00815000E.
    EXPECT_TRUE(questions.empty());
    // Every line is in the file as soon as WriteFix returns.
    EXPECT_EQ(Read(recorder.FilePath()),
              std::string(kHeader) + "B1200004730000N00815000EA0035000000000000000000\r\n");
}

// There is no card folder, so the question is asked exactly once, and Yes makes the recorder
// create the file in memory under the first short name.
TEST_F(IgcRecorderTest, NoCardAsksAndYesRecordsInMemory) {
    IgcRecorder recorder;
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Written);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "No Storage Card.|Could not save IGC file on a storage card.  Save in memory? ");
    EXPECT_EQ(recorder.FilePath(), kMemoryFirst);
    EXPECT_TRUE(platform::FileExists(kMemoryFirst));
}

// No returns Declined and creates nothing, not even the Flights folder, and a timeout returns
// Unanswered. Both leave the recorder in NoFile, so each later fix asks again, three questions in
// all.
TEST_F(IgcRecorderTest, NoCardAndNoStaysWithoutFileAndAsksAgain) {
    answer = platform::kAnswerNo;
    IgcRecorder recorder;
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Declined);
    EXPECT_EQ(recorder.State(), RecorderState::NoFile);
    EXPECT_FALSE(platform::FolderExists("\\My Documents\\Flights"));
    // A box that timed out is not a Yes, and not the pilot's No either.
    answer = platform::kAnswerTimeout;
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Unanswered);
    EXPECT_EQ(recorder.State(), RecorderState::NoFile);
    answer = platform::kAnswerYes;
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Written);
    EXPECT_EQ(questions.size(), 3u);
}

// Names 1 to 9 are taken, so the first recorder gets flight 10, written A, and is destroyed at the
// end of the block. Adding 11 to 16 then leaves none of the sixteen names free for the second
// recorder.
TEST_F(IgcRecorderTest, AllSixteenNamesTakenIsToldOnceAndTriedAgain) {
    std::filesystem::create_directories(Host("My Documents/Flights"));
    for (int n = 1; n <= 9; ++n) std::ofstream(Host("My Documents/Flights/") + MakeShortFileName(2009, 12, 31, n));
    {
        IgcRecorder recorder;
        EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Written);
        EXPECT_EQ(recorder.FilePath(), "\\My Documents\\Flights\\9CVVTRAA.IGC");
    }
    for (int n = 11; n <= 16; ++n) std::ofstream(Host("My Documents/Flights/") + MakeShortFileName(2009, 12, 31, n));
    IgcRecorder recorder;
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Failed);
    EXPECT_EQ(recorder.State(), RecorderState::Failed);
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Failed);
    // Each new recorder asks the storage-card question once, and the second Failed call repeats
    // neither that question nor the failure message.
    ASSERT_EQ(questions.size(), 3u);  // the storage-card question twice, the failure once
    EXPECT_EQ(questions[2], "IGC file error|Could not create an IGC file in \\My Documents\\Flights. "
                            "The flight is not recorded.");
    EXPECT_EQ(Read("\\My Documents\\Flights\\9CVVTRA1.IGC"), "");  // others' files untouched
    // A name set free is taken at the next fix, without asking again.
    std::filesystem::remove(Host("My Documents/Flights/") + MakeShortFileName(2009, 12, 31, 16));
    // Flight 16 is written G, and with 1 to 15 still present it is the only free name.
    EXPECT_EQ(recorder.WriteFix(kFix), WriteFixResult::Written);
    EXPECT_EQ(recorder.FilePath(), "\\My Documents\\Flights\\9CVVTRAG.IGC");
    EXPECT_EQ(questions.size(), 3u);
}

// The clock moves ten minutes and the fix 600 seconds, so a second B record 121000 must land in
// the same file and no flight 2 file may appear.
TEST_F(IgcRecorderTest, RecordingOffAndOnAgainContinuesTheSameFile) {
    MakeCard();
    IgcRecorder recorder;
    ASSERT_EQ(recorder.WriteFix(kFix), WriteFixResult::Written);
    // Switching the setting off only stops the calls; the file stays open.
    clock.AdvanceMs(600000);
    IgcFix later = kFix;
    later.secondsOfDay += 600;
    ASSERT_EQ(recorder.WriteFix(later), WriteFixResult::Written);
    EXPECT_EQ(recorder.FilePath(), "\\Storage Card\\Flights\\9CVVTRA1.IGC");
    std::string text = Read(recorder.FilePath());
    EXPECT_NE(text.find("B120000"), std::string::npos);
    EXPECT_NE(text.find("B121000"), std::string::npos);
    EXPECT_FALSE(platform::FileExists("\\Storage Card\\Flights\\9CVVTRA2.IGC"));
    recorder.CloseFlightFile();
}

// Index 97 is the 98th character, so the L marks the last one kept. The 52 characters after it are
// dropped before CRLF, and a short line is written whole.
TEST_F(IgcRecorderTest, LongLineIsCutTo98CharactersBeforeCrLf) {
    platform::File file;
    ASSERT_TRUE(file.Open("\\line.txt", platform::OpenMode::CreateAlways));
    std::string longText(150, 'x');
    longText[97] = 'L';
    ASSERT_TRUE(WriteIgcLine(file, longText));
    ASSERT_TRUE(WriteIgcLine(file, "short"));
    file.Close();
    EXPECT_EQ(Read("\\line.txt"), std::string(97, 'x') + "L\r\nshort\r\n");
}

}  // namespace
