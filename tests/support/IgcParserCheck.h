#pragma once
// The independent IGC parser (igc-parser from npm, strict mode, through
// tools/igc-check/check.js), installed on demand under the build folder,
// never the source tree. A test skips with the reason when node or the npm
// registry cannot be reached.
#include <cstdio>
#include <filesystem>
#include <string>

namespace igccheck {

inline std::string Run(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int rc = pclose(pipe);
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// The folder holding node_modules/igc-parser; empty (with the reason) on failure.
inline std::string ParserFolder(std::string* why) {
    const std::string folder = std::filesystem::path(VANTORA_BINARY).parent_path().string() + "/igc-check";
    if (std::filesystem::exists(folder + "/node_modules/igc-parser/package.json")) return folder;
    int status = 0;
    Run("command -v node >/dev/null && command -v npm >/dev/null", &status);
    if (status != 0) {
        *why = "node or npm is not installed";
        return {};
    }
    std::filesystem::create_directories(folder);
    const std::string log = Run("timeout 180 npm install --no-audit --no-fund --fetch-retries=1 "
                                "--fetch-retry-mintimeout=1000 --fetch-retry-maxtimeout=3000 --prefix '" +
                                    folder + "' igc-parser@2.0.0 2>&1",
                                &status);
    if (status != 0 || !std::filesystem::exists(folder + "/node_modules/igc-parser/package.json")) {
        *why = "npm could not install igc-parser@2.0.0 (registry unreachable?): " + log;
        return {};
    }
    return folder;
}

// check.js's account of a host file; `status` 0 when the parser accepted it.
inline std::string Check(const std::string& parser, const std::string& hostFile, int* status) {
    return Run("node '" + std::string(VANTORA_SOURCE_DIR) + "/tools/igc-check/check.js' '" + parser + "' '" + hostFile +
                   "' 2>&1",
               status);
}

}  // namespace igccheck
