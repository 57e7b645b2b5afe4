#include <cstdio>

#include "app/Commands.h"

int RunEmulateCommand(int, char**) {
    std::fprintf(stderr, "vantora emulate: not available in this build\n");
    return 2;
}
