/*
 * Turns a TGraphPlot into a TPlotView for drawing: data ranges rounded outward, the page's pixel
 * geometry (plot area, optional layer column, up to three graph rects) and the legend rows.
 * MakePlotView is the entry point. It calls PlotViewOf for ranges and legend, then LayoutPlot for
 * rects sized from the resolution and a font unit. Drawing code later calls ComputeTicks for a
 * view range and uses the Value/Pixel functions, which map linearly between a range and a rect,
 * with X on top reversing the Y direction. Font helpers scale a canvas's base height by a factor
 * in tenths and cap the result.
 */
#include "plot/PlotLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "plot/TGraphPlot.h"

namespace {

// Largest text height handed to a canvas; keeps absurd size factors from reaching the
// font engine.
constexpr std::int64_t kMaxFontHeight = 16384;
// Relative tolerance under which a ratio counts as a whole number, so that 2.0 / 0.1 gives 20
// and not 21 after rounding up.
constexpr long double kWholeTolerance = 1e-9L;
// Mantissa of the span below which the range step is one tenth of the power of ten.
const long double kLog10Of3 = std::log10(3.0L);

bool IsFinite(long double v)
{
    return std::isfinite(v);
}

long double SnapToWhole(long double v)
{
    const long double whole = std::nearbyint(v);
    if (std::fabs(v - whole) <= kWholeTolerance * std::max(1.0L, std::fabs(v))) {
        return whole;
    }
    return v;
}

// Ceiling above zero, floor otherwise, of a ratio taken as whole when it nearly is.
long double RoundAway(long double v)
{
    // A ratio of -3.2 gives -4 and 3.4 gives 4, while 20.0000000001 snaps to 20 instead of ceiling
    // to 21.
    v = SnapToWhole(v);
    return v > 0 ? std::ceil(v) : std::floor(v);
}

int ClampToInt(long double v, long double limit)
{
    // A NaN would pass through std::clamp unchanged and cannot be cast to int.
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<int>(std::clamp(v, -limit, limit));
}

// Limit of tick indices; a view range keeps far fewer ticks than this.
constexpr long double kTickIndexLimit = 1073741824.0L;

std::int64_t ScaledHeight(int baseFontHeight, int factor)
{
    // The factor is in tenths: base 20 and factor 12 give 24. The 64-bit product cannot overflow,
    // and llabs turns a negative base height positive.
    return std::llabs(static_cast<std::int64_t>(baseFontHeight) * FontFactor(factor) / 10);
}

} // namespace

std::int64_t FontFactor(int factor)
{
    // A factor of 0 becomes 1 and -15 becomes 15.
    return std::max<std::int64_t>(1, std::llabs(static_cast<std::int64_t>(factor)));
}

int ScaleFontHeight(int baseFontHeight, int factor)
{
    // The result is capped above but not below; a tiny base height can give 0 here, which
    // SelectScaledFont raises to 1.
    return static_cast<int>(std::min(ScaledHeight(baseFontHeight, factor), kMaxFontHeight));
}

int ScaleFontSize(const TPlotCanvas& canvas, int factor)
{
    return ScaleFontHeight(canvas.BaseFontHeight(), factor);
}

void SelectScaledFont(TPlotCanvas& canvas, int angle, int weight, int factor, TPlotColor color)
{
    TPlotFont font;
    font.Height = static_cast<int>(
        std::clamp<std::int64_t>(ScaledHeight(canvas.BaseFontHeight(), factor), 1, kMaxFontHeight));
    font.Weight = weight;
    font.Angle = angle;
    font.Color = color;
    canvas.SetFont(font);
}

int SelectFittingFont(TPlotCanvas& canvas,
                      int angle,
                      int weight,
                      int factor,
                      const std::function<bool()>& fits,
                      TPlotColor color)
{
    // The factor is capped to int because FontFactor(INT_MIN) is 2^31, one past int's largest
    // value.
    const auto select = [&](std::int64_t f) {
        SelectScaledFont(
            canvas,
            angle,
            weight,
            static_cast<int>(std::min<std::int64_t>(f, std::numeric_limits<int>::max())),
            color);
    };
    const std::int64_t largest = FontFactor(factor);
    // The largest size is tried first, so a text that fits costs one measurement.
    select(largest);
    if (fits()) {
        return static_cast<int>(std::min<std::int64_t>(largest, std::numeric_limits<int>::max()));
    }
    // A binary search over 1 .. largest - 1 finds the biggest factor that fits, relying on a text
    // that fails at one size also failing at every larger size. If none fits, best stays 1 and the
    // smallest font is kept.
    std::int64_t best = 1;
    std::int64_t low = 1;
    std::int64_t high = largest - 1;
    while (low <= high) {
        const std::int64_t middle = low + (high - low) / 2;
        select(middle);
        if (fits()) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // This is selected again because the last probe may have been a size that failed.
    select(best);
    return static_cast<int>(best);
}

void RoundRangeOutward(long double& minimum, long double& maximum)
{
    if (!IsFinite(minimum) || !IsFinite(maximum)) {
        return;
    }
    // A zero span is widened to 0.02. For 5 .. 5 the mantissa is 0.301, below log10 3, so the step
    // is 0.001 and the range is 4.99 .. 5.01.
    if (maximum == minimum) {
        maximum += 0.01L;
        minimum -= 0.01L;
    }
    const long double span = maximum - minimum;
    if (!(span > 0) || !IsFinite(span)) {
        return;
    }
    // With minimum -3 and maximum 34, the span is 37 and the mantissa 0.568, so the step is 10 and
    // the range becomes -10 .. 40. A span of 2.5 has mantissa 0.398, so its step drops to 0.1.
    const long double exponent = std::log10(span);
    const long double power = std::floor(exponent);
    long double step = std::pow(10.0L, power);
    // The mantissa is compared with a little slack so that a span of 0.3 counts as 3 tenths.
    if (exponent - power < kLog10Of3 - kWholeTolerance) {
        step /= 10;
    }
    minimum = step * RoundAway(minimum / step);
    maximum = step * RoundAway(maximum / step);
}

TPlotRange ComputeRange(const std::vector<const TLine*>& lines)
{
    TPlotRange range;
    for (const TLine* line : lines) {
        for (const TFloatPoint& p : line->PointList()) {
            // Non-finite points are ignored, so a NaN or infinity cannot widen the range.
            if (!IsFinite(p.X) || !IsFinite(p.Y)) {
                continue;
            }
            range.XMin = std::min(range.XMin, p.X);
            range.XMax = std::max(range.XMax, p.X);
            range.YMin = std::min(range.YMin, p.Y);
            range.YMax = std::max(range.YMax, p.Y);
        }
    }
    RoundRangeOutward(range.YMin, range.YMax);
    RoundRangeOutward(range.XMin, range.XMax);
    return range;
}

TPlotRange ComputeGraphRange(const TGraphPlot& plot, int graph)
{
    return ComputeRange(plot.Curves(graph));
}

long double MajorTickStep(long double span, int count)
{
    if (count <= 0 || !IsFinite(span) || !(span > 0)) {
        return 0;
    }
    // Worked cases for span 100: count 7 gives raw 14.3 and q 1, so 10; count 3 gives raw 33.3 and
    // q 3, so 20; count 2 gives raw 50 and q 5, so 50. A raw value of 95 gives q 9, so 100.
    const long double raw = span / count;
    const long double g = std::pow(10.0L, std::floor(std::log10(raw)));
    const long double q = std::trunc(SnapToWhole(raw / g));
    if (q < 2) {
        return g;
    }
    if (q < 5) {
        return 2 * g;
    }
    if (q < 9) {
        return 5 * g;
    }
    return 10 * g;
}

namespace {

void AxisTicks(long double minimum,
               long double maximum,
               int count,
               long double& step,
               int& low,
               int& high)
{
    // The stored step is the minor step, a fifth of the major one; count is the axis length
    // divided by the unit.
    step = MajorTickStep(maximum - minimum, count) / 5;
    low = 0;
    high = 0;
    if (!(step > 0) || !IsFinite(step)) {
        step = 0;
        return;
    }
    // Counted from 0: the lowest index whose value is still at or above the minimum, the
    // highest whose value is at or below the maximum.
    if (minimum <= -step) {
        // Indices count down from 0: minimum -7 with step 2 gives floor(3.5) = 3, so low is -3
        // (the value -6). A minimum above -step leaves low at 0, so index 0 stays in the record
        // even when 0 lies outside the range.
        low = -ClampToInt(std::floor(SnapToWhole(-minimum / step)), kTickIndexLimit);
    }
    if (maximum >= step) {
        // Maximum 9 with step 2 gives floor(4.5) = 4, the value 8.
        high = ClampToInt(std::floor(SnapToWhole(maximum / step)), kTickIndexLimit);
    }
}

} // namespace

TPlotTicks ComputeTicks(const TPlotRange& range, const TPlotRect& rect, int unit)
{
    // The unit is floored at 1 so the divisions below cannot be by zero.
    const int u = std::max(1, unit);
    const int n = std::abs(rect.Right - rect.Left) / u;
    const int m = std::abs(rect.Bottom - rect.Top) / u;
    TPlotTicks ticks;
    AxisTicks(range.XMin, range.XMax, n, ticks.Step.X, ticks.XLow, ticks.XHigh);
    AxisTicks(range.YMin, range.YMax, m, ticks.Step.Y, ticks.YLow, ticks.YHigh);
    return ticks;
}

long double PixelXExact(const TPlotRange& range, const TPlotRect& rect, long double x)
{
    const long double span = range.XMax - range.XMin;
    // A zero, NaN or infinite span puts every x on the left edge.
    if (!(span != 0) || !IsFinite(span)) {
        return rect.Left;
    }
    return rect.Left + (x - range.XMin) / span * (rect.Right - rect.Left);
}

long double PixelYExact(const TPlotRange& range, const TPlotRect& rect, long double y, bool xOnTop)
{
    const long double span = range.YMax - range.YMin;
    long double e = 0;
    if (span != 0 && IsFinite(span)) {
        e = (y - range.YMin) / span * (rect.Bottom - rect.Top);
    }
    // With X on top, values grow downward from the top edge; otherwise they grow upward from the
    // bottom edge.
    return xOnTop ? rect.Top + e : rect.Bottom - e;
}

int ToPixel(long double exact)
{
    if (std::isnan(exact)) {
        return 0;
    }
    // kPixelLimit keeps the int conversion defined, and a NaN maps to 0.
    return static_cast<int>(std::nearbyint(std::clamp(exact, -kPixelLimit, kPixelLimit)));
}

int ValueToPixelX(const TPlotRange& range, const TPlotRect& rect, long double x)
{
    // Rounded as an offset from the edge, which is a whole pixel.
    return rect.Left + ToPixel(PixelXExact(range, rect, x) - rect.Left);
}

int ValueToPixelY(const TPlotRange& range, const TPlotRect& rect, long double y, bool xOnTop)
{
    if (xOnTop) {
        // Each case rounds the offset from the edge that the range's minimum maps to, so the
        // minimum lands exactly on that edge.
        return rect.Top + ToPixel(PixelYExact(range, rect, y, true) - rect.Top);
    }
    return rect.Bottom - ToPixel(rect.Bottom - PixelYExact(range, rect, y, false));
}

bool PixelToValue(const TGraphPlot& plot, const TPlotView& view, int px, int py, TFloatPoint& value)
{
    value = TFloatPoint{};
    const TPlotGeometry& g = view.Geometry;
    int graph = -1;
    TPlotRect rect;
    // Only x chooses the graph: the first rect whose columns hold px wins, and a point in a gap
    // between graphs hits nothing.
    if (plot.ShowThree()) {
        for (int i = 0; i < 3; ++i) {
            if (px >= g.Graphs[i].Left && px <= g.Graphs[i].Right) {
                graph = i;
                rect = g.Graphs[i];
                break;
            }
        }
    } else if (px >= g.Plot.Left && px <= g.Plot.Right) {
        graph = 0;
        rect = g.Plot;
    }
    // A rect of zero width or height would divide by zero below.
    if (graph < 0 || rect.Right == rect.Left || rect.Bottom == rect.Top) {
        return false;
    }
    const TPlotRange& r = view.View[graph];
    // This inverts the linear mapping; a y outside the rect is still extrapolated, because only x
    // was tested.
    const long double tx = static_cast<long double>(px - rect.Left) / (rect.Right - rect.Left);
    const long double ty =
        plot.XOnTop() ? static_cast<long double>(py - rect.Top) / (rect.Bottom - rect.Top)
                      : static_cast<long double>(rect.Bottom - py) / (rect.Bottom - rect.Top);
    value.X = r.XMin + tx * (r.XMax - r.XMin);
    value.Y = r.YMin + ty * (r.YMax - r.YMin);
    return true;
}

TPlotGeometry
LayoutPlot(const TGraphPlot& plot, TPlotTarget target, const TPlotRect& page, int dX, int dY, int f)
{
    TPlotGeometry g;
    g.Page = page;
    g.Clip = page;
    g.DX = dX;
    g.DY = dY;
    TPlotRect& p = g.Plot;
    const bool titled = !plot.Title().empty();
    if (target == TPlotTarget::Printer) {
        // The printable page has no room reserved right of or below the axes; the vertical
        // offsets follow the horizontal resolution as the printed layout always has.
        p.Left = page.Left + 2 * f + dX / 8 + f / 8;
        p.Right = page.Right;
        if (plot.XOnTop()) {
            p.Top = page.Top + 2 * f + dX / 8 + f / 8;
            p.Bottom = page.Bottom;
        } else {
            p.Top = page.Top;
            p.Bottom = page.Bottom - 2 * f - dX / 8 - f / 8;
        }
        if (titled) {
            if (plot.TitleOnTop()) {
                p.Top += dY / 4;
            } else {
                // The title costs dY / 4 above the plot, but dY / 2 below it.
                p.Bottom -= dY / 2;
            }
        }
    } else {
        p.Left = page.Left + 2 * f + dX / 8 + f / 8;
        // Room is reserved on the right and bottom for the outer edge of ticks and labels.
        p.Right = page.Right - dX / 4 - f / 2;
        if (plot.XOnTop()) {
            p.Top = page.Top + 2 * f + dY / 8 + f / 8;
            p.Bottom = page.Bottom - dY / 4 - f / 2;
        } else {
            p.Top = page.Top + f / 2 + dY / 4;
            p.Bottom = page.Bottom - 2 * f - dY / 8 - f / 8;
        }
        // Only the window layout leaves room for the title.
        if (titled && target == TPlotTarget::Window) {
            if (plot.TitleOnTop()) {
                p.Top += f / 8 + f;
            } else {
                p.Bottom -= f;
            }
        }
    }
    if (plot.ShowLayers()) {
        const int oldRight = p.Right;
        // The layer column takes half of dX in a bitmap and a whole dX otherwise, and starts dX /
        // 5 right of the shrunk plot.
        p.Right -= target == TPlotTarget::Bitmap ? dX / 2 : dX;
        g.LayerColumn = TPlotRect{p.Right + dX / 5, p.Top, oldRight, p.Bottom};
    }
    if (plot.ShowThree()) {
        // The two gaps of 2f + dX / 4 each add up to 4f + dX / 2. With width 1000, f 20 and dX 96,
        // w is 290 and gap 64, giving 0..290, 354..644 and 708..1000; the third graph takes the
        // rounding remainder.
        const int w = (p.Right - p.Left - 4 * f - dX / 2) / 3;
        const int gap = 2 * f + dX / 4;
        g.Graphs[0] = TPlotRect{p.Left, p.Top, p.Left + w, p.Bottom};
        g.Graphs[1] =
            TPlotRect{g.Graphs[0].Right + gap, p.Top, g.Graphs[0].Right + gap + w, p.Bottom};
        g.Graphs[2] = TPlotRect{g.Graphs[1].Right + gap, p.Top, p.Right, p.Bottom};
    } else {
        // One graph fills all three entries, so callers can index Graphs the same way in both
        // layouts.
        g.Graphs = {p, p, p};
    }
    return g;
}

TPlotRect PrinterPageRect(const TPrinterMetrics& m,
                          double marginLeft,
                          double marginTop,
                          double marginRight,
                          double marginBottom)
{
    const auto pixels = [](double inches, int dpi) {
        // Inches times dots per inch are rounded; a non-finite result becomes 0, and anything else
        // is clamped to 0 .. 1e6.
        const double v = std::round(inches * dpi);
        return std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0, 1.0e6)) : 0;
    };
    // A margin is never less than the unprintable offset. Coordinates are relative to the
    // printable area: 0.5 inch at 600 dpi with offset 50 gives left 250.
    const int mL = std::max(pixels(marginLeft, m.DX), m.OffsetX);
    const int mR = std::max(pixels(marginRight, m.DX), m.OffsetX);
    const int mT = std::max(pixels(marginTop, m.DY), m.OffsetY);
    const int mB = std::max(pixels(marginBottom, m.DY), m.OffsetY);
    return TPlotRect{mL - m.OffsetX,
                     mT - m.OffsetY,
                     m.PrintableWidth + m.OffsetX - mR,
                     m.PrintableHeight + m.OffsetY - mB};
}

TPlotRect PrinterReach(const TPrinterMetrics& m)
{
    return TPlotRect{0, 0, std::max(0, m.PrintableWidth), std::max(0, m.PrintableHeight)};
}

std::vector<TLegendRow> BuildLegendRows(const TGraphPlot& plot)
{
    std::vector<TLegendRow> rows;
    for (int i = 0; i < plot.LineCount(); ++i) {
        const TLine& line = plot.Line(i);
        if (!line.Active) {
            continue;
        }
        TLegendRow row{i, line.GetCaption()};
        // Inactive lines get no row; the caption hook may rewrite a row's text, and the row keeps
        // the line's index i.
        if (plot.onGetCaption()) {
            plot.onGetCaption()(i, row.Text);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

TPlotView PlotViewOf(const TGraphPlot& plot)
{
    TPlotView view;
    for (int graph = 0; graph < 3; ++graph) {
        // Curves takes 1-based graph numbers. View and Full start out as the same computed range.
        view.View[graph] = ComputeGraphRange(plot, graph + 1);
        view.Full[graph] = view.View[graph];
    }
    view.Legend = BuildLegendRows(plot);
    return view;
}

TPlotView MakePlotView(const TGraphPlot& plot,
                       const TPlotCanvas& canvas,
                       TPlotTarget target,
                       const TPlotRect& page,
                       int dX,
                       int dY)
{
    TPlotView view = PlotViewOf(plot);
    view.Target = target;
    // Without a window there is no saved-bitmap quirk to keep: a bitmap gets the full screen
    // layout, title included.
    const TPlotTarget layout =
        target == TPlotTarget::Printer ? TPlotTarget::Printer : TPlotTarget::Window;
    // The font unit f is the canvas's base font height scaled by the chart's size factor.
    view.Geometry = LayoutPlot(plot, layout, page, dX, dY, ScaleFontSize(canvas, plot.SizeFont()));
    return view;
}
