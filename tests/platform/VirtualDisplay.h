#pragma once
// An Xvfb server of a test's own on the first free display number, for
// tests of the SDL2 window; Available() is false where Xvfb is missing.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testdisplay {

inline bool Installed(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class VirtualDisplay {
public:
    // `numberFile`: a writable path where Xvfb reports its display number.
    explicit VirtualDisplay(const std::string& numberFile) {
        if (!Installed("Xvfb")) return;
        std::string command = "Xvfb -displayfd 3 -screen 0 800x800x24 -nolisten tcp -br 3>" + numberFile +
                              " >/dev/null 2>&1 & echo $!";
        FILE* shell = popen(command.c_str(), "r");
        if (!shell) return;
        if (std::fscanf(shell, "%d", &pid_) != 1) pid_ = -1;
        pclose(shell);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && name_.empty() && std::chrono::steady_clock::now() < end) {
            std::ifstream in(numberFile);
            std::stringstream text;
            text << in.rdbuf();
            std::string number = text.str();
            if (number.find('\n') != std::string::npos) {
                name_ = ":" + number.substr(0, number.find('\n'));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Available() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }  // ":N"

private:
    int pid_ = -1;
    std::string name_;
};

}  // namespace testdisplay
