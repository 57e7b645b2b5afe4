#pragma once
// The "state" section of the script's `dump`: the start-up and fix values.
#include <string>

struct Shell;

std::string StateJson(Shell& shell);
void RegisterStateDump(Shell& shell);
