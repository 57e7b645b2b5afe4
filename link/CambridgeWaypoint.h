#pragma once
// The link's copy of one waypoint held by a Cambridge logger.
#include <array>

struct CambridgeWaypoint {
    float latitude = 0;   // degrees, north positive
    float longitude = 0;  // degrees, east positive
    int altitude = 0;     // metres
    int id = 0;           // the waypoint's own number
    int attributes = 0;   // 0x01 turnpoint, 0x02 airport, 0x08 landable, 0x10 start, 0x20 finish, 0x40 home
    std::array<char, 13> name{};    // 12 characters, blank-padded, and an end mark
    std::array<char, 13> remark{};
};

inline constexpr int kLoggerWaypointCapacity = 250;
