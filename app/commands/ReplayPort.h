#pragma once
// `vantora replay --port DEVICE`: the replay command's live mode, reading a
// serial device (or the emulator's pty) through the instrument link.

// True when the command line asks for a port instead of a file.
bool HasPortArgument(int argc, char** argv);
int RunReplayPort(int argc, char** argv);
