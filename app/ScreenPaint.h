#pragma once
// The main screen as the window paints it: the paint's input record filled
// from the application state and settings, and the hooks the application
// answers itself (the target, the automatic zoom, the map frame, the outline
// of a picked airspace). Task and warning hooks are filled by their owners.
#include "ui/ScreenInput.h"

struct Shell;

ScreenInput MakeScreenInput(Shell& shell);
void InstallScreenHooks(Shell& shell);
// The paint of one WM_PAINT once start-up is done, on the back buffer.
void PaintScreen(Shell& shell);
