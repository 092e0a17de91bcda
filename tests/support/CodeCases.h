#pragma once

// Codes outside their values, one at a time, in the shipped English example project: the line
// changed and the line and item that a reader refusing it must name. Both readers of the
// project file (the engine's and the program's) take the same table.

#include <string>
#include <vector>

struct TCodeCase
{
    const char* name;
    int line;         // from 1
    const char* text; // the line in its place
    int item;         // from 1
};

// The example's lines: 4 "1 5 8 0 ", 7 "0 1 1 0 4 1 0", 8 "1 1 1 1 0 1 1 1 1 ", 11 and 13 the
// line B of its first (sand) layer, 15 and 17 those of its second (clay) layer, 26 "0" (extra
// t-z flag), 27 "0 1" (load), 28 "0 0" (clay, plug), 29 "2 0" (area), 32 "0 0" (critical depth).
inline const std::vector<TCodeCase>& CodeCases()
{
    static const std::vector<TCodeCase> cases = {
        {"closed-end flag 7", 4, "1 5 8 7 ", 4},
        {"closed-end flag -1", 4, "1 5 8 -1 ", 4},
        {"offshore flag 2", 7, "0 1 1 0 4 2 0", 6},
        {"t-z factor option 9", 7, "0 1 1 0 4 1 9", 7},
        {"t-z factor option -1", 7, "0 1 1 0 4 1 -1", 7},
        {"method flag 7", 8, "1 1 7 1 0 1 1 1 1 ", 3},
        {"method flag -1", 8, "1 1 1 1 0 1 1 1 -1 ", 9},
        {"sand adhesion method 5", 11, "1700 100000 0.0 0 0.0 0.0 0 0 0 1 1 5 ", 12},
        {"clay adhesion method 4", 17, "0 0 1400 700 2 25 0 0 0 1 1 4 ", 12},
        {"clay adhesion method -1", 15, "0 0 800 400 2 25 0 0 0 1 1 -1 ", 12},
        {"extra t-z flag 2", 26, "2", 1},
        {"load direction 99", 27, "99 1", 1},
        {"load direction -1", 27, "-1 1", 1},
        {"clay condition -5", 28, "-5 0", 1},
        {"clay condition 2", 28, "2 0", 1},
        {"plug condition -5", 28, "0 -5", 2},
        {"plug condition 3", 28, "0 3", 2},
        {"area mode 3", 29, "2 3", 2},
        {"area mode -1", 29, "2 -1", 2},
        {"critical-depth option 9", 32, "9 0", 1},
        {"critical-depth option -1", 32, "-1 0", 1},
    };
    return cases;
}

// The example's lines with the case's line in its place.
inline std::vector<std::string> WithCode(std::vector<std::string> lines, const TCodeCase& c)
{
    lines.at(static_cast<std::size_t>(c.line - 1)) = c.text;
    return lines;
}
