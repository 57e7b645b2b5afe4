/*
 * Builds the per-cycle JSON record of a replay from three constant tables, each row a key and a
 * writer function: the fix's own fields, its instrument block, and values the application derived.
 * WriteCycleObject writes the cycle number, then the flight rows, then the instrument rows nested
 * under "instrument", then the application rows. The accessors hand out the same tables the writer
 * walks.
 */
#include "app/ReplayFields.h"

#include "app/AppState.h"
#include "app/JsonWriter.h"

namespace {

// Each macro builds a row whose key is the field's spelling, made with the # operator. Its writer
// is a captureless lambda, which converts to the row's plain function pointer.
#define FIX_NUMBER(field) {#field, [](JsonWriter& j, const ReplayView& v) { j.Number(v.fix.field); }}
#define FIX_INTEGER(field) {#field, [](JsonWriter& j, const ReplayView& v) { j.Integer(v.fix.field); }}
#define INSTRUMENT_NUMBER(field) {#field, [](JsonWriter& j, const ReplayView& v) { j.Number(v.fix.instrument.field); }}
#define INSTRUMENT_INTEGER(field) {#field, [](JsonWriter& j, const ReplayView& v) { j.Integer(v.fix.instrument.field); }}
#define APP_NUMBER(field) {#field, [](JsonWriter& j, const ReplayView& v) { j.Number(v.app.field); }}

// The time is one six-element array, from year down to second, not an object.
void WriteUtc(JsonWriter& j, const ReplayView& v) {
    const UtcStamp& t = v.fix.utc;
    j.BeginArray();
    for (int part : {t.year, t.month, t.day, t.hour, t.minute, t.second}) j.Integer(part);
    j.EndArray();
}

// Row order is key order in the output, so moving or renaming a row changes every cycle's text.
constexpr ReplayField kFlightFields[] = {
    FIX_NUMBER(latitude),
    FIX_NUMBER(longitude),
    {"utc", WriteUtc},
    {"fixStatus", [](JsonWriter& j, const ReplayView& v) { j.Integer(static_cast<int>(v.fix.fixStatus)); }},
    FIX_NUMBER(groundSpeed),
    FIX_NUMBER(track),
    {"loggerRecording", [](JsonWriter& j, const ReplayView& v) { j.Bool(v.fix.loggerRecording); }},
    FIX_INTEGER(pressureAltitude),
    FIX_NUMBER(gpsAltitude),
    FIX_INTEGER(destinationNumber),
    FIX_INTEGER(instrumentTask),
    FIX_INTEGER(instrumentLeg),
};

constexpr ReplayField kInstrumentFields[] = {
    INSTRUMENT_INTEGER(mcCready),
    INSTRUMENT_INTEGER(bugs),
    INSTRUMENT_INTEGER(ballast),
    INSTRUMENT_NUMBER(trueAirspeed),
    INSTRUMENT_NUMBER(indicatedAirspeed),
    INSTRUMENT_NUMBER(vario),
    INSTRUMENT_NUMBER(averageVario),
    INSTRUMENT_NUMBER(nettoVario),
    INSTRUMENT_INTEGER(instrumentAltitude),
    INSTRUMENT_INTEGER(outsideAirTemperature),
    INSTRUMENT_NUMBER(acceleration),
    INSTRUMENT_INTEGER(status),
    INSTRUMENT_INTEGER(windDirection),
    INSTRUMENT_NUMBER(windSpeed),
    INSTRUMENT_NUMBER(headwind),
};

// These keys share the outer object with the flight rows and must not repeat one of them. mcCready
// and windSpeed can reuse instrument names only because those sit inside "instrument".
constexpr ReplayField kAppFields[] = {
    APP_NUMBER(altitude),
    APP_NUMBER(mcCready),
    APP_NUMBER(ballast),
    APP_NUMBER(bugs),
    {"instrumentInUse", [](JsonWriter& j, const ReplayView& v) { j.Bool(v.app.instrumentInUse); }},
    // The wind estimator's published wind (where the air moves to), the
    // circling test and whether a circle is being sampled.
    {"windSpeed", [](JsonWriter& j, const ReplayView& v) { j.Number(v.app.wind.Estimate().speed); }},
    {"windDirection", [](JsonWriter& j, const ReplayView& v) { j.Integer(v.app.wind.Estimate().direction); }},
    {"circling", [](JsonWriter& j, const ReplayView& v) { j.Bool(v.app.circling); }},
    {"recording", [](JsonWriter& j, const ReplayView& v) { j.Bool(v.app.wind.Recording()); }},
};

#undef FIX_NUMBER
#undef FIX_INTEGER
#undef INSTRUMENT_NUMBER
#undef INSTRUMENT_INTEGER
#undef APP_NUMBER

// Writes only key and value pairs; the caller opens and closes the enclosing object.
void WriteFields(JsonWriter& json, std::span<const ReplayField> fields, const ReplayView& view) {
    for (const ReplayField& f : fields) {
        json.Key(f.name);
        f.write(json, view);
    }
}

}  // namespace

std::span<const ReplayField> FlightFields() { return kFlightFields; }
std::span<const ReplayField> InstrumentFields() { return kInstrumentFields; }
std::span<const ReplayField> AppFields() { return kAppFields; }

// Cycle 3 gives {"cycle":3,"latitude":...,"instrument":{"mcCready":...},"altitude":...}, with the
// instrument object between the flight and app rows.
void WriteCycleObject(JsonWriter& json, int cycle, const ReplayView& view) {
    json.BeginObject();
    json.Key("cycle");
    json.Integer(cycle);
    WriteFields(json, kFlightFields, view);
    json.Key("instrument");
    json.BeginObject();
    WriteFields(json, kInstrumentFields, view);
    json.EndObject();
    WriteFields(json, kAppFields, view);
    json.EndObject();
}
