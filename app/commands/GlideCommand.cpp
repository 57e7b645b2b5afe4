#include <cstdio>

#include "app/Commands.h"

int RunGlideCommand(int, char**) {
    std::fprintf(stderr, "vantora glide: not available in this build\n");
    return 2;
}
