#pragma once
// The wait boxes and screen texts shown while data are loaded. The message kit
// installs the real implementation; until then (and in tools) nothing is shown.
#include <string>

class DataNotices {
public:
    virtual ~DataNotices() = default;
    // A wait box that stays until CloseWait.
    virtual void OpenWait(const std::string& text, const std::string& title) {}
    virtual void CloseWait() {}
    // A wait box shown for `holdMs`, then closed (the implementation waits).
    virtual void ShowTimedWait(const std::string& text, const std::string& title, int holdMs) {}
    // A text centred in the screen rectangle (20, 60)-(220, 260); with a
    // `holdMs` above 0 it is kept that long, otherwise until the next paint.
    virtual void ShowScreenText(const std::string& text, int holdMs) {}
};

// Installs `notices` (not owned; nullptr restores the silent default).
void InstallDataNotices(DataNotices* notices);
DataNotices& CurrentDataNotices();
