#include "data/OpenAirSua.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <numbers>
#include <string>

#include "data/SuaDb.h"
#include "data/Text.h"
#include "nav/Geodesy.h"
#include "platform/Prompt.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Upper(text[i]) != prefix[i]) return false;
    return true;
}

// Digits with an optional decimal part, consumed from `text`.
std::optional<double> ReadNumber(std::string_view& text) {
    double value = 0, scale = 0;
    size_t i = 0;
    bool digits = false;
    for (; i < text.size() && i < 24; ++i) {
        char c = text[i];
        if (c == '.' && scale == 0) {
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                scale /= 10;
                value += (c - '0') * scale;
            }
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    text.remove_prefix(i);
    return value;
}

// dd:mm:ss, dd:mm:ss.s, dd:mm.mmm or dd.ddd, then the hemisphere letter.
// Files written by hand hold 60 seconds now and then: taken as a minute.
std::optional<double> ReadAngle(std::string_view& text, char positive, char negative, double limit) {
    SkipBlanks(text);
    double parts[3] = {0, 0, 0};
    int count = 0;
    for (;;) {
        std::optional<double> part = ReadNumber(text);
        if (!part) return std::nullopt;
        parts[count++] = *part;
        if (count == 3 || text.empty() || text.front() != ':') break;
        text.remove_prefix(1);
    }
    SkipBlanks(text);
    if (text.empty()) return std::nullopt;
    char hemisphere = Upper(text.front());
    if (hemisphere != positive && hemisphere != negative) return std::nullopt;
    text.remove_prefix(1);
    if (parts[1] > 60 || parts[2] > 60) return std::nullopt;
    double value = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (value > limit) return std::nullopt;
    return hemisphere == negative ? -value : value;
}

std::optional<SuaPoint> ReadCoordinate(std::string_view& text) {
    std::optional<double> latitude = ReadAngle(text, 'N', 'S', 90);
    if (!latitude) return std::nullopt;
    std::optional<double> longitude = ReadAngle(text, 'E', 'W', 180);
    if (!longitude) return std::nullopt;
    return SuaPoint{static_cast<float>(*latitude), static_cast<float>(*longitude)};
}

// A coordinate that is the whole of `text`.
std::optional<SuaPoint> WholeCoordinate(std::string_view text) {
    std::optional<SuaPoint> point = ReadCoordinate(text);
    if (!point || !Trimmed(text).empty()) return std::nullopt;
    return point;
}

// A number that is the whole of `text`.
std::optional<double> WholeNumber(std::string_view text) {
    text = Trimmed(text);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::optional<double> value = ReadNumber(text);
    if (!value || !Trimmed(text).empty()) return std::nullopt;
    return negative ? -*value : *value;
}

// The point `radiusNm` from the centre on the true bearing, in the grid the
// outline generators work in.
SuaPoint PointAt(SuaPoint centre, double radiusNm, double bearingDeg) {
    double b = bearingDeg * std::numbers::pi / 180;
    nav::LatLon p = nav::FromGrid(radiusNm * std::sin(b), 60.0 * centre.latitude + radiusNm * std::cos(b));
    return SuaPoint{static_cast<float>(p.latitude), static_cast<float>(p.longitude + centre.longitude)};
}

double RadiusTo(SuaPoint centre, SuaPoint point) {
    nav::GridPoint g = nav::ToGrid(static_cast<double>(point.latitude), static_cast<double>(point.longitude) - centre.longitude);
    return std::hypot(g.x, g.y - 60.0 * centre.latitude);
}

bool TooManyAreas() {
    platform::ShowPrompt("More than 800 SUAs in this file, only the first 800 were loaded.", "Too many SUAs");
    return false;
}

class OpenAirLine {
public:
    OpenAirLine(SuaDb& sua, OpenAirState& state) : sua_(sua), s_(state) {}

    bool Parse(std::string_view key, std::string_view value);

private:
    // The state's area is current only while it is the last of the database
    // (another file's areas or an emptied database end it).
    bool HasArea() const { return s_.area >= 0 && s_.area == sua_.count - 1; }
    SuaArea& Area() { return sua_.areas[s_.area]; }
    bool StartArea();
    bool HeaderArea();
    bool Outline(const SuaArea& added);
    enum class Shown { NotYet, Already };
    bool DropArea(Shown shown = Shown::NotYet);
    bool Point(std::string_view value);
    bool Variable(std::string_view value);
    bool Circle(std::string_view value);
    bool ArcByAngles(std::string_view value);
    bool ArcByPoints(std::string_view value);

    SuaDb& sua_;
    OpenAirState& s_;
};

bool OpenAirLine::Parse(std::string_view key, std::string_view value) {
    if (s_.dropping && key != "AC") return true;  // the rest of a dropped area
    if (key == "AC") {
        if (!StartArea()) return false;
        CopyText(Area().classText, "Class ");
        AppendText(Area().classText, value);
        return true;
    }
    if (key == "AN" || key == "AL" || key == "AH" || key == "AY") {
        if (!HeaderArea()) return false;
        SuaArea& area = Area();
        if (key == "AN") CopyText(area.name, Cp1252FromMaybeUtf8(value));
        if (key == "AH") CopyText(area.topsText, value);
        if (key == "AY") {
            AppendText(area.classText, ", ");
            AppendText(area.classText, value);
        }
        if (key == "AL") {
            CopyText(area.baseText, value);
            bool flightLevel = false;
            area.floor = OpenAirFloorFeet(value, flightLevel);
            area.floorIsFlightLevel = flightLevel;
            area.floorFromReader = true;
        }
        return true;
    }
    if (key == "DP") return Point(value);
    if (key == "V") return Variable(value);
    if (key == "DC") return Circle(value);
    if (key == "DA") return ArcByAngles(value);
    if (key == "DB") return ArcByPoints(value);
    // Other area records (identifier, frequency, station, label position),
    // pen and brush records and airway points are not used here.
    if (key == "DY") return true;
    return !key.empty() && (key[0] == 'A' || key[0] == 'S' || key[0] == 'T');
}

// An area that has no outline yet is taken over: the records before it made
// nothing worth keeping.
bool OpenAirLine::StartArea() {
    int index = HasArea() && Area().pointCount == 0 ? s_.area : sua_.count;
    if (index >= SuaDb::kCapacity) return TooManyAreas();
    SuaArea& area = StartNewArea(sua_, index);
    area.active = true;
    s_.area = index;
    s_.closingPoint = false;
    s_.dropping = false;
    s_.haveCentre = false;
    s_.turn = ArcTurn::Clockwise;
    sua_.count = index + 1;
    return true;
}

// Only AC starts an area; a name or limit record belongs to the current one,
// wherever it stands, and starts one only when there is none.
bool OpenAirLine::HeaderArea() {
    if (HasArea()) return true;
    return StartArea();
}

// Appends `added` to the outline and keeps it closed: the copy of the first
// point that closed it is taken away first and put back after. A point equal
// to the one before it (files repeat an arc's end as a DP) is left out.
bool OpenAirLine::Outline(const SuaArea& added) {
    if (!HasArea()) return false;
    SuaArea& area = Area();
    int total = area.pointCount - (s_.closingPoint ? 1 : 0);
    for (int i = 0; i < added.pointCount; ++i) {
        bool repeat = total > 0 && area.lat[total - 1] == added.lat[i] && area.lon[total - 1] == added.lon[i];
        if (repeat) continue;
        if (total >= SuaArea::kMaxPoints - 1) return DropArea();
        area.lat[total] = added.lat[i];
        area.lon[total] = added.lon[i];
        ++total;
    }
    bool needsClosing = total >= 2 && (area.lat[total - 1] != area.lat[0] || area.lon[total - 1] != area.lon[0]);
    if (needsClosing && !AddPointLimit(total + 1)) return DropArea(Shown::Already);
    area.pointCount = total;
    if (needsClosing) {
        area.lat[total] = area.lat[0];
        area.lon[total] = area.lon[0];
        ++area.pointCount;
    }
    s_.closingPoint = needsClosing;
    return true;
}

// An outline that would pass 399 points: the message, then the area goes and
// its remaining records are skipped.
bool OpenAirLine::DropArea(Shown shown) {
    if (shown == Shown::NotYet) (void)AddPointLimit(SuaArea::kMaxPoints);
    sua_.count = s_.area;
    s_.area = -1;
    s_.dropping = true;
    return true;
}

bool OpenAirLine::Point(std::string_view value) {
    std::optional<SuaPoint> p = WholeCoordinate(value);
    if (!p) return false;
    SuaArea added;
    added.lat[0] = p->latitude;
    added.lon[0] = p->longitude;
    added.pointCount = 1;
    return Outline(added);
}

// V X=<centre>, V D=+ (clockwise) or V D=-; other variables are not used.
bool OpenAirLine::Variable(std::string_view value) {
    value = Trimmed(value);
    if (value.empty()) return true;
    char name = Upper(value.front());
    std::string_view rest = Trimmed(value.substr(1));
    if (rest.empty() || rest.front() != '=') return true;
    rest = Trimmed(rest.substr(1));
    if (name == 'X') {
        std::optional<SuaPoint> centre = WholeCoordinate(rest);
        if (!centre) return false;
        s_.centre = *centre;
        s_.haveCentre = true;
    } else if (name == 'D') {
        if (rest == "+") s_.turn = ArcTurn::Clockwise;
        else if (rest == "-") s_.turn = ArcTurn::Anticlockwise;
        else return false;
    }
    return true;
}

bool OpenAirLine::Circle(std::string_view value) {
    std::optional<double> radius = WholeNumber(value);
    if (!radius || !s_.haveCentre || !HasArea()) return false;
    SuaArea added;
    if (!AppendCircle(added, *radius, s_.centre)) return false;
    return Outline(added);
}

// DA radius, from bearing, to bearing: from the point on the circle at the
// first bearing round to the point at the second.
bool OpenAirLine::ArcByAngles(std::string_view value) {
    size_t first = value.find(','), second = first == std::string_view::npos ? first : value.find(',', first + 1);
    if (second == std::string_view::npos) return false;
    std::optional<double> radius = WholeNumber(value.substr(0, first));
    std::optional<double> from = WholeNumber(value.substr(first + 1, second - first - 1));
    std::optional<double> to = WholeNumber(value.substr(second + 1));
    if (!radius || !from || !to || !s_.haveCentre || !HasArea()) return false;
    SuaArea added;
    SuaPoint start = PointAt(s_.centre, *radius, *from);
    added.lat[0] = start.latitude;
    added.lon[0] = start.longitude;
    added.pointCount = 1;
    AppendArc(added, *radius, s_.centre, PointAt(s_.centre, *radius, *to), s_.turn);
    return Outline(added);
}

// DB from point, to point: round the centre at the first point's distance.
bool OpenAirLine::ArcByPoints(std::string_view value) {
    size_t comma = value.find(',');
    if (comma == std::string_view::npos) return false;
    std::optional<SuaPoint> from = WholeCoordinate(value.substr(0, comma));
    std::optional<SuaPoint> to = WholeCoordinate(value.substr(comma + 1));
    if (!from || !to || !s_.haveCentre || !HasArea()) return false;
    SuaArea added;
    added.lat[0] = from->latitude;
    added.lon[0] = from->longitude;
    added.pointCount = 1;
    AppendArc(added, RadiusTo(s_.centre, *from), s_.centre, *to, s_.turn);
    return Outline(added);
}

}  // namespace

bool LooksLikeOpenAir(std::string_view line) {
    line = WithoutLineEnding(line);
    return line.size() >= 2 && line[0] == 'A' && line[1] >= 'A' && line[1] <= 'Z' &&
           (line.size() == 2 || IsBlank(line[2]));
}

bool ParseOpenAirLine(SuaDb& sua, OpenAirState& state, std::string_view line) {
    line = Trimmed(WithoutLineEnding(line));
    if (line.empty() || line.front() == '*' || line.front() == '#') return true;
    size_t blank = 0;
    while (blank < line.size() && !IsBlank(line[blank])) ++blank;
    if (blank > 2) return false;  // every record is one or two letters
    std::string key;
    for (char c : line.substr(0, blank)) key += Upper(c);
    std::string_view value = line.substr(blank);
    // Outline records may carry a remark after a '*'; names keep theirs.
    if (key[0] == 'D' || key[0] == 'V') value = value.substr(0, value.find('*'));
    return OpenAirLine(sua, state).Parse(key, Trimmed(value));
}

int OpenAirFloorFeet(std::string_view text, bool& flightLevel) {
    flightLevel = false;
    text = Trimmed(text);
    if (StartsWithNoCase(text, "FL")) {
        text.remove_prefix(2);
        SkipBlanks(text);
        std::optional<double> level = ReadNumber(text);
        if (!level) return 0;
        flightLevel = true;
        return static_cast<int>(std::min(*level * 100, 1.0e8));
    }
    std::optional<double> value = ReadNumber(text);
    if (!value) return 0;  // SFC, GND and texts not understood: the ground
    SkipBlanks(text);
    double feet = *value;
    if (StartsWithNoCase(text, "FT")) {
        text.remove_prefix(2);
    } else if (StartsWithNoCase(text, "F")) {
        text.remove_prefix(1);
    } else if (StartsWithNoCase(text, "M") && !StartsWithNoCase(text, "MSL")) {
        text.remove_prefix(1);
        feet *= 3.28084;
    }
    SkipBlanks(text);
    // A height on standard pressure is a flight level. AGL, GND and SFC after
    // the number leave it as it is: the same height above sea level lies lower
    // than the real floor over high ground, so the area warns early.
    if (StartsWithNoCase(text, "STD")) flightLevel = true;
    return static_cast<int>(std::min(feet, 1.0e8));
}
