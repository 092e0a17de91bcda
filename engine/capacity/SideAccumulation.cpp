/*
 * Builds a unit-friction method's side resistance on the penetration grid and stores it in the
 * method's record. StoreMethodSide drives the path: SideGridRows sizes the grid,
 * SideGridUnitFriction interpolates the two-entry profile onto the rows, SideRowValues and
 * SideIntervalValues spread SEGFMAX and SEGRFS onto the rows, AccumulateSide sums the interval
 * forces, and StoreSideResult copies the sums into the record. GRIDDEPTH, which the run shares, is
 * written last for the same rows.
 */
#include "capacity/SideAccumulation.h"

#include <algorithm>
#include <stdexcept>

#include "profile/SegmentWalk.h"

namespace {

// One tolerance serves three tests: the force-over-limit cut, the rounding of the row count and
// the zero-friction depth test.
constexpr double kTolerance = 1e-6;

// Throws std::invalid_argument with the given text when ok is false.
void Require(bool ok, const char* what)
{
    if (!ok) {
        throw std::invalid_argument(what);
    }
}

} // namespace

TSideAccumulation AccumulateSide(const TSideAccumulationInput& in)
{
    const std::size_t rows = in.gridF.size();
    const bool limited = in.limitMode != ESideLimit::kNone;
    // The limit span is checked only when a limit acts, so kNone callers may pass an empty one.
    Require(!limited || in.limit.size() >= rows, "side limit shorter than the grid");
    Require(in.perimeter.size() == 1 || in.perimeter.size() >= rows,
            "perimeter shorter than the grid");
    Require(in.sideFactor.size() >= rows, "side factors shorter than the grid");

    TSideAccumulation out;
    // All seven outputs start at zero, so row 1, which ends no interval, keeps 0 force, 0 limit
    // force and 0 sums.
    for (auto* v : {&out.GRIDF,
                    &out.GRIDFUSED,
                    &out.GRIDDQS,
                    &out.GRIDDQSLIM,
                    &out.GRIDQS,
                    &out.GRIDQSF,
                    &out.TZSIDE}) {
        v->assign(rows, 0.0);
    }
    // With no rows the empty vectors are returned before any use of index 0.
    if (rows == 0) {
        return out;
    }
    auto limitAt = [&](std::size_t i) {
        return limited ? in.limit[i] : 0.0;
    };
    auto used = [&](std::size_t i) {
        return limited ? std::min(out.GRIDF[i], limitAt(i)) : out.GRIDF[i];
    };

    // Row 1 only opens the first interval; its friction never forms a force alone.
    out.GRIDF[0] = in.gridF[0] * in.tensionFactor;
    out.GRIDFUSED[0] = used(0);
    // The friction that ends an interval at its top: cut to the row's limit in the FHWA and
    // USACE variant, as interpolated otherwise.
    double upper = in.limitMode == ESideLimit::kOnForceCutRow ? out.GRIDFUSED[0] : out.GRIDF[0];
    for (std::size_t i = 1; i < rows; ++i) {
        out.GRIDF[i] = in.gridF[i] * in.tensionFactor;
        out.GRIDFUSED[i] = used(i);
        const double perimeter = in.perimeter.size() == 1 ? in.perimeter[0] : in.perimeter[i];
        const double width = 0.5 * perimeter * in.increment;
        // Trapezoid of the interval: e.g. perimeter 4 ft, increment 1 ft (width 2), upper 0.5 ksf
        // and this row 0.7 ksf give (0.5 + 0.7) x 2 = 2.4 kips.
        double force = (upper + out.GRIDF[i]) * width;
        if (limited) {
            // With limits 0.5 and 0.5 the limit force is 2.0; the 2.4 above exceeds it by more
            // than 1e-6 and is cut to 2.0. GRIDDQSLIM records the limit force either way.
            const double forceLimit = (limitAt(i - 1) + limitAt(i)) * width;
            out.GRIDDQSLIM[i] = forceLimit;
            if (force - forceLimit > kTolerance) {
                force = forceLimit;
            }
        }
        out.GRIDDQS[i] = force;
        out.GRIDQS[i] = out.GRIDQS[i - 1] + force;
        out.GRIDQSF[i] = out.GRIDQSF[i - 1] + force * in.sideFactor[i];
        out.TZSIDE[i] =
            in.tzFactor == TzFactorOptionCode::kReduced ? out.GRIDQSF[i] : out.GRIDQS[i];
        // The next interval's upper end: with GRIDF 0.7 and a limit of 0.5, kOnForceCutRow carries
        // 0.5 and kOnForce carries 0.7.
        upper = in.limitMode == ESideLimit::kOnForceCutRow ? out.GRIDFUSED[i] : out.GRIDF[i];
    }
    return out;
}

int SideGridRows(const TRunState& s)
{
    const TPileData& p = s.PILEDATA;
    // Negated comparisons also refuse NaN lengths and increments.
    if (p.NSEG < 1 || !(p.INCREMENT > 0.0) || !(p.PILELENGTH >= 0.0)) {
        return 0;
    }
    // The tolerance stops a quotient such as 119.9999999 from losing a row: length 60 and
    // increment 0.5 give 120 + 1e-6, hence 121 rows.
    const double steps = p.PILELENGTH / p.INCREMENT + kTolerance;
    if (!(steps < kMaxGridPoints)) {
        return kMaxGridPoints;
    }
    return static_cast<int>(steps) + 1;
}

int SideRowSegment(const TRunState& s, int row)
{
    // Rows below 1 take segment 1, rows past NSEG take NSEG; without segments the result is 1.
    return std::clamp(row, 1, std::max(s.PILEDATA.NSEG, 1));
}

std::vector<double>
SideRowValues(const TRunState& s, const TArray1<double, kMaxSegments>& values, int rows)
{
    std::vector<double> out(static_cast<std::size_t>(std::max(rows, 0)));
    for (int j = 1; j <= rows; ++j) {
        out[static_cast<std::size_t>(j - 1)] = values[SideRowSegment(s, j)];
    }
    return out;
}

int SideIntervalSegment(const TRunState& s, int row)
{
    // Row 1 asks for segment 0, which the clamp turns into 1.
    return SideRowSegment(s, row - 1);
}

std::vector<double>
SideIntervalValues(const TRunState& s, const TArray1<double, kMaxSegments>& values, int rows)
{
    std::vector<double> out(static_cast<std::size_t>(std::max(rows, 0)));
    for (int j = 1; j <= rows; ++j) {
        out[static_cast<std::size_t>(j - 1)] = values[SideIntervalSegment(s, j)];
    }
    return out;
}

std::vector<double> SideGridUnitFriction(const TRunState& s, std::span<const double> ends, int rows)
{
    const TPileData& p = s.PILEDATA;
    const int nseg = p.NSEG;
    Require(ends.size() >= 2 * static_cast<std::size_t>(std::max(nseg, 0)),
            "unit friction profile shorter than the segments");
    std::vector<double> gridF(static_cast<std::size_t>(std::max(rows, 0)), 0.0);
    if (nseg < 1) {
        return gridF;
    }
    TSegmentBottoms b;
    SumSegmentBottoms(s.SEGDATA, std::min(nseg, kMaxSegments), b);
    TSegmentCursor cursor(b);
    for (int j = 1; j <= rows; ++j) {
        const double z = (j - 1) * p.INCREMENT;
        // Rows shallower than the zero-friction length by at least 1e-6 keep 0; a row on that
        // depth carries friction.
        if (z - p.ZEROFRICTION <= -kTolerance) {
            continue;
        }
        const int m = cursor.Find(z);
        const double len = b.length[static_cast<std::size_t>(m)];
        const double bottom = b.bottom[static_cast<std::size_t>(m)];
        const double top = ends[static_cast<std::size_t>(2 * m - 2)];
        const double bot = ends[static_cast<std::size_t>(2 * m - 1)];
        // The clamp keeps a depth outside the segment's span at its top or bottom value. Example:
        // top at 10, length 5, ends 0.2 and 0.4, depth 12 gives 0.2 + 0.2 / 5 x 2 = 0.28.
        const double into = std::clamp(z - (bottom - len), 0.0, std::max(len, 0.0));
        gridF[static_cast<std::size_t>(j - 1)] = len > 0.0 ? top + (bot - top) / len * into : top;
    }
    return gridF;
}

void StoreSideResult(TMethodResult& r, double increment, const TSideAccumulation& side)
{
    // Record arrays are 1-based and hold at most kMaxGridPoints rows.
    const int rows = std::min(static_cast<int>(side.GRIDQSF.size()), kMaxGridPoints);
    for (int j = 1; j <= rows; ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        r.PENETRATION[j] = (j - 1) * increment;
        r.SKIN[j] = side.GRIDQSF[i];
        r.UNITSKIN[j] = side.GRIDFUSED[i];
        r.TZSIDE[j] = side.TZSIDE[i];
    }
    r.COMPUTED = true;
}

double SideTensionFactor(const TPileData& p)
{
    return IsTension(p) ? p.TENSIONFACTOR : 1.0;
}

void StoreMethodSide(TRunState& s, EMethodCode code, const TMethodSide& side)
{
    const TPileData& p = s.PILEDATA;
    const int rows = SideGridRows(s);
    // Without rows the record is left untouched and not marked computed.
    if (rows == 0) {
        return;
    }
    const std::vector<double> gridF = SideGridUnitFriction(s, side.ends, rows);
    // An empty limit for kNone matches AccumulateSide, which reads the limit only when one acts.
    const std::vector<double> limit = side.limitMode == ESideLimit::kNone
                                          ? std::vector<double>{}
                                          : SideRowValues(s, s.SEGDATA.SEGFMAX, rows);
    const std::vector<double> factor = SideIntervalValues(s, s.SEGDATA.SEGRFS, rows);
    TSideAccumulationInput in;
    in.gridF = gridF;
    in.limit = limit;
    in.perimeter = side.perimeter;
    in.sideFactor = factor;
    in.increment = p.INCREMENT;
    in.tensionFactor = side.tensionFactor;
    in.limitMode = side.limitMode;
    in.tzFactor = p.TZFACTOR;
    StoreSideResult(s.RESULTS[code], p.INCREMENT, AccumulateSide(in));
    for (int j = 1; j <= rows; ++j) {
        s.GRID.GRIDDEPTH[j] = (j - 1) * p.INCREMENT;
    }
}
