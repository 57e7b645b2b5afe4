#pragma once
// One program per data root. The first start listens on a local socket named
// after the data root; a second start finds it there, asks it to bring its
// window to the front and is told to end.
#include <memory>
#include <string>

namespace platform {

enum class InstanceRole {
    First,   // this process owns the data root; keep the guard alive
    Second,  // another process owns it and has been asked to come to the front
    Error,   // neither could be decided; run anyway
};

class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();  // stops listening
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Requests from later starts reach the main window as a bring-to-front
    // that the message loop handles itself.
    [[nodiscard]] InstanceRole Claim(const std::string& dataRootHostPath);

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace platform
