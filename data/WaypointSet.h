#pragma once
// The start-up questions about logger and file waypoints.
#include <functional>
#include <string>

struct WaypointDb;
struct SuaDb;

enum class LoggerAvailable { No, Yes };

// Sends the logger set (LoggerWaypoints) to the logger under `setName`.
using SendToLogger = std::function<void(WaypointDb& waypoints, const std::string& setName)>;

// Asks which waypoints to use when a GPS-NAV logger's waypoints were read (or
// whether to replace the logger's with the file waypoints), merging as
// answered. Answers whether logger waypoints remain.
bool ChooseWaypointSet(WaypointDb& waypoints, SuaDb& sua, LoggerAvailable logger, const SendToLogger& send,
                       double ignoreSuasAboveMetres, std::string& dataSetName);
