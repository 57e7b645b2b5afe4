#include <cstdio>

#include "app/Commands.h"

int RunFlightComputer(int, char**) {
    std::fprintf(stderr, "vantora: the window is not built yet\n");
    return 0;
}
