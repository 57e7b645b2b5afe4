#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "settings/ConfigFields.h"
#include "settings/ConfigReaders.h"
#include "settings/ConfigStore.h"

using namespace settings;
using Paths = std::vector<std::string>;

namespace {

// The current layout with every default, line by line.
const std::vector<std::string> kDefaultLines = {
    "69", "1", "1", "0", "1", "0", "3048", "304790", "0", "500000",                   // 1-10
    "km", "kph", "m", "kph", "mps", "1", "1", "0", "0", "0",                          // 11-20
    "0", "0", "10000", "0", "37500", "4000", "2777", "4861", "30479", "1",            // 21-30
    "0", "0", "0", "0", "ft", "0", "0", "0", "1", "1",                                // 31-40
    "2000", "0", "0", "1", "0", "0", "0", "101320", "1", "5000",                      // 41-50
    "5", "0", "0", "", "0", "0", "48", "0", "2150", "0",                              // 51-60
    "0", "0", "0", "0", "0", "1", "4800", "0", "",                                    // 61-69
};

// Builds expected file text: "48" becomes "48,\r\n", and an empty value becomes ",\r\n".
std::string Lines(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& v : values) text += v + ",\r\n";
    return text;
}

// Every value away from its default, units included.
Settings Changed() {
    Settings s;
    s.trackUp = false;
    s.panningAllowed = false;
    s.finalGlideInfoHidden = true;
    s.trackHistoryShown = false;
    s.spareFlag = true;
    s.suaWarningMargin = 152.4;
    s.ignoreSuasAbove = 5000.55;
    s.GateLength = 2000;
    s.ArrivalRadius = 1234.567;
    s.units = nav::UnitsFromNames({"kts", "nm", "ft", "m", "kts"});
    s.exchangeActiveWaypoint = false;
    s.exchangeMacCready = false;
    s.showBearing = s.showTrack = s.showAverageNetto = s.showDeltaWind = s.showNumericWindDirection = true;
    s.BeepMargin = 250.25;
    s.Liters = 120.5;
    s.EmptyWeight = 400.01;
    s.BestGlide = 45.3;
    s.VBestGlide = 25.01;
    s.V2 = 50.99;
    s.HeightMargin = 152.4;
    s.AutoSwitchTPs = false;
    s.AutoZoomTPs = s.ShowFAIsector = s.MultTasksOn = s.DeclareTasksOn = true;
    s.PNenableLevel = 6;
    s.LNAVpresent = s.TrackUpNotCircling = true;
    s.TEfinalglide = s.DiffAlt = false;
    s.TracksOnShort = 500;
    s.ShowWPInfoCoords = s.ShowWPInfoComments = true;
    s.ShowTPnumbers = false;
    s.ShowOtherWPnumbers = true;
    s.ShowTPnames = 2;
    s.ShowOtherWPnames = 1;
    s.Kollsman = 998.7;
    s.PressUnitMillibars = false;
    s.USGateHeight = 6000;
    s.USGateRadius = 3;
    s.USGateOn = s.PrescrAreaTaskOn = true;
    // The comma inside this text must survive a round trip even though every line ends with a
    // comma.
    s.spareText54 = "kept, with a comma";
    s.LoggingInterval = 4;
    s.activeNorthArrow = true;
    s.EquipmentType = '<';
    s.GateTimeLimit = 15;
    s.dayAltitudeLimit = 3000;
    s.showSpeedToFly = s.ArcGateOn = s.PerpendicularGateOn = s.GateAltLimitOn = true;
    s.maxAltitudeWarning = s.ArgentineArcOn = true;
    s.GpsPort = 4;
    s.GpsBaud = 19200;
    s.showTrackError = true;
    s.spareText69 = "spare";
    s.ArcGateRadius = 3000;
    s.ArcGateRadial1 = 90;
    s.ArcGateRadial2 = 270;
    return s;
}

TEST(ConfigFileText, CurrentLayoutWithEveryDefault) {
    EXPECT_EQ(ConfigFileText(Settings{}), Lines(kDefaultLines));
}

// ReadNumber takes leading digits only, up to seven. 1234567 stays, eight digits read as 0, a
// leading minus gives 0, "12x4" stops at the x giving 12, and a line without digits gives 0.
TEST(ConfigNumbers, SevenDigitsFitEightReadAsZero) {
    struct Case {
        const char* line;
        int value;
    } const cases[] = {
        {"1234567,\r\n", 1234567}, {"12345678,\r\n", 0}, {"0,\r\n", 0}, {"48,\r\n", 48},
        {"-5,\r\n", 0},            {"12x4,\r\n", 12},    {",\r\n", 0},  {"\n", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.line), c.value) << c.line;
    // Writing never produces a number that would read back as 0.
    EXPECT_EQ(ValueLine(123456789LL), "9999999,\r\n");
    EXPECT_EQ(ValueLine(-3LL), "0,\r\n");
}

using ConfigStoreTest = SettingsFixture;

// rfind at position 0 tests that the text starts with "69,\r\n", and counting '\n' counts lines.
// With no remembered files, FilesFile.dat holds only the count 0.
TEST_F(ConfigStoreTest, SavedFileStartsWith69AndHas69Lines) {
    ConfigStore store;
    store.SaveConfiguration(Settings{}, {});
    std::string text = Read("\\My Documents\\Configure\\ConfigFile.dat");
    EXPECT_EQ(text.rfind("69,\r\n", 0), 0u);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 69u);
    EXPECT_EQ(Read("\\My Documents\\Configure\\FilesFile.dat"), "0,\r\n");
}

// With a card, both places get identical copies of both files. The loop loads first from memory,
// then deletes the memory ConfigFile.dat so the same load must come from the card. The registry is
// reloaded before each load.
TEST_F(ConfigStoreTest, EverySettingSurvivesARestartOnBothPlaces) {
    MakeCard();
    ConfigStore store;
    Settings saved = Changed();
    RememberedFiles files{{"\\My Documents\\SUAsandWPs\\Alps, 2024.cup", "\\Storage Card\\SUAsandWPs\\sua.txt"}};
    store.SaveConfiguration(saved, files);
    EXPECT_EQ(Read("\\Storage Card\\Configure\\ConfigFile.dat"), Read("\\My Documents\\Configure\\ConfigFile.dat"));
    EXPECT_EQ(Read("\\Storage Card\\Configure\\FilesFile.dat"), Read("\\My Documents\\Configure\\FilesFile.dat"));

    for (ConfigSource place : {ConfigSource::Memory, ConfigSource::Card}) {
        if (place == ConfigSource::Card) platform::DeleteFile("\\My Documents\\Configure\\ConfigFile.dat");
        platform::ReloadRegistry();
        Settings loaded;
        RememberedFiles loadedFiles;
        LoadResult r = store.LoadConfiguration(loaded, loadedFiles);
        EXPECT_EQ(r.source, place);
        EXPECT_TRUE(r.filesFileRead);
        // Comparing the two texts checks every field at once, including the hundredths and the
        // comma in spareText54.
        EXPECT_EQ(ConfigFileText(loaded), ConfigFileText(saved));
        EXPECT_EQ(loaded.units.suaAltitude.name, "m");
        // The speed unit comes back with its conversion factor as well as its name.
        EXPECT_DOUBLE_EQ(loaded.units.speed.factor, 1.943846);
        EXPECT_EQ(loaded.units.windSpeed.name, "kts");
        EXPECT_EQ(loaded.ArcGateRadial1, 90);
        EXPECT_EQ(loaded.ArcGateRadial2, 270);
        EXPECT_EQ(loaded.ArcGateRadius, 3000);
        EXPECT_EQ(loadedFiles.paths, files.paths);
    }
}

TEST_F(ConfigStoreTest, DefaultsSurviveRepeatedRestartsUnchanged) {
    // 30.48 m is held as 30.4799...; plain truncation would lose a hundredth
    // at every save.
    ConfigStore store;
    store.SaveConfiguration(Settings{}, {});
    // Three load-then-save cycles must leave the file exactly at the defaults, so any rounding
    // loss on a save would show as a changed line.
    for (int run = 0; run < 3; ++run) {
        Settings s;
        s.suaWarningMargin = 1;  // overwritten by the file
        RememberedFiles files;
        store.LoadConfiguration(s, files);
        store.SaveConfiguration(s, files);
    }
    EXPECT_EQ(Read("\\My Documents\\Configure\\ConfigFile.dat"), Lines(kDefaultLines));
}

// FilesFile.dat exists but ConfigFile.dat does not. The source is None, the settings keep their
// defaults, and the list passed in stays as it was rather than becoming \x.cup.
TEST_F(ConfigStoreTest, NoFileKeepsDefaultsAndSkipsTheFilesFile) {
    WriteValues("\\My Documents\\Configure\\FilesFile.dat", {"1", "\\x.cup"});
    Settings s;
    RememberedFiles files{{"\\kept.cup"}};
    LoadResult r = ConfigStore().LoadConfiguration(s, files);
    EXPECT_EQ(r.source, ConfigSource::None);
    EXPECT_EQ(ConfigFileText(s), Lines(kDefaultLines));
    EXPECT_EQ(files.paths, Paths{"\\kept.cup"});
}

TEST_F(ConfigStoreTest, UnknownUnitNamesFallBackToTheDefaults) {
    std::vector<std::string> lines = kDefaultLines;
    lines[10] = "furlong";
    lines[11] = "mph";
    lines[12] = "yards";
    lines[14] = "fps";
    lines[34] = "cubits";
    WriteValues("\\My Documents\\Configure\\ConfigFile.dat", lines);
    Settings s;
    RememberedFiles files;
    ConfigStore().LoadConfiguration(s, files);
    EXPECT_EQ(s.units.distance.name, "km");
    EXPECT_EQ(s.units.speed.name, "mph");
    EXPECT_EQ(s.units.windSpeed.name, "kts");
    EXPECT_EQ(s.units.altitude.name, "m");
    EXPECT_EQ(s.units.lift.name, "mps");
    EXPECT_EQ(s.units.suaAltitude.name, "ft");
}

}  // namespace
