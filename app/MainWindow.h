#pragma once
// The main window's procedure: the table of the messages the program handles,
// and what the command line pre-answers for the start-up.
#include <string>

#include "platform/Message.h"

struct StartChoices {
    bool simulate = false;  // answer "Search for GPS?" with No
    std::string port;       // "COM1:" .. "COM9:" to use instead of the stored one; empty: stored
    std::string device;     // a host device path to use for the port; empty: the ports file
    std::string programPath;  // argv[0], to find the bundled demo data
};

void SetStartChoices(const StartChoices& choices);
const StartChoices& GetStartChoices();

platform::LResult MainWindowProcedure(platform::WindowHandle window, platform::MessageId message,
                                      platform::WParam wParam, platform::LParam lParam);
