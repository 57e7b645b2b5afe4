#pragma once
// The flight recorder of the pocket computer itself: one IGC file per program
// run, created on the first fix after recording is switched on, one B record
// per new-data cycle, every line handed to the operating system at once.
#include <string>

#include "platform/Files.h"

namespace recorder {

// One fix as the new-data cycle hands it over.
struct IgcFix {
    int secondsOfDay = 0;  // UTC hour * 3600 + minute * 60 + second
    float latitude = 0;    // degrees, north positive
    float longitude = 0;   // degrees, east positive
    int fixStatus = 0;     // FixStatus: 2 and 3 are valid fixes
    int altitude = 0;      // whole metres
};

enum class RecorderState {
    NoFile,  // nothing opened yet (or the pilot declined to record in memory)
    Open,
    Failed,  // no name of the day could be created: every later fix tries again
};

enum class WriteFixResult {
    Written,
    Declined,    // no storage card and the pilot said No: switch recording off
    Unanswered,  // nobody answered the storage-card question: no recording in
                 // this run, but the pilot's setting stays as it is
    Failed,      // no file could be created or the record was not written
};

// Whether every B record is also flushed to the storage medium (fsync).
enum class SyncEachLine { No, Yes };

class IgcRecorder {
public:
    explicit IgcRecorder(SyncEachLine sync = SyncEachLine::No) : sync_(sync) {}
    IgcRecorder(const IgcRecorder&) = delete;
    IgcRecorder& operator=(const IgcRecorder&) = delete;

    // Opens the file first when none is open; the caller sets LoggingInterval
    // to 0 when this answers Declined. A flight that cannot be recorded (no
    // file can be created, a write fails) is told to the pilot once per run;
    // every later fix tries again, so a recorder that recovers carries on in
    // the same file.
    WriteFixResult WriteFix(const IgcFix& fix);
    void CloseFlightFile();

    RecorderState State() const { return state_; }
    // Device path of the open file ("\My Documents\Flights\9CVVTRA1.IGC").
    const std::string& FilePath() const { return path_; }

private:
    WriteFixResult OpenFlightFile();
    WriteFixResult CreateInFolder();
    void TellPilotOnce(const std::string& text);

    platform::File file_;
    std::string folder_;  // chosen at the first fix, kept for the retries
    bool told_ = false;
    RecorderState state_ = RecorderState::NoFile;
    SyncEachLine sync_;
    std::string path_;
};

}  // namespace recorder
