/*
 * Decodes the declaration a logger sends back for the "d" query and compares it with what was
 * declared. In the GpsNav reply, each entry holds two 3-byte angles (degrees, minutes,
 * hundredths). These become float degrees, which are checked against the declared positions within
 * kGpsNavPositionTolerance and against the task-list numbers. In the Cai302 reply, each angle is a
 * 32-bit offset value. It becomes AngleParts that must equal, part by part, the parts recorded
 * when each point line was sent. Each mismatching Cai302 point also yields four message texts for
 * the caller to show.
 */
#include "logger/DeclarationReadBack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Bytes per GpsNav entry: one number byte plus two 3-byte angles.
constexpr int kGpsNavEntryLength = 7;
constexpr int kCaiDataOffset = 5;
// Points start 8 bytes into the data and each takes 20 bytes; only the first 8, the two 32-bit
// angles, are read.
constexpr int kCaiPointOffset = 8;
constexpr int kCaiPointLength = 20;
constexpr int64_t kCaiLatitudeOffset = 54000000;
constexpr int64_t kCaiLongitudeOffset = 108000000;

// Most significant byte first, as an unsigned 32-bit value.
uint32_t Big32(const uint8_t* b) {
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 |
           b[3];
}

// Removes the offset, drops the sign with llabs, then splits the ten-thousandths of a minute into
// degrees (600000 each), minutes and the remainder. Example: raw 54000000 + 31234567 leaves
// 31234567, giving 52 degrees, 3 minutes and 4567.
AngleParts PartsOfOffsetAngle(uint32_t raw, int64_t offset) {
    const int64_t v = std::llabs(static_cast<int64_t>(raw) - offset);
    AngleParts p;
    p.degrees = static_cast<int>(v / 600000);
    p.minutes = static_cast<int>(v % 600000 / 10000);
    p.tenThousandths = static_cast<int>(v % 10000);
    return p;
}

// The text is cut at 95 characters, since snprintf never writes past the 96-byte buffer.
std::string Format(const char* format, auto... args) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

}  // namespace

float DecodeDeclarationAngle(const uint8_t* b) {
    // Bit 7 of the minutes byte marks south or west; the low seven bits are the minutes.
    const bool negative = b[1] >= 128;
    const int minutes = b[1] & 0x7F;
    // Example: bytes 51, 128 + 30, 25 give 51 + (30 + 0.25) / 60 = 51.504166 degrees, returned as
    // -51.504166.
    const float degrees = static_cast<float>(b[0]) + (static_cast<float>(minutes) + b[2] / 100.0f) / 60.0f;
    return negative ? -degrees : degrees;
}

// Non-empty entries are packed to the front; slots past them keep number 0 and zero angles.
std::array<GpsNavDeclaredEntry, kGpsNavDeclarationSlots> DecodeGpsNavDeclaration(const uint8_t* payload) {
    std::array<GpsNavDeclaredEntry, kGpsNavDeclarationSlots> out{};
    size_t slot = 0;
    for (int i = 0; i < kGpsNavDeclarationSlots; ++i) {
        // Entries follow the 6 date and time bytes of the payload.
        const uint8_t* entry = payload + 6 + kGpsNavEntryLength * i;
        // A number byte of 0 marks an empty entry, which takes no slot.
        if (entry[0] == 0) continue;
        out[slot].number = entry[0];
        out[slot].latitude = DecodeDeclarationAngle(entry + 1);
        out[slot].longitude = DecodeDeclarationAngle(entry + 4);
        ++slot;
    }
    return out;
}

bool GpsNavDeclarationMatches(const std::array<GpsNavDeclaredEntry, kGpsNavDeclarationSlots>& read,
                              const std::array<DeclaredPosition, kGpsNavDeclarationSlots>& declared,
                              const LoggerTaskList& sent) {
    // All nine slots are compared, so slots past the declared points must also agree with what the
    // declared positions and the sent list hold there.
    for (size_t i = 0; i < read.size(); ++i) {
        if (std::fabs(read[i].latitude - declared[i].latitude) > kGpsNavPositionTolerance) return false;
        if (std::fabs(read[i].longitude - declared[i].longitude) > kGpsNavPositionTolerance) return false;
        if (read[i].number != sent[i]) return false;
    }
    return true;
}

std::vector<CaiDeclaredPoint> DecodeCaiDeclaration(const uint8_t* reply, int length) {
    std::vector<CaiDeclaredPoint> points;
    // A reply shorter than the full length yields no points, which the match below counts as a
    // failure unless nothing was sent.
    if (length < kCaiDeclarationReplyLength) return points;
    const uint8_t* data = reply + kCaiDataOffset;
    // The point count is data byte 6; anything above nine is capped at nine.
    const int count = std::min<int>(data[6], kCaiDeclarationSlots);
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = data + kCaiPointOffset + kCaiPointLength * i;
        points.push_back({PartsOfOffsetAngle(Big32(p), kCaiLatitudeOffset),
                          PartsOfOffsetAngle(Big32(p + 4), kCaiLongitudeOffset)});
    }
    return points;
}

bool CaiDeclarationMatches(const std::vector<CaiDeclaredPoint>& read, const std::vector<CaiDeclaredPoint>& sent,
                           std::vector<CoordinateFailure>& failures) {
    // At most nine sent points can come back, so a longer list is compared on its first nine.
    const size_t expected = std::min<size_t>(sent.size(), kCaiDeclarationSlots);
    // A count mismatch fails without a message box; the loop still compares the points both sides
    // have.
    bool ok = read.size() == expected;
    for (size_t i = 0; i < std::min(read.size(), expected); ++i) {
        const CaiDeclaredPoint& r = read[i];
        const CaiDeclaredPoint& s = sent[i];
        // Parts must be equal exactly; no tolerance applies here.
        if (r.latitude == s.latitude && r.longitude == s.longitude) continue;
        ok = false;
        const int index = static_cast<int>(i);
        // Each mismatch adds four boxes in fixed order: read latitude, sent latitude with the
        // point index, read longitude, sent longitude with the point index.
        failures.push_back({Format("%d, %d %d", r.latitude.degrees, r.latitude.minutes, r.latitude.tenThousandths),
                            "Coordinate Failed 1"});
        failures.push_back({Format("%d, %d, %d  %d", index, s.latitude.degrees, s.latitude.minutes,
                                   s.latitude.tenThousandths),
                            "Coordinate Failed 2"});
        failures.push_back(
            {Format("%d, %d %d", r.longitude.degrees, r.longitude.minutes, r.longitude.tenThousandths),
             "Coordinate Failed 3"});
        failures.push_back({Format("%d, %d, %d  %d", index, s.longitude.degrees, s.longitude.minutes,
                                   s.longitude.tenThousandths),
                            "Coordinate Failed 4"});
    }
    return ok;
}
