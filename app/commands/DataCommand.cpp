#include <cstdio>

#include "app/Commands.h"

int RunDataCommand(int, char**) {
    std::fprintf(stderr, "vantora data: not available in this build\n");
    return 2;
}
