#pragma once
// "Get Flight Log": copies a flight from the connected Cambridge logger onto
// the pocket computer. A CAI-302 (link mode 6) gives its newest flight as
// IGC text; a GPS-NAV (mode 3) lists its flights in the transfer dialog and
// gives the chosen one as a log image, kept as .CAI and converted to IGC.
#include <functional>

#include "logger/DownloadCai.h"

class CambridgeLink;
class InstrumentLink;

// The mode-6 path once the listener is stopped: the logger's status (type,
// identification, serial number), its flight directory, the newest flight.
CaiDownload DownloadNewestCaiFlight(CambridgeLink& link);

// Runs the GPS-NAV transfer dialog; empty: the real one (LogTransferDialog.h).
using GpsNavDialogRunner = std::function<void(InstrumentLink& link)>;

// The menu action. Stops the link's listener for the transfer and restarts
// it afterwards whatever happened.
void GetFlightLog(InstrumentLink& link, CambridgeLink& download, const GpsNavDialogRunner& runDialog = {});
