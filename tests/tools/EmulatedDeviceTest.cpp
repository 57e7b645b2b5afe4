// The emulated logger as a byte machine, without a pty.
#include <gtest/gtest.h>

#include "logger/CambridgeFrames.h"
#include "tools/emulator/Device.h"

namespace {

using emulator::Device;
using emulator::DeviceKind;
using emulator::DeviceOptions;

// With rate 0 the emulator sends no sentences, so everything taken from it is a reply.
DeviceOptions Quiet(DeviceKind kind) {
    DeviceOptions o;
    o.kind = kind;
    o.rateHz = 0;
    return o;
}

// Bytes are fed in at one baud rate, and the output is taken at the same rate unless a test reads
// it at another.
std::string Send(Device& d, const std::string& bytes, int baud = 4800) {
    d.Receive(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), baud);
    return d.TakeOutput(baud);
}

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(EmulatedDevice, ARunOfBreaksIsAnsweredOnceWith22Bytes) {
    Device d(Quiet(DeviceKind::GpsNav));
    // Four breaks in a row get a single 22-byte answer and put the device in command mode.
    EXPECT_EQ(Send(d, "\x03\x03\x03\x03").size(), 22u);
    EXPECT_TRUE(d.InCommandMode());
    const std::string upl = Send(d, "upl 1\r");
    ASSERT_EQ(upl.size(), 25u);
    EXPECT_TRUE(CheckShortReply(Bytes(upl), 25, "upl 1\r", 5));
}

TEST(EmulatedDevice, BytesAtAnotherSpeedAreNoiseBothWays) {
    Device d(Quiet(DeviceKind::Cai302));
    // A break sent at 9600 baud to a 4800 baud device is ignored and leaves it out of command
    // mode.
    EXPECT_EQ(Send(d, "\x03", 9600), "");
    EXPECT_FALSE(d.InCommandMode());
    // The 22-byte answer, sent at 4800 but read at 9600, arrives as 22 bytes with no newline among
    // them.
    d.Receive(Bytes("\x03"), 1, 4800);
    const std::string heard = d.TakeOutput(9600);
    ASSERT_EQ(heard.size(), 22u);
    EXPECT_EQ(heard.find('\n'), std::string::npos);
}

TEST(EmulatedDevice, DeclarationLinesAreKeptAndReadBack) {
    Device d(Quiet(DeviceKind::GpsNav));
    Send(d, "\x03");
    // The task line and the declare line each get a 9-byte acknowledgement.
    EXPECT_EQ(Send(d, "T,0,1,2,3,0,0,0,0,0,0\r").size(), 9u);
    EXPECT_EQ(Send(d, "D,0\r").size(), 9u);
    const std::string t = Send(d, "t\r");
    ASSERT_EQ(t.size(), 99u);
    // The task entries 1, 2 and 3 sent above start at offset 3 of the 99-byte reply.
    EXPECT_EQ(t[3], 1);
    EXPECT_EQ(t[5], 3);
    const std::string decl = Send(d, "d\r");
    ASSERT_EQ(decl.size(), 78u);
    ASSERT_TRUE(CheckShortReply(Bytes(decl), 78, "d\r", 1));
    // Offset 3 + 6 is the first entry, logger waypoint 1, and the next two bytes are its degrees
    // and minutes.
    EXPECT_EQ(decl[3 + 6], 1) << "first entry: logger waypoint 1";
    EXPECT_EQ(decl[3 + 7], 47) << "47 degrees";
    EXPECT_EQ(decl[3 + 8], 30) << "30 minutes";
    EXPECT_TRUE(d.Memory().declared);
}

TEST(EmulatedDevice, Cai302DeclarationCarriesTheSentPoints) {
    Device d(Quiet(DeviceKind::Cai302));
    Send(d, "\x03");
    // 4730.0000N is 47 degrees 30 minutes north, and 00815.0000W is 8 degrees 15 minutes west.
    EXPECT_EQ(Send(d, "D,128,4730.0000N,00815.0000W,START       ,500\r").size(), 9u);
    const std::string r = Send(d, "d\r");
    ASSERT_EQ(r.size(), 321u);
    EXPECT_EQ(r[5 + 6], 1);
    // Reads four bytes at `at` as one big-endian 32-bit value.
    const auto word = [&](size_t at) {
        return static_cast<long>(static_cast<uint8_t>(r[at])) << 24 | static_cast<uint8_t>(r[at + 1]) << 16 |
               static_cast<uint8_t>(r[at + 2]) << 8 | static_cast<uint8_t>(r[at + 3]);
    };
    // 600000 per degree is 10000 per minute. So 47 degrees 30.0000 minutes is 47 × 600000 +
    // 300000, and west gives a negative value.
    EXPECT_EQ(word(5 + 8) - 54000000, 47 * 600000 + 300000);
    EXPECT_EQ(word(5 + 12) - 108000000, -(8 * 600000 + 150000));
}

TEST(EmulatedDevice, FlightListAndDirectoryFrames) {
    Device nav(Quiet(DeviceKind::GpsNav));
    Send(nav, "\x03");
    // The header reply carries the length of the list that follows in bytes 3 and 4 (high byte
    // first), and its XOR in byte 5.
    const std::string head = Send(nav, "b 129\r\n");
    ASSERT_TRUE(CheckShortReply(Bytes(head), 22, "b 129\r\n", 5));
    const size_t length = static_cast<uint8_t>(head[3]) * 256u + static_cast<uint8_t>(head[4]);
    const std::string list = Send(nav, "b\r\n");
    ASSERT_EQ(list.size(), length);
    EXPECT_EQ(XorOf(list), static_cast<uint8_t>(head[5]));

    Device cai(Quiet(DeviceKind::Cai302));
    Send(cai, "\x03");
    // On a CAI-302 each reply checks as a long reply. The group reply counts two flights, and the
    // block reply holds "ACAM" at offset 7.
    const std::string group = Send(cai, "b 196\r");
    ASSERT_EQ(group.size(), 300u);
    EXPECT_TRUE(CheckLongReply(Bytes(group), 300, "b 196\r"));
    EXPECT_EQ(group[5], 2) << "two flights";
    const std::string start = Send(cai, "b 64\r");
    ASSERT_TRUE(CheckLongReply(Bytes(start), static_cast<int>(start.size()), "b 64\r"));
    EXPECT_EQ(start[5], 'Y');
    const std::string block = Send(cai, "b N\r");
    ASSERT_TRUE(CheckLongReply(Bytes(block), static_cast<int>(block.size()), "b N\r"));
    EXPECT_EQ(block.substr(7, 4), "ACAM");
}

TEST(EmulatedDevice, DropAndCorruptFaults) {
    DeviceOptions o = Quiet(DeviceKind::GpsNav);
    o.faults.dropEvery = 2;
    Device dropping(o);
    // With every second byte dropped, the 22-byte answer arrives as 11 bytes.
    EXPECT_EQ(Send(dropping, "\x03").size(), 11u);
    o.faults = {};
    o.faults.corruptEvery = 1;
    Device corrupting(o);
    const std::string answer = Send(corrupting, "\x03");
    ASSERT_EQ(answer.size(), 22u);
    // With corruptEvery at 1, the first byte, a carriage return, already arrives with bit 0x20
    // flipped.
    EXPECT_EQ(answer[0], '\r' ^ 0x20);
}

}  // namespace
