/*
 * Reads and writes a GPS-NAV logger's site waypoints over the link's serial port. A read queries
 * the "c" record for the set's layout, fetches data set 130 in block mode and decodes its records
 * into the link's table. A write clears the logger's waypoints, sends the site-name line and then
 * one line per waypoint. Both exchanges run under a ListenerPause and report through the wait
 * dialog's status callback. ReadLoggerWaypoints and SendLoggerWaypoints wrap them, copying between
 * the link table and the WaypointDb lists and storing the final count in the link.
 */
#include "logger/LoggerWaypoints.h"

#include <algorithm>
#include <cstdio>

#include "data/WaypointDb.h"
#include "link/InstrumentLink.h"
#include "logger/BlockMode.h"
#include "logger/CambridgeCommands.h"
#include "logger/DeclarationLines.h"
#include "logger/ListenerPause.h"
#include "logger/LoggerWaypointsDialog.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

namespace {

// Bytes a record must hold: the remark starts at 31 and takes 12, so 43.
constexpr int kRecordFields = 43;  // the record's fields end with the remark
// A count above this is taken as a bad layout and yields no records.
constexpr int kCountLimit = 256;
constexpr int64_t kErrorPauseMs = 4000;
constexpr int64_t kSendErrorPauseMs = 6000;
// The "c" payload starts after the reply's first three bytes.
constexpr int kPayloadOffset = 3;

// Two bytes, most significant first: 0x01 0x2C gives 300.
int Big16(const uint8_t* b) { return b[0] << 8 | b[1]; }

// Copies the 12 bytes of a name or remark; the thirteenth stays zero and ends the string.
std::array<char, 13> Field(const uint8_t* b) {
    std::array<char, 13> out{};
    for (size_t i = 0; i < 12; ++i) out[i] = static_cast<char>(b[i]);
    return out;
}

std::string Format(const char* format, auto... args) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

void Report(const TransferStatus& status, const std::string& text) {
    // An empty callback, as RunWaitDialog passes when no dialog opened, drops the text.
    if (status) status(text);
}

bool QueryLayout(SerialPort& port, WaypointSetLayout& layout) {
    WireReply reply;
    if (!EnterUploadMode(port) || !QueryRecord(port, 'c', reply)) return false;
    const uint8_t* p = reply.bytes + kPayloadOffset;
    // Count is the 16-bit field; record length and first offset are single bytes.
    layout = {Big16(p), p[2], p[3]};
    return true;
}

}  // namespace

float DecodeBinaryAngle(const uint8_t* b) {
    // Example: 0x40 0x00 0x00 is 4194304, a quarter of 2^24, so 90 degrees; 0xC0 0x00 0x00 has the
    // sign bit and gives -90.
    int32_t v = b[0] << 16 | b[1] << 8 | b[2];
    if (v & 0x800000) v -= 0x1000000;
    return static_cast<float>(static_cast<double>(v) * 360.0 / 16777216.0);
}

int DecodeWaypointSet(const std::vector<uint8_t>& data, const WaypointSetLayout& layout,
                      std::array<CambridgeWaypoint, kLoggerWaypointCapacity>& table, std::string& siteName) {
    // The site name is taken before the layout checks, so a rejected layout still leaves up to 32
    // bytes of name.
    siteName.assign(reinterpret_cast<const char*>(data.data()), std::min<size_t>(data.size(), kSiteNameRead));
    if (layout.count > kCountLimit || layout.recordLength < kRecordFields) return 0;
    const int wanted = std::min(layout.count, kLoggerWaypointCapacity);
    int n = 0;
    for (; n < wanted; ++n) {
        // Example: first offset 32 and record length 50 put record 2 at 132.
        const size_t at = static_cast<size_t>(layout.firstOffset) + static_cast<size_t>(n * layout.recordLength);
        // A record cut off by the data's end stops decoding, so n counts only whole records.
        if (at + kRecordFields > data.size()) break;
        const uint8_t* r = data.data() + at;
        CambridgeWaypoint& w = table[static_cast<size_t>(n)];
        w.latitude = DecodeBinaryAngle(r);
        w.longitude = DecodeBinaryAngle(r + 3);
        // Altitude is signed: 0xFF 0xF6 gives -10 metres.
        w.altitude = static_cast<int16_t>(Big16(r + 12));
        w.id = Big16(r + 14);
        w.attributes = Big16(r + 16);
        w.name = Field(r + 18);
        w.remark = Field(r + 31);
    }
    return n;
}

std::string SiteNameLine(const std::string& siteName) {
    std::string line = "Y";
    for (size_t i = 0; i < kSiteNameSent; ++i) {
        // Short names are padded with blanks up to 64 characters; longer ones are cut.
        const auto c = i < siteName.size() ? static_cast<unsigned char>(siteName[i]) : ' ';
        // Commas and control characters become blanks, so the name adds no field separator to the
        // line.
        line += c < 0x20 || c == 0x7F || c == ',' ? ' ' : static_cast<char>(c);
    }
    return line + "\r";
}

int ReadWaypointTable(InstrumentLink& link, std::string& siteName, const TransferStatus& status) {
    Report(status, "Transferring...");
    int count = 0;
    bool ok = false;
    {
        ListenerPause pause(link);
        SerialPort& port = link.port;
        WaypointSetLayout layout;
        std::vector<uint8_t> data;
        // Starts at 1 and never drops below it, so the percent division never divides by zero.
        long total = 1;
        auto progress = [&](long value, int kind) {
            if (kind == kProgressTotal) total = std::max<long>(1, value);
            if (kind == kProgressTotal || kind == kProgressRead) {
                // Total 2000 and 500 read show 25 Percent; the total message itself shows 0.
                Report(status, Format("%ld Percent", (kind == kProgressTotal ? 0 : value) * 100 / total));
            } else if (kind == kProgressEnd) {
                Report(status, "Done");
            } else {
                // Any other kind shows its raw value and kind number.
                Report(status, Format("W:%ld L:%ld", value, static_cast<long>(kind)));
            }
        };
        if (pause.PortFree() && SendBreaks(port, 5) && QueryLayout(port, layout) &&
            ReadDataSet(port, kWaypointSetDataSet, data, progress, nullptr) > 0) {
            // Decoding runs while the listener is still paused, so the link table is filled before
            // the listener resumes.
            count = DecodeWaypointSet(data, layout, link.loggerWaypoints, siteName);
            ok = true;
        }
    }
    // The error text and sleep come after the pause's scope ends, so the listener runs again
    // during the four seconds.
    if (!ok) {
        Report(status, "Error");
        platform::SleepMs(kErrorPauseMs);
        return 0;
    }
    return count;
}

int WriteWaypointTable(InstrumentLink& link, int count, const std::string& siteName, const TransferStatus& status) {
    Report(status, "Transferring...");
    const int n = std::clamp(count, 0, kLoggerWaypointCapacity);
    int sent = 0;
    {
        ListenerPause pause(link);
        SerialPort& port = link.port;
        if (pause.PortFree()) {
            (void)ClearLoggerWaypoints(port);
            (void)(EnterDownloadMode(port) && SendLine(port, SiteNameLine(siteName), LinePauses::None));
            if (!EnterDownloadMode(port)) {
                ResetLoggerBaud(port);
                (void)platform::ShowPrompt("No Connect", "Error");
            }
            // Waypoints are numbered from 1 on the wire; a failed line ends the loop, leaving sent
            // as the count delivered.
            for (; sent < n; ++sent) {
                const CambridgeWaypoint& w = link.loggerWaypoints[static_cast<size_t>(sent)];
                if (!SendLine(port, WaypointLine(sent + 1, w), LinePauses::AroundBreak)) break;
                Report(status, Format("%ld Points Transferred", static_cast<long>(sent + 1)));
            }
            (void)SendBreaks(port, 1);
        }
        // Success needs every waypoint sent; a port that could not be freed counts as an error.
        if (sent == n && pause.PortFree()) {
            Report(status, "Done");
        } else {
            Report(status, "An Error Occurred");
            platform::SleepMs(kSendErrorPauseMs);
        }
    }
    return sent;
}

int ReadLoggerWaypoints(InstrumentLink& link, WaypointDb& db) {
    // In NmeaOnly mode the logger is not asked and db keeps its lists.
    if (link.state.mode.load() == LinkMode::NmeaOnly) return 0;
    std::string siteName;
    int count = 0;
    RunWaitDialog([&](const TransferStatus& status) { count = ReadWaypointTable(link, siteName, status); });
    for (int k = 0; k < count; ++k) db.LoggerWaypoints[static_cast<size_t>(k)] = ToWaypoint(link.loggerWaypoints[static_cast<size_t>(k)]);
    db.loggerCount = count;
    // When no waypoints were read, the set name is cleared.
    db.LoggerSetName = count > 0 ? siteName : std::string();
    link.loggerWaypointCount = count;
    return count;
}

int SendLoggerWaypoints(InstrumentLink& link, const Waypoint* waypoints, int count, const std::string& siteName) {
    if (link.state.mode.load() != LinkMode::GpsNav) {
        ShowTransferNotice("Can't Send Data", "Requires GPS-NAV");
        return 0;
    }
    const int n = std::clamp(count, 0, kLoggerWaypointCapacity);
    // The link table is filled first, because WriteWaypointTable sends from it.
    for (int k = 0; k < n; ++k) link.loggerWaypoints[static_cast<size_t>(k)] = ToCambridgeWaypoint(waypoints[k]);
    int sent = 0;
    RunWaitDialog([&](const TransferStatus& status) { sent = WriteWaypointTable(link, n, siteName, status); });
    // The link keeps the count actually sent, which may be below n.
    link.loggerWaypointCount = sent;
    return sent;
}

void WaypointsToLogger(InstrumentLink& link, WaypointDb& db, const std::string& dataSetName, bool simulating) {
    if (simulating) {
        (void)platform::ShowPrompt("Can't send site waypoints while simulating.", "Simulating");
        return;
    }
    // The current name comes from db.LoggerSetName, which is empty after a read that found no
    // waypoints.
    const std::string question = "Replace " + db.LoggerSetName + " with " + dataSetName + "?";
    if (platform::ShowPrompt(question, "Overwrite GPS-NAV Waypoints?", platform::PromptStyle::YesNo) !=
        platform::kAnswerYes) {
        return;
    }
    // The logger list in db, as this call leaves it, is what is sent.
    CopyToLogger(db);
    (void)SendLoggerWaypoints(link, db.LoggerWaypoints.data(), db.loggerCount, dataSetName);
}
