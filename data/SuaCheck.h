#pragma once
// The start-up check of the SUA outlines: a longitude whose whole degrees lie
// outside -180 to 180 means damaged data.
#include <optional>
#include <string>

struct SuaDb;

inline constexpr const char* kSuaCorruptionTitle = "Initialized SUA data corruption error";

// The text "%f, %d, %d, %s, %s" of the last bad point (value, area index,
// point index, area name, `fileName`), or nullopt when every point is sound.
std::optional<std::string> CheckSuaLongitudes(const SuaDb& sua, const std::string& fileName);
