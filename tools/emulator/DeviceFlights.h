#pragma once
// The flights an emulated logger holds: either IGC files read from a folder
// (`--flights DIR`) or, without one, a number of generated flights. A
// CAI-302 serves a file's text unchanged (its G records in the closing
// block); a GPS-NAV codes the file's fixes into its nibble records.
#include <string>
#include <vector>

#include "logger/NibbleRecords.h"

namespace emulator {

struct FlightFile {
    std::string name;   // the file's name, for the emulator's account
    std::string text;   // the whole IGC file
    int year = 0, month = 0, day = 0;  // full year, from HFDTE
    int startSecond = 0, endSecond = 0;  // first and last B record, seconds of the day
    std::vector<LogFix> fixes;  // the B records as a GPS-NAV logs them
};

// Reads every *.igc file of a host folder, newest first (the order of a
// CAI-302's directory). False with the reason when none can be used.
bool LoadFlightFiles(const std::string& hostFolder, std::vector<FlightFile>& flights, std::string& error);
// One IGC file; false when it has no date or no B record.
bool ParseFlightFile(const std::string& name, const std::string& text, FlightFile& flight);

// What the logger answers, from the files when there are any, else from
// `generated` generated flights.
class FlightStore {
public:
    // Codes the files' fixes once: a logger answers a block-mode start at once.
    FlightStore(std::vector<FlightFile> files, int generated);

    int Count() const { return files_.empty() ? generated_ : static_cast<int>(files_.size()); }
    // Directory group g of a CAI-302, its count byte saying `reported`.
    std::string CaiDirectoryGroup(int group, int reported) const;
    // The flight's IGC text before its G records, and the G records.
    std::string CaiBody(int index) const;
    std::string CaiClosing(int index) const;
    // GPS-NAV data set n (1 = the first flight of the list) and the list.
    std::string GpsNavLog(int dataSet) const;
    std::string GpsNavList() const;

private:
    std::vector<FlightFile> files_;
    int generated_;
    std::vector<std::string> gpsNavLogs_;
    std::string gpsNavList_;
};

}  // namespace emulator
