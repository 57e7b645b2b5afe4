#pragma once
// Reads a script file line by line on its own thread, so a pipe or a file
// that is still being written feeds the program as lines arrive.
#include <functional>
#include <string>

#include "platform/Thread.h"

namespace platform {

class ScriptReader {
public:
    using LineSink = std::function<void(std::string line)>;
    using EndSink = std::function<void()>;

    ScriptReader() = default;
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;
    ~ScriptReader();  // stops reading

    // "-" reads standard input. False when the file cannot be opened.
    [[nodiscard]] bool Start(const std::string& hostPath, LineSink onLine, EndSink onEnd);

private:
    // True at the end of the file, false when stopped.
    bool ReadAll(const LineSink& onLine);

    int fd_ = -1;
    bool ownsFd_ = false;
    int stopPipe_[2] = {-1, -1};
    Thread thread_;
};

}  // namespace platform
