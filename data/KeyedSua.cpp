/*
 * Turns each line of the letter-keyed SUA format into the database. An A line appends a new area,
 * and every other key edits the area that the state points at. Outline points are read from fixed
 * columns and signed by their hemisphere letter.
 */
#include "data/KeyedSua.h"

#include "data/LineView.h"
#include "data/SuaDb.h"
#include "data/Text.h"
#include "platform/Prompt.h"

namespace {

float Signed(double value, char hemisphere, char negative) {
    return static_cast<float>(hemisphere == negative ? -value : value);
}

// Leading blanks are skipped and each one shrinks the width, so a field of two blanks then "15.5"
// over 7 columns is read from the '1' over 5 columns.
double DecimalField(const LineView& line, int pos, int width) {
    while (width > 0 && line.At(pos) == ' ') {
        ++pos;
        --width;
    }
    int n = 0;
    return line.Decimal(pos, width, n);
}

float KeyedLatitude(const LineView& line) {
    // A colon in column 9 means degrees, minutes and seconds, with the hemisphere in column 13.
    // For example, 52, 30 and 00 give 52.5, and 'S' makes it -52.5.
    if (line.At(9) == ':') {
        double value = line.Digits(4, 2) + line.Digits(7, 2) / 60.0 + line.Digits(10, 2) / 3600.0;
        return Signed(value, line.At(13), 'S');
    }
    double value = line.Digits(3, 2) + DecimalField(line, 6, 7) / 60.0;
    return Signed(value, line.At(14), 'S');
}

float KeyedLongitude(const LineView& line) {
    if (line.At(21) == ':') {
        double value = line.Digits(15, 3) + line.Digits(19, 2) / 60.0 + line.Digits(22, 2) / 3600.0;
        return Signed(value, line.At(25), 'W');
    }
    double value = line.Digits(16, 3) + DecimalField(line, 20, 7) / 60.0;
    return Signed(value, line.At(28), 'W');
}

bool TooManyAreas() {
    platform::ShowPrompt("More than 800 SUAs in this file, only the first 800 were loaded.", "Too many SUAs");
    return false;
}

}  // namespace

bool ParseKeyedSuaLine(SuaDb& sua, KeyedSuaState& state, const char* text, int length) {
    LineView line{text, length};
    char key = line.At(0);
    std::string_view value = line.TextToEnd(2);
    // Before the first line (-1), or after the database shrank, the state points at the last area,
    // or at 0 when there is none.
    if (state.area < 0 || state.area >= sua.count) state.area = sua.count == 0 ? 0 : sua.count - 1;
    if (key == 'A') {
        // The array has no room beyond 800 areas; the letter-keyed format
        // stops there like the Trautenberg one.
        int next = sua.count;
        // At capacity the message is shown and false stops the file.
        if (next >= SuaDb::kCapacity) return TooManyAreas();
        state.area = next;
        SuaArea& area = StartNewArea(sua, next);
        area.active = true;
        CopyText(area.classText, "Class ");
        AppendText(area.classText, value);
        sua.count = next + 1;
        return true;
    }
    SuaArea& area = sua.areas[state.area];
    switch (key) {
        case 'N': CopyText(area.name, value); break;
        case 'H': CopyText(area.topsText, value); break;
        case 'U': CopyText(area.baseText, value); break;
        case 'G':
            AppendText(area.classText, ", ");
            AppendText(area.classText, value);
            break;
        case 'Z':
            AppendText(area.name, ", ");
            AppendText(area.name, value);
            break;
        case 'P':
            if (!AddPointLimit(area.pointCount + 1)) return false;
            area.lat[area.pointCount] = KeyedLatitude(line);
            area.lon[area.pointCount] = KeyedLongitude(line);
            ++area.pointCount;
            break;
        default: return false;
    }
    sua.count = state.area + 1;
    return true;
}
