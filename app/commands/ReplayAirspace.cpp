/*
 * Reads an airspace file into databases of its own, then, on each replay cycle, projects the
 * active areas about the aircraft and runs the warning check, as a map paint would after a new
 * frame. TakeAirspaceArgument fills the options while the command line is parsed. Load must
 * succeed before OnCycle, because it sets the latitude and longitude scales that OnCycle projects
 * with, and both are zero until then. The warning state persists from one cycle to the next inside
 * the check. WriteFields and AppendAirspaceFields then add the warned area and the alarm flag to
 * each cycle's JSON object.
 */
#include "app/commands/ReplayAirspace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/AppState.h"
#include "app/JsonWriter.h"
#include "data/DerivedData.h"
#include "data/Text.h"
#include "map/MapLayers.h"
#include "map/MapRenderer.h"
#include "map/ScreenLayout.h"
#include "platform/Files.h"
#include "platform/Prompt.h"

namespace {

// North-up, the glider where the map puts it: the centre pixel.
constexpr int kCentreX = kScreenW / 2;
constexpr int kCentreY = kScreenH * 11 / 20;

}  // namespace

// This returns true whenever argv[i] is one of the two flags, even when the value is missing or
// bad, so the caller stops matching other options; `bad` then tells the caller to stop.
bool TakeAirspaceArgument(int argc, char** argv, int& i, AirspaceReplayOptions& options, bool& bad) {
    const char* a = argv[i];
    const bool isAirspace = std::strcmp(a, "--airspace") == 0, isScale = std::strcmp(a, "--scale") == 0;
    if (!isAirspace && !isScale) return false;
    if (i + 1 >= argc) {
        std::fprintf(stderr, "vantora replay: %s needs a value\n", a);
        bad = true;
        return true;
    }
    const char* value = argv[++i];
    if (isAirspace) {
        options.file = value;
        return true;
    }
    char* end = nullptr;
    const double scale = std::strtod(value, &end);
    // The whole value must parse, and it must lie between 0.01 and 10000; the negated comparison
    // also rejects NaN. On failure the previous scale is kept.
    if (end == value || *end != '\0' || !(scale >= 0.01 && scale <= 10000)) {
        std::fprintf(stderr, "vantora replay: --scale takes kilometres per 60 pixels, for example 2\n");
        bad = true;
    } else {
        options.scaleValue = scale;
    }
    return true;
}

AirspaceReplay::AirspaceReplay(const AirspaceReplayOptions& options) : options_(options) {}

bool AirspaceReplay::Load() {
    platform::File probe;
    // The probe only lets an unopenable file give false; the result of the actual read is
    // discarded.
    if (!probe.Open(options_.file, platform::OpenMode::ReadExisting, platform::PathKind::Host)) return false;
    probe.Close();
    // The reader's complaints about the file go to stderr; questions are declined.
    platform::InstallPromptHandler([](const std::string& text, const std::string& title, platform::PromptStyle style) {
        std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str());
        return style == platform::PromptStyle::YesNo ? platform::kAnswerNo : platform::kAnswerOk;
    });
    (void)reader_.ReadTextFile(options_.file, platform::PathKind::Host);
    // The handler is removed right after the read, so only this read's messages are answered this
    // way.
    platform::InstallPromptHandler(nullptr);
    // The count is clamped to the capacity so that the loops indexing areas by count stay within
    // the array.
    if (sua_->count > SuaDb::kCapacity) sua_->count = SuaDb::kCapacity;
    RebuildDerived(*waypoints_, *sua_, options_.ignoreSuasAbove);
    // The scale a load leaves: the scale value in kilometres, the longitude
    // scale through the middle latitude of the data.
    latScale_ = static_cast<float>(kScaleMetres * 0.001 / options_.scaleValue);
    const DataExtents& e = waypoints_->extents;
    // The middle latitude is taken from the extents after the rebuild. At a middle latitude of 60
    // degrees the cosine is 0.5, so the longitude scale is half the latitude scale.
    lonScale_ = latScale_ * std::cos((e.maxLat + e.minLat) / 2 * kMapDegToRad);
    return true;
}

// Each cycle reprojects every active area about the aircraft's current position into a scratch
// buffer with one spare point, then runs the check with the glider at the fixed centre pixel.
void AirspaceReplay::OnCycle(AppState& app) {
    const MapScale scale{latScale_, lonScale_};
    const MapCentre centre{app.latitude, app.longitude, 0, false, kCentreX, kCentreY};
    std::array<platform::Point, SuaArea::kMaxPoints + 1> work;
    for (int i = 0; i < sua_->count; ++i) {
        SuaArea& area = sua_->areas[static_cast<size_t>(i)];
        if (area.active) (void)ProjectSuaArea(scale, centre, area, work);
    }
    SuaCheckInputs in;
    in.glider = {kCentreX, kCentreY};
    in.latScale = latScale_;
    in.frameJustCopied = true;
    in.altitudeSource = AltitudeSource(ReadFlightData(app.link), Equipment(app));
    in.nowSecond = platform::LocalSecondsOfDay();
    (void)CheckSuaWarnings(*sua_, state_, in, options_.settings, app.link);
}

void AirspaceReplay::WriteFields(JsonWriter& json, const AppState& app) const {
    json.Key("warnedSua");
    // An index that is negative or not below the area count is written as null.
    if (state_.warnedSua < 0 || state_.warnedSua >= sua_->count) {
        json.Null();
    } else {
        json.BeginObject();
        json.Key("index");
        json.Integer(state_.warnedSua);
        json.Key("name");
        json.String(sua_->areas[static_cast<size_t>(state_.warnedSua)].name);  // the writer escapes bytes past ASCII
        json.EndObject();
    }
    json.Key("alarm");
    json.Bool(app.link.alarmRequested.load());
}

// The fields are merged by dropping the object's final '}' and appending the fields text after its
// leading '{'. For example, {"cycle":1} becomes {"cycle":1,"warnedSua":null,"alarm":false}. Text
// that is shorter than two characters, or that does not end in '}', is left unchanged.
void AppendAirspaceFields(std::string& objectText, const AirspaceReplay& airspace, const AppState& app) {
    JsonWriter fields;
    fields.BeginObject();
    airspace.WriteFields(fields, app);
    fields.EndObject();
    if (objectText.size() < 2 || objectText.back() != '}') return;
    objectText.pop_back();
    objectText += ',';
    objectText.append(fields.Text(), 1, std::string::npos);
}
