#include <cstdio>

#include "app/Commands.h"

int RunReplayCommand(int, char**) {
    std::fprintf(stderr, "vantora replay: not available in this build\n");
    return 2;
}
