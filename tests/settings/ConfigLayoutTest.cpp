// Older ConfigFile.dat layouts, told apart by their first line, and the
// registry values that filled in for the oldest one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "settings/ConfigFields.h"
#include "settings/ConfigStore.h"

using namespace settings;
using Paths = std::vector<std::string>;

namespace {

const char* kConfig = "\\My Documents\\Configure\\ConfigFile.dat";

// The oldest layout: orientation on line 1, fields 3 to 15, then the files.
std::vector<std::string> OldestFile() {
    // Seventeen lines: the orientation, thirteen fields, the file count 2 and two paths. Loading
    // must turn 15240 into 152.40 and 700000 into 700.0.
    return {"1", "0", "1", "0", "1", "15240", "500000", "250", "700000", "mi", "mph", "ft", "kts", "kts",
            "2", "\\My Documents\\a.cup", "\\My Documents\\b.txt"};
}

// Fixture for the oldest layout, where many settings come from named registry values. Each test
// loads into the fixture's s and files.
struct OldestLayout : SettingsFixture {
    Settings s;
    RememberedFiles files;
    // Only the first ten older values, up to Kollsman. A test that needs the ones after them sets
    // them itself.
    void SetOlderValues() {
        SetRegistry("ArcGateRadial1", "10");
        SetRegistry("ArcGateRadial2", "20");
        SetRegistry("ArcGateRadius", "3000");
        SetRegistry("BeepMargin", "25000");
        SetRegistry("SUAaltUnits", "m");
        SetRegistry("Liters", "10050");
        SetRegistry("EmptyWeight", "40000");
        SetRegistry("AutoSwitchTPs", "false");
        SetRegistry("ShowTPnames", "2");
        SetRegistry("Kollsman", "99870");
    }
    // Every older value present except `without`, so that one is the first missing.
    void SetAllOlderValuesExcept(const std::string& without) {
        // BestGlide through HeightMargin get "3000", the flags and TracksOnShort get "true", and
        // the four counts get "7".
        std::vector<std::pair<std::string, std::string>> values = {
            {"ArcGateRadial1", "10"}, {"ArcGateRadial2", "20"}, {"ArcGateRadius", "3000"},
            {"BeepMargin", "25000"},  {"SUAaltUnits", "m"},     {"Liters", "10050"},
            {"EmptyWeight", "40000"}, {"AutoSwitchTPs", "false"}, {"ShowTPnames", "2"},
            {"Kollsman", "99870"}};
        for (const char* name : {"BestGlide", "VBestGlide", "V2", "HeightMargin"}) values.push_back({name, "3000"});
        for (const char* name : {"AutoZoomTPs", "ShowFAIsector", "MultTasksOn", "DeclareTasksOn", "LNAVpresent",
                                 "TrackUpNotCircling", "TEfinalglide", "DiffAlt", "TracksOnShort", "ShowWPInfoCoords",
                                 "ShowWPInfoComments", "ShowTPnumbers", "ShowOtherWPnumbers", "PressUnitMillibars",
                                 "USGateOn", "PrescrAreaTaskOn"})
            values.push_back({name, "true"});
        for (const char* name : {"PNenableLevel", "ShowOtherWPnames", "USGateHeight", "USGateRadius"})
            values.push_back({name, "7"});
        // An empty `without` matches no name, so every value stays in the list.
        std::erase_if(values, [&](const auto& v) { return v.first == without; });
        ReplaceRegistry(values);
    }
    // A new ConfigStore on each call, filling the fixture's s and files.
    LoadResult Load() { return ConfigStore().LoadConfiguration(s, files); }
};

TEST_F(OldestLayout, FieldsFilesAndOlderRegistryValues) {
    WriteValues(kConfig, OldestFile());
    SetOlderValues();
    // Values up to HeightMargin are present, so AutoZoomTPs is the first one missing.
    SetRegistry("BestGlide", "4500");
    SetRegistry("VBestGlide", "2500");
    SetRegistry("V2", "5000");
    SetRegistry("HeightMargin", "20000");
    // "AutoZoomTPs" is missing: it takes the failure text, nothing later is taken.
    s.ShowFAIsector = true;
    s.AutoZoomTPs = true;
    LoadResult r = Load();
    EXPECT_EQ(r.layout, ConfigLayout::Oldest);
    EXPECT_TRUE(s.trackUp);
    EXPECT_FALSE(s.panningAllowed);
    EXPECT_DOUBLE_EQ(s.suaWarningMargin, 152.40);
    EXPECT_EQ(s.GateLength, 250);
    EXPECT_DOUBLE_EQ(s.ArrivalRadius, 700.0);
    EXPECT_EQ(s.units.distance.name, "mi");
    EXPECT_EQ(s.units.speed.name, "mph");
    EXPECT_EQ(s.units.lift.name, "kts");
    EXPECT_EQ(files.paths, (Paths{"\\My Documents\\a.cup", "\\My Documents\\b.txt"}));
    EXPECT_EQ(s.ArcGateRadius, 3000);
    // Hundredths like the values after it, and like line 23 of the file the
    // first save writes.
    EXPECT_DOUBLE_EQ(s.BeepMargin, 250);
    ConfigStore().SaveConfiguration(s, files);
    const std::string saved = platform::ReadWholeFile(kConfig).value_or("");
    size_t line23 = 0;
    for (int line = 1; line < 23 && line23 != std::string::npos; ++line) line23 = saved.find("\r\n", line23) + 2;
    // BeepMargin 250 is saved as 25000, the same hundredths the registry held.
    EXPECT_EQ(saved.substr(line23, saved.find("\r\n", line23) - line23), "25000,");
    EXPECT_EQ(s.units.suaAltitude.name, "m");
    // The registry's 10050 hundredths load as 100.5 litres, and 20000 as a HeightMargin of 200.0.
    EXPECT_DOUBLE_EQ(s.Liters, 100.5);
    EXPECT_DOUBLE_EQ(s.HeightMargin, 200.0);
    EXPECT_FALSE(s.AutoSwitchTPs);
    EXPECT_FALSE(s.AutoZoomTPs);     // first missing, from "00"
    EXPECT_TRUE(s.ShowFAIsector);    // after the first missing: untouched
    EXPECT_EQ(s.ShowTPnames, 0);
    // Kollsman comes after the first missing value, so it keeps its default, written 101320 in the
    // default file.
    EXPECT_DOUBLE_EQ(s.Kollsman, 1013.2);
    EXPECT_TRUE(s.exchangeMacCready);  // fields 16 onwards keep their defaults
}

// With ArcGateRadial2 removed, Radial1 and Radius are still taken and Radial2 reads 0. From
// BeepMargin on nothing is taken: 100.0, ft and AutoSwitchTPs on are what the test expects.
TEST_F(OldestLayout, AMissingArcGateValueStopsEveryOlderValue) {
    WriteValues(kConfig, OldestFile());
    SetOlderValues();
    ASSERT_TRUE(platform::DeleteRegistryValue("Software\\CRV\\VTRX", "ArcGateRadial2"));
    Load();
    EXPECT_EQ(s.ArcGateRadial1, 10);
    EXPECT_EQ(s.ArcGateRadial2, 0);
    EXPECT_EQ(s.ArcGateRadius, 3000);
    EXPECT_DOUBLE_EQ(s.BeepMargin, 100.0);
    EXPECT_EQ(s.units.suaAltitude.name, "ft");
    EXPECT_DOUBLE_EQ(s.Liters, 0);
    EXPECT_TRUE(s.AutoSwitchTPs);
}

// Each check looks at the missing value and at values beside it. It shows whether the missing one
// kept its setting or took the failure text, and where taking values stopped.
TEST_F(OldestLayout, TheFirstMissingValueKeepsOrTakesTheFailureText) {
    // Before each load: PNenableLevel 3 and PressUnitMillibars off, so a value
    // taken from the registry ("7", "true") shows.
    struct Case {
        const char* missing;
        bool (*check)(const Settings&);
    } const cases[] = {
        {"SUAaltUnits", [](const Settings& s) { return s.BeepMargin == 100.0 && s.units.suaAltitude.name == "ft" && s.Liters == 0; }},
        {"EmptyWeight", [](const Settings& s) { return s.EmptyWeight == 375.0 && s.Liters == 100.5 && s.BestGlide == 40; }},
        {"PNenableLevel", [](const Settings& s) { return s.PNenableLevel == 3 && s.DeclareTasksOn && !s.LNAVpresent; }},
        {"TracksOnShort", [](const Settings& s) { return s.TracksOnShort == 0 && s.DiffAlt && !s.ShowWPInfoCoords; }},
        {"ShowOtherWPnames", [](const Settings& s) { return s.ShowOtherWPnames == 0 && s.ShowTPnames == 2 && s.Kollsman == 1013.2; }},
        {"Kollsman", [](const Settings& s) { return s.Kollsman == 1013.2 && s.ShowOtherWPnames == 7 && !s.PressUnitMillibars; }},
        {"USGateOn", [](const Settings& s) { return !s.USGateOn && s.PressUnitMillibars && s.USGateHeight == 5000; }},
        {"USGateRadius", [](const Settings& s) { return s.USGateRadius == 0 && s.USGateHeight == 7 && !s.PrescrAreaTaskOn; }},
        {"PrescrAreaTaskOn", [](const Settings& s) { return !s.PrescrAreaTaskOn && s.USGateRadius == 7; }},
    };
    WriteValues(kConfig, OldestFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        SetAllOlderValuesExcept(c.missing);
        // Fresh settings for each case, so values taken in one case cannot make the next one pass.
        s = Settings{};
        s.PNenableLevel = 3;
        s.PressUnitMillibars = false;
        Load();
        EXPECT_TRUE(c.check(s));
    }
}

// With every older value present, the "true" stored for TracksOnShort loads as 1, and values late
// in the list such as USGateRadius 7 are taken.
TEST_F(OldestLayout, AllOlderValuesPresentGiveATrackLengthOfOne) {
    WriteValues(kConfig, OldestFile());
    SetAllOlderValuesExcept("");
    Load();
    EXPECT_EQ(s.TracksOnShort, 1);
    EXPECT_TRUE(s.PrescrAreaTaskOn);
    EXPECT_EQ(s.USGateRadius, 7);
}

using ConfigLayouts = SettingsFixture;

// The first line, fields 2 to 54, the count and three paths make 58 lines. Field n sits at index
// n-1. LoggingInterval is preset to 4 and must stay, since this layout does not set it.
TEST_F(ConfigLayouts, FiftySixFieldsWithThreeRememberedFiles) {
    std::vector<std::string> lines = {"56"};
    for (int field = 2; field <= 54; ++field) lines.push_back(FieldText(Settings{}, field));
    lines[46 - 1] = "2";  // ShowTPnames
    lines[54 - 1] = "old spare";
    for (const char* extra : {"3", "\\a.cup", "\\b.cup", "\\c.txt"}) lines.push_back(extra);
    ASSERT_EQ(lines.size(), 58u);
    WriteValues(kConfig, lines);
    Settings s;
    s.LoggingInterval = 4;
    RememberedFiles files;
    LoadResult r = ConfigStore().LoadConfiguration(s, files);
    EXPECT_EQ(r.layout, ConfigLayout::Fields56);
    EXPECT_EQ(s.ShowTPnames, 2);
    EXPECT_EQ(s.spareText54, "old spare");
    EXPECT_EQ(s.LoggingInterval, 4);
    EXPECT_EQ(files.paths, (Paths{"\\a.cup", "\\b.cup", "\\c.txt"}));

    // A FilesFile.dat beside it replaces those files.
    WriteValues("\\My Documents\\Configure\\FilesFile.dat", {"1", "\\d.cup"});
    ConfigStore().LoadConfiguration(s, files);
    EXPECT_EQ(files.paths, Paths{"\\d.cup"});
}

TEST_F(ConfigLayouts, FiftyFiveAndNFields) {
    struct Case {
        const char* legend;
        std::vector<std::string> lines;
        int LoggingInterval, activeNorthArrow, GpsBaud;
    } const cases[] = {
        {"layout 4: fields 2 to 55, later lines ignored", {"4"}, 6, 0, 4800},
        {"57 fields: the later ones keep their defaults", {"57"}, 6, 1, 4800},
        {"60 fields then stray lines: read as field 60 again", {"60"}, 6, 1, 4800},
        {"a newer layout with more lines than this one knows", {"75"}, 6, 1, 9600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // ReadNumber needs the trailing comma: "57" becomes "57," and reads as 57.
        int n = ReadNumber(c.lines[0] + ",");
        std::vector<std::string> lines = c.lines;
        Settings written;
        written.LoggingInterval = 6;
        written.activeNorthArrow = true;
        written.GpsBaud = 9600;
        written.showSpeedToFly = false;
        // Layout 4 holds fields 2 to 55, and any other first line is taken as the number of the
        // last field.
        int last = n == 4 ? 55 : n;
        // Fields past 69 are unknown here and get "7". Three stray "1" lines follow in every case.
        for (int field = 2; field <= last; ++field) lines.push_back(field <= 69 ? FieldText(written, field) : "7");
        for (int extra = 0; extra < 3; ++extra) lines.push_back("1");
        WriteValues(kConfig, lines);
        Settings s;
        RememberedFiles files;
        ConfigStore().LoadConfiguration(s, files);
        // LoggingInterval 6 is read in every case, activeNorthArrow only from 57 fields up, and
        // GpsBaud 9600 only in the 75-field case.
        EXPECT_EQ(s.LoggingInterval, c.LoggingInterval);
        EXPECT_EQ(s.activeNorthArrow, c.activeNorthArrow != 0);
        EXPECT_EQ(s.GpsBaud, c.GpsBaud);
        EXPECT_EQ(s.showSpeedToFly, n == 60);  // the stray "1" lines land on field 60
    }
}

TEST_F(ConfigLayouts, LongLinesCountAsOneValue) {
    // A 99-character path arrives as a 99-byte piece and ",\r\n"; the rest of
    // the line must not count as a further file.
    std::string longPath = "\\" + std::string(98, 'p');
    WriteValues("\\My Documents\\Configure\\FilesFile.dat", {"2", longPath, "\\short.cup"});
    // The config file is only its layout line, and the expected paths are the two from
    // FilesFile.dat, the long one whole.
    WriteValues(kConfig, {"69"});
    Settings s;
    RememberedFiles files;
    ConfigStore().LoadConfiguration(s, files);
    EXPECT_EQ(files.paths, (Paths{longPath, "\\short.cup"}));
}

// An empty memory copy does not count as found, so the load goes on to the card and takes GpsBaud
// 38400 from it.
TEST_F(ConfigLayouts, AnEmptyMemoryCopyGivesWayToTheCard) {
    MakeCard();
    WriteRaw(kConfig, "");
    std::vector<std::string> lines = {"69"};
    Settings onCard;
    onCard.GpsBaud = 38400;
    for (int field = 2; field <= 69; ++field) lines.push_back(FieldText(onCard, field));
    WriteValues("\\Storage Card\\Configure\\ConfigFile.dat", lines);
    Settings s;
    RememberedFiles files;
    EXPECT_EQ(ConfigStore().LoadConfiguration(s, files).source, ConfigSource::Card);
    EXPECT_EQ(s.GpsBaud, 38400);
}

}  // namespace

namespace {

// The count line claims 1000 files but 60 follow, and the load keeps only f0 to f49. After a valid
// first line the config holds arbitrary bytes. Only the lengths are checked: text within 32
// characters, unit names within 3.
TEST_F(ConfigLayouts, GarbageAndOversizedFilesStayWithinLimits) {
    std::vector<std::string> files = {"1000"};
    for (int i = 0; i < 60; ++i) files.push_back("\\f" + std::to_string(i) + ".cup");
    WriteValues("\\My Documents\\Configure\\FilesFile.dat", files);
    std::string garbage = "69,\r\n";
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 256);
    WriteRaw(kConfig, garbage);
    Settings s;
    RememberedFiles remembered;
    ConfigStore().LoadConfiguration(s, remembered);
    EXPECT_EQ(remembered.paths.size(), 50u);
    EXPECT_EQ(remembered.paths.back(), "\\f49.cup");
    EXPECT_LE(s.spareText69.size(), 32u);
    EXPECT_LE(s.units.speed.name.size(), 3u);  // always one of the known names
}

}  // namespace
