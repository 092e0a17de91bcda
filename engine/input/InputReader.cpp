/*
 * Reads the run's file names and its project and CPT input into the run state, checking each value
 * right after the statement that holds it. ReadNamesFile takes a version text and four paths from
 * the hand-over file, falling back to console prompts when allowed. ReadProjectFile reads in a
 * fixed order: titles, control line, section, end section, run controls, method flags, soil rows
 * and the tail; later steps rely on earlier ones, such as the unit system for conversions and the
 * pile length for the end-section default. Each refusal names the position of the offending value
 * within the statement just read. Unit conversions and not-given markers are applied as soon as a
 * value is read, so the rest of the engine sees converted values.
 */
#include "input/InputReader.h"

#include <istream>
#include <ostream>
#include <utility>

#include "input/ListReader.h"
#include "methodtable/ProjectCodes.h"
#include "report/FieldFormat.h"
#include "state/Constants.h"
#include "state/EngineErrors.h"

namespace {

// Below these effective unit weights (lb/ft3, kN/m3) a soil row is taken as submerged.
constexpr double kSubmergedEnglish = 75.0;
constexpr double kSubmergedSi = 12.0;
// Values below this floor count as not given: the perimeter, the maximum unit side friction and
// the maximum unit end bearing.
constexpr double kNotGivenFloor = 1.0E-10;
// An end-section length below this means there is no enhanced end section.
constexpr double kNoEndSection = 0.00001;

std::string Int(long long v)
{
    return std::to_string(v);
}

// The method flags, one per method code, in one statement.
template<std::size_t... m>
void ReadMethodFlags(TListReader& in, TArray1<int, kMethodCount>& flags, std::index_sequence<m...>)
{
    // The pack expands to one pointer per method, flags 1 to kMethodCount, so all flags come from
    // a single statement.
    in.Read({&flags[static_cast<int>(m) + 1]...}, "METHOD FLAGS");
}

// A real in a message: two decimals, no padding.
std::string Num(double v)
{
    // The number is right-aligned in 40 columns, and the leading blanks are cut off.
    const std::string text = FormatF(v, 40, 2);
    return text.substr(text.find_first_not_of(' '));
}

// Two different reals in a message, with as many decimals (2 at least) as tell them apart.
std::pair<std::string, std::string> DistinctTexts(double a, double b)
{
    constexpr int kMostDecimals = 9;
    // Example: 1.004 and 1.001 both print 1.00 with 2 decimals, so 3 are used, giving 1.004 and
    // 1.001; at 9 decimals the texts are returned even if still equal.
    for (int decimals = 2;; ++decimals) {
        std::string first = FormatF(a, 40, decimals);
        std::string second = FormatF(b, 40, decimals);
        if (first != second || decimals == kMostDecimals) {
            return {first.substr(first.find_first_not_of(' ')),
                    second.substr(second.find_first_not_of(' '))};
        }
    }
}

// A length, diameter or weight below 0 describes no pile or soil.
void CheckNotNegative(TListReader& in, int position, double value, const char* what)
{
    if (value < 0.0) {
        in.Refuse(position, std::string("THE ") + what + " " + Num(value) + " IS NEGATIVE.");
    }
}

void CheckCount(TListReader& in, int position, int count, int limit, const char* what)
{
    if (count < 0) {
        in.Refuse(position,
                  std::string("THE NUMBER OF ") + what + " " + Int(count) + " IS NEGATIVE.");
    }
    // A negative count is never above the limit, so at most one of the two messages applies.
    if (count > limit) {
        in.Refuse(position,
                  std::string("THE NUMBER OF ") + what + " " + Int(count)
                      + " IS LARGER THAN THE LIMIT " + Int(limit) + ".");
    }
}

// A code the engine acts on: any value outside first..last would be taken for one of them (or
// for none, leaving a line of the report empty) without a word.
void CheckCode(TListReader& in, int position, int value, int first, int last, const char* what)
{
    // The range is inclusive at both ends.
    if (value < first || value > last) {
        in.Refuse(position,
                  std::string("THE ") + what + " " + Int(value) + " IS OUTSIDE " + Int(first)
                      + " TO " + Int(last) + ".");
    }
}

void ReadControl(TRunState& s, TListReader& in)
{
    TPileData& p = s.PILEDATA;
    in.Read({&p.UNITS, &p.PRINTINTERVAL, &p.NSOILROWS, &p.CLOSEDEND},
            "UNITS, PRINT INTERVAL, SOIL ROWS, CLOSED END");
    if (p.UNITS != 1 && p.UNITS != 2) {
        in.Refuse(1, "THE UNIT SYSTEM " + Int(p.UNITS) + " IS NOT 1 (ENGLISH) OR 2 (SI).");
    }
    if (p.PRINTINTERVAL < 1) {
        in.Refuse(2, "THE PRINT INTERVAL " + Int(p.PRINTINTERVAL) + " IS LESS THAN 1.");
    }
    CheckCount(in, 3, p.NSOILROWS, kMaxSoilRows, "SOIL ROWS");
    // Rows come in top and bottom pairs, so 6 rows describe 3 layers.
    if (p.NSOILROWS < 2) {
        in.Refuse(3,
                  "THE NUMBER OF SOIL ROWS " + Int(p.NSOILROWS)
                      + " IS LESS THAN 2: AT LEAST ONE LAYER IS NEEDED.");
    }
    if (p.NSOILROWS % 2 != 0) {
        in.Refuse(3,
                  "THE NUMBER OF SOIL ROWS " + Int(p.NSOILROWS)
                      + " IS ODD: EVERY LAYER HAS A TOP AND A BOTTOM ROW.");
    }
    CheckCode(in, 4, p.CLOSEDEND, PileEndCode::kOpen, PileEndCode::kClosed, "CLOSED-END FLAG");
}

void ReadSection(TRunState& s, TListReader& in)
{
    TPileData& p = s.PILEDATA;
    in.Read({&p.NCPERIMETER, &p.TIPAREA, &p.OD, &p.ID, &p.EMOD, &p.PILELENGTH, &p.STICKUP},
            "PERIMETER, TIP AREA, OD, ID, E, TL, PSL");
    CheckNotNegative(in, 1, p.NCPERIMETER, "PERIMETER OF THE PILE");
    // Diameters are checked only when no perimeter is given, since a given perimeter replaces
    // them.
    if (p.NCPERIMETER <= kNotGivenFloor) {
        CheckNotNegative(in, 3, p.OD, "OUTSIDE DIAMETER");
        CheckNotNegative(in, 4, p.ID, "INSIDE DIAMETER");
    }
    // TIPAREAREAD keeps the tip area as read, before the square-inch to square-foot division.
    p.TIPAREAREAD = p.TIPAREA;
    if (IsEnglish(p)) {
        p.TIPAREA = p.TIPAREA / 144.0;
    }
    // A pile given by its perimeter takes OD = NCPERIMETER / kPiTo4 and no inside diameter.
    if (p.NCPERIMETER > kNotGivenFloor) {
        p.OD = p.NCPERIMETER / kPiTo4;
        p.ID = 0.0;
    }
    if (p.OD <= 0.0) {
        // The refusal points at the value the user gave: the perimeter when given, else the
        // outside diameter.
        in.Refuse(p.NCPERIMETER > kNotGivenFloor ? 1 : 3,
                  "THE OUTSIDE DIAMETER AND THE PERIMETER OF THE PILE ARE BOTH 0.");
    }
    if (p.PILELENGTH <= 0.0) {
        in.Refuse(6, "THE TOTAL PILE LENGTH " + Num(p.PILELENGTH) + " IS NOT GREATER THAN 0.");
    }
    // A negated less-than also refuses a NaN stickup.
    if (!(p.STICKUP < p.PILELENGTH)) {
        in.Refuse(7,
                  "THE PILE STICKUP LENGTH " + Num(p.STICKUP)
                      + " IS NOT SHORTER THAN THE TOTAL PILE LENGTH " + Num(p.PILELENGTH) + ".");
    }
}

void ReadEndSection(TRunState& s, TListReader& in)
{
    TPileData& p = s.PILEDATA;
    in.Read({&p.ENDSECTLENGTH, &p.ENDSECTID}, "ESL, EID");
    // Without an end section, its length is set 1e-7 short of the pile length and its inside
    // diameter to the pile's.
    if (p.ENDSECTLENGTH < kNoEndSection) {
        // No enhanced end section: the whole pile, with the pile's own inside diameter.
        p.ENDSECTID = p.ID;
        p.ENDSECTLENGTH = p.PILELENGTH - 0.0000001;
    }
}

void ReadRunControls(TRunState& s, TListReader& in)
{
    TPileData& p = s.PILEDATA;
    in.Read({&p.ZEROFRICTION,
             &p.INCREMENT,
             &p.PILETYPE,
             &p.TAPERANGLE,
             &p.LSMETHOD,
             &p.OFFSHORE,
             &p.TZFACTOR},
            "ZFL, INCREMENT, PILE TYPE, TAPER ANGLE, LOAD-SETTLEMENT METHOD, OFFSHORE, T-Z FACTOR");
    CheckNotNegative(in, 1, p.ZEROFRICTION, "ZERO-FRICTION LENGTH");
    // Zero, negative and NaN increments are refused.
    if (!(p.INCREMENT > 0.0)) {
        in.Refuse(2,
                  "THE INCREMENT OF PILE LENGTH " + Num(p.INCREMENT) + " IS NOT GREATER THAN 0.");
    }
    CheckCode(in,
              3,
              p.PILETYPE,
              PileTypeCode::kSteelPipe,
              PileTypeCode::kTaperedMonotube,
              "PILE TYPE");
    // The load-settlement method is given by a method code.
    CheckCode(in, 5, p.LSMETHOD, 1, kMethodCount, "LOAD-SETTLEMENT METHOD");
    CheckCode(in, 6, p.OFFSHORE, 0, 1, "OFFSHORE FLAG");
    CheckCode(in,
              7,
              p.TZFACTOR,
              TzFactorOptionCode::kUnfactored,
              TzFactorOptionCode::kReduced,
              "T-Z FACTOR OPTION");
}

void ReadSoilRow(TRunState& s, TListReader& in, int r)
{
    auto& d = s.SOILDATA;
    // Line A fills columns 1 and 3 to 7; column 2 is not read here, and line B fills 8 to 19.
    in.Read({&d(r, 1), &d(r, 3), &d(r, 4), &d(r, 5), &d(r, 6), &d(r, 7)},
            "SOIL ROW LINE A: DEPTH, TYPE, KO, UNIT WEIGHT, FRICTION ANGLE, NQ");
    const double type = d(r, kColType);
    // The soil type is held as a real and compared with the type codes.
    if (type != SoilTypeCode::kSand && type != SoilTypeCode::kClay && type != SoilTypeCode::kSilt) {
        in.Refuse(2, "THE SOIL TYPE " + Num(type) + " IS NOT 1 (SAND), 2 (CLAY) OR 3 (SILT).");
    }
    CheckNotNegative(in, 4, d(r, kColGamma), "EFFECTIVE UNIT WEIGHT");
    in.Read({&d(r, 8),
             &d(r, 9),
             &d(r, 10),
             &d(r, 11),
             &d(r, 12),
             &d(r, 13),
             &d(r, 14),
             &d(r, 15),
             &d(r, 16),
             &d(r, 17),
             &d(r, 18),
             &d(r, 19)},
            "SOIL ROW LINE B");
    // Every row carries the adhesion method (clay's own; 0 in sand and silt rows, where the
    // segments below take it too).
    const double adhesion = d(r, kColAdhesion);
    if (adhesion != AdhesionOptionCode::kEstimated && adhesion != AdhesionOptionCode::kGraphA
        && adhesion != AdhesionOptionCode::kGraphB && adhesion != AdhesionOptionCode::kGraphC) {
        in.Refuse(12,
                  "THE ADHESION METHOD " + Num(adhesion)
                      + " IS NOT 0 (ESTIMATED), 1, 2 OR 3 (GRAPH A, B OR C).");
    }

    TPileData& p = s.PILEDATA;
    // Sand keeps its blow count in column 12, where the stress profile looks for it.
    if (d(r, kColType) == SoilTypeCode::kSand) {
        d(r, kColSpt) = d(r, kColSur);
        d(r, kColSur) = 0.0;
    }
    // The pile-property and cone profiles are copied from the row as read, before any conversion.
    s.PIPROFILE[r] = d(r, kColPi);
    s.QCPROFILE[r] = d(r, kColQc);
    // While WATERDEPTH is not below 99999, the first row whose effective unit weight is under the
    // submerged threshold sets it to that row's depth; e.g. English rows of 120 and then 62.4 set
    // it to the second row's depth, and later rows leave it.
    if (!(p.WATERDEPTH < 99999.0)) {
        const double threshold = IsEnglish(p) ? kSubmergedEnglish : kSubmergedSi;
        if (d(r, kColGamma) < threshold) {
            p.WATERDEPTH = d(r, kColDepth);
        }
    }
    if (IsEnglish(p)) {
        // lb/ft2 to ksf (a silt row's blow count in column 11 included). Columns 13 and 14
        // keep the plasticity index and Qc as read; the echo converts the user values itself.
        for (int c : {kColFmax, kColQmax, kColSu, kColSur}) {
            d(r, c) = d(r, c) / 1000.0;
        }
    }
    s.SOILFLAGS(r, 1) = 0;
    s.SOILFLAGS(r, 2) = 0;
    // The floor is applied after the English conversion; a missing maximum becomes kNotLimited and
    // its SOILFLAGS column (1 for side, 2 for end bearing) records it.
    if (d(r, kColFmax) < kNotGivenFloor) {
        d(r, kColFmax) = kNotLimited;
        s.SOILFLAGS(r, 1) = 1;
    }
    if (d(r, kColQmax) < kNotGivenFloor) {
        d(r, kColQmax) = kNotLimited;
        s.SOILFLAGS(r, 2) = 1;
    }
}

void ReadTail(TRunState& s, TListReader& in)
{
    TPileData& p = s.PILEDATA;
    TTzDepths& tz = s.TZDEPTHS;
    in.Read({&tz.TZFLAG}, "EXTRA T-Z FLAG");
    CheckCode(in, 1, tz.TZFLAG, 0, 1, "EXTRA T-Z FLAG");
    // Extra t-z depths are read one statement each, only when the flag is 1, after the count is
    // checked against kMaxTzDepths.
    if (tz.TZFLAG == 1) {
        in.Read({&tz.TZCOUNT}, "NUMBER OF T-Z DEPTHS");
        CheckCount(in, 1, tz.TZCOUNT, kMaxTzDepths, "T-Z DEPTHS");
        for (int k = 1; k <= tz.TZCOUNT; ++k) {
            in.Read({&tz.TZDEPTH[k]}, "T-Z DEPTH");
        }
    }
    in.Read({&p.LOADTYPE, &p.TENSIONFACTOR}, "LOAD DIRECTION, TENSION FACTOR");
    CheckCode(in,
              1,
              p.LOADTYPE,
              LoadDirectionCode::kCompression,
              LoadDirectionCode::kTension,
              "LOAD DIRECTION");
    in.Read({&p.ICPCLAY, &p.PLUG}, "CLAY CONDITION, PLUG CONDITION");
    CheckCode(in,
              1,
              p.ICPCLAY,
              ClayConditionCode::kUndrained,
              ClayConditionCode::kDrained,
              "CLAY CONDITION");
    CheckCode(in,
              2,
              p.PLUG,
              PlugConditionCode::kComputed,
              PlugConditionCode::kUnplugged,
              "PLUG CONDITION");
    TAreaTable& a = s.AREATABLE;
    in.Read({&a.AREACOUNT, &a.AREAMODE}, "AREA ROWS, AREA MODE");
    CheckCount(in, 1, a.AREACOUNT, kMaxAreaRows, "AREA ROWS");
    CheckCode(in,
              2,
              a.AREAMODE,
              SectionAreaModeCode::kFromSection,
              SectionAreaModeCode::kVarying,
              "AREA MODE");
    // A count of 0 or 1 reads no area rows, though AREACOUNT keeps the value read.
    if (a.AREACOUNT > 1) {
        for (int k = 1; k <= a.AREACOUNT; ++k) {
            in.Read({&a.AREADIST[k], &a.AREAVALUE[k]}, "AREA ROW: DISTANCE, AREA");
        }
    }
    in.Read({&p.CRITOPTION, &p.CRITDEPTH}, "CRITICAL DEPTH OPTION, CRITICAL DEPTH");
    CheckCode(in,
              1,
              p.CRITOPTION,
              CriticalDepthOptionCode::kByDensity,
              CriticalDepthOptionCode::kUserDepth,
              "CRITICAL DEPTH OPTION");
}

std::string Prompt(const TRunEnvironment& env, const char* what)
{
    std::ostream& out = *env.console;
    // The flush shows the prompt before the read waits for input.
    out << "\n\n"
        << Blanks(7) << "ENTER A FILE NAME FOR YOUR " << what << " FILE.\n"
        << " ENTER >" << std::flush;
    std::string line;
    // End of console input leaves no name and raises an input error.
    if (!std::getline(*env.consoleIn, line)) {
        throw EEngineInputError(std::string("ERROR - NO FILE NAME WAS GIVEN FOR THE ") + what
                                + " FILE.");
    }
    // A trailing carriage return from CRLF input is dropped.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.find('\0') != std::string::npos) {
        throw EEngineInputError(std::string("ERROR - THE FILE NAME GIVEN FOR THE ") + what
                                + " FILE HOLDS A NUL CHARACTER, WHICH NO FILE NAME CAN HOLD.");
    }
    return TrimRight(line);
}

} // namespace

void ReadNamesFile(TRunState& s, const TRunEnvironment& env)
{
    TListReader in(env.namesFile, "HAND-OVER FILE");
    std::string version;
    if (!in.TryReadText(version)) {
        throw EEngineInputError("ERROR IN HAND-OVER FILE \"" + env.namesFile
                                + "\", LINE 1: THE FILE IS EMPTY.");
    }
    // The first line is the version text, fitted to kVersionTextWidth.
    s.VERSIONTEXT = FormatA(version, kVersionTextWidth);
    // Paths follow the version line in this order, one per line.
    std::string* paths[] = {&s.FILENAMES.INPUTPATH,
                            &s.FILENAMES.OUTPUTPATH,
                            &s.FILENAMES.PLOTPATH,
                            &s.FILENAMES.CPTPATH};
    bool complete = true;
    for (std::string* path : paths) {
        std::string line;
        if (!in.TryReadText(line)) {
            complete = false;
            break;
        }
        // Paths are taken whole, however long. A NUL would end the name the system is given
        // there, so another file than the line names would be read or written.
        if (line.find('\0') != std::string::npos) {
            // NextLine() - 1 is the line just read.
            throw EEngineInputError("ERROR IN HAND-OVER FILE \"" + env.namesFile + "\", LINE "
                                    + Int(in.NextLine() - 1)
                                    + ": THE FILE NAME HOLDS A NUL CHARACTER, WHICH NO FILE NAME "
                                      "CAN HOLD.");
        }
        *path = TrimRight(line);
    }
    if (complete) {
        return;
    }
    // Without prompts, a short file is an error naming the line it ran out at.
    if (!env.promptsAllowed) {
        throw EEngineInputError("ERROR IN HAND-OVER FILE \"" + env.namesFile + "\", LINE "
                                + Int(in.NextLine())
                                + ": THE FILE ENDS BEFORE ALL FOUR FILE NAMES WERE READ.");
    }
    // Only the input, output and graphic-data names are asked for; CPTPATH keeps what the file
    // gave or what it held before.
    s.FILENAMES.INPUTPATH = Prompt(env, "INPUT");
    s.FILENAMES.OUTPUTPATH = Prompt(env, "OUTPUT");
    s.FILENAMES.PLOTPATH = Prompt(env, "GRAPHIC DATA");
}

void ReadProjectFile(TRunState& s, TListReader& in)
{
    // Titles are read as text of kTitleReadWidth each.
    s.TITLES.TITLE = in.ReadText(kTitleReadWidth, "THE TITLE");
    s.TITLES.DESIGNER = in.ReadText(kTitleReadWidth, "THE DESIGNER");
    s.TITLES.JOBNUMBER = in.ReadText(kTitleReadWidth, "THE JOB NUMBER");
    ReadControl(s, in);
    ReadSection(s, in);
    ReadEndSection(s, in);
    ReadRunControls(s, in);
    auto& f = s.METHODFLAGS;
    ReadMethodFlags(in, f, std::make_index_sequence<kMethodCount>{});
    for (int m = 1; m <= kMethodCount; ++m) {
        // Each method flag is checked at its own position, m, in the flags statement.
        CheckCode(in, m, f[m], 0, 1, "METHOD FLAG");
    }
    // DEEPESTSOIL and CONSTAREA are read without checks.
    in.Read({&s.PILEDATA.DEEPESTSOIL, &s.PILEDATA.CONSTAREA}, "DEEPEST SOIL, CONSTANT AREA");
    // Each soil row takes two statements, line A and line B.
    for (int r = 1; r <= s.PILEDATA.NSOILROWS; ++r) {
        ReadSoilRow(s, in, r);
    }
    ReadTail(s, in);
}

void ReadCptFile(TRunState& s, TListReader& in)
{
    int units = 0;
    TCptData& c = s.CPTDATA;
    // The CPT file's unit code is checked but kept only in a local here.
    in.Read({&units, &c.CPTCOUNT}, "UNITS, NUMBER OF CPT POINTS");
    if (units != 1 && units != 2) {
        in.Refuse(1, "THE UNIT SYSTEM " + Int(units) + " IS NOT 1 (ENGLISH) OR 2 (SI).");
    }
    CheckCount(in, 2, c.CPTCOUNT, kMaxCptPoints, "CPT POINTS");
    for (int k = 1; k <= c.CPTCOUNT; ++k) {
        in.Read({&c.CPTDEPTH[k], &c.CPTQC[k]}, "CPT POINT: DEPTH, QC");
        CheckNotNegative(in, 1, c.CPTDEPTH[k], "CPT DEPTH");
        // The profile lookup walks the points downwards. A repeated depth is a step in the
        // profile (the upper value at that depth, the lower one below it); a shallower point
        // after a deeper one would be skipped by some lookups and read by others.
        if (k > 1 && c.CPTDEPTH[k] < c.CPTDEPTH[k - 1]) {
            // DistinctTexts keeps close depths such as 5.199 and 5.201 from both showing as 5.20
            // in the message.
            const auto [depth, before] = DistinctTexts(c.CPTDEPTH[k], c.CPTDEPTH[k - 1]);
            in.Refuse(1,
                      "THE CPT DEPTH " + depth + " IS LESS THAN THE DEPTH " + before
                          + " OF THE POINT BEFORE IT: THE DEPTHS MUST NOT DECREASE.");
        }
    }
}
