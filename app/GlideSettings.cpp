#include "app/GlideSettings.h"

#include "app/Shell.h"

void ApplyGlideSettings(Shell&) {}
