/*
 * Echoes the run's input into the report as fixed-column text: titles, the chosen load-transfer
 * and capacity methods, loading, pile type, axial stiffness data, pile geometry and the soil
 * tables. WriteInputEcho calls the section writers in a set order. Each one reads TRunState and
 * writes through Line and Line10, which indents by ten blanks, or through TRecord field chains.
 * WriteStiffness is the one step that changes the state: it turns PILELENGTH into the embedded
 * length by taking off the stickup. WriteInputEcho therefore keeps the total length beforehand for
 * WritePileProperties, and every later reader of PILELENGTH sees the embedded value.
 */
#include "report/InputEcho.h"

#include <cmath>
#include <ostream>

#include "loadtransfer/LoadTransfer.h"
#include "methods/MethodTable.h"
#include "report/FieldFormat.h"

namespace {

// A precast concrete pile whose noncircular perimeter exceeds this floor is echoed as square or
// rectangular; a perimeter of 0 gives the circular wording followed by the open- or closed-end
// line.
constexpr double kCircularFloor = 1.0E-10;

std::string Pad10()
{
    return Blanks(10);
}

void Line(std::ostream& out, const std::string& text)
{
    out << text << '\n';
}

// Every heading line of the echo starts in column 11 because of this ten-blank prefix.
void Line10(std::ostream& out, const std::string& text)
{
    out << Pad10() << text << '\n';
}

// Banner and title block; FormatA writes the title in a field of 70 characters and the designer
// and job number in fields of 60 each.
void WriteTitles(std::ostream& out, const TRunState& s)
{
    out << "\n\n\n1\n";
    Line10(out, Repeat('*', 21));
    Line10(out, "* INPUT INFORMATION *");
    Line10(out, Repeat('*', 21));
    out << "\n\n\n";
    Line10(out, FormatA(s.TITLES.TITLE, 70));
    out << '\n';
    Line10(out, "DESIGNER   : " + FormatA(s.TITLES.DESIGNER, 60));
    out << '\n';
    Line10(out, "JOB NUMBER : " + FormatA(s.TITLES.JOBNUMBER, 60));
}

// Only methods whose flag is exactly 1 are listed, in code order from 1 to kMethodCount, so
// METHODFLAGS is indexed from 1. The USACE method adds its critical-depth choice and the ICP
// method adds its clay condition. A critical-depth option matching none of the three codes leaves
// the heading with nothing under it.
void WriteMethods(std::ostream& out, const TRunState& s)
{
    const TPileData& p = s.PILEDATA;
    out << "\n\n";
    Line10(out, "METHOD FOR UNIT LOAD TRANSFERS : ");
    out << '\n';
    Line10(out, MethodLine(p.LSMETHOD));
    // Any TZFACTOR other than kReduced is echoed as unfactored.
    Line10(out,
           p.TZFACTOR == TzFactorOptionCode::kReduced
               ? "  Reduced Unit Side Friction and Unit Side Resistance are used."
               : "  Unfactored Unit Side Friction and Unit Side Resistance are used.");

    out << "\n\n\n";
    Line10(out, "COMPUTATION METHOD(S) FOR PILE CAPACITY : ");
    out << '\n';
    for (int m = 1; m <= kMethodCount; ++m) {
        if (s.METHODFLAGS[m] != 1) {
            continue;
        }
        Line10(out, MethodLine(m));
        if (m == kUsace) {
            Line10(out, "  # Critical Depth Method for Sand:");
            if (p.CRITOPTION == CriticalDepthOptionCode::kByDensity) {
                Line10(out, "    10 to 20 Pile Diameter based on the Density");
            } else if (p.CRITOPTION == CriticalDepthOptionCode::kByStress) {
                Line10(out, "    At Effective Stress Reaching 3,500 psf (168 kPa)");
            } else if (p.CRITOPTION == CriticalDepthOptionCode::kUserDepth) {
                // Only the user-depth option carries a number: CRITDEPTH in a ten-wide field with
                // two decimals, so 12.5 shows as "     12.50", then one blank and the length
                // label.
                Line(out,
                     TRecord()
                         .X(10)
                         .T("    At User-Specified Critical Depth =")
                         .F(p.CRITDEPTH, 10, 2)
                         .X(1)
                         .T(s.UNITLABELS.LENGTHLABEL)
                         .Str());
            }
        }
        if (m == kIcp) {
            // Any ICPCLAY other than kDrained is reported as undrained.
            Line10(out,
                   p.ICPCLAY == ClayConditionCode::kDrained
                       ? "  # Use Drained Condition for Clay"
                       : "  # Use Undrained Condition for Clay");
        }
    }
}

void WriteLoading(std::ostream& out, const TRunState& s)
{
    const TPileData& p = s.PILEDATA;
    out << "\n\n";
    Line10(out, "TYPE OF LOADING : ");
    Line10(out, IsTension(p) ? "- TENSION  " : "- COMPRESSION  ");
    // The tension reduction factor is echoed only for tension loading with the API method
    // selected; it is not shown otherwise, whatever its value.
    if (IsTension(p) && s.METHODFLAGS[kApi] == 1) {
        Line(out,
             TRecord()
                 .X(10)
                 .T("  REDUCTION FACTOR FOR TENSION LOADING =")
                 .F(p.TENSIONFACTOR, 10, 2)
                 .Str());
    }
}

void WritePileType(std::ostream& out, const TRunState& s)
{
    const TPileData& p = s.PILEDATA;
    out << "\n\n";
    Line10(out, "PILE TYPE : ");
    out << '\n';
    // The end line is shared: steel pipe piles and circular precast piles print it, and the other
    // types never do.
    const char* endLine =
        p.CLOSEDEND == PileEndCode::kClosed ? "- Close-Ended Pile" : "- Open-Ended Pile";
    switch (p.PILETYPE) {
    case PileTypeCode::kSteelPipe:
        Line10(out, "Steel pipe pile or non-tapered portion of monotube pile");
        Line10(out, endLine);
        break;
    case PileTypeCode::kTimber:
        Line10(out, "Timber pile");
        break;
    case PileTypeCode::kPrecastConcrete:
        if (p.NCPERIMETER > kCircularFloor) {
            Line10(out, "Precast concrete pile (Square/Rectangular/Orthogonal)");
        } else {
            Line10(out, "Precast concrete pile (Circular/Tubular)");
            Line10(out, endLine);
        }
        break;
    case PileTypeCode::kRaymondStepTaper:
        Line10(out, "Raymond step-taper pile");
        break;
    case PileTypeCode::kRaymondUniformTaper:
        Line10(out, "Raymond Uniform taper pile");
        break;
    case PileTypeCode::kHPile:
        Line10(out, "H-Pile/Steel Pile");
        break;
    case PileTypeCode::kTaperedMonotube:
        Line10(out, "Tapered portion of Monotube pile");
        break;
    // An unknown pile type prints no description line, leaving only the heading.
    default:
        break;
    }
    // Timber, both Raymond tapers and the tapered monotube count as tapered. The angle line needs
    // that, the API method and an angle above zero.
    const bool tapered = p.PILETYPE == PileTypeCode::kTimber
                         || p.PILETYPE == PileTypeCode::kRaymondStepTaper
                         || p.PILETYPE == PileTypeCode::kRaymondUniformTaper
                         || p.PILETYPE == PileTypeCode::kTaperedMonotube;
    if (s.METHODFLAGS[kApi] == 1 && tapered && p.TAPERANGLE > 0) {
        Line(out,
             TRecord()
                 .X(10)
                 .T("Angle of taper for a tapered pile  (degrees) =")
                 .F(p.TAPERANGLE, 10, 2)
                 .Str());
    }
}

// Echoes the modulus and the section area, then shortens PILELENGTH by STICKUP in place. The state
// must arrive with PILELENGTH still holding the total length, and a second call would take the
// stickup off again.
void WriteStiffness(std::ostream& out, TRunState& s)
{
    TPileData& p = s.PILEDATA;
    const TUnitLabels& u = s.UNITLABELS;
    out << "\n\n";
    Line10(out, "DATA FOR AXIAL STIFFNESS : ");
    out << '\n';
    // The modulus is written in exponent form in a ten-wide field with three digits, labelled PSI
    // or KPA according to the unit system.
    Line(out,
         TRecord()
             .X(10)
             .T("- MODULUS OF ELASTICITY     =")
             .E(p.EMOD, 10, 3)
             .X(1)
             .T(IsEnglish(p) ? "PSI" : "KPA")
             .Str());
    const TAreaTable& a = s.AREATABLE;
    if (a.AREAMODE == SectionAreaModeCode::kFromSection
        || a.AREAMODE == SectionAreaModeCode::kConstant) {
        // Constant and from-section modes both print one area, which StiffnessArea works out from
        // the pile data and the area table.
        const double area = StiffnessArea(p, a);
        Line(out,
             TRecord()
                 .X(10)
                 .T("- CROSS SECTION AREA        =")
                 .F(area, 10, 2)
                 .X(1)
                 .T(u.AREALABEL)
                 .Str());
    } else if (a.AREAMODE == SectionAreaModeCode::kVarying) {
        Line10(out, "- CROSS SECTION AREA ALONG DEPTH");
        Line(out,
             TRecord().X(10).T(" DEPTH,").T(u.LENGTHLABEL).X(10).T(" AREA,").T(u.AREALABEL).Str());
        // A varying table with fewer than two rows prints only its heading; otherwise AREADIST and
        // AREAVALUE are read from index 1 up to AREACOUNT.
        const int rows = a.AREACOUNT > 1 ? a.AREACOUNT : 0;
        for (int k = 1; k <= rows; ++k) {
            Line(out, TRecord().X(10).F(a.AREADIST[k], 10, 2).X(10).F(a.AREAVALUE[k], 10, 2).Str());
        }
    }
    // From here on the run works with the embedded length.
    p.PILELENGTH = p.PILELENGTH - p.STICKUP;
}

// Writes a caption, the value in a ten-wide field with two decimals, one blank and the unit label.
void LengthLine(std::ostream& out, const char* caption, double value, const std::string& label)
{
    Line(out, TRecord().X(10).T(caption).F(value, 10, 2).X(1).T(label).Str());
}

// The total length comes from the caller because PILELENGTH in the state has already had the
// stickup removed by this point.
void WriteLengths(std::ostream& out, const TRunState& s, double totalLength)
{
    const TPileData& p = s.PILEDATA;
    const std::string& len = s.UNITLABELS.LENGTHLABEL;
    LengthLine(out, "- TOTAL PILE LENGTH, TL     =", totalLength, len);
    LengthLine(out, "- PILE STICKUP LENGTH, PSL  =", p.STICKUP, len);
    LengthLine(out, "- ZERO FRICTION LENGTH, ZFL =", p.ZEROFRICTION, len);
}

void WriteIncrement(std::ostream& out, const TRunState& s)
{
    Line10(out, "- INCREMENT OF PILE LENGTH");
    LengthLine(out,
               "  USED IN COMPUTATION       =",
               s.PILEDATA.INCREMENT,
               s.UNITLABELS.LENGTHLABEL);
}

// Three layouts. Noncircular piles give perimeter and tip area. Circular piles other than steel
// pipe and precast give the outside diameter only. Steel pipe and precast add the inside diameter,
// then, unless the precast pile is closed, the enhanced end section and the plug condition.
void WritePileProperties(std::ostream& out, const TRunState& s, double totalLength)
{
    const TPileData& p = s.PILEDATA;
    const TUnitLabels& u = s.UNITLABELS;
    out << "\n\n";
    if (IsNoncircular(p)) {
        Line10(out, "NONCIRCULAR PILE PROPERTIES : ");
        out << '\n';
        WriteLengths(out, s, totalLength);
        LengthLine(out, "- PERIMETER OF PILE         =", p.NCPERIMETER, u.SMALLLENLABEL);
        LengthLine(out, "- TIP AREA OF PILE          =", p.TIPAREAREAD, u.AREALABEL);
        WriteIncrement(out, s);
        return;
    }
    Line10(out, "CIRCULAR PILE PROPERTIES : ");
    out << '\n';
    if (p.PILETYPE != PileTypeCode::kSteelPipe && p.PILETYPE != PileTypeCode::kPrecastConcrete) {
        LengthLine(out, "- OUTSIDE DIAMETER, OD      =", p.OD, u.SMALLLENLABEL);
        WriteLengths(out, s, totalLength);
        WriteIncrement(out, s);
        return;
    }
    LengthLine(out, "- OUTSIDE DIAMETER, OD      =", p.OD, u.SMALLLENLABEL);
    LengthLine(out, "- INTERNAL DIAMETER, ID     =", p.ID, u.SMALLLENLABEL);
    WriteLengths(out, s, totalLength);
    WriteIncrement(out, s);
    if (p.PILETYPE == PileTypeCode::kPrecastConcrete && p.CLOSEDEND == PileEndCode::kClosed) {
        return;
    }
    // Without an enhanced end section its length is the pile's less 1e-7: no lines then.
    if (std::abs(p.PILELENGTH - p.ENDSECTLENGTH) > 0.000001) {
        Line10(out, "- LENGTH OF ENHANCED ");
        LengthLine(out, "  END SECTION               =", p.ENDSECTLENGTH, u.LENGTHLABEL);
        Line10(out, "- INTERNAL DIAMETER OF ");
        LengthLine(out, "  ENHANCED END SECTION      =", p.ENDSECTID, u.SMALLLENLABEL);
    }
    out << "\n\n";
    Line10(out, "PLUGGED/UNPLUGGED CONDITIONS : ");
    // A PLUG code other than plugged or unplugged falls to the computed-plug wording.
    if (p.PLUG == PlugConditionCode::kPlugged) {
        Line10(out, "Plugged for open-ended pile");
    } else if (p.PLUG == PlugConditionCode::kUnplugged) {
        Line10(out, "Unplugged for open-ended pile");
    } else {
        Line10(out, "Internal Pile Plug Calculated by Program");
    }
}

// Compares the type column exactly: 1 is sand, 2 is clay, and any other value, including a
// fractional one, is echoed as silt.
const char* SoilName(double type)
{
    if (type == 1.0) {
        return "SAND";
    }
    return type == 2.0 ? "CLAY" : "SILT";
}

// User values and Qc are held as read, in lb/ft2 in English units; the tables show ksf.
double UserScale(const TPileData& p)
{
    // For example, a user unit friction of 2000 held in English units shows as 2.00; in SI the
    // value is shown unchanged.
    return IsEnglish(p) ? 1000.0 : 1.0;
}

// Depth, type, Ko, unit weight, friction angle and Nq of every soil row.
void WriteSoilProperties(std::ostream& out, const TRunState& s)
{
    const TUnitLabels& u = s.UNITLABELS;
    const auto& d = s.SOILDATA;
    // Rows run from 1 to NSOILROWS; a count of zero or less prints the headings only.
    const int rows = s.PILEDATA.NSOILROWS;

    out << "\n\n\n";
    Line10(out, "SOIL INFORMATIONS :");
    out << '\n';
    Line10(out, Blanks(53));
    out << '\n';
    Line10(out, "                  LATERAL    EFFECTIVE    FRICTION   BEARING");
    Line10(out, "          SOIL    EARTH      UNIT         ANGLE      CAPACITY");
    Line10(out, " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR");
    Line(out, TRecord().X(10).X(2).T(u.LENGTHLABEL).X(24).T(u.WEIGHTLABEL).Str());
    for (int r = 1; r <= rows; ++r) {
        Line(out,
             TRecord()
                 .X(10)
                 .F(d(r, kColDepth), 7, 2)
                 .X(3)
                 .A(SoilName(d(r, kColType)), 4)
                 .F(d(r, kColKo), 10, 2)
                 .F(d(r, kColGamma), 13, 2)
                 .F(d(r, kColPhi), 13, 2)
                 .F(d(r, kColNq), 10, 2)
                 .Str());
    }
}

// Maxima, strengths, blow count and user values, with the note on unlimited maxima.
void WriteSoilStrengths(std::ostream& out, const TRunState& s)
{
    const TPileData& p = s.PILEDATA;
    const TUnitLabels& u = s.UNITLABELS;
    const auto& d = s.SOILDATA;
    const int rows = p.NSOILROWS;

    out << "\n\n\n";
    Line10(out, "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ");
    Line10(out, "UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END");
    Line10(out, "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING");
    const std::string& st = u.STRESSLABEL;
    Line(out,
         TRecord().X(10).X(2).T(st).X(7).T(st).X(8).T(st).X(7).T(st).X(15).T(st).X(7).T(st).Str());
    // Set once any row has either maximum flagged as unlimited, so the explanatory note is written
    // a single time after the table.
    bool anyUnlimited = false;
    const double userScale = UserScale(p);
    for (int r = 1; r <= rows; ++r) {
        // A flag of 1 in column 1 or 2 marks the friction or bearing maximum as unlimited and puts
        // an asterisk right after that value.
        const bool noFmax = s.SOILFLAGS(r, 1) == 1;
        const bool noQmax = s.SOILFLAGS(r, 2) == 1;
        anyUnlimited = anyUnlimited || noFmax || noQmax;
        Line(out,
             TRecord()
                 .X(10)
                 .E(d(r, kColFmax), 8, 2)
                 .A(noFmax ? "*" : " ", 1)
                 .E(d(r, kColQmax), 9, 2)
                 .A(noQmax ? "*" : " ", 1)
                 .F(d(r, kColSu), 11, 2)
                 .F(d(r, kColSur), 10, 2)
                 .F(d(r, kColSpt), 7, 2)
                 .F(d(r, kColUserF) / userScale, 11, 2)
                 .F(d(r, kColUserQ) / userScale, 10, 2)
                 .Str());
    }
    if (anyUnlimited) {
        out << '\n';
        Line10(out, "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ");
        Line10(out, "  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ");
        Line10(out, "  PLAN TO LIMIT THE COMPUTED DATA.");
    }
}

// The LRFD factors on unit friction and unit bearing.
void WriteSoilFactors(std::ostream& out, const TRunState& s)
{
    const TUnitLabels& u = s.UNITLABELS;
    const auto& d = s.SOILDATA;
    const int rows = s.PILEDATA.NSOILROWS;

    out << "\n\n\n";
    Line10(out, "         LRFD FACTOR  LRFD FACTOR    ");
    Line10(out, "          ON UNIT      ON UNIT       ");
    Line10(out, " DEPTH    FRICTION     BEARING   ");
    Line(out, TRecord().X(10).X(2).T(u.LENGTHLABEL).Str());
    // Both factors print with three decimals, so a factor of 0.7 shows as 0.700.
    for (int r = 1; r <= rows; ++r) {
        Line(out,
             TRecord()
                 .X(10)
                 .F(d(r, kColDepth), 7, 2)
                 .X(1)
                 .F(d(r, kColRfs), 8, 3)
                 .X(4)
                 .F(d(r, kColRfe), 8, 3)
                 .Str());
    }
}

// Plasticity index, yield stress ratio and Qc of the cone methods.
void WriteSoilConeValues(std::ostream& out, const TRunState& s)
{
    const TPileData& p = s.PILEDATA;
    const TUnitLabels& u = s.UNITLABELS;
    const auto& d = s.SOILDATA;
    const int rows = p.NSOILROWS;
    const std::string& st = u.STRESSLABEL;
    const double userScale = UserScale(p);

    out << "\n\n";
    Line10(out, Blanks(53));
    out << '\n';
    Line10(out, "        PLASTIC    YIELD      Qc                             ");
    Line10(out, "         INDEX    STRESS     FROM                            ");
    Line10(out, " DEPTH     PI      RATIO     CPT                             ");
    Line(out, TRecord().X(10).X(2).T(u.LENGTHLABEL).X(6).T("%").X(17).T(st).Str());
    for (int r = 1; r <= rows; ++r) {
        // The plasticity index and Qc as read (columns 13 and 14 are never overwritten).
        Line(out,
             TRecord()
                 .X(10)
                 .F(d(r, kColDepth), 7, 2)
                 .X(1)
                 .F(s.PIPROFILE[r], 6, 2)
                 .X(3)
                 .F(d(r, kColSpt), 6, 2)
                 .X(3)
                 .E(s.QCPROFILE[r] / userScale, 10, 3)
                 .Str());
    }
}

void WriteSoilTables(std::ostream& out, const TRunState& s)
{
    WriteSoilProperties(out, s);
    WriteSoilStrengths(out, s);
    WriteSoilFactors(out, s);
    // The cone table, with plasticity index and Qc, is written only when OFFSHORE is above zero.
    if (s.PILEDATA.OFFSHORE > 0) {
        WriteSoilConeValues(out, s);
    }
}

} // namespace

// A code that MethodOfCode does not know yields an empty string, which Line10 writes as a line of
// ten blanks.
const char* MethodLine(int methodCode)
{
    const TMethod* method = MethodOfCode(methodCode);
    return method != nullptr ? method->echoLine : "";
}

void WriteInputEcho(std::ostream& report, TRunState& s)
{
    // The total length is read before WriteStiffness shortens PILELENGTH. The sections must stay
    // in this order, since WritePileProperties and later readers depend on that change.
    const double totalLength = s.PILEDATA.PILELENGTH;
    WriteTitles(report, s);
    WriteMethods(report, s);
    WriteLoading(report, s);
    WritePileType(report, s);
    WriteStiffness(report, s);
    WritePileProperties(report, s, totalLength);
    WriteSoilTables(report, s);
}
