/*
 * Chooses the flights folder and the short file names of downloaded flights. It writes a GPS-NAV
 * log image there both as an IGC file and as its raw .CAI bytes. The IGC and .CAI names are chosen
 * independently, so their flight characters can differ.
 */
#include "logger/LogFiles.h"

#include "logger/IgcConversion.h"
#include "logger/LogImage.h"
#include "platform/Files.h"

namespace {

constexpr int kFlightsOfADay = 35;

std::string Join(const std::string& folder, const std::string& name) {
    // Adds a backslash only when the folder does not already end in one.
    return !folder.empty() && folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

}  // namespace

std::string FlightsFolder() {
    if (auto card = platform::FindStorageCardFolder()) {
        const std::string folder = "\\" + *card + "\\Flights";
        if (platform::CreateFolder(folder)) return folder;
    }
    const std::string folder = "\\My Documents\\Flights";
    (void)platform::CreateFolder(folder);
    return folder;
}

char MonthCharacter(int month) {
    if (month >= 1 && month <= 9) return static_cast<char>('0' + month);
    if (month >= 10 && month <= 12) return static_cast<char>('A' + month - 10);
    return '0';
}

char DayCharacter(int day) {
    if (day >= 1 && day <= 9) return static_cast<char>('0' + day);
    if (day >= 10 && day <= 31) return static_cast<char>('A' + day - 10);
    return '0';
}

char FlightNumberCharacter(int number) {
    if (number >= 1 && number <= 9) return static_cast<char>('0' + number);
    if (number >= 10 && number <= kFlightsOfADay) return static_cast<char>('A' + number - 10);
    // 10 gives "A" and 35 gives "Z"; any number outside 1-35 also gives "Z".
    return 'Z';
}

std::string MakeLogFileName(const std::string& folder, const std::string& bibId, const LogFix& first,
                            LogFileKind kind) {
    std::string prefix;
    // The +10 keeps the digit in 0-9 for a negative year: -3 gives 7.
    prefix += static_cast<char>('0' + (first.year % 10 + 10) % 10);
    prefix += MonthCharacter(first.month);
    prefix += DayCharacter(first.day);
    prefix += bibId;
    const char* extension = kind == LogFileKind::Igc ? ".IGC" : ".CAI";
    std::string name;
    for (int number = 1; number <= kFlightsOfADay; ++number) {
        name = prefix + FlightNumberCharacter(number) + extension;
        // Stops at the first free name; when all 35 are taken, the loop ends on number 35 and that
        // name is returned.
        if (!platform::FileExists(Join(folder, name))) break;
    }
    return name;
}

LogFilesResult WriteLogFiles(const LogImage& image) {
    LogFilesResult result;
    const std::string folder = FlightsFolder();
    const LogFix first = FirstLogFix(image);
    const std::string bibId = BibId(DecodePilotRecord(image.Configuration()).loggerId);
    const std::string igcName = MakeLogFileName(folder, bibId, first, LogFileKind::Igc);
    const std::string caiName = MakeLogFileName(folder, bibId, first, LogFileKind::Cai);
    if (platform::WriteFileAtomically(Join(folder, igcName), ConvertLogToIgc(image))) {
        result.igcPath = Join(folder, igcName);
    }
    const std::string raw(image.bytes.begin(), image.bytes.end());
    // Each file is written on its own, so the .CAI write is attempted even when the IGC write
    // failed.
    if (platform::WriteFileAtomically(Join(folder, caiName), raw)) result.caiPath = Join(folder, caiName);
    result.status = "\\Flights\\" + caiName + " and .ICG Written\nSecurity unknown";
    return result;
}
