#pragma once
// What an emulated Cambridge logger holds, and what it has been sent, in the
// record layouts it answers with.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace emulator {

struct LoggerWaypoint {
    double latitude = 0, longitude = 0;  // degrees
    int altitude = 0;                    // metres
    int id = 0;
    int attributes = 0;
    std::string name, remark;            // 12 characters each, blank-padded
    bool used = false;
};

struct CaiTaskPoint {
    double latitude = 0, longitude = 0;
    std::string name;
    int altitude = 0;
};

struct DeviceMemory {
    std::array<LoggerWaypoint, 250> waypoints{};
    std::string siteName = "EMULATOR SITE";
    std::array<std::array<uint8_t, 9>, 10> taskTable{};  // GPS-NAV tasks 0..9
    std::array<CaiTaskPoint, 10> caiPoints{};
    int caiPointCount = 0;
    bool declared = false;
    int declaredNumber = -1;       // n of the last "D," n line
    std::array<int, 6> declaredAt{};  // yy mm dd hh mm ss
    std::string pilotName = "EMULATED PILOT";
    std::string gliderType = "DISCUS";
    std::string gliderId = "EM";
    std::string pilotLine;         // the last "x," line received
    int units = 1, datum = 100;    // km, m, m/s; WGS-84
    int approachRadius = 5, arrivalRadius = 2;  // hundreds of metres
    int arrivalCode = 36, enrouteCode = 60;     // fix intervals 60 s and 180 s
    int mcCready = 20, ballast = 0, bugs = 100;  // tenths of a knot, percent
    int destination = 1;
    int taskLeg = 0;               // task << 8 | leg
    int alarms = 0;
    std::vector<std::string> received;  // every command and request line, in order

    int WaypointCount() const;
};

// Coordinates as the text lines carry them: "ddmm.mmmmN,dddmm.mmmmE".
bool ParseCambridgeCoordinates(const std::string& text, double& latitude, double& longitude);
// Applies one text line sent in download mode ("C,", "D,", "T,", "Y", "x,").
// False for a line the logger does not understand.
bool ApplyLine(DeviceMemory& memory, const std::string& line, int yy, int mo, int dd, int hh, int mi, int ss);
// A readable account of what the device was sent.
std::string DescribeMemory(const DeviceMemory& memory);

}  // namespace emulator
