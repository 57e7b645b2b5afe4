#pragma once
// The values that `vantora replay` prints for every cycle and that the replay
// regression files compare, as tables of name and writer. New values join by
// adding rows (and rebaselining the replay expectations).
#include <span>

#include "link/FlightData.h"

class JsonWriter;
struct AppState;

struct ReplayView {
    const FlightData& fix;
    const AppState& app;
};

struct ReplayField {
    const char* name;
    void (*write)(JsonWriter& json, const ReplayView& view);
};

std::span<const ReplayField> FlightFields();      // FlightData, in its order
std::span<const ReplayField> InstrumentFields();  // FlightData.instrument
std::span<const ReplayField> AppFields();         // AppState values

// {"cycle":n, the flight fields, "instrument":{...}, the app fields}
void WriteCycleObject(JsonWriter& json, int cycle, const ReplayView& view);
