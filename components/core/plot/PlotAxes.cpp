// Axes and captions of the chart: grid lines, ticks and their labels, the axis captions and the
// title.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "entry/NumberFormat.h"
#include "plot/PlotDrawing.h"
#include "plot/PlotDrawingDetail.h"
#include "plot/TGraphPlot.h"

using namespace PlotDrawingDetail;

namespace {

// Significant digits of tick labels.
constexpr int kTickLabelDigits = 4;

// Tick indices of an axis worth visiting: those of the record that can fall inside the view.
void VisibleTickSpan(long double minimum,
                     long double maximum,
                     long double step,
                     int low,
                     int high,
                     int& first,
                     int& last)
{
    // The limit of 2^30 keeps the int casts below defined when the view is very large compared
    // with the step. One extra index is taken on each side so that ticks on the view's edges are
    // visited; the caller still drops any tick whose pixel falls outside the rect.
    const long double limit = 1073741824.0L;
    const long double lo = std::clamp(std::floor(minimum / step) - 1, -limit, limit);
    const long double hi = std::clamp(std::ceil(maximum / step) + 1, -limit, limit);
    // The span is narrowed to the record's low .. high. When the two do not overlap, first exceeds
    // last and the caller's loop runs zero times.
    first = std::max(low, static_cast<int>(lo));
    last = std::min(high, static_cast<int>(hi));
}

bool Titled(const TGraphPlot& plot)
{
    return !plot.Title().empty();
}

// Selects the bold caption font of the chart's size for a text, made smaller only as far as
// it must be for the text to be at most `room` pixels long (a small saved picture keeps the
// chart's pixel sizes); answers the text's length.
int SelectCaptionFont(Context& c, int angle, const std::string& text, int room)
{
    // The lambda measures with whatever font SelectFittingFont has just selected, so it must be
    // rebuilt per text.
    SelectFittingFont(c.canvas, angle, kFontWeightBold, c.plot.SizeFont(), [&] {
        return c.canvas.TextWidth(text) <= room;
    });
    // The width is measured again after the final selection, because the last fits() call may have
    // been made with a size that was then rejected.
    return c.canvas.TextWidth(text);
}

// A start that keeps `length` pixels from it within first .. last.
int KeepWithin(int start, int length, int first, int last)
{
    // std::max keeps std::clamp's lower bound at or below its upper bound. A text longer than the
    // room is pinned to first: start 10, length 300, first 5, last 200 gives clamp(10, 5, 5) = 5.
    return std::clamp(start, first, std::max(first, last - length));
}

void DrawTitle(Context& c)
{
    if (!Titled(c.plot)) {
        return;
    }
    const TPlotRect& page = c.view.Geometry.Page;
    const TPlotRect room = ClearOfPageEdges(c.view.Geometry);
    const std::string& title = c.plot.Title();
    const int w = SelectCaptionFont(c, kAngleHorizontal, title, room.Width());
    const int h = c.canvas.TextHeight(title);
    // The title is centred on the page, held inside the edge margin, and put on the page's top or
    // bottom edge.
    c.canvas.TextOut(KeepWithin((page.Left + page.Right - w) / 2, w, room.Left, room.Right),
                     c.plot.TitleOnTop() ? page.Top : page.Bottom - h,
                     title);
}

// An upward caption centred between `top` and `bottom` (its text runs up from its lower end),
// kept on the page.
void DrawUpwardCaption(Context& c, int x, int top, int bottom, const std::string& text)
{
    const TPlotRect room = ClearOfPageEdges(c.view.Geometry);
    const int w = SelectCaptionFont(c, kAngleUpward, text, room.Height());
    // The lower end is the midpoint plus half the width: top 100, bottom 500 and w 200 give lower
    // 400, so the text spans 200 .. 400.
    const int lower = (top + bottom + w) / 2;
    // The text occupies lower - w .. lower.
    c.canvas.TextOut(x, KeepWithin(lower - w, w, room.Top, room.Bottom) + w, text);
}

} // namespace

namespace PlotDrawingDetail {

void DrawAxes(Context& c, int graph, const TPlotRect& rect)
{
    // graph is 1-based, while the view's arrays are 0-based.
    const TPlotTicks& t = c.view.Ticks[graph - 1];
    const TPlotRange& range = c.view.View[graph - 1];
    const bool xOnTop = c.plot.XOnTop();
    // The caller's pen width is saved here and restored at the end, while axes are drawn one pixel
    // wide.
    const int keptWidth = c.tools.Pen().Width;
    c.tools.PenWidth(1);
    SelectScaledFont(c.canvas, kAngleHorizontal, kFontWeightNormal, c.plot.SizeFont());
    // XHigh > XLow needs at least two tick indices; a zero step from the tick record leaves both
    // at 0 and skips the axis.
    if (t.XHigh > t.XLow) {
        int first = 0, last = -1;
        VisibleTickSpan(range.XMin, range.XMax, t.Step.X, t.XLow, t.XHigh, first, last);
        for (int k = first; k <= last; ++k) {
            const int px = ValueToPixelX(range, rect, k * t.Step.X);
            if (px < rect.Left || px > rect.Right) {
                continue;
            }
            // Every index that is a multiple of 5, including 0 and negative ones, is a major tick
            // because the step is a fifth of the major step. Each gets a dotted grid line across
            // the graph and a label.
            if (k % 5 == 0) {
                c.tools.PenStyle(TPlotPenStyle::Dot);
                c.canvas.MoveTo(px, rect.Top);
                c.canvas.LineTo(px, rect.Bottom);
                c.tools.PenStyle(TPlotPenStyle::Solid);
                const std::string label = FormatFloatGeneral(k * t.Step.X, kTickLabelDigits);
                const int w = c.canvas.TextWidth(label);
                const int h = c.canvas.TextHeight(label);
                // The label is centred on the tick, above the top edge or below the bottom edge
                // according to where the X axis sits.
                c.canvas.TextOut(px - w / 2,
                                 xOnTop ? rect.Top - h - c.dY / 32 : rect.Bottom + c.dY / 16,
                                 label);
            }
            const int edge = xOnTop ? rect.Top : rect.Bottom;
            c.canvas.MoveTo(px, edge);
            // Tick marks point into the graph by a sixteenth of dY.
            c.canvas.LineTo(px, xOnTop ? edge + c.dY / 16 : edge - c.dY / 16);
        }
    }
    if (t.YHigh > t.YLow) {
        SelectScaledFont(c.canvas, kAngleUpward, kFontWeightNormal, c.plot.SizeFont());
        int first = 0, last = -1;
        VisibleTickSpan(range.YMin, range.YMax, t.Step.Y, t.YLow, t.YHigh, first, last);
        // Ordering the edges lets the visibility test hold whichever way the rect's vertical edges
        // run.
        const int top = std::min(rect.Top, rect.Bottom);
        const int bottom = std::max(rect.Top, rect.Bottom);
        for (int k = first; k <= last; ++k) {
            const int py = ValueToPixelY(range, rect, k * t.Step.Y, xOnTop);
            if (py < top || py > bottom) {
                continue;
            }
            if (k % 5 == 0) {
                c.tools.PenStyle(TPlotPenStyle::Dot);
                c.canvas.MoveTo(rect.Left, py);
                c.canvas.LineTo(rect.Right, py);
                c.tools.PenStyle(TPlotPenStyle::Solid);
                const std::string label = FormatFloatGeneral(k * t.Step.Y, kTickLabelDigits);
                const int w = c.canvas.TextWidth(label);
                const int h = c.canvas.TextHeight(label);
                // The font is upward here, so the label's height is its horizontal extent and its
                // width runs up from the start point; py + w / 2 centres it on the tick.
                c.canvas.TextOut(rect.Left - h - c.dX / 32, py + w / 2, label);
            }
            c.canvas.MoveTo(rect.Left, py);
            c.canvas.LineTo(rect.Left + c.dX / 16, py);
        }
    }
    c.tools.PenWidth(keptWidth);
}

void DrawCaptionsOneGraph(Context& c)
{
    const TGraphPlot& plot = c.plot;
    const TPlotRect& page = c.view.Geometry.Page;
    const bool titled = Titled(plot);
    const std::string x = AxisCaption(plot.XCaption(), plot.XUnits(), plot.Units());
    const TPlotRect room = ClearOfPageEdges(c.view.Geometry);
    const int w = SelectCaptionFont(c, kAngleHorizontal, x, room.Width());
    const int h = c.canvas.TextHeight(x);
    int top = 0;
    if (plot.XOnTop()) {
        // With the title also on top, the X caption moves down by f / 8 + f to leave the title its
        // line.
        top = page.Top + (plot.TitleOnTop() && titled ? c.f / 8 + c.f : 0);
    } else {
        top = page.Bottom - h - (titled && !plot.TitleOnTop() ? c.f / 8 + c.f : 0);
    }
    c.canvas.TextOut(
        KeepWithin((std::abs(page.Left + page.Right) - w) / 2, w, room.Left, room.Right),
        top,
        x);
    DrawTitle(c);
    const std::string y = AxisCaption(plot.YCaption(), plot.YUnits(), plot.Units());
    DrawUpwardCaption(c, page.Left, page.Top, page.Bottom, y);
}

void DrawCaptionsThreeGraphs(Context& c)
{
    const TGraphPlot& plot = c.plot;
    const TPlotGeometry& g = c.view.Geometry;
    const bool titled = Titled(plot);
    DrawTitle(c);
    // Each graph has its own caption and units, all expanded with the plot's one unit system.
    const std::string xs[3] = {AxisCaption(plot.XCaption(), plot.XUnits(), plot.Units()),
                               AxisCaption(plot.XCaption2(), plot.XUnits2(), plot.Units()),
                               AxisCaption(plot.XCaption3(), plot.XUnits3(), plot.Units())};
    const std::string ys[3] = {AxisCaption(plot.YCaption(), plot.YUnits(), plot.Units()),
                               AxisCaption(plot.YCaption2(), plot.YUnits2(), plot.Units()),
                               AxisCaption(plot.YCaption3(), plot.YUnits3(), plot.Units())};
    const TPlotRect room = ClearOfPageEdges(c.view.Geometry);
    for (int i = 0; i < 3; ++i) {
        const TPlotRect& r = g.Graphs[i];
        const int w = SelectCaptionFont(c, kAngleHorizontal, xs[i], room.Width());
        const int h = c.canvas.TextHeight(xs[i]);
        int top = 0;
        if (plot.XOnTop()) {
            // Offsets here are in dY steps, while the one-graph layout uses the font unit f.
            top = g.Page.Top + c.dY / 16 + (titled && plot.TitleOnTop() ? c.dY / 4 : 0);
        } else {
            top = g.Page.Bottom - c.dY / 16 - h - (titled && !plot.TitleOnTop() ? c.dY / 4 : 0);
        }
        c.canvas.TextOut(KeepWithin((std::abs(r.Left + r.Right) - w) / 2, w, room.Left, room.Right),
                         top,
                         xs[i]);
    }
    // A saved bitmap centres the captions on the plot, the window and the page on the page.
    const TPlotRect& span = c.view.Target == TPlotTarget::Bitmap ? g.Plot : g.Page;
    for (int i = 0; i < 3; ++i) {
        // Each Y caption sits left of its graph by an eighth of dX plus two font units.
        DrawUpwardCaption(c, g.Graphs[i].Left - c.dX / 8 - 2 * c.f, span.Top, span.Bottom, ys[i]);
    }
}

} // namespace PlotDrawingDetail

std::string AxisCaption(const std::string& caption, const std::string& units, int unitSystem)
{
    // With no units the caption stands alone, without empty parentheses.
    if (units.empty()) {
        return caption;
    }
    return caption + " (" + ExpandUnitPlaceholders(units, unitSystem) + ")";
}
