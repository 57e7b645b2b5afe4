#pragma once
// The stored form of a task: one registry string value named by the task's
// name, "count, entry, entry, ..., areaMarker[, radial1, radial2, radius...]".
// Stored points are positions in the task-capable list, so a value written
// over other waypoint files may name entries that no longer exist: those
// points are dropped when read.
#include <string>
#include <string_view>

#include "task/Task.h"

namespace task {

inline constexpr const char* kTaskRegistryKey = "Software\\CRV\\VTRX";

struct StoreOptions {
    bool areaTask = false;             // PrescrAreaTaskOn
    bool distanceInKilometres = true;  // else read radials become 0 (circles)
};

std::string FormatTaskValue(const Task& task, const StoreOptions& options);
// Fills the points (and area triples) of `task` from `value`; the entries
// must already be built.
void ParseTaskValue(std::string_view value, Task& task, const StoreOptions& options);

// The registry under the program's key; a missing value reads as an empty task.
[[nodiscard]] bool SaveTask(const Task& task, const StoreOptions& options);
void LoadTask(Task& task, const StoreOptions& options);

}  // namespace task
