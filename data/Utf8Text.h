#pragma once
// Today's waypoint and airspace files are often written in UTF-8, while the
// databases hold Windows-1252 text. Text that is valid UTF-8 and uses more than
// ASCII is brought into Windows-1252 so that it shows as written.
#include <string>
#include <string_view>

// `text` in Windows-1252: UTF-8 is converted (characters the code page lacks
// become '?'); anything else is taken as Windows-1252 already and kept.
std::string Cp1252FromMaybeUtf8(std::string_view text);
