#pragma once

#include <climits>
#include <cstddef>
#include <iterator>

#include "TProgramData.h"

// The project's stored scalar fields, each described once: where the project file holds it,
// the name its entry shows (or the file reader's word for a code), and how it converts with
// the unit system. The unit change, its check, the project file's writer and its reader all
// go through this table; a new field is one row here (and its member in TProgramData).

// How a real field changes with the unit system.
enum class EFieldUnits
{
    None,     // the same number in both systems (an angle, a factor)
    Length,   // ft / m
    Diameter, // in / mm
    Area,     // in^2 / m^2
    Modulus,  // lb/in^2 / kN/m^2
};

// The number of SI units in one English unit of the kind; 1 for None.
constexpr long double SiPerEnglish(EFieldUnits units)
{
    using namespace UnitConversion;
    switch (units) {
    case EFieldUnits::Length:
        return kMPerFt;
    case EFieldUnits::Diameter:
        return kMmPerIn;
    case EFieldUnits::Area:
        return kMPerIn * kMPerIn;
    case EFieldUnits::Modulus:
        return kKnPerLb / (kMPerIn * kMPerIn);
    case EFieldUnits::None:
        break;
    }
    return 1;
}

// The lines of the project file that hold fields, in file order. The method flags, the soil
// rows, the t-z depths and the area rows lie between them and are the tables' own.
enum class EProjectLine
{
    Control,    // line 4
    Section,    // line 5
    EndSection, // line 6
    Run,        // line 7, then the method flags
    SoilBase,   // then the soil rows
    ExtraTz,    // then the t-z depths
    Load,
    Conditions,
    Area,          // then the area rows
    CriticalDepth, // the last line
};

struct TProjectLine
{
    EProjectLine Line;
    const char* What;    // where the reading stands, for a file that ends inside the line
    bool BlankAfterEach; // every item is followed by a blank; else blanks stand between them
};

inline constexpr TProjectLine kProjectLines[] = {
    {EProjectLine::Control, "the control line (units, print interval, soil rows)", true},
    {EProjectLine::Section, "the pile section line", false},
    {EProjectLine::EndSection, "the end section line", false},
    {EProjectLine::Run,
     "the run line (zero-friction length, increment, pile type, methods)",
     false},
    {EProjectLine::SoilBase, "the line of the deepest soil", false},
    {EProjectLine::ExtraTz, "the extra t-z flag", false},
    {EProjectLine::Load, "the load line", false},
    {EProjectLine::Conditions, "the clay and plug condition line", false},
    {EProjectLine::Area, "the area line", false},
    {EProjectLine::CriticalDepth, "the critical depth line", false},
};

constexpr const TProjectLine& ProjectLine(EProjectLine line)
{
    return kProjectLines[static_cast<std::size_t>(line)];
}

// What an item of a field line is.
enum class EItemKind
{
    Real,         // a real field, written in the general format
    Code,         // an integer field, read within First..Last
    Flag,         // a flag field: 0 or 1
    SoilRowCount, // twice the rows of the soil table
    AreaRowCount, // the rows of the area table
};

// Where the reader finds an item; the writer always writes it.
enum class EPresence
{
    Always,
    NotInOldestLayout,    // ".qrd" files end the line before it, or lack the line
    LineOfFourWords,      // read only from a line of exactly four words (else 0)
    LineOfTwoWordsOrMore, // read only from a line of two words or more (else derived)
};

// What the writer writes for a real field.
enum class EWritten
{
    Held,
    ZeroForCircularPile, // "0" when the pile is circular, the value unchecked
    LastLayerBottom,     // the soil table's deepest bottom (the field holds it as read)
};

struct TProjectField
{
    EProjectLine Line;
    EItemKind Kind;
    // The name its entry shows, so that a message names it as the window does; for a code, the
    // reader's word for it ("A pile type of 1 to 7 was expected but not found.").
    const char* Name;
    long double TProgramData::*Real = nullptr;
    int TProgramData::*Code = nullptr;
    unsigned char TProgramData::*Flag = nullptr;
    EFieldUnits Units = EFieldUnits::None;
    int First = 0; // a code's values; Last INT_MAX for no upper bound
    int Last = 0;
    EPresence Presence = EPresence::Always;
    EWritten Written = EWritten::Held;
};

// In file order: each line's items in the order the line holds them.
inline constexpr TProjectField kProjectFields[] = {
    {.Line = EProjectLine::Control,
     .Kind = EItemKind::Code,
     .Name = "unit code",
     .Code = &TProgramData::UnitSystem,
     .First = 1,
     .Last = 2},
    {.Line = EProjectLine::Control,
     .Kind = EItemKind::Code,
     .Name = "print interval",
     .Code = &TProgramData::PrintInterval,
     .First = 0, // 0 stands for 1: a save writes 1 (noted at the open)
     .Last = INT_MAX},
    {.Line = EProjectLine::Control, .Kind = EItemKind::SoilRowCount, .Name = "soil row count"},
    {.Line = EProjectLine::Control,
     .Kind = EItemKind::Flag,
     .Name = "closed-end flag",
     .Flag = &TProgramData::ClosedEnd,
     .Presence = EPresence::LineOfFourWords},

    {.Line = EProjectLine::Section,
     .Kind = EItemKind::Real,
     .Name = "Perimeter for Noncircular Section",
     .Real = &TProgramData::Perimeter,
     .Units = EFieldUnits::Diameter,
     .Written = EWritten::ZeroForCircularPile},
    {.Line = EProjectLine::Section,
     .Kind = EItemKind::Real,
     .Name = "Tip Area for Noncircular Section",
     .Real = &TProgramData::TipArea,
     .Units = EFieldUnits::Area},
    {.Line = EProjectLine::Section,
     .Kind = EItemKind::Real,
     .Name = "Outer Diameter, OD",
     .Real = &TProgramData::OD,
     .Units = EFieldUnits::Diameter},
    {.Line = EProjectLine::Section,
     .Kind = EItemKind::Real,
     .Name = "Inner Diameter, ID",
     .Real = &TProgramData::ID,
     .Units = EFieldUnits::Diameter},
    {.Line = EProjectLine::Section,
     .Kind = EItemKind::Real,
     .Name = "Modulus of Elasticity, E",
     .Real = &TProgramData::E,
     .Units = EFieldUnits::Modulus},
    {.Line = EProjectLine::Section,
     .Kind = EItemKind::Real,
     .Name = "Total Length, TL",
     .Real = &TProgramData::TL,
     .Units = EFieldUnits::Length},
    {.Line = EProjectLine::Section,
     .Kind = EItemKind::Real,
     .Name = "Pile Stickup Length, PSL",
     .Real = &TProgramData::PSL,
     .Units = EFieldUnits::Length,
     .Presence = EPresence::NotInOldestLayout},

    {.Line = EProjectLine::EndSection,
     .Kind = EItemKind::Real,
     .Name = "Lower End Section Length, ESL",
     .Real = &TProgramData::ESL,
     .Units = EFieldUnits::Length},
    {.Line = EProjectLine::EndSection,
     .Kind = EItemKind::Real,
     .Name = "Inner Diameter of Lower-End Section, EID",
     .Real = &TProgramData::EID,
     .Units = EFieldUnits::Diameter},

    {.Line = EProjectLine::Run,
     .Kind = EItemKind::Real,
     .Name = "Zero-Friction Length from Ground, ZFL",
     .Real = &TProgramData::ZFL,
     .Units = EFieldUnits::Length},
    {.Line = EProjectLine::Run,
     .Kind = EItemKind::Real,
     .Name = "Length of each computation increment",
     .Real = &TProgramData::Increment,
     .Units = EFieldUnits::Length},
    {.Line = EProjectLine::Run,
     .Kind = EItemKind::Code,
     .Name = "pile type",
     .Code = &TProgramData::PileType,
     .First = PileTypeCode::kSteelPipe,
     .Last = PileTypeCode::kTaperedMonotube},
    {.Line = EProjectLine::Run,
     .Kind = EItemKind::Real,
     .Name = "Angle of taper for a tapered pile",
     .Real = &TProgramData::TaperAngle},
    {.Line = EProjectLine::Run,
     .Kind = EItemKind::Code,
     .Name = "load-settlement method",
     .Code = &TProgramData::LoadSettlementMethod,
     .First = 1,
     .Last = kMethodCount},
    // Read and not kept: the project's flag is always 1.
    {.Line = EProjectLine::Run,
     .Kind = EItemKind::Flag,
     .Name = "offshore flag",
     .Flag = &TProgramData::OffshoreFlag},
    {.Line = EProjectLine::Run,
     .Kind = EItemKind::Code,
     .Name = "t-z factor option",
     .Code = &TProgramData::TzFactorOption,
     .First = TzFactorOptionCode::kUnfactored,
     .Last = TzFactorOptionCode::kReduced,
     .Presence = EPresence::NotInOldestLayout},

    {.Line = EProjectLine::SoilBase,
     .Kind = EItemKind::Real,
     .Name = "Bottom of the last layer",
     .Real = &TProgramData::BottomOfLastLayer,
     .Units = EFieldUnits::Length,
     .Written = EWritten::LastLayerBottom},
    {.Line = EProjectLine::SoilBase,
     .Kind = EItemKind::Real,
     .Name = "Constant cross section area",
     .Real = &TProgramData::ConstantArea,
     .Units = EFieldUnits::Area},

    {.Line = EProjectLine::ExtraTz,
     .Kind = EItemKind::Code,
     .Name = "extra t-z flag",
     .Code = &TProgramData::PrintExtraTz,
     .First = 0,
     .Last = 1},

    {.Line = EProjectLine::Load,
     .Kind = EItemKind::Code,
     .Name = "load direction",
     .Code = &TProgramData::LoadDirection,
     .First = LoadDirectionCode::kCompression,
     .Last = LoadDirectionCode::kTension},
    {.Line = EProjectLine::Load,
     .Kind = EItemKind::Real,
     .Name = "Reduction factor for tension loading",
     .Real = &TProgramData::TensionFactor},

    {.Line = EProjectLine::Conditions,
     .Kind = EItemKind::Code,
     .Name = "clay condition",
     .Code = &TProgramData::ClayCondition,
     .First = ClayConditionCode::kUndrained,
     .Last = ClayConditionCode::kDrained},
    {.Line = EProjectLine::Conditions,
     .Kind = EItemKind::Code,
     .Name = "plug condition",
     .Code = &TProgramData::PlugCondition,
     .First = PlugConditionCode::kComputed,
     .Last = PlugConditionCode::kUnplugged},

    {.Line = EProjectLine::Area, .Kind = EItemKind::AreaRowCount, .Name = "area row count"},
    {.Line = EProjectLine::Area,
     .Kind = EItemKind::Code,
     .Name = "area mode",
     .Code = &TProgramData::AreaMode,
     .First = SectionAreaModeCode::kFromSection,
     .Last = SectionAreaModeCode::kVarying,
     .Presence = EPresence::LineOfTwoWordsOrMore},

    {.Line = EProjectLine::CriticalDepth,
     .Kind = EItemKind::Code,
     .Name = "critical-depth option",
     .Code = &TProgramData::CriticalDepthOption,
     .First = CriticalDepthOptionCode::kByDensity,
     .Last = CriticalDepthOptionCode::kUserDepth,
     .Presence = EPresence::NotInOldestLayout},
    {.Line = EProjectLine::CriticalDepth,
     .Kind = EItemKind::Real,
     .Name = "User-specified critical depth",
     .Real = &TProgramData::CriticalDepth,
     .Units = EFieldUnits::Length,
     .Presence = EPresence::NotInOldestLayout},
};

// Each line at its place in kProjectLines, and the fields in file order, line by line.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kProjectLines); ++i) {
        if (static_cast<std::size_t>(kProjectLines[i].Line) != i) {
            return false;
        }
    }
    for (std::size_t i = 1; i < std::size(kProjectFields); ++i) {
        if (kProjectFields[i].Line < kProjectFields[i - 1].Line) {
            return false;
        }
    }
    return true;
}());
