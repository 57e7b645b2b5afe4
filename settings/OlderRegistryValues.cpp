// Settings that the oldest ConfigFile.dat layout did not hold came from the
// registry. They are taken in a fixed order until the first missing one; that
// one leaves its setting alone or takes the failure text "00", as the table
// below says, and nothing after it is taken.
#include "settings/ConfigStore.h"
#include "settings/RegistryValues.h"

namespace settings {
namespace {

enum class OnFirstMissing { KeepSetting, TakeFailureText };

struct OlderValue {
    const char* name;
    OnFirstMissing onMissing;
    void (*apply)(Settings&, const std::string& text);
};

double Hundredths(const std::string& t) { return NumberFromText(t) / 100.0; }
bool Flag(const std::string& t) { return t == "true"; }

constexpr OnFirstMissing Keep = OnFirstMissing::KeepSetting;
constexpr OnFirstMissing Take = OnFirstMissing::TakeFailureText;

const OlderValue kOlderValues[] = {
    {"Liters", Keep, [](Settings& s, const std::string& t) { s.Liters = Hundredths(t); }},
    {"EmptyWeight", Keep, [](Settings& s, const std::string& t) { s.EmptyWeight = Hundredths(t); }},
    {"BestGlide", Keep, [](Settings& s, const std::string& t) { s.BestGlide = Hundredths(t); }},
    {"VBestGlide", Keep, [](Settings& s, const std::string& t) { s.VBestGlide = Hundredths(t); }},
    {"V2", Keep, [](Settings& s, const std::string& t) { s.V2 = Hundredths(t); }},
    {"HeightMargin", Keep, [](Settings& s, const std::string& t) { s.HeightMargin = Hundredths(t); }},
    {"AutoSwitchTPs", Take, [](Settings& s, const std::string& t) { s.AutoSwitchTPs = Flag(t); }},
    {"AutoZoomTPs", Take, [](Settings& s, const std::string& t) { s.AutoZoomTPs = Flag(t); }},
    {"ShowFAIsector", Take, [](Settings& s, const std::string& t) { s.ShowFAIsector = Flag(t); }},
    {"MultTasksOn", Take, [](Settings& s, const std::string& t) { s.MultTasksOn = Flag(t); }},
    {"DeclareTasksOn", Take, [](Settings& s, const std::string& t) { s.DeclareTasksOn = Flag(t); }},
    {"PNenableLevel", Keep, [](Settings& s, const std::string& t) { s.PNenableLevel = NumberFromText(t); }},
    {"LNAVpresent", Take, [](Settings& s, const std::string& t) { s.LNAVpresent = Flag(t); }},
    {"TrackUpNotCircling", Take, [](Settings& s, const std::string& t) { s.TrackUpNotCircling = Flag(t); }},
    {"TEfinalglide", Take, [](Settings& s, const std::string& t) { s.TEfinalglide = Flag(t); }},
    {"DiffAlt", Take, [](Settings& s, const std::string& t) { s.DiffAlt = Flag(t); }},
    // Stored as on/off by the program that wrote these values: 1 or 0 points.
    {"TracksOnShort", Take, [](Settings& s, const std::string& t) { s.TracksOnShort = Flag(t) ? 1 : 0; }},
    {"ShowWPInfoCoords", Take, [](Settings& s, const std::string& t) { s.ShowWPInfoCoords = Flag(t); }},
    {"ShowWPInfoComments", Take, [](Settings& s, const std::string& t) { s.ShowWPInfoComments = Flag(t); }},
    {"ShowTPnumbers", Take, [](Settings& s, const std::string& t) { s.ShowTPnumbers = Flag(t); }},
    {"ShowOtherWPnumbers", Take, [](Settings& s, const std::string& t) { s.ShowOtherWPnumbers = Flag(t); }},
    {"ShowTPnames", Take, [](Settings& s, const std::string& t) { s.ShowTPnames = NumberFromText(t); }},
    {"ShowOtherWPnames", Take, [](Settings& s, const std::string& t) { s.ShowOtherWPnames = NumberFromText(t); }},
    {"Kollsman", Keep, [](Settings& s, const std::string& t) { s.Kollsman = Hundredths(t); }},
    {"PressUnitMillibars", Take, [](Settings& s, const std::string& t) { s.PressUnitMillibars = Flag(t); }},
    {"USGateOn", Keep, [](Settings& s, const std::string& t) { s.USGateOn = Flag(t); }},
    {"USGateHeight", Take, [](Settings& s, const std::string& t) { s.USGateHeight = NumberFromText(t); }},
    {"USGateRadius", Take, [](Settings& s, const std::string& t) { s.USGateRadius = NumberFromText(t); }},
    {"PrescrAreaTaskOn", Keep, [](Settings& s, const std::string& t) { s.PrescrAreaTaskOn = Flag(t); }},
};

}  // namespace

void ReadOlderRegistryValues(Settings& settings, bool& missing) {
    if (missing) return;
    // The SUA margin and its altitude unit are taken together or not at all.
    std::string beepMargin = ReadRegistryString("BeepMargin", missing);
    std::string suaUnits = ReadRegistryString("SUAaltUnits", missing);
    if (missing) return;
    // Kept in hundredths of a metre, as line 23 of the file keeps it and as
    // the values read after it are: "25000" is a margin of 250 m.
    settings.BeepMargin = Hundredths(beepMargin);
    settings.units.suaAltitude = nav::SuaAltitudeUnit(suaUnits);

    for (const OlderValue& value : kOlderValues) {
        std::string text = ReadRegistryString(value.name, missing);
        if (missing) {
            if (value.onMissing == OnFirstMissing::TakeFailureText) value.apply(settings, text);
            return;
        }
        value.apply(settings, text);
    }
}

}  // namespace settings
