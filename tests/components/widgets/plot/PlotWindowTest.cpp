/*
 * Drives a plot window (TPlotForm) built over a TGraphPlot through its menu actions, synthetic
 * mouse events and dialogs, and checks the plot's data, the window's geometry, saved bitmaps and
 * printed PDFs. The fixture routes message boxes, modal dialog runs, save-file requests, printer
 * availability and print dialogs to lambdas that record what was asked and answer from fixture
 * fields. m_answer acts on each modal dialog before its result is read, so a test sets m_answer,
 * m_saveAs or m_printTo before triggering an action; the lambdas read them at the moment of the
 * call. Helpers find child widgets by object name, send mouse events to the paint box, and turn
 * pixels into values from the form's plot rectangle and view range.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMarginsF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestApplication.h"
#include "entry/TDataEdit.h"
#include "plot/TGraphPlot.h"
#include "plot/TPlotForm.h"
#include "plot/TdlgFormat.h"
#include "plot/TfrmActiveLines.h"
#include "plot/TfrmGraphCaption.h"
#include "plot/TfrmLineNames.h"
#include "seams/FileDialogSeam.h"
#include "seams/MessageSeam.h"
#include "seams/ModalDialogSeam.h"
#include "seams/PrintSeam.h"

namespace {

// Values compared after a pixel-to-value conversion carry float rounding only.
constexpr long double kValueTolerance = 1e-9L;

// Curves of straight lines from (0, 0): curve i reaches x = 100 - i, y = 50 at its last point,
// so the full range is 0 .. 100 by 0 .. 50.
void MakeCurves(TGraphPlot& plot, int curves, int points = 11)
{
    plot.SetCaption("Total Capacity vs Depth");
    plot.SetXCaption("Total Capacity ");
    plot.SetXUnits("F1");
    plot.SetYCaption("Depth ");
    plot.SetYUnits("L2");
    // Line and point counts are set before any Point(i, j) is written, since the loop below fills
    // indices up to curves - 1 and points - 1.
    plot.SetLineCount(curves);
    plot.SetPointCount(points);
    for (int i = 0; i < curves; ++i) {
        for (int j = 0; j < points; ++j) {
            // t runs from 0 to 1 in steps of 1 / (points - 1). With the default 11 points, j = 5
            // gives t = 0.5, so curve index 2 gets the point (49, 25).
            const long double t = static_cast<long double>(j) / (points - 1);
            plot.Point(i, j) = {t * (100 - i), t * 50};
        }
    }
}

// The window's parts, found by their names as a user's tools find them.
QListWidget* LegendOf(const TPlotForm& form)
{
    // findChild searches all descendants and returns nullptr when no child has that object name.
    // Callers dereference the result directly, so these names must match the form's object names.
    return form.findChild<QListWidget*>("Legend");
}
QWidget* PaintBoxOf(const TPlotForm& form)
{
    return form.findChild<QWidget*>("PaintBox");
}
QAction* ItemOf(const TPlotForm& form, const char* name)
{
    return form.findChild<QAction*>(name);
}
QMenu* MenuOf(const TPlotForm& form, const char* name)
{
    return form.findChild<QMenu*>(name);
}

class PlotWindow : public ::testing::Test
{
protected:
    // Runs before each test. Widgets need the application set up first, and Path needs a usable
    // temporary directory.
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(m_dir.isValid());
    }

    std::unique_ptr<TPlotForm> Open(TGraphPlot& plot)
    {
        // Fixed 800 by 600 size plus a round of event processing, so the layout and
        // View().Geometry have settled before a test reads pixel positions from them.
        auto form = std::make_unique<TPlotForm>(plot);
        form->resize(800, 600);
        form->show();
        QApplication::processEvents();
        return form;
    }

    // Every file a test writes goes under m_dir, which QTemporaryDir removes together with its
    // contents when the fixture is destroyed.
    std::string Path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    static void Send(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        // On release no button is held any more. On a press, move or double-click, the given
        // button counts as held. With Qt::NoButton a move is a plain hover.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type,
                          QPointF(at),
                          target->mapToGlobal(QPointF(at)),
                          button,
                          held,
                          Qt::NoModifier);
        // sendEvent delivers the event synchronously, so the form's state can be checked on the
        // very next line.
        QCoreApplication::sendEvent(target, &event);
    }

    static void Drag(TPlotForm& form, QPoint from, QPoint to)
    {
        // One press, one move and one release. The zoom rectangle runs straight from 'from' to
        // 'to' with no points in between.
        Send(PaintBoxOf(form), QEvent::MouseButtonPress, Qt::LeftButton, from);
        Send(PaintBoxOf(form), QEvent::MouseMove, Qt::LeftButton, to);
        Send(PaintBoxOf(form), QEvent::MouseButtonRelease, Qt::LeftButton, to);
    }

    static void RightClick(TPlotForm& form, QPoint at)
    {
        Send(PaintBoxOf(form), QEvent::MouseButtonPress, Qt::RightButton, at);
        Send(PaintBoxOf(form), QEvent::MouseButtonRelease, Qt::RightButton, at);
    }

    // Value under a pixel of graph 1, from the plot rectangle and the view range.
    static long double XAt(const TPlotForm& form, int px)
    {
        // Linear map across the plot rectangle: the fraction of the way from Left to Right times
        // the view span. Example: Left 50, Right 750, view 0 .. 100 and px 400 give 0 + 350 / 700
        // * 100 = 50. Only graph 1's range, View[0], is used.
        const TPlotRect& p = form.View().Geometry.Plot;
        const TPlotRange& r = form.View().View[0];
        return r.XMin
               + static_cast<long double>(px - p.Left) / (p.Right - p.Left) * (r.XMax - r.XMin);
    }
    static long double YAt(const TPlotForm& form, int py)
    {
        // Same linear rule vertically: Top maps to YMin and Bottom to YMax, so a larger py gives a
        // larger value in this map.
        const TPlotRect& p = form.View().Geometry.Plot;
        const TPlotRange& r = form.View().View[0];
        return r.YMin
               + static_cast<long double>(py - p.Top) / (p.Bottom - p.Top) * (r.YMax - r.YMin);
    }

    static QStringList LegendTexts(const TPlotForm& form)
    {
        // Row texts in legend order, so a whole legend can be compared in one expectation.
        QStringList texts;
        for (int i = 0; i < LegendOf(form)->count(); ++i) {
            texts << LegendOf(form)->item(i)->text();
        }
        return texts;
    }

    template<typename T>
    static T* Child(QDialog& dialog, const char* name)
    {
        // EXPECT_NE records a failure that names the missing child but lets the test continue, and
        // the caller then gets nullptr.
        T* child = dialog.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static void Click(QDialog& dialog, const char* name)
    {
        // A missing button is reported by Child and then skipped rather than dereferenced.
        if (auto* button = Child<QPushButton>(dialog, name)) {
            button->click();
        }
    }

    QTemporaryDir m_dir;
    // Text of each message request, in the order the form raised them.
    std::vector<std::string> m_messages;
    std::vector<TSaveFileRequest> m_fileRequests;
    // Run on each modal dialog before its result is taken. When it is empty, the dialog's result
    // is returned as it stands.
    std::function<void(QDialog&)> m_answer;
    int m_dialogsShown = 0;
    // Path handed back for every save-file request.
    std::string m_saveAs;
    // When empty, the print lambda returns false. Otherwise the printer is sent to a PDF at this
    // path.
    std::string m_printTo;
    int m_printDialogs = 0;

private:
    // Each message's text is recorded and the request is answered EMessageResult::Ok.
    TMessageSeam::Override m_answers{[this](const TMessageRequest& request) {
        m_messages.push_back(request.text);
        return EMessageResult::Ok;
    }};
    // Counts the dialog, lets m_answer fill fields or press buttons, then returns dialog.result().
    // A dialog that m_answer leaves unaccepted yields whatever result it holds, 0 in the
    // refused-entry case below.
    TModalDialogSeam::Override m_dialogs{[this](QDialog& dialog) {
        ++m_dialogsShown;
        if (m_answer) {
            m_answer(dialog);
        }
        return dialog.result();
    }};
    // Records the whole request (filter, default suffix) so tests can check what was asked, then
    // returns m_saveAs.
    TSaveFileSeam::Override m_saveFiles{[this](const TSaveFileRequest& request) {
        m_fileRequests.push_back(request);
        return m_saveAs;
    }};
    // Reports no printer available for the whole fixture.
    TPrinterAvailabilitySeam::Override m_noPrinter{[] {
        return false;
    }};
    // Counts each print dialog. With a path set, the printer's output becomes a real PDF file, so
    // printing can be checked on disk.
    TPrintSeam::Override m_print{[this](QPrinter& printer, QWidget*) {
        ++m_printDialogs;
        if (m_printTo.empty()) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_printTo));
        return true;
    }};
};

// ---- opening and the legend ---------------------------------------------------------------

TEST_F(PlotWindow, TwentyFiveCurvesOpenWithTwentyRowsAndActiveCurvesChangesThem)
{
    TGraphPlot plot;
    MakeCurves(plot, 25);
    auto form = Open(plot);
    // Of 25 curves, only 20 get a legend row and a curve menu item at opening.
    EXPECT_EQ(LegendOf(*form)->count(), 20);
    EXPECT_EQ(form->CurveItems().size(), 20U);
    EXPECT_TRUE(LegendOf(*form)->isVisible());
    EXPECT_TRUE(ItemOf(*form, "PlotLegend")->isVisible());

    // The Active curves dialog runs through the modal-dialog lambda. This answer activates every
    // curve and then confirms with OK.
    m_answer = [](QDialog& dialog) {
        Click(dialog, "btnActivateAll");
        Click(dialog, "btnOK");
    };
    ItemOf(*form, "ActiveGraphs")->trigger();
    EXPECT_EQ(LegendOf(*form)->count(), 25);
    EXPECT_EQ(form->CurveItems().size(), 25U);
    // Each curve item's data holds its curve index, here the last, 24.
    EXPECT_EQ(form->CurveItems()[24]->data().toInt(), 24);

    m_answer = [](QDialog& dialog) {
        Click(dialog, "btnDeactivateAll");
        Click(dialog, "btnOK");
    };
    ItemOf(*form, "ActiveGraphs")->trigger();
    EXPECT_EQ(LegendOf(*form)->count(), 0);
    EXPECT_TRUE(form->CurveItems().empty());

    // Cancel leaves the curves as they are.
    m_answer = [](QDialog& dialog) {
        Click(dialog, "btnActivateAll");
        Click(dialog, "btnCancel");
    };
    ItemOf(*form, "ActiveGraphs")->trigger();
    EXPECT_EQ(LegendOf(*form)->count(), 0);
    // The plot's own flags are unchanged as well: curve 0 stayed inactive from the previous round.
    EXPECT_FALSE(plot.Line(0).Active);
}

TEST_F(PlotWindow, ActiveCurvesDialogTogglesFlags)
{
    std::vector<std::string> names{"A", "B", "C"};
    // The third flag is neither constant, so the toggle can be checked on unrecognised text.
    std::vector<std::string> flags{kActiveFlag, kInactiveFlag, "?"};
    EnsureApplication();
    TfrmActiveLines dialog(names, flags);
    // A row's text is built from its flag followed by the name.
    EXPECT_EQ(dialog.lbLines->item(1)->text().toStdString(), " no  :    B");
    dialog.ToggleRow(0);
    dialog.ToggleRow(1);
    dialog.ToggleRow(2); // anything but " yes : " becomes " yes : "
    EXPECT_EQ(flags, (std::vector<std::string>{kInactiveFlag, kActiveFlag, kActiveFlag}));
    dialog.lbLines->clearSelection();
    dialog.lbLines->item(0)->setSelected(true);
    dialog.lbLines->item(2)->setSelected(true);
    // Only selected rows flip: row 0 goes from inactive to active and row 2 from active to
    // inactive, while row 1 keeps its flag.
    dialog.ToggleSelected();
    EXPECT_EQ(flags, (std::vector<std::string>{kActiveFlag, kActiveFlag, kInactiveFlag}));
    // The row's text follows its new flag.
    EXPECT_EQ(dialog.lbLines->item(2)->text().toStdString(), " no  :    C");
}

// Return on a focused button presses it, as Space does, and does not close the dialog.
TEST_F(PlotWindow, ReturnAndSpacePressTheActiveCurvesDialogsFocusedButton)
{
    struct TCase
    {
        const char* button;
        Qt::Key key;
        const char* flag;
    };
    const TCase cases[] = {
        {"btnActivateAll", Qt::Key_Return, kActiveFlag},
        {"btnDeactivateAll", Qt::Key_Return, kInactiveFlag},
        {"btnActivateAll", Qt::Key_Enter, kActiveFlag},
        {"btnDeactivateAll", Qt::Key_Space, kInactiveFlag},
    };
    EnsureApplication();
    // A fresh dialog and fresh flags for each case, so one case's key press cannot leak into the
    // next.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> names{"A", "B"};
        std::vector<std::string> flags{kActiveFlag, kInactiveFlag};
        TfrmActiveLines dialog(names, flags);
        dialog.show();
        // Key clicks reach the focused widget only in the active window, so the dialog is made
        // active before the button takes focus.
        QApplication::setActiveWindow(&dialog);
        auto* button = dialog.findChild<QPushButton*>(c.button);
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, c.key);
        // Both rows take the button's flag, which shows that the key pressed that button.
        EXPECT_EQ(flags, (std::vector<std::string>{c.flag, c.flag}));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    }
}

TEST_F(PlotWindow, LegendHiddenAtOpeningHidesItsMenuItem)
{
    TGraphPlot noCurves;
    auto empty = Open(noCurves);
    // With no curves, both the legend and its menu item start hidden.
    EXPECT_FALSE(LegendOf(*empty)->isVisible());
    EXPECT_FALSE(ItemOf(*empty, "PlotLegend")->isVisible());

    TGraphPlot noLegend;
    MakeCurves(noLegend, 2);
    // Curves exist but the plot's own setting turns the legend off before the window opens.
    noLegend.SetShowLegend(false);
    auto form = Open(noLegend);
    EXPECT_FALSE(LegendOf(*form)->isVisible());
    EXPECT_FALSE(ItemOf(*form, "PlotLegend")->isVisible());
}

TEST_F(PlotWindow, CurveItemsAndLegendDoubleClickToggleVisibility)
{
    TGraphPlot plot;
    MakeCurves(plot, 3);
    plot.Line(1).Name = "USACE";
    auto form = Open(plot);
    // A visible curve's row ends in " *". An unnamed curve is shown as "Curve #n", counting from
    // 1.
    EXPECT_EQ(LegendTexts(*form), (QStringList{"Curve #1 *", "USACE *", "Curve #3 *"}));
    // Triggering curve index 1's item hides it: its row loses the star and the item becomes
    // unchecked.
    form->CurveItems()[1]->trigger();
    EXPECT_FALSE(plot.Line(1).Visible);
    EXPECT_EQ(LegendOf(*form)->item(1)->text(), "USACE");
    EXPECT_FALSE(form->CurveItems()[1]->isChecked());

    // The double-click goes to the list's viewport at the row's centre, where an item view
    // receives its mouse input. setCurrentRow makes that row current first.
    LegendOf(*form)->setCurrentRow(1);
    const QRect row = LegendOf(*form)->visualItemRect(LegendOf(*form)->item(1));
    Send(LegendOf(*form)->viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, row.center());
    EXPECT_TRUE(plot.Line(1).Visible);
    EXPECT_EQ(LegendOf(*form)->item(1)->text(), "USACE *");
}

TEST_F(PlotWindow, HiddenCurveIsNotDrawnInTheSavedBitmap)
{
    TGraphPlot plot;
    MakeCurves(plot, 2);
    // Markers off, so the pixel count below comes from the drawn lines and legend alone.
    plot.SetMarkers(0);
    auto form = Open(plot);
    // Curve 1 takes colour 0 (black), curve 2 colour 1 (blue).
    const auto blueCount = [&](const char* name) {
        m_saveAs = Path(name);
        m_answer = [](QDialog& dialog) {
            Child<QRadioButton>(dialog, "rbTrueColor")->setChecked(true);
            Click(dialog, "btnOK");
        };
        ItemOf(*form, "PlotSave")->trigger();
        QImage image(QString::fromStdString(m_saveAs));
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                blue += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
            }
        }
        return blue;
    };
    EXPECT_GT(blueCount("shown.bmp"), 100);
    form->CurveItems()[1]->trigger();
    // With curve 2 hidden, no pure blue pixel is left anywhere in the picture, legend included.
    EXPECT_EQ(blueCount("hidden.bmp"), 0);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PlotWindow, LegendStaysInsideTheChartWhenDragged)
{
    TGraphPlot plot;
    MakeCurves(plot, 3);
    auto form = Open(plot);
    const TPlotRect& p = form->View().Geometry.Plot;
    // Opened in the plot's bottom-right corner.
    EXPECT_EQ(LegendOf(*form)->x() + LegendOf(*form)->width(), p.Right);
    EXPECT_EQ(LegendOf(*form)->y() + LegendOf(*form)->height(), p.Bottom);
    QWidget* vp = LegendOf(*form)->viewport();
    // Pressed inside the legend's viewport, then moved far past each side in turn. The legend's
    // position is clamped to the paint box.
    Send(vp, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    Send(vp, QEvent::MouseMove, Qt::LeftButton, QPoint(-5000, -5000));
    // The move to (-5000, -5000) stops at the paint box's top-left corner.
    EXPECT_EQ(LegendOf(*form)->pos(), QPoint(0, 0));
    Send(vp, QEvent::MouseMove, Qt::LeftButton, QPoint(5000, 5000));
    // The move to (5000, 5000) stops with the legend's right and bottom edges on the paint box's.
    EXPECT_EQ(LegendOf(*form)->x() + LegendOf(*form)->width(), PaintBoxOf(*form)->width());
    EXPECT_EQ(LegendOf(*form)->y() + LegendOf(*form)->height(), PaintBoxOf(*form)->height());
    Send(vp, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    // A user's resize keeps it inside as well.
    form->resize(500, 400);
    QApplication::processEvents();
    EXPECT_LE(LegendOf(*form)->x() + LegendOf(*form)->width(), PaintBoxOf(*form)->width());
    EXPECT_LE(LegendOf(*form)->y() + LegendOf(*form)->height(), PaintBoxOf(*form)->height());
}

// The legend's place in a frame, as the program shows its graphs: opened maximised, other
// windows coming and going, fonts changing, dragged by the user.
TEST_F(PlotWindow, LegendKeepsItsPlaceInAFrameWhateverHappensAround)
{
    QMdiArea frame;
    frame.resize(1200, 800);
    frame.show();
    TGraphPlot plot;
    MakeCurves(plot, 3);
    // The factory callback adds each new form to the frame, so plot.Show() opens the window as an
    // MDI sub-window, here maximised.
    InstallPlotFormFactory(plot, [&frame](TPlotForm& form) { frame.addSubWindow(&form); });
    plot.Show();
    QApplication::processEvents();
    // The form is looked up among the frame's descendants because Show returns no handle to it.
    auto* form = frame.findChild<TPlotForm*>();
    ASSERT_NE(form, nullptr);
    // Checks that the legend's right and bottom edges sit on the plot rectangle's; 'when' labels
    // any failure with the step that caused it.
    const auto expectInCorner = [form](const char* when) {
        const TPlotRect& p = form->View().Geometry.Plot;
        EXPECT_EQ(LegendOf(*form)->x() + LegendOf(*form)->width(), p.Right) << when;
        EXPECT_EQ(LegendOf(*form)->y() + LegendOf(*form)->height(), p.Bottom) << when;
        // The corner is that of the window as shown, not of the size it was built at.
        EXPECT_GT(p.Right, PaintBoxOf(*form)->width() / 2) << when;
        EXPECT_GT(p.Bottom, PaintBoxOf(*form)->height() / 2) << when;
    };
    ASSERT_TRUE(form->parentWidget()->isMaximized());
    expectInCorner("opened");

    // Another window opens and closes over it.
    auto* other = frame.addSubWindow(new QWidget);
    other->show();
    QApplication::processEvents();
    other->close();
    QApplication::processEvents();
    // The form's parent widget is its QMdiSubWindow, which is made active again after the other
    // window closes.
    frame.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    QApplication::processEvents();
    expectInCorner("after another window closed");

    // A user's resize to a small window and back.
    form->parentWidget()->showNormal();
    form->parentWidget()->resize(300, 200);
    QApplication::processEvents();
    form->parentWidget()->showMaximized();
    QApplication::processEvents();
    expectInCorner("after a small window");

    // Dragged by the user to near the top left, it goes back there after a shrink.
    QWidget* vp = LegendOf(*form)->viewport();
    Send(vp, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    // The move offset sets the legend's top-left to (200, 150). With the press at (5, 5), the
    // legend moves by (200 - x, 150 - y) from its position (x, y), which lands it at (200, 150).
    Send(vp,
         QEvent::MouseMove,
         Qt::LeftButton,
         QPoint(5 - LegendOf(*form)->x() + 200, 5 - LegendOf(*form)->y() + 150));
    Send(vp, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    ASSERT_EQ(LegendOf(*form)->pos(), QPoint(200, 150));
    form->parentWidget()->showNormal();
    form->parentWidget()->resize(200, 150);
    QApplication::processEvents();
    // At 200 by 150 the legend may not fit. It is kept within the paint box unless it is wider
    // than the box itself.
    EXPECT_LE(LegendOf(*form)->x() + LegendOf(*form)->width(),
              std::max(PaintBoxOf(*form)->width(), LegendOf(*form)->width()));
    form->parentWidget()->showMaximized();
    QApplication::processEvents();
    // Back at full size, the legend returns to the place the user chose, not to the clamped place.
    EXPECT_EQ(LegendOf(*form)->pos(), QPoint(200, 150));

    // A font size puts it back in the corner.
    emit MenuOf(*form, "PlotMenu")->aboutToShow();
    MenuOf(*form, "FontSize")->actions().at(2)->trigger(); // 1.5 * Default
    QApplication::processEvents();
    expectInCorner("after a font size");
}

// ---- mouse zoom -----------------------------------------------------------------------------

TEST_F(PlotWindow, ZoomRectangleSetsTheViewAndZeroHeightDoesNothing)
{
    TGraphPlot plot;
    MakeCurves(plot, 2);
    auto form = Open(plot);
    // The full range comes from MakeCurves: x up to 100 (curve 0) and y up to 50.
    const TPlotRange full = form->View().Full[0];
    EXPECT_EQ(full.XMax, 100);
    EXPECT_EQ(full.YMax, 50);
    const TPlotRect p = form->View().Geometry.Plot;

    // Zero height: nothing changes.
    Drag(*form, QPoint(p.Left + 10, p.Top + 40), QPoint(p.Left + 200, p.Top + 40));
    EXPECT_EQ(form->View().View[0].XMin, full.XMin);
    EXPECT_EQ(form->View().View[0].XMax, full.XMax);
    EXPECT_FALSE(form->ZoomRectangleActive());

    // A wide rectangle: its corners' values, in ascending order.
    const QPoint a(p.Left + (p.Right - p.Left) / 2, p.Top + (p.Bottom - p.Top) * 3 / 4);
    const QPoint b(p.Left + (p.Right - p.Left) / 4, p.Top + (p.Bottom - p.Top) / 4);
    // The expected values are read before the drag, because the drag changes View[0], which XAt
    // and YAt read.
    const long double x0 = XAt(*form, b.x()), x1 = XAt(*form, a.x());
    const long double y0 = YAt(*form, b.y()), y1 = YAt(*form, a.y());
    Drag(*form, a, b);
    EXPECT_NEAR(form->View().View[0].XMin, x0, kValueTolerance);
    EXPECT_NEAR(form->View().View[0].XMax, x1, kValueTolerance);
    EXPECT_NEAR(form->View().View[0].YMin, y0, kValueTolerance);
    EXPECT_NEAR(form->View().View[0].YMax, y1, kValueTolerance);
}

TEST_F(PlotWindow, NarrowRectangleGivesOneTwentiethInsideTheFullRange)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    auto form = Open(plot);
    const TPlotRect p = form->View().Geometry.Plot;
    // Two pixels wide at the left edge, tall: x becomes 0 .. 5, y the dragged values.
    const long double y0 = YAt(*form, p.Top + 20), y1 = YAt(*form, p.Bottom - 20);
    Drag(*form, QPoint(p.Left, p.Top + 20), QPoint(p.Left + 2, p.Bottom - 20));
    // 5 is one twentieth of the full x span of 100. It starts at 0, the value of the left edge, so
    // it stays inside the full range.
    EXPECT_NEAR(form->View().View[0].XMin, 0, kValueTolerance);
    EXPECT_NEAR(form->View().View[0].XMax, 5, kValueTolerance);
    EXPECT_NEAR(form->View().View[0].YMin, y0, kValueTolerance);
    EXPECT_NEAR(form->View().View[0].YMax, y1, kValueTolerance);
}

TEST_F(PlotWindow, RightClicksWidenTheViewUpToTheFullRange)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    auto form = Open(plot);
    TPlotRect p = form->View().Geometry.Plot;
    // Fully zoomed in: 5 by 2.5 around the middle.
    const int mx = (p.Left + p.Right) / 2, my = (p.Top + p.Bottom) / 2;
    // A 1 by 1 pixel drag is narrow both ways, giving 100 / 20 by 50 / 20.
    Drag(*form, QPoint(mx, my), QPoint(mx + 1, my + 1));
    long double spanX = form->View().View[0].XMax - form->View().View[0].XMin;
    long double spanY = form->View().View[0].YMax - form->View().View[0].YMin;
    EXPECT_NEAR(spanX, 5, kValueTolerance);
    EXPECT_NEAR(spanY, 2.5, kValueTolerance);
    // Each right click doubles both spans: x goes 5, 10, 20, 40 and y goes 2.5, 5, 10, 20. Even
    // with clicks at the top-left corner, the minima never go below the full range's 0.
    for (int click = 0; click < 3; ++click) {
        RightClick(*form, QPoint(p.Left + 1, p.Top + 1));
        const TPlotRange v = form->View().View[0];
        EXPECT_NEAR(v.XMax - v.XMin, spanX * 2, kValueTolerance) << click;
        EXPECT_NEAR(v.YMax - v.YMin, spanY * 2, kValueTolerance) << click;
        EXPECT_GE(v.XMin, 0);
        EXPECT_GE(v.YMin, 0);
        spanX *= 2;
        spanY *= 2;
    }
    // Five more doublings would reach 1280 by 640, beyond the full range. The view stops at
    // exactly 0 .. 100 by 0 .. 50.
    for (int click = 0; click < 5; ++click) {
        RightClick(*form, QPoint(p.Right - 1, p.Bottom - 1));
    }
    const TPlotRange v = form->View().View[0];
    EXPECT_NEAR(v.XMin, 0, kValueTolerance);
    EXPECT_NEAR(v.XMax, 100, kValueTolerance);
    EXPECT_NEAR(v.YMin, 0, kValueTolerance);
    EXPECT_NEAR(v.YMax, 50, kValueTolerance);
}

TEST_F(PlotWindow, ThreeGraphLayoutStartsNoZoomRectangle)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    // Three graphs are laid out in one window, and a left press there starts no rectangle.
    plot.SetShowThree(true);
    auto form = Open(plot);
    const TPlotRect p = form->View().Geometry.Plot;
    Send(PaintBoxOf(*form),
         QEvent::MouseButtonPress,
         Qt::LeftButton,
         QPoint(p.Left + 5, p.Top + 5));
    EXPECT_FALSE(form->ZoomRectangleActive());
}

TEST_F(PlotWindow, PointerValuesGoToTheCaption)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    auto form = Open(plot);
    const TPlotRect p = form->View().Geometry.Plot;
    // Far outside: clamped to the plot's bottom-right corner, the full range's maxima.
    Send(PaintBoxOf(*form), QEvent::MouseMove, Qt::NoButton, QPoint(p.Right + 50, p.Bottom + 50));
    EXPECT_EQ(form->windowTitle().toStdString(), "Total Capacity vs Depth X: 100 Y: 50");
}

// ---- menu commands ------------------------------------------------------------------------

TEST_F(PlotWindow, MenuOffersWhatThePlotHas)
{
    TGraphPlot plot;
    MakeCurves(plot, 2);
    // 7 matches none of the marker items.
    plot.SetMarkers(7);
    auto form = Open(plot);
    // Item visibility is read after aboutToShow, the signal the menu emits before it is shown.
    emit MenuOf(*form, "PlotMenu")->aboutToShow();
    EXPECT_FALSE(ItemOf(*form, "PlotSoilLayer")->isVisible()); // no layer lines
    EXPECT_FALSE(ItemOf(*form, "ShowWallGeometry")->isVisible());
    EXPECT_TRUE(MenuOf(*form, "FontSize")->menuAction()->isVisible());
    emit MenuOf(*form, "PlotMarkers")->aboutToShow();
    for (QAction* a : MenuOf(*form, "PlotMarkers")->actions()) {
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString(); // 7 is none of the items
    }
    // "Every &5 Increments" sets Markers to 5 and becomes the checked item.
    for (QAction* a : MenuOf(*form, "PlotMarkers")->actions()) {
        // The match is on the item's text including its '&' mnemonic marker.
        if (a->text() == "Every &5 Increments") {
            a->trigger();
        }
    }
    EXPECT_EQ(plot.Markers(), 5);
    for (QAction* a : MenuOf(*form, "FontSize")->actions()) {
        if (a->text() == "2 * Default") {
            a->trigger();
        }
    }
    EXPECT_EQ(plot.SizeFont(), 20);
    EXPECT_EQ(LegendOf(*form)->item(0)->sizeHint().height(), 11 * 2 * 3 / 2); // 22-point rows
    for (QAction* a : MenuOf(*form, "LineWidth")->actions()) {
        if (a->text() == "6 * Default") {
            a->trigger();
        }
    }
    // Each size command writes straight into the plot's settings, as the getters read back here.
    EXPECT_EQ(plot.WidthLine(), 6);
    ItemOf(*form, "PlotLegend")->trigger();
    EXPECT_FALSE(plot.ShowLegend());
    EXPECT_FALSE(LegendOf(*form)->isVisible());
}

TEST_F(PlotWindow, SoilLayerColumnTakesAnInchAndWallItemFollowsIt)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    // Two layers of one point each and one wall line, so both the soil-layer and the wall items
    // are offered.
    plot.SetLayerCount(2);
    plot.SetLayerPointCount(1);
    plot.Layer(0).Name = "Sand";
    plot.LayerPoint(0, 0) = {7, 20};
    plot.Layer(1).Name = "Clay";
    plot.LayerPoint(1, 0) = {1, 50};
    plot.SetWallLineCount(1);
    auto form = Open(plot);
    const int rightBefore = form->View().Geometry.Plot.Right;
    emit MenuOf(*form, "PlotMenu")->aboutToShow();
    EXPECT_TRUE(ItemOf(*form, "PlotSoilLayer")->isVisible());
    EXPECT_FALSE(ItemOf(*form, "PlotSoilLayer")->isChecked());
    EXPECT_TRUE(ItemOf(*form, "ShowWallGeometry")->isVisible());
    EXPECT_FALSE(ItemOf(*form, "ShowWallGeometry")->isEnabled()); // only with the layers shown
    ItemOf(*form, "PlotSoilLayer")->trigger();
    EXPECT_TRUE(plot.ShowLayers());
    const TPlotGeometry& g = form->View().Geometry;
    // Showing the layers narrows the plot by DX, and the layer column starts a fifth of DX to the
    // right of it. For example, with DX = 96 the plot's Right drops by 96 and the column starts 19
    // pixels past it (96 / 5 in integers).
    EXPECT_EQ(g.Plot.Right, rightBefore - g.DX);
    EXPECT_EQ(g.LayerColumn.Left, g.Plot.Right + g.DX / 5);
    // The legend went back to the plot's new bottom-right corner.
    EXPECT_EQ(LegendOf(*form)->x() + LegendOf(*form)->width(), g.Plot.Right);
    emit MenuOf(*form, "PlotMenu")->aboutToShow();
    EXPECT_TRUE(ItemOf(*form, "ShowWallGeometry")->isEnabled());
    ItemOf(*form, "ShowWallGeometry")->trigger();
    // The wall item is enabled only after aboutToShow runs again with the layers shown.
    EXPECT_TRUE(plot.ShowWall());
}

TEST_F(PlotWindow, GraphTitleDialogSetsTitleHoweverItCloses)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    auto form = Open(plot);
    const int bottomBefore = form->View().Geometry.Plot.Bottom;
    m_answer = [](QDialog& dialog) {
        // ASSERT_* inside a lambda returning void leaves only the lambda, so a failure here ends
        // this answer, not the test.
        auto* caption = dynamic_cast<TfrmGraphCaption*>(&dialog);
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->rbBottom->isChecked());
        caption->edtCaption->setText("Pile P1");
        caption->reject(); // closed without OK
    };
    ItemOf(*form, "PlotCaption")->trigger();
    // The typed title is kept even though the dialog was rejected.
    EXPECT_EQ(plot.Title(), "Pile P1");
    EXPECT_FALSE(plot.TitleOnTop());
    // A title below the chart takes one font height off the plot's bottom.
    EXPECT_EQ(form->View().Geometry.Plot.Bottom, bottomBefore - 14);

    m_answer = [](QDialog& dialog) {
        auto* caption = dynamic_cast<TfrmGraphCaption*>(&dialog);
        ASSERT_NE(caption, nullptr);
        // The dialog opens again with the current title in its edit.
        EXPECT_EQ(caption->edtCaption->text(), "Pile P1");
        caption->rbTop->setChecked(true);
        Click(dialog, "btnOK");
    };
    ItemOf(*form, "PlotCaption")->trigger();
    EXPECT_TRUE(plot.TitleOnTop());
}

TEST_F(PlotWindow, RenamedCurveChangesItsOwnLegendRow)
{
    TGraphPlot plot;
    MakeCurves(plot, 3);
    auto form = Open(plot);
    // Curve 1 inactive: curve 2 holds legend row 0.
    m_answer = [](QDialog& dialog) {
        auto* active = dynamic_cast<TfrmActiveLines*>(&dialog);
        ASSERT_NE(active, nullptr);
        active->ToggleRow(0);
        Click(dialog, "btnOK");
    };
    ItemOf(*form, "ActiveGraphs")->trigger();
    ASSERT_EQ(LegendOf(*form)->count(), 2);

    m_answer = [](QDialog& dialog) {
        auto* names = dynamic_cast<TfrmLineNames*>(&dialog);
        ASSERT_NE(names, nullptr);
        ASSERT_EQ(names->lbLines->count(), 3); // every curve, active or not
        names->lbLines->setCurrentRow(1);
        EXPECT_EQ(names->edLine->text(), "Curve #2");
        names->edLine->setText("API RP-2A");
        Click(dialog, "btnOK"); // what is typed counts
    };
    ItemOf(*form, "mLineName")->trigger();
    EXPECT_EQ(plot.Line(1).Name, "API RP-2A");
    // Legend row 0 is curve index 1 because curve 0 is inactive. Its row and curve item take the
    // new name, while row 1, curve 3, keeps its text.
    EXPECT_EQ(LegendOf(*form)->item(0)->text(), "API RP-2A *");
    EXPECT_EQ(form->CurveItems()[0]->text(), "API RP-2A");
    EXPECT_EQ(LegendOf(*form)->item(1)->text(), "Curve #3 *");

    // Cancel keeps the names.
    m_answer = [](QDialog& dialog) {
        auto* names = dynamic_cast<TfrmLineNames*>(&dialog);
        names->lbLines->setCurrentRow(1);
        names->edLine->setText("Other");
        // CommitEdit puts the edit into the dialog's list, yet Cancel then throws all of it away.
        names->CommitEdit();
        Click(dialog, "btnCancel");
    };
    ItemOf(*form, "mLineName")->trigger();
    EXPECT_EQ(plot.Line(1).Name, "API RP-2A");
    EXPECT_EQ(LegendOf(*form)->item(0)->text(), "API RP-2A *");
}

TEST_F(PlotWindow, EmptyLegendTextIsRefused)
{
    std::vector<std::string> names{"FHWA", "USACE"};
    // The dialog works over the names vector itself, which holds the new name once the dialog is
    // accepted.
    TfrmLineNames dialog(names);
    dialog.lbLines->setCurrentRow(1);
    dialog.edLine->setText("");
    // An empty name raises a message, and the row's old name goes back into the edit.
    dialog.CommitEdit();
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0], "The line must have a name!");
    EXPECT_EQ(dialog.edLine->text(), "USACE");
    dialog.edLine->setText("Lambda 2");
    // returnPressed is emitted the way a Return key in the edit would emit it.
    emit dialog.edLine->returnPressed();
    dialog.done(QDialog::Accepted);
    EXPECT_EQ(names, (std::vector<std::string>{"FHWA", "Lambda 2"}));
}

TEST_F(PlotWindow, LegendDialogOfAPlotWithoutCurves)
{
    TGraphPlot plot;
    auto form = Open(plot);
    m_answer = [](QDialog& dialog) {
        auto* names = dynamic_cast<TfrmLineNames*>(&dialog);
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->lbLines->count(), 0);
        // With no rows there is nothing to edit, so the edit is disabled.
        EXPECT_FALSE(names->edLine->isEnabled());
        Click(dialog, "btnOK");
    };
    ItemOf(*form, "mLineName")->trigger();
    // Exactly one dialog and no message: a plot without curves still opens the dialog without
    // complaint.
    EXPECT_EQ(m_dialogsShown, 1);
    EXPECT_TRUE(m_messages.empty());
}

// ---- saving ---------------------------------------------------------------------------------

TEST_F(PlotWindow, SavedBitmapHasTheChosenSize)
{
    TGraphPlot plot;
    MakeCurves(plot, 3);
    auto form = Open(plot);
    // Each case gives pixels as inches times pixels per inch: 6 * 72 = 432, 3.5 * 100 = 350, 6.02
    // * 50 = 301.
    const struct
    {
        const char* colours;
        const char* ppi;
        const char* width;
        const char* height;
        int pixelsWide;
        int pixelsHigh;
    } cases[] = {
        {"rb16Colors", "72", "6", "4", 432, 288}, // the dialog's own values
        {"rbBlackWhite", "100", "2", "3.5", 200, 350},
        {"rb256Colors", "50", "6.02", "2", 301, 100},
        {"rbHighColor", "72", "3", "2", 216, 144},
    };
    int n = 0;
    for (const auto& c : cases) {
        m_saveAs = Path(("chart" + std::to_string(n++)).c_str()); // no extension given
        m_answer = [&c](QDialog& dialog) {
            auto* format = dynamic_cast<TdlgFormat*>(&dialog);
            ASSERT_NE(format, nullptr);
            Child<QRadioButton>(dialog, c.colours)->setChecked(true);
            format->dePPI->setText(c.ppi);
            format->deWidth->setText(c.width);
            format->deHeight->setText(c.height);
            Click(dialog, "btnOK");
        };
        ItemOf(*form, "PlotSave")->trigger();
        // The request offers bitmaps only, and ".bmp" ends up added to a name given without an
        // extension.
        ASSERT_EQ(m_fileRequests.back().filter, "Bitmap (*.bmp)");
        const QString file = QString::fromStdString(m_saveAs + ".bmp");
        QImage image(file);
        ASSERT_FALSE(image.isNull()) << c.colours;
        EXPECT_EQ(image.width(), c.pixelsWide) << c.colours;
        EXPECT_EQ(image.height(), c.pixelsHigh) << c.colours;
        // Stops at the first non-white pixel. One is enough to show the chart was drawn at that
        // colour depth.
        bool allWhite = true;
        for (int y = 0; y < image.height() && allWhite; ++y) {
            for (int x = 0; x < image.width() && allWhite; ++x) {
                allWhite = image.pixel(x, y) == qRgb(255, 255, 255);
            }
        }
        EXPECT_FALSE(allWhite) << c.colours;
    }
    EXPECT_TRUE(m_messages.empty());
}

// A saved picture keeps the chart's pixel sizes of text, so on a small picture the legend box
// and the captions could run past its edges. Whatever the size, nothing is drawn on the
// picture's outermost pixels (a box or text cut by an edge would cross them), and where the
// legend fits inside the plot frame its coloured rows lie inside the frame.
TEST_F(PlotWindow, SavedBitmapKeepsLegendAndCaptionsInside)
{
    const struct
    {
        const char* what;
        int curves;
        const char* xCaption;
        const char* width; // inches
        const char* height;
        const char* ppi;
        QSize size;
        bool legendInFrame;
    } cases[] = {
        // The dialog's own values.
        {"eight methods", 8, "Total Capacity ", "6", "4", "72", {432, 288}, true},
        // Sides of at least 2 inches, as the dialog takes them, at fewer pixels per inch.
        {"all nine methods", 9, "Total Capacity ", "4.5", "2.25", "48", {216, 108}, false},
        {"a long caption", 3, "Accumulated Skin Friction ", "3", "2.25", "48", {144, 108}, false},
    };
    // Legend names, one per curve, giving rows as long as the saved picture's legend must hold.
    const char* const methods[] =
        {"User Spec.", "FHWA", "USACE", "Lambda", "API", "NGI", "MTD", "FUGRO", "UWA"};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGraphPlot plot;
        MakeCurves(plot, c.curves);
        plot.SetXCaption(c.xCaption);
        for (int i = 0; i < c.curves; ++i) {
            plot.Line(i).Name = methods[i];
        }
        auto form = Open(plot);
        m_saveAs = Path(("fit" + std::to_string(n++) + ".bmp").c_str());
        m_answer = [&c](QDialog& dialog) {
            auto* format = dynamic_cast<TdlgFormat*>(&dialog);
            ASSERT_NE(format, nullptr);
            Child<QRadioButton>(dialog, "rbTrueColor")->setChecked(true);
            format->deWidth->setText(c.width);
            format->deHeight->setText(c.height);
            format->dePPI->setText(c.ppi);
            Click(dialog, "btnOK");
        };
        ItemOf(*form, "PlotSave")->trigger();
        // The streamed front() is evaluated only when the assertion fails, that is, only when a
        // message exists.
        ASSERT_TRUE(m_messages.empty()) << m_messages.front();
        const QImage image =
            QImage(QString::fromStdString(m_saveAs)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), c.size);
        const int w = image.width();
        const int h = image.height();
        const auto white = [&](int x, int y) {
            return image.pixel(x, y) == qRgb(255, 255, 255);
        };
        // The first drawn pixel on each edge, if any.
        std::string inked;
        // Records the first non-white pixel on each edge. The find on the edge name keeps it to
        // one entry per edge.
        const auto look = [&](const char* edge, int x, int y) {
            if (inked.find(edge) == std::string::npos && !white(x, y)) {
                inked += std::string(edge) + " at (" + std::to_string(x) + ", " + std::to_string(y)
                         + ") ";
            }
        };
        for (int x = 0; x < w; ++x) {
            look("top", x, 0);
            look("bottom", x, h - 1);
        }
        for (int y = 0; y < h; ++y) {
            look("left", 0, y);
            look("right", w - 1, y);
        }
        EXPECT_EQ(inked, "") << "drawn on the picture's edge";
        if (!c.legendInFrame) {
            continue;
        }
        // The frame: the rows and columns crossed by a black line over half the picture.
        const auto black = [&](int x, int y) {
            return image.pixel(x, y) == qRgb(0, 0, 0);
        };
        const auto longestRun = [&](bool row, int at) {
            int longest = 0;
            int run = 0;
            for (int i = 0; i < (row ? w : h); ++i) {
                run = (row ? black(i, at) : black(at, i)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            return longest;
        };
        int top = h, bottom = -1, left = w, right = -1;
        for (int y = 0; y < h; ++y) {
            if (longestRun(true, y) > w / 2) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        for (int x = 0; x < w; ++x) {
            if (longestRun(false, x) > h / 2) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // top and bottom start past each other, so they are ordered only when at least two rows
        // qualify.
        ASSERT_LT(top, bottom);
        ASSERT_LT(left, right);
        // Outside the frame everything is black, grey or white: the curves are clipped to the
        // frame, so a coloured pixel there is a legend row outside it.
        int coloured = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (x >= left && x <= right && y >= top && y <= bottom) {
                    continue;
                }
                const QColor p(image.pixel(x, y));
                // Black, grey and white have equal channels. A spread over 40 between the largest
                // and smallest channel marks a coloured pixel: pure blue has a spread of 255,
                // mid-grey 0.
                const int spread = std::max({p.red(), p.green(), p.blue()})
                                   - std::min({p.red(), p.green(), p.blue()});
                coloured += spread > 40 ? 1 : 0;
            }
        }
        EXPECT_EQ(coloured, 0) << "coloured pixels outside the frame (" << left << ", " << top
                               << ") - (" << right << ", " << bottom << ")";
    }
}

TEST_F(PlotWindow, SaveCancelledOrTooLargeWritesNothing)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    auto form = Open(plot);
    // Cancelled at the file name: the attributes are not asked.
    m_saveAs.clear();
    ItemOf(*form, "PlotSave")->trigger();
    // An empty path from the file request ends the command before the attributes dialog is shown.
    EXPECT_EQ(m_dialogsShown, 0);

    // This time the file name is given and the attributes dialog is cancelled, so again nothing is
    // written.
    m_saveAs = Path("cancelled.bmp");
    m_answer = [](QDialog& dialog) {
        Click(dialog, "btnCancel");
    };
    ItemOf(*form, "PlotSave")->trigger();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_saveAs)));

    // The largest pixels per inch the box takes would overflow any bitmap.
    m_saveAs = Path("huge.bmp");
    m_answer = [](QDialog& dialog) {
        dynamic_cast<TdlgFormat&>(dialog).dePPI->setText("2147483647");
        Click(dialog, "btnOK");
    };
    ItemOf(*form, "PlotSave")->trigger();
    ASSERT_EQ(m_messages.size(), 1U);
    // The overflow is reported through a message and no file is written.
    EXPECT_EQ(m_messages[0], "There is not enough memory to complete this task.");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_saveAs)));

    // A refused entry keeps the dialog open.
    m_messages.clear();
    m_answer = [](QDialog& dialog) {
        // A width of 1 is refused. OK leaves the dialog open with result 0, so Cancel then closes
        // it.
        dynamic_cast<TdlgFormat&>(dialog).deWidth->setText("1");
        Click(dialog, "btnOK");
        EXPECT_EQ(dialog.result(), 0);
        Click(dialog, "btnCancel");
    };
    ItemOf(*form, "PlotSave")->trigger();
    EXPECT_EQ(m_messages.size(), 1U);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_saveAs)));
}

TEST_F(PlotWindow, SaveIntoAMissingFolderIsReportedWithTheFileName)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    auto form = Open(plot);
    m_saveAs = Path("no-such-folder/chart.bmp");
    m_answer = [](QDialog& dialog) {
        Click(dialog, "btnOK");
    };
    ItemOf(*form, "PlotSave")->trigger();
    ASSERT_EQ(m_messages.size(), 1U);
    // The reported text carries the path that could not be written.
    EXPECT_NE(m_messages[0].find("no-such-folder/chart.bmp"), std::string::npos) << m_messages[0];
}

TEST_F(PlotWindow, ExistingFileIsReplacedWhole)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    auto form = Open(plot);
    m_saveAs = Path("chart.bmp");
    {
        QFile old(QString::fromStdString(m_saveAs));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    m_answer = [](QDialog& dialog) {
        Click(dialog, "btnOK");
    };
    ItemOf(*form, "PlotSave")->trigger();
    // The whole file now reads back as a 432 by 288 image, with none of the old bytes left to
    // spoil it.
    EXPECT_EQ(QImage(QString::fromStdString(m_saveAs)).size(), QSize(432, 288));
}

// ---- printing -------------------------------------------------------------------------------

bool StartsWithPdf(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // False when the file cannot be opened. Otherwise the first five bytes must be the PDF header.
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

TEST_F(PlotWindow, PrintsToAPdfFile)
{
    TGraphPlot plot;
    MakeCurves(plot, 3);
    plot.SetTitle("Pile P1");
    auto form = Open(plot);
    // Taken before printing, to show that printing leaves the window's view and layout as they
    // were.
    const TPlotRange viewBefore = form->View().View[0];
    const TPlotRect plotBefore = form->View().Geometry.Plot;
    m_printTo = Path("chart.pdf");
    ItemOf(*form, "PlotPrint")->trigger();
    EXPECT_EQ(m_printDialogs, 1);
    EXPECT_TRUE(m_messages.empty());
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(m_printTo)));
    // More than a header alone: a drawn page gives a file over 500 bytes.
    EXPECT_GT(QFileInfo(QString::fromStdString(m_printTo)).size(), 500);
    EXPECT_TRUE(StartsWithPdf(m_printTo));
    // The window keeps its own layout and view.
    EXPECT_EQ(form->View().Geometry.Plot, plotBefore);
    EXPECT_EQ(form->View().View[0].XMax, viewBefore.XMax);
}

TEST_F(PlotWindow, PrintCancelledOrFailingIsNotSilent)
{
    TGraphPlot plot;
    MakeCurves(plot, 1);
    auto form = Open(plot);
    // The print lambda returns false, which the form takes as a cancelled print and reports
    // nothing.
    m_printTo.clear();
    ItemOf(*form, "PlotPrint")->trigger();
    EXPECT_EQ(m_printDialogs, 1);
    EXPECT_TRUE(m_messages.empty());

    // The print goes through but the PDF cannot be written there, and the message carries the
    // path.
    m_printTo = Path("no-such-folder/chart.pdf");
    ItemOf(*form, "PlotPrint")->trigger();
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_NE(m_messages[0].find("no-such-folder/chart.pdf"), std::string::npos) << m_messages[0];
}

TEST_F(PlotWindow, WithoutAPrinterThePdfFileIsAsked)
{
    // The seam's own path: no printer, so a PDF file name is asked.
    const TPrintSeam::Override noAnswer(nullptr);
    TGraphPlot plot;
    MakeCurves(plot, 1);
    auto form = Open(plot);
    // m_saveAs has no extension. The PDF is expected at that name with the requested default
    // suffix "pdf" added.
    m_saveAs = Path("asked");
    ItemOf(*form, "PlotPrint")->trigger();
    ASSERT_FALSE(m_fileRequests.empty());
    EXPECT_EQ(m_fileRequests.back().defaultSuffix, "pdf");
    EXPECT_TRUE(StartsWithPdf(m_saveAs + ".pdf"));
}

TEST_F(PlotWindow, PageSetupMarginsReachThePrintJob)
{
    TGraphPlot plot;
    MakeCurves(plot, 2);
    auto form = Open(plot);
    // The page setup's flags ask for sizes in thousandths of an inch.
    EXPECT_EQ(form->PageSetupDialog().ExecuteFlags(),
              kPsdInThousandthsOfInches | kPsdEnablePageSetupHook);
    QMarginsF shown;
    {
        // Inside this block the page setup dialog is answered by this lambda. It records the
        // margins the dialog opened with, then sets Letter, landscape and half-inch margins, and
        // accepts.
        const TPageSetupSeam::Override pageSetup([&shown](QPageSetupDialog& dialog) {
            shown = dialog.printer()->pageLayout().margins(QPageLayout::Inch);
            dialog.printer()->setPageSize(QPageSize(QPageSize::Letter));
            dialog.printer()->setPageOrientation(QPageLayout::Landscape);
            dialog.printer()->setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
            return true;
        });
        ItemOf(*form, "PlotPage")->trigger();
    }
    // The dialog opened with 1-inch margins. After it, half an inch reads as 500 and landscape
    // Letter's 11-inch width as 11000, both in thousandths of an inch.
    EXPECT_EQ(shown, QMarginsF(1, 1, 1, 1));
    EXPECT_EQ(form->PageSetupDialog().MarginLeft(), 500);
    EXPECT_EQ(form->PageSetupDialog().PaperWidth(), 11000);

    // The print job takes the paper and orientation confirmed there.
    QPageLayout printed;
    // A local print answer that captures the page layout the print job was given and writes it to
    // a PDF.
    const TPrintSeam::Override print([&](QPrinter& printer, QWidget*) {
        printed = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(Path("landscape.pdf")));
        return true;
    });
    ItemOf(*form, "PlotPrint")->trigger();
    EXPECT_EQ(printed.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printed.orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(StartsWithPdf(Path("landscape.pdf")));
}

// ---- the plot's window ----------------------------------------------------------------------

TEST_F(PlotWindow, ClosingTheWindowLetsThePlotBuildAFreshOne)
{
    auto plot = std::make_unique<TGraphPlot>();
    MakeCurves(*plot, 2);
    int built = 0;
    // The callback only counts builds and adds the form to no parent, so each new form is a
    // top-level widget.
    InstallPlotFormFactory(*plot, [&built](TPlotForm&) { ++built; });
    plot->Show();
    ASSERT_TRUE(plot->WindowExists());
    // A second Show while the window exists builds no new form.
    plot->Show();
    EXPECT_EQ(built, 1);
    TPlotForm* form = QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* f = qobject_cast<TPlotForm*>(w); f && f->isVisible()) {
                return f;
            }
        }
        // The cast gives the lambda's two returns one type, TPlotForm*.
        return static_cast<TPlotForm*>(nullptr);
    }();
    ASSERT_NE(form, nullptr);
    form->close();
    // Closing the window is enough for the plot to stop seeing it, before any deferred deletion
    // runs.
    EXPECT_FALSE(plot->WindowExists());
    // Pending deleteLater calls are run now, so the closed window is really gone before the next
    // Show.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    plot->Show();
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(plot->WindowExists());
    // A window deleted without closing is forgotten as well.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<TPlotForm*>(w)) {
            // Deleted directly, without a close, to check that the plot forgets the window all the
            // same.
            delete f;
            break;
        }
    }
    EXPECT_FALSE(plot->WindowExists());
    plot->Show();
    EXPECT_EQ(built, 3);
    // The plot goes with its window open: the window goes with it.
    plot.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No TPlotForm is left among the top-level widgets once the deferred deletes have run.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<TPlotForm*>(w), nullptr);
    }
}

} // namespace
