#include "data/CupWaypoints.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/Text.h"
#include "data/WaypointDb.h"

namespace {

using Fields = std::array<std::string, CupColumns::kMaxFields>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A quoted field ends at a quote followed (after blanks) by a comma or the
// line's end; any other quote inside it is text ("20" ditch" keeps its quote),
// and a doubled quote is one quote.
size_t ReadQuoted(std::string_view line, size_t i, std::string& out) {
    for (; i < line.size(); ++i) {
        if (line[i] != '"') {
            out += line[i];
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '"') {
            out += '"';
            ++i;
            continue;
        }
        size_t after = i + 1;
        while (after < line.size() && IsBlank(line[after])) ++after;
        if (after == line.size() || line[after] == ',') return after;
        out += '"';
    }
    return i;
}

// Splits a line (without its ending) into at most kMaxFields fields; answers
// how many it holds. Fields beyond the last column any reader uses are dropped.
int SplitFields(std::string_view line, Fields& fields) {
    int count = 0;
    size_t i = 0;
    for (;;) {
        std::string field;
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i < line.size() && line[i] == '"') {
            i = ReadQuoted(line, i + 1, field);
        } else {
            size_t comma = line.find(',', i);
            if (comma == std::string_view::npos) comma = line.size();
            field = Trimmed(line.substr(i, comma - i));
            i = comma;
        }
        if (count < CupColumns::kMaxFields) fields[static_cast<size_t>(count++)] = std::move(field);
        if (i >= line.size()) return count;
        ++i;  // the comma
    }
}

std::string_view Field(const Fields& fields, int count, int column) {
    if (column < 0 || column >= count) return {};
    return fields[static_cast<size_t>(column)];
}

// ddmm.mmmN or dddmm.mmmE: `degreeDigits` digits of degrees, then minutes
// with optional decimals, then the hemisphere letter.
std::optional<double> ReadAngle(std::string_view text, int degreeDigits, char positive, char negative, double limit) {
    text = Trimmed(text);
    if (text.size() < static_cast<size_t>(degreeDigits) + 3) return std::nullopt;
    char hemisphere = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (hemisphere != positive && hemisphere != negative) return std::nullopt;
    text.remove_suffix(1);
    double degrees = 0;
    for (int k = 0; k < degreeDigits; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[static_cast<size_t>(k)]))) return std::nullopt;
        degrees = degrees * 10 + (text[static_cast<size_t>(k)] - '0');
    }
    double minutes = 0, scale = 0;
    int wholeDigits = 0;
    for (char c : text.substr(static_cast<size_t>(degreeDigits))) {
        if (c == '.' && scale == 0) {
            scale = 1;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            if (scale == 0) {
                minutes = minutes * 10 + (c - '0');
                ++wholeDigits;
            } else {
                scale /= 10;
                minutes += (c - '0') * scale;
            }
        } else {
            return std::nullopt;
        }
    }
    if (wholeDigits != 2 || minutes >= 60) return std::nullopt;
    double value = degrees + minutes / 60;
    if (value > limit) return std::nullopt;
    return hemisphere == negative ? -value : value;
}

// A number with "m" or "ft" after it (metres without a unit); feet, truncated.
// Points below sea level are held at 0, as the record takes no negative
// elevation. nullopt for text that is no elevation.
std::optional<int32_t> ReadElevationFeet(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return 0;
    std::string number;
    size_t i = 0;
    if (text[0] == '-' || text[0] == '+') number += text[i++];
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) number += text[i++];
    if (number.empty() || number == "-" || number == "+" || number.size() > 12) return std::nullopt;
    std::string_view unit = Trimmed(text.substr(i));
    double value = std::strtod(number.c_str(), nullptr);
    if (EqualsNoCase(unit, "ft")) {
        // already feet
    } else if (unit.empty() || EqualsNoCase(unit, "m")) {
        value *= 3.28084;
    } else {
        return std::nullopt;
    }
    if (!(value > 0)) return 0;
    return static_cast<int32_t>(std::min(value, 1.0e6));
}

// The style number; 0 for an empty field, nullopt for anything but digits.
std::optional<int> ReadStyle(std::string_view text) {
    text = Trimmed(text);
    if (text.size() > 3) return std::nullopt;
    int style = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        style = style * 10 + (c - '0');
    }
    return style;
}

// The waypoint a line describes, or nullopt when its position, elevation or
// style cannot be read.
std::optional<Waypoint> ReadWaypoint(std::string_view line, const CupColumns& c) {
    Fields fields;
    int count = SplitFields(line, fields);
    std::optional<double> latitude = ReadAngle(Field(fields, count, c.latitude), 2, 'N', 'S', 90);
    std::optional<double> longitude = ReadAngle(Field(fields, count, c.longitude), 3, 'E', 'W', 180);
    std::optional<int32_t> elevation = ReadElevationFeet(Field(fields, count, c.elevation));
    std::optional<int> style = ReadStyle(Field(fields, count, c.style));
    if (!latitude || !longitude || !elevation || !style) return std::nullopt;
    Waypoint w;
    w.latitude = static_cast<float>(*latitude);
    w.longitude = static_cast<float>(*longitude);
    w.elevation = *elevation;
    // Airfields (2 grass, 4 gliding site, 5 solid) and outlandings (3) can be
    // landed on; every point can be a turnpoint.
    w.landable = *style >= 2 && *style <= 5;
    w.airport = *style == 2 || *style == 4 || *style == 5;
    w.turnpoint = true;
    CopyText(w.name, Cp1252FromMaybeUtf8(Field(fields, count, c.name)));
    CopyText(w.comment, Cp1252FromMaybeUtf8(Field(fields, count, c.description)));
    return w;
}

bool IsTasksLine(std::string_view line) {
    line = Trimmed(line);
    return line.size() >= 5 && line.substr(0, 5) == "-----" && line.find("Related Tasks") != std::string_view::npos;
}

}  // namespace

bool ReadCupHeader(std::string_view line, CupColumns& columns) {
    Fields fields;
    int count = SplitFields(WithoutLineEnding(line), fields);
    CupColumns found;
    found.name = found.latitude = found.longitude = found.elevation = found.style = found.description = -1;
    for (int i = 0; i < count; ++i) {
        std::string_view name = fields[static_cast<size_t>(i)];
        auto is = [&](const char* a, const char* b) { return EqualsNoCase(name, a) || EqualsNoCase(name, b); };
        // Early files named the columns Title, Latitude, Longitude, Elevation,
        // Description.
        if (is("name", "title")) found.name = i;
        if (is("lat", "latitude")) found.latitude = i;
        if (is("lon", "longitude")) found.longitude = i;
        if (is("elev", "elevation")) found.elevation = i;
        if (is("style", "style")) found.style = i;
        if (is("desc", "description")) found.description = i;
    }
    if (found.name < 0 || found.latitude < 0 || found.longitude < 0) return false;
    columns = found;
    return true;
}

bool LooksLikeCupWaypoint(std::string_view line) {
    return ReadWaypoint(WithoutLineEnding(line), CupColumns{}).has_value();
}

bool ParseCupLine(WaypointDb& db, CupState& state, std::string_view line) {
    line = WithoutLineEnding(line);
    if (state.tasksReached) return true;
    if (IsTasksLine(line)) {
        state.tasksReached = true;
        return true;
    }
    std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '*') return true;
    std::optional<Waypoint> w = ReadWaypoint(line, state.columns);
    if (!w) return false;
    w->number = state.nextNumber;
    if (state.nextNumber < 9999) ++state.nextNumber;
    return StoreWaypoint(db, *w);
}
