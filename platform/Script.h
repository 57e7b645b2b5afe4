#pragma once
// The script interface of the program (headless or windowed with --script):
// one command per line, run when the program is idle.
//
//   tap X Y | doubletap X Y | drag X1 Y1 X2 Y2    pen input on the 240 x 320 screen
//   key Up|Down|Left|Right|Enter|Escape|Backspace
//   type TEXT                                     typed characters
//   click ID | select ID INDEX                    controls of the top dialog (dialog engine)
//   advance SECONDS                               runs the manual clock on at once, in
//                                                 steps every worker follows
//   wait SECONDS                                  lets program time pass
//   waitfor SECONDS TEXT                          lets program time pass until the top
//                                                 dialog shows TEXT, at most SECONDS
//   dump                                          the state as one JSON line on stdout
//   screenshot FILE.png | quit | # comment
//
// Later floors add commands and `dump` sections here.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A command's handler gets the words after its name and answers an error
// text, empty on success. Registering a name again replaces it.
using ScriptCommandHandler = std::function<std::string(const std::vector<std::string>& args)>;
void RegisterScriptCommand(const std::string& name, ScriptCommandHandler handler);

// A `dump` section: its key in the object and a function giving the JSON
// value. Sections follow "window" in the order they were first registered;
// an empty function removes one.
using DumpSection = std::function<std::string()>;
void RegisterDumpSection(const std::string& key, DumpSection section);
// {"window":{"width":240,"height":320}, ...sections} on one line.
std::string DumpJson();

// A JSON string literal (quotes included) of a Windows-1252 text.
std::string JsonQuoted(std::string_view windows1252);

// Test API: queues a script line as if it came from the file (any thread).
void QueueScriptLine(std::string line);

struct ScriptOutcome {
    std::string error;     // empty when the line worked
    int64_t waitMs = -1;   // program time to let pass before the next line
    std::function<bool()> until;  // ends that wait early once true
};
// Runs one line at once (user-interface thread).
ScriptOutcome RunScriptLine(const std::string& line);

}  // namespace platform
