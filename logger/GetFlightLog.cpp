/*
 * Runs the flight-log download. GetFlightLog stops the instrument link's listener, picks the
 * GPS-NAV or CAI-302 path from the link mode, and restarts the listener afterwards. On the CAI-302
 * path the CambridgeLink borrows the link's port only for DownloadNewestCaiFlight, which queries
 * the logger's identity, reads the directory and downloads flight 0.
 */
#include "logger/GetFlightLog.h"

#include <string>

#include "data/DataNotices.h"
#include "link/InstrumentLink.h"
#include "logger/CambridgeLink.h"
#include "logger/FlightDirectory.h"
#include "logger/GpsNavTransfer.h"
#include "logger/LogTransferDialog.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

namespace {

constexpr int kStopWaitMs = 4000;
constexpr int kDownloadReadTimeoutMs = 3000;

std::string Text(const uint8_t* bytes, size_t count) { return std::string(reinterpret_cast<const char*>(bytes), count); }

// Status: the logger type at 33; a type-3 logger gives its identification
// at 18-20 and its serial number at 21-26, others the serial number at 12-17.
void QueryLoggerIdentity(CambridgeLink& link) {
    // Loggers of type 0 or 49 are not queried; their identification and serial number stay as they
    // are.
    if (link.loggerType == 0 || link.loggerType == 49) return;
    if (!link.ConnectUploadMode() || !link.QueryStatus()) {
        platform::ShowPrompt("Failed to get box info.", "Error");
        return;
    }
    (void)link.TestConnection(1);
    const auto& s = link.Status();
    link.loggerType = s[33];
    if (link.loggerType == 3) {
        link.loggerId = Text(&s[18], 3);
        link.serialNumber = Text(&s[21], 6);
    } else {
        link.loggerId.clear();
        link.serialNumber = Text(&s[12], 6);
    }
}

}  // namespace

CaiDownload DownloadNewestCaiFlight(CambridgeLink& link) {
    DataNotices& notices = CurrentDataNotices();
    notices.OpenWait("Looking for flight logs.", "Initializing Transfer");
    (void)link.Port()->SetReadTimeout(kDownloadReadTimeoutMs);
    QueryLoggerIdentity(link);
    const bool read = ReadFlightDirectory(link);
    notices.CloseWait();
    if (!read || link.flightCount == 0) {
        // A failed read has already shown its own prompt in ReadFlightDirectory, so only an empty
        // directory is reported here.
        if (read) platform::ShowPrompt("No flight logs found.", "No Logs.");
        return {};
    }
    notices.OpenWait("Please wait for file transfer.", "Transferring File");
    CaiDownload result = DownloadCaiFlight(link, 0);
    notices.CloseWait();
    return result;
}

void GetFlightLog(InstrumentLink& link, CambridgeLink& download, const GpsNavDialogRunner& runDialog) {
    const LinkMode mode = link.state.mode.load();
    DataNotices& notices = CurrentDataNotices();
    if (mode != LinkMode::GpsNav && mode != LinkMode::Cai302) {
        notices.ShowScreenText("Can't Transfer Log\nRequires GPS-NAV 6.0 or greater", 3500);
        return;
    }
    notices.OpenWait("Stopping GPS thread.", "Initializing Transfer");
    link.Listen(false);
    (void)link.WaitStopped(kStopWaitMs);
    platform::SleepMs(1000);
    notices.CloseWait();
    bool pause = false;
    if (mode == LinkMode::GpsNav) {
        notices.ShowScreenText("GPS log\nTransferring", 0);
        if (ReadGpsNavFlightList(link.port).empty()) {
            platform::SleepMs(1000);
            // An empty list is tried once more after a second; only two empty reads count as no
            // logs.
            pause = ReadGpsNavFlightList(link.port).empty();
        }
        if (pause) platform::ShowPrompt("No flight logs.", "No Logs.");
        else if (runDialog) runDialog(link);
        else (void)RunLogTransferDialog(link.port);
    } else {
        download.SetPort(&link.port);
        const CaiDownload result = DownloadNewestCaiFlight(download);
        // A pause follows the listener's restart only when nothing was written and the directory
        // held no flights.
        pause = result.result == CaiDownloadResult::NotWritten && download.flightCount == 0;
        (void)link.port.SetReadTimeout(100);
        download.SetPort(nullptr);
    }
    link.Listen(true);
    if (pause) platform::SleepMs(4000);
}
