/*
 * Builds the byte blocks a transfer collects: pilot record, declaration, status, waypoint data set
 * and coded fixes. It joins them with BuildLogImage into the LogImage that the conversion and file
 * tests read. SampleImage ties the pieces together with fixed defaults: declared numbers 1 to 3,
 * three waypoint records of 43 bytes from offset 32, and every fix dated 14 June 26 from 10:00:00.
 * The conversion tests' expected IGC text depends on these values, so changing one changes their
 * expectations too.
 */
#pragma once
// Log images built the way a transfer builds them, for the conversion tests.
#include <cstdint>
#include <string>
#include <vector>

#include "logger/LogImage.h"
#include "logger/NibbleRecords.h"

// `second` counts from 10:00:00, so 3723 gives 11:02:03. The three altitude and accuracy fields
// hold coded values as the comments note, and `flags` goes into field 7.
inline LogFix SampleFix(int second, float latitude, float longitude, long flags = 0) {
    LogFix f;
    f.year = 26, f.month = 6, f.day = 14;
    f.hour = 10 + second / 3600, f.minute = second / 60 % 60, f.second = second % 60;
    f.latitude = latitude, f.longitude = longitude;
    f.fields[3] = 1000 + 900;   // GPS altitude 900 m
    f.fields[4] = 1000 + 880;   // pressure altitude 880 m
    f.fields[5] = 3;            // accuracy 45
    f.fields[6] = 1;
    f.fields[7] = flags;
    f.fields[8] = 20;
    return f;
}

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Pilot record: units km/m/m/s, identification 12345 ("C9IX"), WGS-84.
inline std::vector<uint8_t> SamplePilotRecord() {
    // The record is 106 bytes. Byte 0 holds the units code and bytes 2–3 the big-endian
    // identification. The name takes 24 bytes from 4, the glider type 9 from 28 and the id 3 from
    // 37, each padded with spaces. Byte 41 is the datum.
    std::vector<uint8_t> p(106, 0);
    p[0] = 1;
    p[2] = 12345 >> 8, p[3] = 12345 & 0xFF;
    const std::string name = "JANE PILOT", type = "DISCUS", id = "JP";
    for (size_t i = 0; i < 24; ++i) p[4 + i] = i < name.size() ? name[i] : ' ';
    for (size_t i = 0; i < 9; ++i) p[28 + i] = i < type.size() ? type[i] : ' ';
    for (size_t i = 0; i < 3; ++i) p[37 + i] = i < id.size() ? id[i] : ' ';
    p[41] = 100;
    return p;
}

inline void PutAngle(std::vector<uint8_t>& b, size_t at, double degrees) {
    // Converts degrees to a 24-bit binary angle of 2^24 steps per turn, rounding half away from
    // zero. The mask keeps negative angles as their two's complement in 24 bits. 47.8125° × 2^24 /
    // 360 = 2,228,224 exactly.
    auto v = static_cast<uint32_t>(static_cast<int64_t>(degrees * 16777216.0 / 360.0 + (degrees < 0 ? -0.5 : 0.5))) &
             0xFFFFFF;
    b[at] = static_cast<uint8_t>(v >> 16), b[at + 1] = static_cast<uint8_t>(v >> 8), b[at + 2] = static_cast<uint8_t>(v);
}

// Data set 130: site name, then `count` records of 43 bytes from offset 32.
inline std::vector<uint8_t> SampleWaypointSet(int count) {
    // Each record holds latitude at 0, longitude at 3, a big-endian altitude at 12–13, the number
    // at 15, attributes at 17 and a 12-character name at 18.
    std::vector<uint8_t> set(32 + 43 * static_cast<size_t>(count), 0);
    const std::string site = "HOME FIELD";
    for (size_t i = 0; i < site.size(); ++i) set[i] = static_cast<uint8_t>(site[i]);
    for (int k = 0; k < count; ++k) {
        const size_t at = 32 + 43 * static_cast<size_t>(k);
        // 0.703125° is 2^15 steps, so every record's angles stay whole steps.
        PutAngle(set, at, 47.8125 + 0.703125 * k);  // whole steps of the binary angle
        PutAngle(set, at + 3, 8.4375 + 0.703125 * k);
        set[at + 13] = static_cast<uint8_t>(400 + k);
        set[at + 12] = static_cast<uint8_t>((400 + k) >> 8);
        set[at + 15] = static_cast<uint8_t>(k + 1);
        // Waypoint 1 gets attributes 0x4B and the others 0x01.
        set[at + 17] = k == 0 ? 0x4B : 0x01;
        const std::string name = "POINT " + std::to_string(k + 1);
        for (size_t i = 0; i < 12; ++i) set[at + 18 + i] = i < name.size() ? name[i] : ' ';
    }
    return set;
}

// Declaration: declared 2026-06-13 18:30:05, the given waypoint numbers at
// 47 deg 30.50 min N, 8 deg 15.25 min E.
inline std::vector<uint8_t> SampleDeclaration(const std::vector<int>& numbers) {
    std::vector<uint8_t> d(75, 0);
    d[0] = 26, d[1] = 6, d[2] = 13, d[3] = 18, d[4] = 30, d[5] = 5;
    // Only the first nine numbers fit the 6-byte date and time and nine 7-byte entries. Every
    // entry has the same position, 47° 30.50', 8° 15.25'.
    for (size_t i = 0; i < numbers.size() && i < 9; ++i) {
        const size_t at = 6 + 7 * i;
        d[at] = static_cast<uint8_t>(numbers[i]);
        d[at + 1] = 47, d[at + 2] = 30, d[at + 3] = 50;
        d[at + 4] = 8, d[at + 5] = 15, d[at + 6] = 25;
    }
    return d;
}

inline std::vector<uint8_t> SampleStatus() {
    std::vector<uint8_t> s(38, 0);
    const std::string firmware = "V6.0EM";
    // The firmware text, at bytes 9–14, becomes the HFRFW line.
    for (size_t i = 0; i < 6; ++i) s[9 + i] = static_cast<uint8_t>(firmware[i]);
    return s;
}

inline LogImage SampleImage(const std::string& log, const std::vector<int>& declared = {1, 2, 3}, int waypoints = 3) {
    const std::vector<uint8_t> pilot = SamplePilotRecord();
    // The 43 and 32 passed last are the waypoint record length and the offset of the first record;
    // they match SampleWaypointSet.
    return BuildLogImage(DecodePilotRecord(pilot.data()), std::vector<uint8_t>(34, 0x30), Bytes(log), pilot,
                         SampleDeclaration(declared), SampleStatus(), SampleWaypointSet(waypoints), 43, 32);
}
