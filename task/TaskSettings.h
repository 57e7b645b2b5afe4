#pragma once
// The settings the task code reads, copied from the program's settings by
// the application (the task floor sits below the settings code).
namespace task {

struct TaskSettings {
    bool MultTasksOn = false;
    bool DeclareTasksOn = false;
    bool AutoSwitchTPs = true;
    bool PrescrAreaTaskOn = false;
    double ArrivalRadius = 500.0;  // metres
    bool USGateOn = false;
    int USGateRadius = 5;          // statute miles
    int USGateHeight = 5000;       // feet above sea level
    bool GateAltLimitOn = false;
    double suaWarningMargin = 30.48;  // metres
    bool distanceInKilometres = true;
};

// Metres per statute mile as the start cylinder is measured.
inline constexpr double kMilesPerMetre = 0.00062137;

}  // namespace task
