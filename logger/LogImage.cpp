/*
 * Builds and reads back GPS-NAV log images: a text header of kHeaderLength bytes, then the
 * signature, log, configuration, declaration, status and waypoint sections at fixed or
 * header-given lengths. BuildLogImage writes 18 comma-separated header fields ended by "|".
 * ReadLogImage splits them again and accepts only section lengths that match the fixed sizes.
 * Small text helpers supply the printable names used by the header and the IGC conversion.
 */
#include "logger/LogImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kHeaderFields = 18;

std::string TextAt(const uint8_t* bytes, size_t count) {
    return PrintableText(std::string(reinterpret_cast<const char*>(bytes), count));
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& part, size_t length) {
    // Each section is cut or zero-padded to its exact length, so the offsets of later sections do
    // not depend on what was received.
    for (size_t i = 0; i < length; ++i) out.push_back(i < part.size() ? part[i] : 0);
}

// A header field as a size: decimal digits only, at most the given limit.
bool SizeField(const std::string& text, size_t limit, size_t& value) {
    // At most nine digits are allowed, so strtoul cannot exceed 999,999,999 before the limit
    // check.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::strtoul(text.c_str(), nullptr, 10);
    return value <= limit;
}

}  // namespace

std::string PrintableText(const std::string& text) {
    std::string s = text.substr(0, text.find('\0'));
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string StatusFirmware(const uint8_t* status) { return TextAt(status + 9, 6); }

std::string SiteName(const LogImage& image) {
    return TextAt(image.bytes.data() + image.WaypointOffset(), std::min<size_t>(32, image.auxLength));
}

std::string BibId(int loggerId) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id = "C000";
    unsigned value = static_cast<unsigned>(loggerId);
    for (int i = 3; i >= 1; --i) {
        // Keeps the last three base-36 digits of the identification: 1000 is 27·36 + 28 and gives
        // "C0RS"; higher digits are dropped.
        id[static_cast<size_t>(i)] = kDigits[value % 36];
        value /= 36;
    }
    return id;
}

LogImage BuildLogImage(const PilotRecord& pilot, const std::vector<uint8_t>& signature,
                       const std::vector<uint8_t>& log, const std::vector<uint8_t>& configuration,
                       const std::vector<uint8_t>& declaration, const std::vector<uint8_t>& status,
                       const std::vector<uint8_t>& waypointSet, size_t waypointRecordLength, size_t firstRecordOffset) {
    LogImage image;
    image.logLength = log.size();
    image.waypointRecordLength = waypointRecordLength;
    image.auxLength = std::min(firstRecordOffset, waypointSet.size());
    image.waypointRecords =
        waypointRecordLength > 0 ? (waypointSet.size() - image.auxLength) / waypointRecordLength : 0;
    const size_t L = image.logLength;
    // The header is read back by splitting at "," and "|", so the texts
    // carry neither; a long pilot name gives way so the numbers always fit.
    auto clean = [](std::string s) {
        s = PrintableText(s);
        std::replace(s.begin(), s.end(), ',', ' ');
        std::replace(s.begin(), s.end(), '|', ' ');
        return s;
    };
    std::string name = clean(pilot.pilotName);
    std::string header;
    for (;;) {
        char text[kHeaderLength * 3];
        // Field positions match what ReadLogImage reads. Fields 7 and 8 are the header and
        // signature lengths, 9 the log length, 12-14 the configuration, declaration and status
        // lengths, and 15-17 the record length, record count and aux length.
        std::snprintf(text, sizeof text, "%s,0,%s,0,%s,%zu,0,%zu,%zu,%zu,%zu,%zu,%zu,%zu,%zu,%zu,%zu,%zu|",
                      BibId(pilot.loggerId).c_str(), clean(pilot.gliderId).c_str(), name.c_str(), L / 22,
                      kHeaderLength, kSignatureLength, L, L + 169, L + 164, kConfigurationLength, kDeclarationLength,
                      kStatusLength, waypointRecordLength, image.waypointRecords, image.auxLength);
        header = text;
        if (header.size() <= kHeaderLength || name.empty()) break;
        // The name is shortened by as many characters as the header is too long. If the name runs
        // out, the header stays long and Append cuts it to kHeaderLength.
        name.resize(name.size() > header.size() - kHeaderLength ? name.size() - (header.size() - kHeaderLength) : 0);
    }
    std::vector<uint8_t> headerBytes(header.begin(), header.end());
    Append(image.bytes, headerBytes, kHeaderLength);
    Append(image.bytes, signature, kSignatureLength);
    Append(image.bytes, log, L);
    Append(image.bytes, configuration, kConfigurationLength);
    Append(image.bytes, declaration, kDeclarationLength);
    Append(image.bytes, status, kStatusLength);
    Append(image.bytes, waypointSet, image.auxLength + image.waypointRecords * waypointRecordLength);
    return image;
}

bool ReadLogImage(const std::string& bytes, LogImage& image, std::string& error) {
    image = LogImage{};
    const std::string head = bytes.substr(0, kHeaderLength);
    // The bar must fall within the first kHeaderLength bytes, where BuildLogImage ends its header
    // when the texts fit.
    const size_t bar = head.find('|');
    if (bytes.size() < kHeaderLength || bar == std::string::npos) {
        error = "not a GPS-NAV log image: no header";
        return false;
    }
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < bar; ++i) {
        // Splitting on every comma means any comma inside a text field would add a field;
        // BuildLogImage replaces commas with blanks for this reason.
        if (head[i] == ',') fields.emplace_back();
        else fields.back() += head[i];
    }
    if (fields.size() != kHeaderFields) {
        error = "not a GPS-NAV log image: the header has " + std::to_string(fields.size()) + " fields, not 18";
        return false;
    }
    size_t headerLength = 0, signatureLength = 0, configuration = 0, declaration = 0, status = 0;
    bool ok = SizeField(fields[7], 1000, headerLength) && SizeField(fields[8], 1000, signatureLength) &&
              SizeField(fields[9], kMaxLogLength, image.logLength) && SizeField(fields[12], 1000, configuration) &&
              SizeField(fields[13], 1000, declaration) && SizeField(fields[14], 1000, status) &&
              SizeField(fields[15], 1000, image.waypointRecordLength) &&
              SizeField(fields[16], 100000, image.waypointRecords) &&
              SizeField(fields[17], kMaxWaypointSection, image.auxLength);
    if (!ok || headerLength != kHeaderLength || signatureLength != kSignatureLength ||
        configuration != kConfigurationLength || declaration != kDeclarationLength || status != kStatusLength) {
        error = "not a GPS-NAV log image: the header's section lengths are not those of a log image";
        return false;
    }
    // WriteWaypoints reads up to byte 29 of each record, so shorter records are refused.
    if (image.waypointRecords > 0 && image.waypointRecordLength < 30) {
        error = "broken log image: waypoint records of " + std::to_string(image.waypointRecordLength) +
                " bytes are too short";
        return false;
    }
    // Both factors are limited above, so the product cannot overflow before this check.
    if (image.waypointRecords * image.waypointRecordLength > kMaxWaypointSection) {
        error = "broken log image: the waypoint table is too large";
        return false;
    }
    if (bytes.size() < image.TotalLength()) {
        error = "truncated log image: " + std::to_string(bytes.size()) + " bytes where the header announces " +
                std::to_string(image.TotalLength());
        return false;
    }
    // Bytes past the announced total are dropped.
    image.bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(image.TotalLength()));
    return true;
}
