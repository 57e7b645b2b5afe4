#pragma once
// The declaration read-back and the text-line answers of an emulated logger,
// with their fault switches: a point's longitude moved, a short "d" reply,
// lines that go unanswered or are refused.
#include <string>

#include "tools/emulator/DeviceMemory.h"
#include "tools/emulator/DeviceOptions.h"

namespace emulator {

// The whole "d" reply: a framed 78 bytes on a GPS-NAV, 321 bytes on a CAI-302.
std::string DeclarationAnswer(const DeviceMemory& memory, const Faults& faults, bool gpsNav);

enum class LineAnswer { Normal, Silent, Refused };
LineAnswer AnswerForLine(const Faults& faults, const std::string& line);

}  // namespace emulator
