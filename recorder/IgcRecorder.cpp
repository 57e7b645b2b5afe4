#include "recorder/IgcRecorder.h"

#include "data/DataFileList.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "recorder/IgcRecord.h"

namespace recorder {

WriteFixResult IgcRecorder::WriteFix(const IgcFix& fix) {
    if (state_ == RecorderState::Failed) return WriteFixResult::Failed;
    if (state_ == RecorderState::NoFile) {
        WriteFixResult opened = OpenFlightFile();
        if (opened != WriteFixResult::Written) return opened;
    }
    BRecordText record = FormatBRecord(fix);
    // A failing write is not reported; the next fix tries again.
    (void)WriteIgcLine(file_, record.data());
    if (sync_ == SyncEachLine::Yes) (void)file_.Sync();
    return WriteFixResult::Written;
}

WriteFixResult IgcRecorder::OpenFlightFile() {
    // Name and header date come from the device clock, not from the GPS.
    platform::DateTime now = platform::UtcNow();
    std::string folder;
    if (std::string card; FindStorageCard(card)) {
        folder = "\\" + card + "\\Flights";
    } else {
        int answer = platform::ShowPrompt("Could not save IGC file on a storage card.  Save in memory? ",
                                          "No Storage Card.", platform::PromptStyle::YesNo);
        if (answer != platform::kAnswerYes) return WriteFixResult::Declined;
        folder = "\\My Documents\\Flights";
    }
    (void)platform::CreateFolder(folder);

    for (int flight = 1; flight <= kMaxFlightsPerDay; ++flight) {
        std::string path = folder + "\\" + MakeShortFileName(now.year, now.month, now.day, flight);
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
    return WriteFixResult::Failed;
}

void IgcRecorder::CloseFlightFile() {
    if (file_.IsOpen()) {
        (void)file_.Sync();
        file_.Close();
    }
}

}  // namespace recorder
