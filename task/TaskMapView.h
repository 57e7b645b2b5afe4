#pragma once
// What the map draws of the task, copied into every frame request.
#include "map/MapTypes.h"
#include "task/Task.h"

namespace task {

MapTaskView MapViewOf(const Task& task);

}  // namespace task
