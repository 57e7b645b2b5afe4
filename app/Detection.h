#pragma once
// Equipment detection on an open port, inside the "LEVELDIALOG" box
// ("Loading", text "Connect Status"): a Cambridge logger answering its status
// query is a CAI-302 (mode 6) or a GPS-NAV (mode 3); otherwise a stream of at
// least 20 bytes is plain NMEA (mode 0), and less is no data (mode 4).
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Message.h"

class InstrumentLink;

inline constexpr int kDetectStatusId = 1160;  // the "Connect Status" text
inline constexpr int kDetectOkId = 1;

struct DetectOutcome {
    int mode = 4;         // LinkMode
    int64_t holdMs = 0;   // how long the text that ended the detection stays up
};

// The exchange itself, telling the box each new text; the last text shown
// ends the detection. The pauses after that text are left to the caller (the
// box keeps it up with its OK button live), so they come back as holdMs.
DetectOutcome DetectOnPort(InstrumentLink& link, const std::function<void(std::string_view)>& show);

// Runs the detection in the box (opened over `parent`) and stores the mode in
// the link. Answers the mode; OK closes the box at once once the detection
// has ended.
int Detect(InstrumentLink& link, platform::WindowHandle parent);

void RegisterDetectionTemplate();
