#pragma once
// The start-up's port search: the configured port first, and when nothing
// answers there, the other ports in a fixed order, each with the pilot's
// consent. What is attached is found by a detection run (the "LEVELDIALOG"
// box) that the caller supplies, since it needs the logger's command mode.
#include <cstdint>
#include <functional>
#include <string>

#include "link/FlightData.h"
#include "platform/Message.h"

class InstrumentLink;

// Ports are tried in this order when the configured one finds nothing.
inline constexpr int kPortSearchOrder[9] = {1, 6, 5, 4, 8, 2, 3, 7, 9};
// The result of a port that could not be opened (not a LinkMode of the link).
inline constexpr int kPortNotOpened = 5;

// The port number of a mask with a single bit set (bit 0 = COM1); 1 otherwise.
int ConfiguredPortNumber(uint32_t portMask);
// "COM4:" for 4.
std::string ComPortName(int number);

struct PortSearchRequest {
    uint32_t portMask = 1;          // the configured port; a found port replaces it
    std::string firstPort;          // a port name or host path tried first instead; empty: the mask's
    // Runs the detection box on the open link; answers the mode found.
    std::function<int(InstrumentLink& link)> detect;
    // Told the name of a first port that could not be opened.
    std::function<void(const std::string& name)> openFailed;
};

struct PortSearchResult {
    int mode = kPortNotOpened;      // LinkMode, or 5
    bool simulating = true;         // no receiver found
    uint32_t portMask = 1;          // the configured port afterwards
};

// Opens the configured port and detects what is attached; offers to search
// every port when nothing was found ("Search for GPS?" and friends through
// platform::ShowPrompt). The caller stores the mode as the enable level when
// not simulating.
PortSearchResult SearchAndDetect(InstrumentLink& link, platform::WindowHandle window, const PortSearchRequest& request);
