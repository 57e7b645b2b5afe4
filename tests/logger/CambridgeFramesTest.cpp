/*
 * Checks the frame builders and checkers for Cambridge logger replies. Short replies carry a
 * length byte and xor checks of the command and the payload. Long replies have their length,
 * command and sum checked and are refused above 2048 bytes. Data blocks end in two check bytes
 * that cancel the sum. A table pins the baud codes in both directions, with the values used for
 * unknown rates.
 */
#include <gtest/gtest.h>

#include <string>

#include "logger/CambridgeFrames.h"

namespace {

// Views the string's bytes as uint8_t without copying, so the string must outlive every use of the
// pointer.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(ShortReply, HandBuiltFrameOfTheStatusQueryPasses) {
    // "w\r" answered in 6 bytes: length, xor of "w", xor of the payload 01 02 04.
    const std::string frame = {6, 'w', 1 ^ 2 ^ 4, 1, 2, 4};
    EXPECT_TRUE(CheckShortReply(Bytes(frame), 6, "w\r", 1));
}

TEST(ShortReply, EachDamagedByteFails) {
    const std::string good = MakeShortReply("upl 1\r", 5, "PAYLOAD", 25);
    ASSERT_TRUE(CheckShortReply(Bytes(good), 25, "upl 1\r", 5));
    for (size_t i = 0; i < 4; ++i) {  // length, command check, payload check, payload
        std::string bad = good;
        // Flipping one bit in any of the first four bytes must fail the check.
        bad[i] = static_cast<char>(bad[i] ^ 0x10);
        EXPECT_FALSE(CheckShortReply(Bytes(bad), 25, "upl 1\r", 5)) << "byte " << i;
    }
    EXPECT_FALSE(CheckShortReply(Bytes(good), 25, "upl 2\r", 5)) << "answers another command";
    EXPECT_FALSE(CheckShortReply(Bytes(good), 24, "upl 1\r", 5)) << "one byte short";
}

TEST(LongReply, LengthCommandAndSumAreChecked) {
    const std::string payload(295, 'x');
    const std::string good = MakeLongReply("b 196\r", payload);
    // A 295-byte payload makes a 300-byte frame, so framing adds 5 bytes. LongFrameLength reads
    // the same 300 from the frame itself.
    ASSERT_EQ(good.size(), 300u);
    EXPECT_EQ(LongFrameLength(Bytes(good)), 300);
    EXPECT_TRUE(CheckLongReply(Bytes(good), 300, "b 196\r"));
    EXPECT_TRUE(CheckLongReply(Bytes(good), 300, "b 196")) << "the final CR is not covered";
    EXPECT_FALSE(CheckLongReply(Bytes(good), 299, "b 196\r")) << "frame longer than what came";
    EXPECT_FALSE(CheckLongReply(Bytes(good), 300, "b 197\r"));
    std::string bad = good;
    bad[200] = 'y';
    EXPECT_FALSE(CheckLongReply(Bytes(bad), 300, "b 196\r"));
}

TEST(LongReply, FramesOver2048BytesAreRejected) {
    // 2044 payload bytes give 2049, one past the limit. The next frame, with 2043, sits exactly at
    // 2048 and passes.
    const std::string big = MakeLongReply("b N\r", std::string(2044, 'a'));
    ASSERT_EQ(big.size(), 2049u);
    EXPECT_FALSE(CheckLongReply(Bytes(big), 2049, "b N\r"));
    const std::string max = MakeLongReply("b N\r", std::string(2043, 'a'));
    EXPECT_TRUE(CheckLongReply(Bytes(max), 2048, "b N\r"));
}

TEST(Block, CheckBytesCancelTheSum) {
    // 0xFF + 0x01 = 0x100; check 0xFF00 makes 0x10000.
    const uint8_t data[] = {0xFF, 0x01};
    EXPECT_TRUE(CheckBlock(data, 2, 0xFF, 0x00));
    EXPECT_FALSE(CheckBlock(data, 2, 0xFF, 0x01));
    const std::string zeros = MakeBlock(std::string(1024, '\0'));
    // A block of zero bytes needs two zero check bytes to keep its sum cancelled.
    EXPECT_EQ(zeros.substr(1024), std::string(2, '\0'));
    const std::string block = MakeBlock(std::string(1024, '\xAB'));
    EXPECT_TRUE(CheckBlock(Bytes(block), 1024, static_cast<uint8_t>(block[1024]), static_cast<uint8_t>(block[1025])));
}

TEST(BaudCodes, TableAndUnknownRates) {
    const int table[][2] = {{300, 2},  {600, 3},   {1200, 4},  {2400, 5},   {4800, 6},
                            {9600, 7}, {19200, 8}, {38400, 9}, {57600, 10}, {115200, 11}};
    for (const auto& row : table) {
        // Codes run from 2 for 300 baud up to 11 for 115200, and each must map back to its rate.
        EXPECT_EQ(BaudCode(row[0]), row[1]);
        EXPECT_EQ(BaudOfCode(row[1]), row[0]);
    }
    // An unknown rate gives code 255, and code 255 maps back to rate 0.
    EXPECT_EQ(BaudCode(14400), 255);
    EXPECT_EQ(BaudOfCode(255), 0);
}

}  // namespace
