/*
 * Implements the pseudo-terminal fixture by passing each helper on to the PseudoTerminal member. A
 * failed open or write becomes a fatal assertion. PortHeldOpen is true only when the wait ends
 * with the peer state Open.
 */
#include "tests/support/Pty.h"

namespace testsupport {

void PtyFixture::SetUp() { ASSERT_TRUE(pty.Open()) << "cannot create a pseudo-terminal"; }

void PtyFixture::Feed(const std::string& bytes) { ASSERT_TRUE(pty.Write(bytes)) << "feeding " << bytes.size() << " bytes"; }

std::string PtyFixture::Heard(size_t count, int timeoutMs) { return pty.ReadExactly(count, timeoutMs); }

std::string PtyFixture::HeardUntilQuiet(int quietMs, int timeoutMs) { return pty.ReadUntilQuiet(quietMs, timeoutMs); }

bool PtyFixture::PortHeldOpen(int timeoutMs) {
    return pty.WaitForPeer(platform::PeerState::Open, timeoutMs) == platform::PeerState::Open;
}

}  // namespace testsupport
