/*
 * Drives one flight file through a small state machine. WriteFix opens a file on the first fix,
 * retries creation while Failed, and otherwise appends one B record, syncing it when asked to.
 * OpenFlightFile picks the folder, either on the card or in memory after asking the pilot.
 * CreateInFolder takes the first free name of the day, writes the header and syncs it.
 */
#include "recorder/IgcRecorder.h"

#include "data/DataFileList.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "recorder/IgcRecord.h"

namespace recorder {

namespace {

constexpr const char* kFailureTitle = "IGC file error";

}  // namespace

WriteFixResult IgcRecorder::WriteFix(const IgcFix& fix) {
    if (state_ == RecorderState::NoFile) {
        WriteFixResult opened = OpenFlightFile();
        if (opened != WriteFixResult::Written) return opened;
    } else if (state_ == RecorderState::Failed) {
        if (CreateInFolder() != WriteFixResult::Written) return WriteFixResult::Failed;
    }
    BRecordText record = FormatBRecord(fix);
    bool written = WriteIgcLine(file_, record.data());
    // Sync runs only after a successful write; a failure of either one takes the branch below.
    if (written && sync_ == SyncEachLine::Yes) written = file_.Sync();
    if (!written) {
        // The file stays open: the next fix's record is tried as usual.
        TellPilotOnce("Could not write to " + path_ + ". The flight may not be recorded.");
        return WriteFixResult::Failed;
    }
    return WriteFixResult::Written;
}

WriteFixResult IgcRecorder::OpenFlightFile() {
    if (std::string card; FindStorageCard(card)) {
        folder_ = "\\" + card + "\\Flights";
    } else {
        int answer = platform::ShowPrompt("Could not save IGC file on a storage card.  Save in memory? ",
                                          "No Storage Card.", platform::PromptStyle::YesNo);
        // A question nobody answered is no decision of the pilot's.
        if (answer == platform::kAnswerTimeout) return WriteFixResult::Unanswered;
        // A No, or any answer other than Yes, leaves the state at NoFile.
        if (answer != platform::kAnswerYes) return WriteFixResult::Declined;
        folder_ = "\\My Documents\\Flights";
    }
    return CreateInFolder();
}

WriteFixResult IgcRecorder::CreateInFolder() {
    // Name and header date come from the device clock, not from the GPS.
    platform::DateTime now = platform::UtcNow();
    (void)platform::CreateFolder(folder_);
    for (int flight = 1; flight <= kMaxFlightsPerDay; ++flight) {
        std::string path = folder_ + "\\" + MakeShortFileName(now.year, now.month, now.day, flight);
        // A name that cannot be created new, such as one already used, is skipped for the next
        // flight number.
        if (!file_.Open(path, platform::OpenMode::CreateNew)) continue;
        path_ = path;
        state_ = RecorderState::Open;
        for (const std::string& line : IgcHeaderLines(now.year, now.month, now.day)) (void)WriteIgcLine(file_, line);
        // The header is written once per flight: make it durable whatever the
        // per-line choice is.
        (void)file_.Sync();
        return WriteFixResult::Written;
    }
    state_ = RecorderState::Failed;
    TellPilotOnce("Could not create an IGC file in " + folder_ + ". The flight is not recorded.");
    return WriteFixResult::Failed;
}

// told_ is never cleared, so one recorder shows at most one failure prompt, whichever message
// comes first.
void IgcRecorder::TellPilotOnce(const std::string& text) {
    if (told_) return;
    told_ = true;
    (void)platform::ShowPrompt(text, kFailureTitle, platform::PromptStyle::Ok);
}

void IgcRecorder::CloseFlightFile() {
    if (file_.IsOpen()) {
        (void)file_.Sync();
        file_.Close();
    }
}

}  // namespace recorder
