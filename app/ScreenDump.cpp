/*
 * Registers the dump's "screen" section, which serialises the last paint's record when asked.
 */
#include "app/ScreenDump.h"

#include "app/Shell.h"
#include "platform/Script.h"
#include "ui/ScreenJson.h"

void RegisterScreenDump(Shell& shell) {
    platform::RegisterDumpSection("screen", [&shell] { return ScreenJson(shell.screenRecord, shell.app.screen); });
}
