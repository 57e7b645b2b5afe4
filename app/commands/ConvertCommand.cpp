// vantora convert FILE.CAI [-o FILE.IGC]
// Turns a GPS-NAV log image kept from an earlier download (.CAI) into the
// IGC file the download writes, so a pilot can convert it again later.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Commands.h"
#include "logger/IgcConversion.h"
#include "logger/LogImage.h"
#include "platform/Files.h"

namespace {

constexpr const char* kUsage =
    "usage: vantora convert FILE.CAI [-o FILE.IGC]\n"
    "Converts a GPS-NAV log image (.CAI, as written by \"Get Flight Log\") into an IGC file.\n"
    "  -o FILE.IGC   where to write (default: FILE with the extension .IGC)\n"
    "Exit status: 0 converted, 1 the image is unreadable, broken or truncated,\n"
    "or the IGC file cannot be written; 2 a wrong command line.\n";

// Only a dot after the last slash starts an extension: "/x/FLT.CAI" gives "/x/FLT.IGC", while
// "/a.b/log" gives "/a.b/log.IGC".
std::string DefaultOutput(const std::string& input) {
    const size_t slash = input.find_last_of('/');
    const size_t dot = input.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? input.substr(0, dot) : input) + ".IGC";
}

}  // namespace

int RunConvertCommand(int argc, char** argv) {
    std::string input, output;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // "-o" is taken once and only with a following argument; a second "-o", or one at the end,
        // falls through to the error branch and exit status 2.
        if (std::strcmp(a, "-o") == 0 && i + 1 < argc && output.empty()) {
            output = argv[++i];
        } else if (a[0] != '-' && input.empty()) {
            input = a;
        } else {
            std::fprintf(stderr, "vantora convert: unexpected argument '%s'\n%s", a, kUsage);
            return 2;
        }
    }
    if (input.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (output.empty()) output = DefaultOutput(input);
    auto bytes = platform::ReadWholeFile(input, platform::PathKind::Host);
    // An unreadable file ends with status 1 before any parsing is tried.
    if (!bytes) {
        std::fprintf(stderr, "vantora convert: cannot read %s\n", input.c_str());
        return 1;
    }
    LogImage image;
    std::string error;
    // ReadLogImage fills error with the reason, which is printed after the file name.
    if (!ReadLogImage(*bytes, image, error)) {
        std::fprintf(stderr, "vantora convert: %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    // On success the written path alone goes to standard output, so a caller can capture where the
    // IGC file went.
    if (!platform::WriteFileAtomically(output, ConvertLogToIgc(image), platform::PathKind::Host)) {
        std::fprintf(stderr, "vantora convert: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s\n", output.c_str());
    return 0;
}
