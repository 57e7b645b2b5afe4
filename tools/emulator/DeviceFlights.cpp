/*
 * Reads IGC flight files from a host folder into FlightFile records. FlightStore serves them in
 * two encodings: directory groups and text split into body and closing for Cai302, and encoded fix
 * records for GpsNav. With no files stored, each accessor falls back to generated flights. The
 * GpsNav encodings are built once in the constructor, while the Cai302 directory entries and text
 * split are computed on each call.
 */
#include "tools/emulator/DeviceFlights.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Files.h"
#include "tools/emulator/DeviceRecords.h"

namespace emulator {
namespace {

constexpr size_t kEntryLength = 36;

// Returns -1 for a short string or any non-digit, and callers treat a negative result as missing.
// For example, Digits("B1234", 1, 2) is 12.
int Digits(const std::string& s, size_t at, size_t count) {
    if (at + count > s.size()) return -1;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// February has 29 days whenever year is divisible by 4. A month outside 1 to 12 counts as 31 days.
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0) return 29;
    return month >= 1 && month <= 12 ? kDays[month - 1] : 31;
}

void NextDay(int& year, int& month, int& day) {
    // Carries across month and year, so 31 December 2017 becomes 1 January 2018.
    if (++day <= DaysInMonth(year, month)) return;
    day = 1;
    if (++month > 12) month = 1, ++year;
}

// "HFDTE150717" or "HFDTEDATE:150717,01": the first six digits after HFDTE.
bool ParseDate(const std::string& line, FlightFile& f) {
    size_t at = 5;
    while (at < line.size() && (line[at] < '0' || line[at] > '9')) ++at;
    const int dd = Digits(line, at, 2), mm = Digits(line, at + 2, 2), yy = Digits(line, at + 4, 2);
    if (dd < 1 || mm < 1 || mm > 12 || yy < 0) return false;
    f.day = dd, f.month = mm, f.year = 2000 + yy;
    return true;
}

// B HHMMSS DDMMmmm N DDDMMmmm E V PPPPP GGGGG [extensions of the I record]
bool ParseFix(const std::string& line, int year, int month, int day, int fxaAt, int enlAt, bool event, LogFix& fix) {
    // Fixed columns: time at 1 to 6, latitude at 7 to 13 with its hemisphere at 14, longitude at
    // 15 to 22 with its hemisphere at 23, validity at 24, then the pressure and GNSS altitudes at
    // 25 and 30.
    if (line.size() < 35) return false;
    const int hh = Digits(line, 1, 2), mi = Digits(line, 3, 2), ss = Digits(line, 5, 2);
    const int latD = Digits(line, 7, 2), latM = Digits(line, 9, 5), lonD = Digits(line, 15, 3), lonM = Digits(line, 18, 5);
    if (hh < 0 || mi < 0 || ss < 0 || latD < 0 || latM < 0 || lonD < 0 || lonM < 0) return false;
    auto signedNumber = [&](size_t at) { return static_cast<int>(std::strtol(line.substr(at, 5).c_str(), nullptr, 10)); };
    fix = LogFix{};
    fix.year = year % 100, fix.month = month, fix.day = day;
    fix.hour = hh, fix.minute = mi, fix.second = ss;
    // Minutes arrive in thousandths, so 47 degrees with 30500 gives 47 + 30500 / 60000 = 47.5083.
    fix.latitude = static_cast<float>((latD + latM / 60000.0) * (line[14] == 'S' ? -1 : 1));
    fix.longitude = static_cast<float>((lonD + lonM / 60000.0) * (line[23] == 'W' ? -1 : 1));
    // fields[3] takes the altitude at column 30 and fields[4] the one at column 25. Each is offset
    // by 1000 and clamped at 0, so -1500 becomes 0.
    fix.fields[3] = std::max(0, signedNumber(30) + 1000);
    fix.fields[4] = std::max(0, signedNumber(25) + 1000);
    // I-record columns are 1-based, hence the -1. For example, FXA 045 gives 3, and 3 is also used
    // when FXA is absent.
    const int fxa = fxaAt > 0 ? Digits(line, static_cast<size_t>(fxaAt - 1), 3) : -1;
    fix.fields[5] = fxa >= 0 ? fxa / 15 : 3;
    fix.fields[6] = 1;
    // Sets 0x80 when the validity byte is not 'A', and 0x04 when a PEV event preceded this fix.
    fix.fields[7] = (line[24] == 'A' ? 0 : 0x80) | (event ? 0x04 : 0);
    const int enl = enlAt > 0 ? Digits(line, static_cast<size_t>(enlAt - 1), 3) : -1;
    fix.fields[8] = std::max(enl, 0);
    return true;
}

// Where the I record puts a three-letter extension (its first column), 0 if nowhere.
int ExtensionColumn(const std::string& iRecord, const char* code) {
    // After "I" and a two-digit count come 7-character entries: start column, end column, then the
    // code. For example, "I023638FXA3941ENL" puts FXA at 36 and ENL at 39.
    for (size_t at = 3; at + 7 <= iRecord.size(); at += 7) {
        if (iRecord.compare(at + 4, 3, code) == 0) return Digits(iRecord, at, 2);
    }
    return 0;
}

}  // namespace

bool ParseFlightFile(const std::string& name, const std::string& text, FlightFile& f) {
    f = FlightFile{};
    f.name = name;
    f.text = text;
    int fxaAt = 0, enlAt = 0, lastSecond = -1;
    bool dated = false, event = false;
    int year = 0, month = 0, day = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first HFDTE line counts, and B records before it are skipped.
        if (line.rfind("HFDTE", 0) == 0 && !dated) {
            dated = ParseDate(line, f);
            year = f.year, month = f.month, day = f.day;
        } else if (line.rfind("I", 0) == 0) {
            fxaAt = ExtensionColumn(line, "FXA");
            enlAt = ExtensionColumn(line, "ENL");
        } else if (line.rfind("E", 0) == 0 && line.size() >= 10 && line.compare(7, 3, "PEV") == 0) {
            event = true;
        } else if (line.rfind("B", 0) == 0 && dated) {
            LogFix fix;
            const int second = Digits(line, 1, 2) * 3600 + Digits(line, 3, 2) * 60 + Digits(line, 5, 2);
            // A time more than 12 hours behind the previous fix advances the date by a day, as
            // when 23:59:50 is followed by 00:00:10.
            if (lastSecond >= 0 && second < lastSecond - 12 * 3600) NextDay(year, month, day);  // past midnight
            if (!ParseFix(line, year, month, day, fxaAt, enlAt, event, fix)) continue;
            event = false;
            if (f.fixes.empty()) f.startSecond = second;
            f.endSecond = second;
            lastSecond = second;
            f.fixes.push_back(fix);
        }
    }
    // A file counts only with a date and at least one parsed fix.
    return dated && !f.fixes.empty();
}

bool LoadFlightFiles(const std::string& hostFolder, std::vector<FlightFile>& flights, std::string& error) {
    flights.clear();
    for (const platform::FolderEntry& e :
         platform::ListFolder(hostFolder, "*.igc", platform::ListFolders::Skip, platform::PathKind::Host)) {
        auto text = platform::ReadWholeFile(hostFolder + "/" + e.name, platform::PathKind::Host);
        FlightFile f;
        if (text && ParseFlightFile(e.name, *text, f)) flights.push_back(std::move(f));
    }
    if (flights.empty()) {
        error = "no IGC file with a date and fixes in " + hostFolder;
        return false;
    }
    // The first 64 in listing order are kept, then sorted newest first by date and start time. The
    // stable sort keeps listing order for equal keys.
    if (flights.size() > 64) flights.resize(64);
    std::stable_sort(flights.begin(), flights.end(), [](const FlightFile& a, const FlightFile& b) {
        if (a.year != b.year) return a.year > b.year;
        if (a.month != b.month) return a.month > b.month;
        if (a.day != b.day) return a.day > b.day;
        return a.startSecond > b.startSecond;
    });
    return true;
}

std::string FlightStore::CaiDirectoryGroup(int group, int reported) const {
    if (files_.empty()) {
        std::string p = CaiDirectoryGroupPayload(group, generated_);
        if (group == 0) p[0] = static_cast<char>(reported);
        return p;
    }
    // Group 0's first byte carries the reported count. Then come eight 36-byte entries from offset
    // 1: year, month and day, the start time at +3 and the end time at +9 (three bytes each), and
    // the name at +12 padded to 24.
    std::string p(295, '\0');
    if (group == 0) p[0] = static_cast<char>(reported);
    for (int j = 0; j < 8; ++j) {
        const size_t flight = static_cast<size_t>(group * 8 + j);
        if (flight >= files_.size()) break;
        const FlightFile& f = files_[flight];
        const size_t at = 1 + kEntryLength * static_cast<size_t>(j);
        const int times[] = {f.startSecond, f.endSecond};
        p[at] = static_cast<char>(f.year - 2000), p[at + 1] = static_cast<char>(f.month);
        p[at + 2] = static_cast<char>(f.day);
        for (size_t t = 0; t < 2; ++t) {
            const size_t to = at + 3 + 6 * t;
            p[to] = static_cast<char>(times[t] / 3600), p[to + 1] = static_cast<char>(times[t] / 60 % 60);
            p[to + 2] = static_cast<char>(times[t] % 60);
        }
        std::string name = f.name.substr(0, 24);
        name.resize(24, ' ');
        p.replace(at + 12, 24, name);
    }
    return p;
}

namespace {

// The closing block carries the security records, as many whole lines of
// them as its 214-byte frame holds (207 data bytes); the rest travels in the
// ordinary blocks.
constexpr size_t kClosingData = 214 - 7;

// Finds the first line beginning with G, then steps forward a line at a time until the rest fits
// in kClosingData. Without any G line, the whole text is body and the closing is empty.
size_t ClosingStart(const std::string& text) {
    size_t start = text.rfind("G", 0) == 0 ? 0 : text.find("\nG");
    if (start == std::string::npos) return text.size();
    // find points at the newline, so start moves on to the G. When the text itself begins with G,
    // start stays 0.
    if (start > 0 || text[0] != 'G') ++start;
    while (start < text.size() && text.size() - start > kClosingData) {
        const size_t next = text.find('\n', start);
        if (next == std::string::npos) return text.size();
        start = next + 1;
    }
    return start;
}

}  // namespace

// CaiBody and CaiClosing split the same text at the same point, so together they rebuild it whole.
std::string FlightStore::CaiBody(int index) const {
    if (files_.empty()) return CaiFlightText(index);
    const std::string& text = files_[static_cast<size_t>(index)].text;
    return text.substr(0, ClosingStart(text));
}

std::string FlightStore::CaiClosing(int index) const {
    if (files_.empty()) return "GEMULATORSIGNATURE\r\n";
    const std::string& text = files_[static_cast<size_t>(index)].text;
    return text.substr(ClosingStart(text));
}

FlightStore::FlightStore(std::vector<FlightFile> files, int generated)
    : files_(std::move(files)), generated_(generated) {
    // Each file's GpsNav log holds all its fixes. Its list entry holds the first fix, the last fix
    // and the fix count.
    for (const FlightFile& f : files_) {
        std::string log;
        for (const LogFix& fix : f.fixes) log += EncodeFixRecord(fix);
        gpsNavLogs_.push_back(std::move(log));
        gpsNavList_ += EncodeFixRecord(f.fixes.front()) + EncodeFixRecord(f.fixes.back());
        gpsNavList_ += EncodeNumberRecord(static_cast<long>(f.fixes.size()));
    }
}

std::string FlightStore::GpsNavLog(int dataSet) const {
    if (files_.empty()) return GpsNavFlightLog(dataSet);
    // Data set numbers start at 1, so data set 1 is the first file.
    return gpsNavLogs_[static_cast<size_t>(dataSet - 1)];
}

std::string FlightStore::GpsNavList() const { return files_.empty() ? GpsNavFlightList(generated_) : gpsNavList_; }

}  // namespace emulator
