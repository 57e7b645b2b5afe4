#pragma once
// Menus 3 to 5 ("MoreConfig" and the logger pages of the configured
// equipment) and Menu 2's "Final Glide Options": each button's dialog or
// action on the running program. Settings changed here take effect at once;
// the shutdown saves them.
struct Shell;

enum class MenuExit { Close, Menu2 };

// The pages from Menu 3, 4 or 5 on, paging with "Next" and "Prev" until one
// closes; Menu2 when "Prev" of Menu 3 asks for Menu 2.
MenuExit RunMenu3(Shell& shell);
MenuExit RunMenu4(Shell& shell);
MenuExit RunMenu5(Shell& shell);
// "Final Glide Options": 41 when Menu 2 is to come back.
int RunFinalGlideOptions(Shell& shell);

// The templates and the "settings" section of `dump`.
void InstallSettingsMenus(Shell& shell);

// Applies a changed equipment type to the link and the screens.
void ApplyEquipmentType(Shell& shell);
// After "Select Comm Port for GPS" changed a value: the link opens the
// configured port (NewPort) or its own port again (SamePort) at the
// configured rate, never while simulating; the listener keeps running as it
// did. True when the port opened.
enum class PortChange { SamePort, NewPort };
bool FollowPortSettings(Shell& shell, PortChange change);
