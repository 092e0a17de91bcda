/*
 * Writes the run's t-z curve listings, tip load-movement table, load-distribution rows and
 * load-versus-settlement table to the report stream and to io.plotTail. Curve blocks and
 * load-settlement rows are built once and sent to both. The plot tail also gets a leading count of
 * curve blocks and the distribution rows, which never reach the report. LOADSETTLE places and
 * fills the curves before printing them. PRINTLOADSET wraps it with notes, a banner and the final
 * table, and TZVERIFY does the same for the verification curves.
 */
#include "report/LoadTransferOutput.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "loadtransfer/LoadTransfer.h"
#include "report/DateAndUnits.h"
#include "report/FieldFormat.h"
#include "state/Constants.h"

namespace {

bool English(const TRunState& s)
{
    return IsEnglish(s.PILEDATA);
}

// English runs label load transfer in PSI and movement with the small length label; SI runs use
// the stress and length labels.
void WriteTzHeading(std::ostream& report, const TRunState& s)
{
    const TUnitLabels& u = s.UNITLABELS;
    const bool english = English(s);
    report << Blanks(8) << "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT\n"
           << TRecord()
                  .X(11)
                  .T("NO.")
                  .X(6)
                  .T("POINTS")
                  .X(8)
                  .T(u.LENGTHLABEL)
                  .X(14)
                  .T(english ? "PSI" : u.STRESSLABEL)
                  .X(13)
                  .T(english ? u.SMALLLENLABEL : u.LENGTHLABEL)
                  .Str()
           << "\n\n";
}

// Same 40 columns as the first line of PutCurveBlock: eight blanks, the number in five, the point
// count in eleven and the depth in sixteen. It has no line end, so a message can follow on the
// same line.
TFieldLine CurveHeader(int number, double depth)
{
    TFieldLine line;
    line.X(8).I(number, 5).I(kTzCurvePoints, 11).E(depth, 16, 4);
    return line;
}

// A curve's block: its header line (as CurveHeader's) and one line per point, of 74 characters
// with its end.
constexpr std::size_t kCurvePointLineLength = 40 + 17 + 16 + 1;
using TCurveBlock = std::array<char, (kTzCurvePoints + 1) * kCurvePointLineLength>;

// Fills the reused block and returns a view of the part written, which stays valid only until the
// next call on the same block. Each point line is 40 blanks, t in 17 and z in 16 plus the line
// end, making 74 characters. The header takes 41, so the block always has room.
std::string_view PutCurveBlock(TCurveBlock& block, int number, double depth, const TzCurve& curve)
{
    char* out =
        PutE(PutI(PutI(PutX(block.data(), 8), number, 5), kTzCurvePoints, 11), depth, 16, 4);
    *out++ = '\n';
    for (int i = 1; i <= kTzCurvePoints; ++i) {
        out = PutE(PutE(PutX(out, 40), curve.t[i], 17, 4), curve.z[i], 16, 4);
        *out++ = '\n';
    }
    return {block.data(), static_cast<std::size_t>(out - block.data())};
}

void Write(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void WriteSolverCurves(TRunState& s, TRunIo& io)
{
    WriteTzHeading(io.report, s);
    // The count is the number of blocks that follow, so the reader stays in step.
    int count = 0;
    for (int k = 1; k <= s.CURVES.NCURVES; ++k) {
        count += SolverCurveInSoil(s, k) ? 1 : 0;
    }
    io.plotTail << ' ' << std::to_string(count) << '\n';
    int written = 0;
    TCurveBlock block;
    // Numbers run 1, 2, 3 over the curves in soil only, so a skipped curve leaves no gap in the
    // numbering and no line in the report.
    for (int k = 1; k <= s.CURVES.NCURVES; ++k) {
        if (!SolverCurveInSoil(s, k)) {
            continue;
        }
        ++written;
        const std::string_view text =
            PutCurveBlock(block, written, SolverCurveDepthBelowGround(s, k), s.CURVES.CURVE[k]);
        Write(io.report, text);
        io.plotTail << text;
    }
}

// In English runs tip loads are divided by kPoundsPerKip; movements are written unchanged. This
// table goes to the report only.
void WriteTipTable(std::ostream& report, const TRunState& s)
{
    const TUnitLabels& u = s.UNITLABELS;
    const bool english = English(s);
    report
        << "\n\n\n"
        << Blanks(8) << "TIP   LOAD" << Blanks(8) << "TIP MOVEMENT\n"
        << TRecord().X(12).T(u.FORCELABEL).X(15).T(english ? u.SMALLLENLABEL : u.LENGTHLABEL).Str()
        << "\n\n";
    const TzCurve& tip = s.CURVES.QWCURVE;
    for (int i = 1; i <= kTzCurvePoints; ++i) {
        const double load = english ? tip.t[i] / kPoundsPerKip : tip.t[i];
        report << TRecord().E(load, 18, 4).E(tip.z[i], 19, 4).Str() << '\n';
    }
}

// Each point's load distribution, in the order of the tip movements and within each from the
// tip upward: depth, load and movement as the plot data carries them.
void WriteLoadDistribution(TRunIo& io, const std::vector<TLoadSettlePoint>& points, bool english)
{
    for (const TLoadSettlePoint& point : points) {
        for (const TLoadDistributionRow& row : WrittenDistributionRows(point, english)) {
            // Each row is three fields of three blanks and a ten-wide exponent value, plus the
            // line end: 40 characters are reserved in the plot tail, then committed up to where
            // the row ended.
            constexpr std::size_t kRowLength = 3 * (3 + 10) + 1;
            char* out = io.plotTail.Room(kRowLength);
            out = PutE(PutX(out, 3), row.depth, 10, 3);
            out = PutE(PutX(out, 3), row.load, 10, 3);
            out = PutE(PutX(out, 3), row.movement, 10, 3);
            *out++ = '\n';
            io.plotTail.Commit(out);
        }
    }
}

void WriteNotes(std::ostream& report, const TRunState& s)
{
    report << "\n\n"
           << Blanks(12) << "NOTES:\n"
           << Blanks(12) << "- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN\n"
           << Blanks(12) << "  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION\n"
           << Blanks(12) << "  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.\n"
           << '\n';
    if (IsTension(s.PILEDATA)) {
        report << '\n'
               << Blanks(12) << "- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE\n"
               << Blanks(12) << "  BOUYANCY EFFECT.\n"
               << '\n';
    }
}

void WriteBox(std::ostream& report, const char* first, const char* second)
{
    report << "\n\n"
           << Blanks(16) << Repeat('*', 49) << '\n'
           << Blanks(16) << first << '\n'
           << Blanks(16) << second << '\n'
           << Blanks(16) << Repeat('*', 49) << '\n'
           << "\n\n";
}

void WriteLoadSettlementTable(TRunState& s, TRunIo& io)
{
    const TUnitLabels& u = s.UNITLABELS;
    const bool english = English(s);
    const std::string& move = english ? u.SMALLLENLABEL : u.LENGTHLABEL;
    io.report
        << "\n\n\n"
        << Blanks(22) << "LOAD VERSUS SETTLEMENT CURVE\n"
        << Blanks(22) << Repeat('*', 28) << '\n'
        << "\n\n\n"
        << Blanks(8) << "TOP  LOAD     TOP MOVEMENT       TIP  LOAD " << Blanks(5)
        << "TIP MOVEMENT\n"
        << TRecord().X(11).T(u.FORCELABEL).X(13).T(move).X(14).T(u.FORCELABEL).X(12).T(move).Str()
        << '\n';
    const TLoadSettleData& ls = s.LOADSET;
    // Top and tip loads are divided by kPoundsPerKip in English runs, and movements pass
    // unchanged. Each row goes to the report and, identically, to the plot tail.
    const double perForce = english ? kPoundsPerKip : 1.0;
    for (int m = 1; m <= ls.NLSPOINTS; ++m) {
        TFieldLine row;
        row.E(ls.LSTOPLOAD[m] / perForce, 17, 4)
            .E(ls.LSTOPMOVE[m], 16, 4)
            .E(ls.LSTIPLOAD[m] / perForce, 16, 4)
            .E(ls.TIPMOVES[m], 16, 4)
            .NewLine();
        Write(io.report, row.View());
        io.plotTail << row.View();
    }
    // The iteration-limit note goes to the report only.
    if (ls.ITERLIMIT) {
        io.report << '\n' << Blanks(10) << kLoadSettleLimitLine << '\n';
    }
}

} // namespace

// Unit labels are set and the solver curves placed before anything prints. With print other than 1
// the curve and tip tables are skipped, but the stiffness table, the tip curve and the
// distribution rows in the plot tail are still produced.
void LOADSETTLE(TRunState& s, TRunIo& io, int print)
{
    SETUNITLABELS(s, UnitSystem(s.PILEDATA));
    PlaceSolverCurves(s);
    if (print == 1) {
        WriteSolverCurves(s, io);
    }
    FillStiffnessTable(s);
    FillTipCurve(s);
    if (print == 1) {
        WriteTipTable(io.report, s);
    }
    WriteLoadDistribution(io, LoadSettlementOfRun(s), English(s));
}

void TZVERCURVES(TRunState& s, TRunIo& io, int print)
{
    SETUNITLABELS(s, UnitSystem(s.PILEDATA));
    PlaceVerificationCurves(s);
    // Without printing, the verification curves are placed, but nothing, not even the count,
    // reaches the plot tail.
    if (print != 1) {
        return;
    }
    const TTzDepths& tz = s.TZDEPTHS;
    int validCount = 0;
    for (int k = 1; k <= tz.TZCOUNT; ++k) {
        validCount += VerificationDepthInSoil(s, k) ? 1 : 0;
    }
    WriteTzHeading(io.report, s);
    io.plotTail << ' ' << std::to_string(validCount) << '\n';
    TCurveBlock block;
    for (int k = 1; k <= tz.TZCOUNT; ++k) {
        // A depth outside the soil gets a header and a message in the report only. It keeps its
        // number k, so printed numbers can skip, and the plot-tail count matches the blocks the
        // plot tail actually receives.
        if (!VerificationDepthInSoil(s, k)) {
            TFieldLine header = CurveHeader(k, tz.TZDEPTH[k]);
            header.X(15).T("CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE").NewLine();
            Write(io.report, header.View());
            continue;
        }
        const std::string_view text = PutCurveBlock(block, k, tz.TZDEPTH[k], s.CURVES.CURVE[k]);
        Write(io.report, text);
        io.plotTail << text;
    }
}

void PRINTLOADSET(TRunState& s, TRunIo& io)
{
    WriteNotes(io.report, s);
    WriteBox(io.report,
             "* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
             "* CURVES FOR AXIAL LOADING                      *");
    // A load-settlement method that was not computed still runs through LOADSETTLE after this
    // warning.
    if (!s.RESULTS[s.PILEDATA.LSMETHOD].COMPUTED) {
        io.report << Blanks(10)
                  << "WARNING - THE LOAD-SETTLEMENT METHOD WAS NOT COMPUTED IN THIS RUN; ITS "
                     "CURVES CARRY NO RESISTANCE.\n\n";
    }
    LOADSETTLE(s, io, 1);
    WriteLoadSettlementTable(s, io);
}

void TZVERIFY(TRunState& s, TRunIo& io)
{
    WriteBox(io.report,
             "* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
             "* (t-z) CURVES FOR VERIFICATION                 *");
    TZVERCURVES(s, io, 1);
}
