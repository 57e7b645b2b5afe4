#pragma once
// Where downloaded flights go and what they are called, and the writing of
// a GPS-NAV log image as its .CAI file and its IGC file.
#include <string>

#include "logger/NibbleRecords.h"

struct LogImage;

// "\<card>\Flights" when a storage card is present and the folder exists or
// can be made, else "\My Documents\Flights" (made when missing).
std::string FlightsFolder();

// Month character "1"-"9", "A"-"C"; day character "1"-"9", "A"-"V".
char MonthCharacter(int month);
char DayCharacter(int day);
// The number of a flight of the day: "1"-"9", then "A"-"Z".
char FlightNumberCharacter(int number);

enum class LogFileKind { Igc, Cai };
// The short name of a GPS-NAV log: year digit, month and day characters of
// the first fix, the BIBID text, the flight's character and ".IGC" or
// ".CAI". The character is the first for which no such file exists in
// `folder`; only when all 35 exist is the last one used again.
std::string MakeLogFileName(const std::string& folder, const std::string& bibId, const LogFix& first, LogFileKind kind);

struct LogFilesResult {
    std::string igcPath, caiPath;  // device paths; empty when not written
    std::string status;            // the text shown to the pilot
};
// Writes the IGC file, then the image unchanged as .CAI, each complete or
// not at all (a file that cannot be written is skipped).
LogFilesResult WriteLogFiles(const LogImage& image);
