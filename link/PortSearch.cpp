/*
 * Opens the configured serial port, or a named one, and runs a detection to learn what is
 * attached. When nothing is found it offers to try each port of kPortSearchOrder in turn, asking
 * before each detection. The result carries the mode found, the port mask to keep and whether to
 * fall back to simulation.
 */
#include "link/PortSearch.h"

#include <bit>
#include <cstdio>

#include "link/InstrumentLink.h"
#include "platform/Prompt.h"

namespace {

bool Found(int mode) { return mode != static_cast<int>(LinkMode::NoData) && mode != kPortNotOpened; }

bool Yes(const std::string& text, const std::string& title) {
    return platform::ShowPrompt(text, title, platform::PromptStyle::YesNo) == platform::kAnswerYes;
}

}  // namespace

int ConfiguredPortNumber(uint32_t portMask) {
    // Zero or several set bits, or a bit beyond COM9, give port 1; e.g. 0x8 gives 4 and 0x200
    // gives 1.
    if (std::popcount(portMask) != 1) return 1;
    int number = std::countr_zero(portMask) + 1;
    return number <= 9 ? number : 1;
}

std::string ComPortName(int number) { return "COM" + std::to_string(number) + ":"; }

PortSearchResult SearchAndDetect(InstrumentLink& link, platform::WindowHandle window,
                                 const PortSearchRequest& request) {
    PortSearchResult result;
    result.portMask = request.portMask;
    // Without a supplied detection, the link's current mode is taken as the answer.
    auto detect = [&]() { return request.detect ? request.detect(link) : static_cast<int>(link.state.mode.load()); };

    int number = ConfiguredPortNumber(request.portMask);
    std::string first = request.firstPort.empty() ? ComPortName(number) : request.firstPort;
    if (link.Init(window, first) == 0) {
        result.mode = detect();
    } else {
        // A device given by path is named by its path: "COM 1" would point
        // the pilot at the wrong port.
        std::string text = "Unable to open COM " + std::to_string(number) + ".";
        if (!request.firstPort.empty()) text = "Unable to open " + request.firstPort + ".";
        if (request.openFailed) request.openFailed(first);
        platform::ShowPrompt(text, "No Comm Port Found");
        result.mode = kPortNotOpened;
    }

    bool found = Found(result.mode);
    // Declining keeps the first port's result and turns simulation on.
    if (!found && Yes("No GPS found. Search all comm ports?", "Search for GPS?")) {
        for (int port : kPortSearchOrder) {
            if (link.Init(window, ComPortName(port)) != 0) continue;
            char text[64];
            std::snprintf(text, sizeof text, "Found comm %d, look for GPS?", port);
            if (!Yes(text, "Searching Comm Ports")) continue;
            int mode = detect();
            // Kept even when NoData, so after detections that all find nothing the result holds
            // NoData rather than kPortNotOpened.
            result.mode = mode;
            if (mode != static_cast<int>(LinkMode::NoData)) {
                result.portMask = 1u << (port - 1);
                found = true;
                break;
            }
        }
        if (!found) platform::ShowPrompt("Unable to find a GPS on Comm ports 1 through 9.", "No GPS Found");
    }
    result.simulating = !found;
    return result;
}
