#pragma once
// The download of one CAI-302 flight: the logger sends the flight as IGC
// text in long-frame blocks at 57600 baud, the security record last.
#include <string>

class CambridgeLink;

enum class CaiDownloadResult { Saved, OutOfRange, NoFolder, Refused, TransferError, NotWritten };

struct CaiDownload {
    CaiDownloadResult result = CaiDownloadResult::NotWritten;
    std::string path;  // device path of the flight's file (or of the partial file)
    long bytes = 0;    // IGC text received
};

// Downloads flight `index` of the directory held in `link` into the Flights
// folder under its short name. The file is written only once the whole
// flight has arrived, so a failed download never replaces an earlier good
// file; what did arrive of a failed one is kept beside it as NAME.part.
// Shows the notices and messages of every step; leaves the logger and the
// port at 4800 baud.
CaiDownload DownloadCaiFlight(CambridgeLink& link, int index);
