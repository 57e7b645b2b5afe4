/*
 * Wraps one platform serial device as a COM-style port. Open maps a name to a device through the
 * opener, sets its speed and DTR line from the equipment type, and records the time-outs that each
 * later Read and Write turns into one total time limit. The held device pointer is the open state,
 * and each call checks it. The gone flag is raised from transfer statuses and from the
 * waiting-bytes query, and is cleared only by a successful device open.
 */
#include "link/SerialPort.h"

#include <cstdio>
#include <utility>

#include "platform/Clock.h"
#include "platform/PortMap.h"

namespace {

// Per-byte limits: a 64-byte read with a 500 ms constant may take 2 × 64 + 500 = 628 ms in all,
// and a 100-byte write with the default constant may take 1 × 100 + 2000 = 2100 ms.
constexpr long kReadMultiplierMs = 2;
constexpr long kWriteMultiplierMs = 1;
constexpr long kWriteConstantMs = 2000;
constexpr char kZander = '2';

// Nullptr when the name has no host device mapping, so Open fails without touching any device.
std::unique_ptr<platform::SerialDevice> OpenMappedDevice(const std::string& portName) {
    std::optional<std::string> host = platform::HostDeviceForPort(portName);
    if (!host) return nullptr;
    return platform::OpenSerialDevice(*host);
}

// Open accepts any result but Failed, while EscapeFunction demands Done.
bool LineOk(platform::LineResult r) { return r != platform::LineResult::Failed; }

}  // namespace

SerialPort::SerialPort() : opener_(OpenMappedDevice) {}
SerialPort::SerialPort(DeviceOpener opener) : opener_(std::move(opener)) {}
SerialPort::~SerialPort() { Close(); }

void SerialPort::SetEquipmentType(char equipmentType) {
    equipmentType_.store(equipmentType, std::memory_order_relaxed);
}

bool SerialPort::Open(const std::string& name, int baudRate, int readTimeoutMs) {
    Close();
    portName_ = name;
    device_ = opener_ ? opener_(name) : nullptr;
    if (!device_) return false;
    // Cleared only once a new device is in hand, so a failed reopen keeps reporting the old device
    // as gone.
    gone_.store(false, std::memory_order_relaxed);

    // The framing (8N1, binary, no flow control) was set when the device
    // opened; the speed and the DTR line are this port's settings. A device
    // without a DTR line (a pty) counts as set.
    dtr_ = equipmentType_.load(std::memory_order_relaxed) == kZander ? DtrControl::Disable : DtrControl::Enable;
    // From here on a failure returns false with the device still held, so IsOpen stays true.
    if (!device_->SetBaudRate(baudRate)) return false;
    baudRate_.store(baudRate, std::memory_order_relaxed);
    if (!LineOk(device_->SetLine(platform::ModemLine::Dtr, dtr_ == DtrControl::Enable))) return false;

    // Each Open restores the 2000 ms write constant and the read multiplier, discarding values set
    // earlier through SetWriteTimeout or SetReadTimeout.
    timeouts_ = {0, kReadMultiplierMs, readTimeoutMs, kWriteMultiplierMs, kWriteConstantMs};
    device_->Purge();
    return true;
}

void SerialPort::Close() {
    if (!device_) return;
    (void)device_->Drain(timeouts_.writeConstant);
    device_.reset();
}

bool SerialPort::SetBaudRate(int baudRate) {
    if (!device_ || !platform::IsSupportedBaudRate(baudRate)) return false;
    (void)device_->Drain(timeouts_.writeConstant);
    // The stored rate changes only when the device accepted the new speed.
    platform::SleepMs(50);
    if (!device_->SetBaudRate(baudRate)) return false;
    baudRate_.store(baudRate, std::memory_order_relaxed);
    return true;
}

bool SerialPort::SetReadTimeout(int constantMs) {
    if (!device_) return false;
    // Only the stored values change; the next Read computes its limit from them.
    timeouts_.readInterval = 0;
    timeouts_.readMultiplier = kReadMultiplierMs;
    timeouts_.readConstant = constantMs;
    return true;
}

bool SerialPort::SetWriteTimeout(int seconds) {
    if (!device_) return false;
    timeouts_.writeMultiplier = kWriteMultiplierMs;
    timeouts_.writeConstant = static_cast<long>(seconds) * 1000;
    return true;
}

void SerialPort::NoteStatus(platform::SerialStatus status) {
    if (status == platform::SerialStatus::Gone) gone_.store(true, std::memory_order_relaxed);
}

bool SerialPort::Write(const void* bytes, size_t count) {
    if (count == 0) return true;
    if (!device_) return false;
    long total = timeouts_.writeMultiplier * static_cast<long>(count) + timeouts_.writeConstant;
    platform::SerialTransfer t = device_->Write(bytes, count, total);
    NoteStatus(t.status);
    // A partial write gives false even though some bytes went out.
    return t.status == platform::SerialStatus::Ok && t.count == count;
}

bool SerialPort::Read(void* buffer, size_t maxCount, size_t& count) {
    count = 0;
    if (maxCount == 0) return true;
    if (!device_) return false;
    long total = timeouts_.readMultiplier * static_cast<long>(maxCount) + timeouts_.readConstant;
    int64_t start = platform::MonotonicMs();
    platform::SerialTransfer t = device_->Read(buffer, maxCount, total);
    count = t.count;
    NoteStatus(t.status);
    // A timed-out read still succeeds, with count 0 when nothing came.
    if (t.status == platform::SerialStatus::Ok || t.status == platform::SerialStatus::TimedOut) return true;
    if (count > 0) return true;  // the bytes that came before the failure still count
    // A vanished device answers at once; waiting out the time-out keeps a
    // caller that reads in a loop from spinning until it reopens the port.
    int64_t left = start + total - platform::MonotonicMs();
    if (left > 0) platform::SleepMs(left);
    return false;
}

int SerialPort::BytesWaiting() {
    if (!device_) return 0;
    int n = device_->BytesWaiting();
    // An error is reported as 0 bytes and marks the device gone only when the device itself says
    // so.
    if (n < 0) {
        if (device_->Gone()) gone_.store(true, std::memory_order_relaxed);
        return 0;
    }
    return n;
}

void SerialPort::Purge() {
    if (device_) (void)device_->Purge();
}

bool SerialPort::EscapeFunction(EscapeCode code) {
    if (!device_) return false;
    using platform::LineResult;
    using platform::ModemLine;
    LineResult r = LineResult::Failed;
    switch (code) {
        case EscapeCode::SetXoff: r = device_->SetTransmitStopped(true); break;
        case EscapeCode::SetXon: r = device_->SetTransmitStopped(false); break;
        case EscapeCode::SetRts: r = device_->SetLine(ModemLine::Rts, true); break;
        case EscapeCode::ClrRts: r = device_->SetLine(ModemLine::Rts, false); break;
        case EscapeCode::SetDtr: r = device_->SetLine(ModemLine::Dtr, true); break;
        case EscapeCode::ClrDtr: r = device_->SetLine(ModemLine::Dtr, false); break;
        case EscapeCode::SetBreak: r = device_->SetBreak(true); break;
        case EscapeCode::ClrBreak: r = device_->SetBreak(false); break;
    }
    return r == LineResult::Done;
}

std::string SerialPort::DescribeTimeouts() const {
    if (!device_) return "Can't get timeouts";
    char text[160];
    std::snprintf(text, sizeof text, "RIT:%ld\nRTTM:%ld\nRTTC:%ld\nWTTM:%ld\nWTTC:%ld", timeouts_.readInterval,
                  timeouts_.readMultiplier, timeouts_.readConstant, timeouts_.writeMultiplier,
                  timeouts_.writeConstant);
    return text;
}
