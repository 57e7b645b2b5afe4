#pragma once
// A raw pseudo-terminal for tests that talk to a serial port: the test plays
// the instrument on the master side, the code under test opens PortPath() as
// its port. Feed only after the code under test has opened its port: opening
// purges whatever was written before.
#include <gtest/gtest.h>

#include <string>

#include "platform/PseudoTerminal.h"

namespace testsupport {

class PtyFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Writes bytes to the port's receiver; fails the test when they cannot be written.
    void Feed(const std::string& bytes);
    // What the code under test wrote: `count` bytes, or fewer after `timeoutMs`.
    std::string Heard(size_t count, int timeoutMs = 1000);
    // Everything written until the line stays quiet for `quietMs`.
    std::string HeardUntilQuiet(int quietMs = 50, int timeoutMs = 2000);
    // Whether the code under test holds the port open, waiting up to `timeoutMs`.
    bool PortHeldOpen(int timeoutMs = 1000);
    // Ends the instrument's side, as an unplugged receiver would.
    void Unplug() { pty.Close(); }

    const std::string& PortPath() const { return pty.PortPath(); }

    platform::PseudoTerminal pty;
};

}  // namespace testsupport
