// A saved or printed chart keeps its texts on the picture: the legend box and its rows, the
// axis captions, the title and the tick labels lie inside the page whatever its size, the
// chart's font size and the number of curves. The legend box stays inside the plot frame
// where it fits there, at the chart's own font or, for a large one, at no less than the
// default size; else it stays on the page at a font as small as that needs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plot/PlotDrawing.h"
#include "plot/PlotRecordingCanvas.h"
#include "plot/TGraphPlot.h"

namespace {

using Kind = TPlotRecordingCanvas::Kind;
using Op = TPlotRecordingCanvas::Operation;

// The base font of a bitmap canvas at the window's 96 pixels per inch: 8 points.
constexpr int kBitmapFontHeight = 11;
constexpr int kScreenDpi = 96;

const char* const kMethods[] =
    {"User Spec.", "FHWA", "USACE", "Lambda", "API", "NGI", "MTD", "FUGRO", "UWA"};

// A capacity plot of `curves` methods down to 75 ft.
void MakeCapacityPlot(TGraphPlot& plot, int curves, const char* xCaption, bool xOnTop)
{
    plot.SetCaption("Total Capacity vs Depth");
    plot.SetXCaption(xCaption);
    plot.SetXUnits("F1");
    plot.SetYCaption("Depth ");
    plot.SetYUnits("L2");
    plot.SetXOnTop(xOnTop);
    plot.SetLineCount(curves);
    plot.SetPointCount(16);
    for (int i = 0; i < curves; ++i) {
        plot.Line(i).Name = kMethods[i];
        for (int j = 0; j < 16; ++j) {
            plot.Point(i, j) = {(30.0L + 3 * i) * j, 5.0L * j};
        }
    }
}

struct TBox
{
    int Left, Top, Right, Bottom; // exclusive right and bottom
};

// Where a text lies: horizontal text from its top-left corner, upward text runs up from its
// point and occupies its height to the right.
TBox TextBox(const Op& op)
{
    const int w = static_cast<int>(op.Text.size()) * (op.Font.Height / 2);
    const int h = op.Font.Height;
    if (op.Font.Angle == kAngleUpward) {
        return {op.X1, op.Y1 - w, op.X1 + h, op.Y1};
    }
    return {op.X1, op.Y1, op.X1 + w, op.Y1 + h};
}

bool Within(const TBox& b, const TPlotRect& area)
{
    return b.Left >= area.Left && b.Top >= area.Top && b.Right <= area.Right
           && b.Bottom <= area.Bottom;
}

std::string Describe(const TBox& b)
{
    return "(" + std::to_string(b.Left) + ", " + std::to_string(b.Top) + ") - ("
           + std::to_string(b.Right) + ", " + std::to_string(b.Bottom) + ")";
}

// Where the legend goes and at what font.
enum class ELegend
{
    InFrameAtChartFont,
    InFrameAtDefaultSizeOrMore,
    OnPage
};

struct TCase
{
    const char* what;
    int width, height; // the picture, in pixels
    int curves;
    int sizeFont;
    const char* xCaption;
    const char* title;
    ELegend legend;
};

// A picture saved from a chart window of 1100 x 700 whose legend list sits in the plot's
// bottom-right corner, where the window puts it.
TLegendPlacement WindowLegend(int curves)
{
    const int listHeight = curves * 17 + 3;
    return {1100 - 30 - 80, 700 - 30 - listHeight, 1100, 700};
}

TEST(PlotTextsFit, SavedPictureKeepsItsLegendAndTextsInside)
{
    constexpr ELegend kAtChartFont = ELegend::InFrameAtChartFont;
    constexpr ELegend kAtDefaultSize = ELegend::InFrameAtDefaultSizeOrMore;
    constexpr ELegend kOnPage = ELegend::OnPage;
    const TCase cases[] = {
        // Plot > Save To Disk with the dialog's own values: 6 x 4 inches at 72 per inch.
        {"432 x 288, eight methods", 432, 288, 8, 10, "Total Capacity ", "", kAtChartFont},
        {"432 x 288, all nine methods", 432, 288, 9, 10, "Total Capacity ", "", kAtChartFont},
        // Font Size 30 makes the legend taller than the picture, 20 than the plot.
        {"432 x 288, font size 30", 432, 288, 8, 30, "Total Capacity ", "", kAtDefaultSize},
        {"432 x 288, font size 20", 432, 288, 8, 20, "Total Capacity ", "", kAtDefaultSize},
        // 3 x 1.5 inches: nine rows of the chart's font are taller than the picture.
        {"216 x 108, all nine methods", 216, 108, 9, 10, "Total Capacity ", "", kOnPage},
        // 2 x 1.5 inches: the longest caption and a title are wider than the picture.
        {"144 x 108, a long caption",
         144,
         108,
         3,
         10,
         "Accumulated Skin Friction ",
         "Steel pipe pile in layered sand and clay",
         kOnPage},
    };
    for (const TCase& c : cases) {
        for (const bool xOnTop : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (xOnTop ? ", x on top" : ", x at the bottom"));
            TGraphPlot plot;
            MakeCapacityPlot(plot, c.curves, c.xCaption, xOnTop);
            plot.SetSizeFont(c.sizeFont);
            plot.SetTitle(c.title);
            TPlotRecordingCanvas canvas(kBitmapFontHeight);
            const TPlotRect page{0, 0, c.width, c.height};
            // As the chart window saves: the bitmap layout at the window's resolution.
            TPlotView view = PlotViewOf(plot);
            view.Target = TPlotTarget::Bitmap;
            view.LegendPlace = WindowLegend(c.curves);
            view.Geometry = LayoutPlot(plot,
                                       TPlotTarget::Bitmap,
                                       page,
                                       kScreenDpi,
                                       kScreenDpi,
                                       ScaleFontSize(canvas, plot.SizeFont()));
            DrawPlot(plot, view, canvas);

            std::vector<Op> boxes;
            for (const Op& op : canvas.Of(Kind::Rectangle)) {
                if (op.Brush.Style == TPlotBrushStyle::Solid && op.Brush.Color == kPlotWhite) {
                    boxes.push_back(op);
                }
            }
            ASSERT_EQ(boxes.size(), 1U) << "the legend box";
            const TPlotRect box = boxes[0].Rect;
            const TBox boxArea{box.Left, box.Top, box.Right, box.Bottom};
            EXPECT_TRUE(Within(boxArea, page)) << "legend box " << Describe(boxArea);

            const TPlotRect& p = view.Geometry.Plot;
            const TPlotRect frame{p.Left, p.Top, p.Right + 1, p.Bottom + 1};
            if (c.legend != kOnPage) {
                EXPECT_TRUE(Within(boxArea, frame))
                    << "legend box " << Describe(boxArea) << " in the frame "
                    << Describe({frame.Left, frame.Top, frame.Right, frame.Bottom});
            }

            std::vector<bool> rowShown(static_cast<std::size_t>(c.curves), false);
            for (const Op& op : canvas.Of(Kind::Text)) {
                const TBox b = TextBox(op);
                EXPECT_TRUE(Within(b, page)) << "\"" << op.Text << "\" at " << Describe(b);
                for (int i = 0; i < c.curves; ++i) {
                    if (op.Text != kMethods[i]) {
                        continue;
                    }
                    rowShown[static_cast<std::size_t>(i)] = true;
                    EXPECT_TRUE(Within(b, box)) << "\"" << op.Text << "\" in the legend box";
                    if (c.legend == kAtChartFont) {
                        EXPECT_EQ(op.Font.Height, kBitmapFontHeight * c.sizeFont / 10);
                    } else if (c.legend == kAtDefaultSize) {
                        EXPECT_GE(op.Font.Height, kBitmapFontHeight);
                        EXPECT_LT(op.Font.Height, kBitmapFontHeight * c.sizeFont / 10);
                    }
                }
            }
            for (int i = 0; i < c.curves; ++i) {
                EXPECT_TRUE(rowShown[static_cast<std::size_t>(i)]) << kMethods[i] << "'s row";
            }
        }
    }
}

} // namespace
