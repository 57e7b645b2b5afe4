/*
 * Hands argv[1] to the subcommand of that name, shifting argv by one so the subcommand sees its
 * own name as argv[0]. No arguments, or an unknown first argument, runs the flight computer.
 */
#include <cstring>

#include "app/Commands.h"

namespace {

struct SubCommand {
    const char* name;
    int (*run)(int argc, char** argv);
};

constexpr SubCommand kSubCommands[] = {
    {"replay", RunReplayCommand},
    {"emulate", RunEmulateCommand},
    {"data", RunDataCommand},
    {"glide", RunGlideCommand},
    {"convert", RunConvertCommand},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        for (const SubCommand& c : kSubCommands) {
            if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 1, argv + 1);
        }
    }
    return RunFlightComputer(argc, argv);
}
