#pragma once
// The "screen" section of the script's `dump`: what the last paint drew.
struct Shell;

void RegisterScreenDump(Shell& shell);
