#pragma once
// The letter-keyed SUA format: a key letter in column 0, its value from
// column 2 to the line ending.
//   A <class>   starts an area          N <name>   H <tops>   U <base>
//   G <text>    appended to the class   Z <text>   appended to the name
//   P <point>   an outline point by fixed columns, either of
//     P  52:30:00 N  010:15:30 E      (':' in columns 9 and 21)
//     P 52 30.0000 N  010 15.5000 E  (decimal minutes)
struct SuaDb;

struct KeyedSuaState {
    int area = -1;  // the area being filled, -1 before the file's first line
};

// False stops the file.
[[nodiscard]] bool ParseKeyedSuaLine(SuaDb& sua, KeyedSuaState& state, const char* line, int length);
