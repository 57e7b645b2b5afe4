/*
 * Reads and writes the logger's nibble-coded records. ReadRecord unpacks bytes into at most 80
 * nibbles and finds where the next record starts. SkipRecord, DecodeFixRecord and
 * DecodeNumberRecord build on it; the fix decoder splits the nibbles at separators and turns the
 * fields into date, time, two angles and numbers. ParseGpsNavFlightList reads the flight list as
 * repeating groups of three records: first fix, last fix and a count. NibbleWriter goes the other
 * way, collecting base-14 digits and separators and packing them two to a byte for EncodeFixRecord
 * and EncodeNumberRecord.
 */
#include "logger/NibbleRecords.h"

#include <cmath>
#include <cstdio>

namespace {

// Nibble values 14 and 15 are the only non-digits; digits run from 0 to 13.
constexpr uint8_t kSeparator = 14;
constexpr uint8_t kEnd = 15;
// Five base-14 digits hold at most 14^5 - 1 = 537823, which is enough for the 16 low bits of an
// angle.
constexpr int kMaxNumberDigits = 5;

// The nibbles of one record without its end mark, and where the next starts.
struct RawRecord {
    std::array<uint8_t, kMaxRecordNibbles> nibbles{};
    int count = 0;
    size_t next = 0;
};

// The high nibble is taken before the low one. A high nibble of 15 ends the record and keeps
// nothing from that byte; a low nibble of 15 keeps the high one. For bytes 0x12 0x3F the record is
// 1, 2, 3 and next points past 0x3F. Reaching 80 nibbles also ends the record. When that happens
// on a high nibble, the low nibble of that byte is dropped and `next` is the following byte.
RawRecord ReadRecord(const uint8_t* log, size_t length, size_t position) {
    RawRecord r;
    size_t at = position;
    while (at < length && r.count < kMaxRecordNibbles) {
        const uint8_t b = log[at++];
        const uint8_t high = b >> 4, low = b & 0x0F;
        if (high == kEnd) break;
        r.nibbles[static_cast<size_t>(r.count++)] = high;
        if (low == kEnd || r.count == kMaxRecordNibbles) break;
        r.nibbles[static_cast<size_t>(r.count++)] = low;
    }
    r.next = at;
    return r;
}

// A field's digits as one base-14 number; six or more digits count as 0.
long NumberOf(const uint8_t* digits, int count) {
    if (count > kMaxNumberDigits) return 0;
    long value = 0;
    // The most significant digit comes first: digits 1, 2, 3 give (1 x 14 + 2) x 14 + 3 = 227.
    for (int i = 0; i < count; ++i) value = value * 14 + digits[i];
    return value;
}

// The first three digits are the top 8 bits and the rest are the low 16. The 24-bit result is read
// as two's complement and scaled so that 2^24 is a full turn. For example, 0xC00000 becomes
// -0x400000, a quarter turn below zero, which is -90 degrees.
float AngleOf(const uint8_t* digits, int count) {
    const int highCount = count < 3 ? count : 3;
    long value = NumberOf(digits, highCount) * 65536 + NumberOf(digits + highCount, count - highCount);
    value &= 0xFFFFFF;
    if (value >= 0x800000) value -= 0x1000000;
    return static_cast<float>(static_cast<double>(value) * 360.0 / 16777216.0);
}

struct FieldSpan {
    int begin = 0, count = 0;
};

}  // namespace

size_t SkipRecord(const uint8_t* log, size_t length, size_t position) {
    return ReadRecord(log, length, position).next;
}

// The nibbles are first split at separators into spans, with field 0 starting at nibble 0; a
// separator that would open a 14th field stops the split. Field 0 is then read at fixed nibble
// positions, fields 1 and 2 as angles, and the rest as base-14 numbers.
size_t DecodeFixRecord(const uint8_t* log, size_t length, size_t position, LogFix& fix, bool* decoded) {
    const RawRecord r = ReadRecord(log, length, position);
    std::array<FieldSpan, kFixFields> spans{};
    int field = 0, separators = 0;
    spans[0].begin = 0;
    for (int i = 0; i < r.count; ++i) {
        if (r.nibbles[static_cast<size_t>(i)] == kSeparator) {
            ++separators;
            if (++field >= kFixFields) break;
            spans[static_cast<size_t>(field)].begin = i + 1;
            continue;
        }
        ++spans[static_cast<size_t>(field)].count;
    }
    // Five separators mean that at least fields 0 to 5 are present.
    const bool enough = separators >= 5;
    if (decoded) *decoded = enough;
    if (enough) {
        const uint8_t* n = r.nibbles.data();
        auto digits = [&](int from, int count) {
            const FieldSpan& s = spans[0];
            long v = 0;
            // Positions past the end of field 0 read as digit 0, so a short date field gives zeros
            // rather than reading into field 1.
            for (int i = from; i < from + count; ++i) v = v * 14 + (i < s.count ? n[i] : 0);
            return static_cast<int>(v);
        };
        // Nibble 2 is skipped; EncodeFixRecord writes 0 there.
        fix.year = digits(0, 2);
        fix.month = digits(3, 1);
        fix.day = digits(4, 2);
        fix.hour = digits(6, 2);
        fix.minute = digits(8, 2);
        fix.second = digits(10, 2);
        fix.latitude = AngleOf(n + spans[1].begin, spans[1].count);
        fix.longitude = AngleOf(n + spans[2].begin, spans[2].count);
        for (int f = 0; f < kFixFields; ++f) {
            const FieldSpan& s = spans[static_cast<size_t>(f)];
            // Fields 0 to 2 have their own members, so their slots stay 0. Fields after the last
            // separator found are also 0.
            fix.fields[static_cast<size_t>(f)] = f < 3 || f > field ? 0 : NumberOf(n + s.begin, s.count);
        }
    }
    // The end of the log is answered as 0, never as `length`.
    return r.next >= length ? 0 : r.next;
}

long DecodeNumberRecord(const uint8_t* log, size_t length, size_t position) {
    const RawRecord r = ReadRecord(log, length, position);
    int count = 0;
    while (count < r.count && r.nibbles[static_cast<size_t>(count)] != kSeparator) ++count;
    // Only the nibbles before the first separator count; with more than five digits the answer is
    // 0.
    return NumberOf(r.nibbles.data(), count);
}

// Each kept group spans more than 10 bytes. A fix with fewer than five separators leaves that
// LogFix at its defaults, because the decode result is not examined here.
std::vector<GpsNavListEntry> ParseGpsNavFlightList(const uint8_t* bytes, size_t length) {
    std::vector<GpsNavListEntry> entries;
    size_t at = 0;
    while (at < length) {
        const size_t start = at;
        GpsNavListEntry e;
        at = SkipRecord(bytes, length, at);
        (void)DecodeFixRecord(bytes, length, start, e.first);
        const size_t lastAt = at;
        at = SkipRecord(bytes, length, at);
        (void)DecodeFixRecord(bytes, length, lastAt, e.last);
        const size_t countAt = at;
        at = SkipRecord(bytes, length, at);
        // A count record starting at or past the end reads as 0.
        e.records = countAt < length ? DecodeNumberRecord(bytes, length, countAt) : 0;
        if (at - start > 10) entries.push_back(e);
        if (at == start) break;
    }
    return entries;
}

std::string FlightListLine(const GpsNavListEntry& e) {
    char line[96];
    // The date is printed as month, day, year; the last fix contributes only its time.
    std::snprintf(line, sizeof line, "%02d/%02d/%02d   %02d:%02d:%02d - %02d:%02d:%02d  %ld Records", e.first.month,
                  e.first.day, e.first.year, e.first.hour, e.first.minute, e.first.second, e.last.hour, e.last.minute,
                  e.last.second, e.records);
    return line;
}

namespace {

class NibbleWriter {
public:
    // Writes exactly `count` digits, most significant first, and drops any higher digits of
    // `value`. For example, 200 = 14 x 14 + 4 written in two digits becomes 0, 4.
    void Digits(long value, int count) {
        const size_t at = nibbles_.size();
        nibbles_.resize(at + static_cast<size_t>(count));
        for (int i = count - 1; i >= 0; --i) {
            nibbles_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value % 14);
            value /= 14;
        }
    }
    // Uses as many digits as the value needs, at least one, and writes negative values as 0. For
    // example, 1234 becomes 6, 4, 2, since 6 x 196 + 4 x 14 + 2 = 1234.
    void Number(long value) {
        if (value < 0) value = 0;
        int count = 1;
        for (long v = value / 14; v > 0; v /= 14) ++count;
        Digits(value, count);
    }
    void Separator() { nibbles_.push_back(kSeparator); }
    // Adds a second 15 when the count is odd, so the packing loop always has a pair; each byte
    // takes its high half first.
    std::string End() {
        nibbles_.push_back(kEnd);
        if (nibbles_.size() % 2) nibbles_.push_back(kEnd);
        std::string out;
        for (size_t i = 0; i < nibbles_.size(); i += 2) out += static_cast<char>(nibbles_[i] << 4 | nibbles_[i + 1]);
        return out;
    }

private:
    std::vector<uint8_t> nibbles_;
};

// Converts degrees to a rounded 24-bit fraction of a turn. For example, -90 gives -4194304, masked
// to 0xC00000, which AngleOf reads back as -90.
long BinaryAngle(float degrees) {
    return static_cast<long>(std::llround(static_cast<double>(degrees) * 16777216.0 / 360.0)) & 0xFFFFFF;
}

}  // namespace

// DecodeFixRecord only accepts the result when `lastField` is 5 or more: the two angle separators
// plus fields 3 to 5 make the five it requires. Year modulo 100 fits in two base-14 digits, which
// hold at most 195.
std::string EncodeFixRecord(const LogFix& f, int lastField) {
    NibbleWriter w;
    w.Digits(f.year % 100, 2);
    w.Digits(0, 1);
    w.Digits(f.month, 1);
    w.Digits(f.day, 2);
    w.Digits(f.hour, 2);
    w.Digits(f.minute, 2);
    w.Digits(f.second, 2);
    for (float angle : {f.latitude, f.longitude}) {
        const long a = BinaryAngle(angle);
        w.Separator();
        // The top 8 bits go in three digits and the low 16 bits in five, the same split AngleOf
        // reads.
        w.Digits(a >> 16, 3);
        w.Digits(a & 0xFFFF, 5);
    }
    for (int field = 3; field <= lastField && field < kFixFields; ++field) {
        w.Separator();
        w.Number(f.fields[static_cast<size_t>(field)]);
    }
    return w.End();
}

std::string EncodeNumberRecord(long value) {
    NibbleWriter w;
    w.Number(value);
    return w.End();
}
