#pragma once
// The sub-commands of the one `vantora` binary. Each is a thin front over the
// code the flight computer runs; argv[0] is the sub-command's name.

int RunFlightComputer(int argc, char** argv);  // no sub-command: the program itself
int RunReplayCommand(int argc, char** argv);   // vantora replay
int RunEmulateCommand(int argc, char** argv);  // vantora emulate
int RunDataCommand(int argc, char** argv);     // vantora data
int RunGlideCommand(int argc, char** argv);    // vantora glide
int RunConvertCommand(int argc, char** argv);  // vantora convert
