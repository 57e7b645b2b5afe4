#include "data/TrautenbergSua.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "data/LineView.h"
#include "data/SuaDb.h"
#include "data/Text.h"
#include "platform/Prompt.h"

namespace {

// m / 60.0 and s / 3600.0 for the two-digit minutes and seconds: the same
// doubles as the divisions, which cost most of a point's reading.
template <int kDivisor>
constexpr std::array<double, 100> Fractions() {
    std::array<double, 100> table{};
    for (int i = 0; i < 100; ++i) table[static_cast<size_t>(i)] = i / static_cast<double>(kDivisor);
    return table;
}
constexpr std::array<double, 100> kMinutes = Fractions<60>();
constexpr std::array<double, 100> kSeconds = Fractions<3600>();

// The common coordinate, "ddmmss" at p and "dddmmss" at p + 8, every column
// inside the line and a digit: read at once, to what the line view reads.
bool AllDigitsAt(const char* text, int length, int p, int& latDeg, int& latMin, int& latSec, int& lonDeg,
                 int& lonMin, int& lonSec) {
    if (p + 14 >= length) return false;
    const auto* t = reinterpret_cast<const unsigned char*>(text + p);
    const auto digit = [t](int i) { return static_cast<int>(t[i]) - '0'; };
    bool digits = true;
    for (int i : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14}) digits &= static_cast<unsigned>(digit(i)) <= 9u;
    if (!digits) return false;
    latDeg = digit(0) * 10 + digit(1);
    latMin = digit(2) * 10 + digit(3);
    latSec = digit(4) * 10 + digit(5);
    lonDeg = digit(8) * 100 + digit(9) * 10 + digit(10);
    lonMin = digit(11) * 10 + digit(12);
    lonSec = digit(13) * 10 + digit(14);
    return true;
}

bool StartsWith(const LineView& line, std::string_view prefix) {
    for (size_t i = 0; i < prefix.size(); ++i)
        if (line.At(static_cast<int>(i)) != prefix[i]) return false;
    return true;
}

// The text after the '=' up to the line ending.
std::string_view Value(const LineView& line) {
    const void* equals = std::memchr(line.text, '=', static_cast<size_t>(line.length));
    if (!equals) return {};
    return line.TextToEnd(static_cast<int>(static_cast<const char*>(equals) - line.text) + 1);
}

void ReportRange(const char* title, int degrees, int minutes, int seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%d deg,  %d min,  %d sec", degrees, minutes, seconds);
    platform::ShowPrompt(text, title);
}

bool TooManyAreas() {
    platform::ShowPrompt("More than 800 SUAs in this file, only the first 800 were loaded.", "Too many SUAs");
    return false;
}

class TrautenbergLine {
public:
    TrautenbergLine(SuaDb& sua, TrautenbergState& state, const char* text, int length)
        : sua_(sua), s_(state), line_{text, length} {}

    bool Parse();

private:
    // The state's area is current only while it is the last one of the
    // database (another format or an emptied database ends it).
    bool HasArea() const { return s_.area >= 0 && s_.area == sua_.count - 1; }
    SuaArea& Area() { return sua_.areas[s_.area]; }
    // TYPE= and CLASS= lines name the current area until its first outline
    // point; after that they only set the texts the next TITLE= takes.
    bool TakesHeader() { return HasArea() && s_.areaOpen && Area().pointCount == 0; }
    void ComposeClass(char (&out)[SuaArea::kTextSize]) const;

    bool Title();
    bool Type();
    bool Class();
    bool Limit(char (&current)[40], char (SuaArea::*field)[SuaArea::kTextSize]);
    bool Point();
    bool Circle();
    bool Arc(int radiusColumn, ArcTurn turn);
    bool Airway();
    bool StartArea(int index);
    double Radius(int column, int& length) const { return line_.Decimal(column, 5, length); }

    SuaDb& sua_;
    TrautenbergState& s_;
    LineView line_;
};

bool TrautenbergLine::Parse() {
    char first = line_.At(0), second = line_.At(1);
    if (!s_.include && first != 'I') return true;
    switch (first) {
        case 'I':
            if (line_.At(8) == 'Y') s_.include = true;
            if (line_.At(8) == 'N') s_.include = false;
            return true;
        case 'T':
            if (second == 'I') return Title();
            if (second == 'Y') return Type();
            if (second == 'O') return Limit(s_.topsText, &SuaArea::topsText);
            return true;
        case 'B': return Limit(s_.baseText, &SuaArea::baseText);
        case 'P': return Point();
        case 'C':
            if (StartsWith(line_, "CLASS=")) return Class();
            if (second == 'I') return Circle();
            if (second == 'L') return Arc(17, ArcTurn::Clockwise);
            return HasArea();
        case 'A':
            if (StartsWith(line_, "ACTIVE=")) return true;
            if (second == 'N') return Arc(22, ArcTurn::Anticlockwise);
            if (second == 'W') return Airway();
            return true;
        case 'R': return StartsWith(line_, "RADIO=");
        case 'W': {
            int n = 0;
            s_.airwayWidth = line_.Decimal(6, 5, n);
            return true;
        }
        case 'E': return true;
        default: return false;
    }
}

void TrautenbergLine::ComposeClass(char (&out)[SuaArea::kTextSize]) const {
    CopyText(out, s_.typeText);
    if (s_.classLetters[0] == '\0') return;
    if (s_.typeText[0] != '\0') AppendText(out, ", ");
    AppendText(out, "Class ");
    AppendText(out, s_.classLetters);
}

bool TrautenbergLine::StartArea(int index) {
    if (index >= SuaDb::kCapacity) return TooManyAreas();
    SuaArea& area = StartNewArea(sua_, index);
    area.active = true;
    if (s_.nextAreaHasLimits) {
        CopyText(area.topsText, s_.nextTops);
        CopyText(area.baseText, s_.nextBase);
        s_.nextAreaHasLimits = false;
    }
    s_.area = index;
    sua_.count = index + 1;
    return true;
}

bool TrautenbergLine::Title() {
    if (s_.airwayStartedArea && HasArea()) {
        s_.airwayStartedArea = false;
    } else {
        s_.airwayStartedArea = false;
        if (!StartArea(sua_.count)) return false;
    }
    SuaArea& area = Area();
    ComposeClass(area.classText);
    CopyText(area.name, Value(line_).substr(0, 79));
    s_.areaOpen = true;
    s_.haveAirwayPoint = false;
    return true;
}

bool TrautenbergLine::Type() {
    CopyText(s_.typeText, Value(line_));
    if (TakesHeader()) ComposeClass(Area().classText);
    return true;
}

bool TrautenbergLine::Class() {
    CopyText(s_.classLetters, Value(line_));
    if (TakesHeader()) ComposeClass(Area().classText);
    return true;
}

// TOPS= and BASE= need an area: before the first TITLE= the line is refused.
// The value is always remembered (airway segments take it), and it is the
// current area's limit while the area is open, points or not: from its TITLE=
// until its first AWY= point.
bool TrautenbergLine::Limit(char (&current)[40], char (SuaArea::*field)[SuaArea::kTextSize]) {
    if (!HasArea()) return false;
    CopyText(current, Value(line_));
    if (s_.areaOpen) CopyText(Area().*field, Value(line_));
    return true;
}

bool TrautenbergLine::Point() {
    if (!HasArea()) return false;
    auto point = ParseSuaCoordinate(line_.text, line_.length, 7);
    if (!point) return false;
    SuaArea& area = Area();
    if (!AddPointLimit(area.pointCount + 1)) return false;
    area.lat[area.pointCount] = point->latitude;
    area.lon[area.pointCount] = point->longitude;
    ++area.pointCount;
    return true;
}

bool TrautenbergLine::Circle() {
    if (!HasArea()) return false;
    int n = 0;
    double radius = Radius(14, n);
    auto centre = ParseSuaCoordinate(line_.text, line_.length, 23 + n);
    if (!centre) return false;
    return AppendCircle(Area(), radius, *centre);
}

// CLOCKWISE RADIUS= has its radius at column 17, ANTI-CLOCKWISE RADIUS= at 22;
// the centre follows 9 columns and the end point 29 columns after the radius.
bool TrautenbergLine::Arc(int radiusColumn, ArcTurn turn) {
    if (!HasArea()) return false;
    int n = 0;
    double radius = Radius(radiusColumn, n);
    auto centre = ParseSuaCoordinate(line_.text, line_.length, radiusColumn + 9 + n);
    auto end = ParseSuaCoordinate(line_.text, line_.length, radiusColumn + 29 + n);
    if (!centre || !end) return false;
    AppendArc(Area(), radius, *centre, *end, turn);
    return true;
}

// Each pair of successive AWY points becomes an area of its own: a rectangle
// as wide as the airway, with the name and class of the airway's area.
bool TrautenbergLine::Airway() {
    if (!HasArea()) return false;
    auto point = ParseSuaCoordinate(line_.text, line_.length, 5);
    if (!point) return false;
    s_.areaOpen = false;
    bool madePoints = false;
    if (s_.haveAirwayPoint) {
        if (!AppendAirwaySegment(Area(), s_.airwayPoint, *point, s_.airwayPointWidth)) return false;
        madePoints = true;
    }
    s_.airwayPoint = *point;
    s_.airwayPointWidth = s_.airwayWidth;
    s_.haveAirwayPoint = true;
    s_.nextAreaHasLimits = true;
    CopyText(s_.nextTops, s_.topsText);
    CopyText(s_.nextBase, s_.baseText);
    if (!madePoints) return true;
    SuaArea& segment = Area();
    char name[SuaArea::kNameSize], classText[SuaArea::kTextSize];
    CopyText(name, segment.name);
    CopyText(classText, segment.classText);
    if (!StartArea(s_.area + 1)) return false;
    CopyText(Area().name, name);
    CopyText(Area().classText, classText);
    s_.airwayStartedArea = true;
    return true;
}

}  // namespace

bool ParseTrautenbergLine(SuaDb& sua, TrautenbergState& state, const char* line, int length) {
    return TrautenbergLine(sua, state, line, length).Parse();
}

std::optional<SuaPoint> ParseSuaCoordinate(const char* text, int length, int p) {
    if (p < 1 || p + 14 >= 100) return std::nullopt;
    LineView line{text, length};
    int latDeg, latMin, latSec, lonDeg, lonMin, lonSec;
    if (!AllDigitsAt(text, length, p, latDeg, latMin, latSec, lonDeg, lonMin, lonSec)) {
        latDeg = static_cast<int>(line.Digits(p, 2));
        latMin = static_cast<int>(line.Digits(p + 2, 2));
        latSec = static_cast<int>(line.Digits(p + 4, 2));
        lonDeg = static_cast<int>(line.Digits(p + 8, 3));
        lonMin = static_cast<int>(line.Digits(p + 11, 2));
        lonSec = static_cast<int>(line.Digits(p + 13, 2));
    }
    double lat = latDeg + kMinutes[latMin] + kSeconds[latSec];
    double lon = lonDeg + kMinutes[lonMin] + kSeconds[lonSec];
    if (lat > 90 || latMin > 60 || latSec > 60) ReportRange("SUA latitude out of range.", latDeg, latMin, latSec);
    if (lon > 180 || lonMin > 60 || lonSec > 60) ReportRange("SUA longitude out of range.", lonDeg, lonMin, lonSec);
    if (line.At(p - 1) == 'S') lat = -lat;
    if (line.At(p + 7) == 'W') lon = -lon;
    return SuaPoint{static_cast<float>(lat), static_cast<float>(lon)};
}
