// The pile's rules that every part of the engine asks instead of testing codes and units
// itself: the outside diameter in length units, the load direction and the noncircular section.
#include <gtest/gtest.h>

#include "state/RunState.h"

namespace {

TPileData Pile(int units, double od)
{
    TPileData p;
    p.UNITS = units;
    p.OD = od;
    return p;
}

TEST(PileDataRules, OutsideDiameterInLengthUnits)
{
    struct TCase
    {
        int units;
        double od;     // in / mm
        double length; // ft / m
    };
    const TCase cases[] = {
        {1, 24.0, 2.0},   // 24 in = 2 ft
        {1, 18.0, 1.5},   // 18 in = 1.5 ft
        {0, 12.0, 1.0},   // a code of 1 or less is English
        {2, 610.0, 0.61}, // 610 mm = 0.61 m
        {2, 1000.0, 1.0}, // 1000 mm = 1 m
        {3, 500.0, 0.5},  // any code above 1 is SI
    };
    for (const TCase& c : cases) {
        const TPileData p = Pile(c.units, c.od);
        EXPECT_DOUBLE_EQ(OutsideDiameterLength(p), c.length) << c.units << ' ' << c.od;
        EXPECT_DOUBLE_EQ(SmallPerLength(p) * c.length, c.od) << c.units << ' ' << c.od;
    }
}

TEST(PileDataRules, OnlyLoadCodeOneIsTension)
{
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [code, tension] : cases) {
        TPileData p;
        p.LOADTYPE = code;
        EXPECT_EQ(IsTension(p), tension) << code;
    }
}

TEST(PileDataRules, NoncircularSections)
{
    struct TCase
    {
        int pileType;
        double perimeter;
        bool noncircular;
    };
    const TCase cases[] = {
        {6, 0.0, true},   // an H-pile always
        {3, 48.0, true},  // precast concrete given by its perimeter
        {3, 0.0, false},  // circular precast concrete
        {1, 48.0, false}, // a pipe is circular whatever perimeter the file holds
        {7, 0.0, false},
    };
    for (const TCase& c : cases) {
        TPileData p;
        p.PILETYPE = c.pileType;
        p.NCPERIMETER = c.perimeter;
        EXPECT_EQ(IsNoncircular(p), c.noncircular) << c.pileType << ' ' << c.perimeter;
    }
}

} // namespace
