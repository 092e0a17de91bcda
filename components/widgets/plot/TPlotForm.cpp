/*
 * Shows a TGraphPlot in a window. A paint box paints the chart and passes its mouse to the form,
 * which shows the pointer's values in the title, zooms in by dragging the left button and zooms
 * out with the right. A legend list that can be dragged floats over the chart, and checkable menu
 * actions mirror its rows; both toggle curve visibility. TPlotFormHandle is what the plot keeps
 * through the factory that InstallPlotFormFactory sets. The handle and the form point at each
 * other, and whichever goes first unlinks the other. m_view holds the ranges, geometry and legend
 * rows that painting, the mouse code and the legend share; FormResize must lay out geometry before
 * these read it.
 */
#include "plot/TPlotForm.h"

#include <algorithm>
#include <exception>

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "entry/NumberFormat.h"
#include "plot/PlotZoom.h"
#include "plot/TGraphPlot.h"
#include "plot/TQPainterCanvas.h"
#include "seams/MessageSeam.h"
#include "support/BringToFront.h"

namespace {

// The window's font: chart text on the window is scaled from it.
constexpr int kWindowFontHeight = 14;
// The legend list's font in points, which becomes the plot's LegendFont.
constexpr int kLegendFontPoints = 11;
// Legend row height in pixels at the starting font; SetupLegend derives a new height from a scaled
// font.
constexpr int kLegendItemHeight = 16;
// Size of a window that is not maximised: room for the chart, its axes and its legend.
constexpr int kNormalWidth = 800;
constexpr int kNormalHeight = 600;
// Width the legend list starts from before it widens to its texts.
constexpr int kLegendMinWidth = 21;
// Significant digits of the pointer's values in the caption.
constexpr int kPointerDigits = 5;

// The byte count is passed, so the text is read as UTF-8 without needing a terminating zero.
QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The chart area: paints through the window and hands it its mouse.
class TPlotPaintBox : public QWidget
{
public:
    // Mouse tracking sends moves with no button held to PaintBoxMouseMove, which keeps the title
    // readout live. The opaque-paint attribute stops Qt clearing the box before each paint, so the
    // chart painted through the form must cover it.
    explicit TPlotPaintBox(TPlotForm& form)
        : QWidget(&form)
        , m_form(form)
    {
        setObjectName("PaintBox");
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { m_form.FormPaint(); }
    // Passing false means resizes from the user or the layout leave a dragged legend where it is,
    // only pulled back inside.
    void resizeEvent(QResizeEvent*) override { m_form.FormResize(false); }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_form.PaintBoxMouseDown(event->button(), event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        m_form.PaintBoxMouseMove(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release ends a zoom drag, if one is running.
        m_form.FormMouseUp(event->position().toPoint());
    }

private:
    TPlotForm& m_form;
};

} // namespace

// ---- the handle the plot keeps --------------------------------------------------------------

class TPlotFormHandle : public TPlotWindowHandle
{
public:
    // Links the form back to this handle so that the form can release it when it closes or is
    // deleted.
    explicit TPlotFormHandle(TPlotForm* form)
        : m_form(form)
    {
        form->m_handle = this;
    }
    // If the form still lives, it is unlinked first so that its destructor's ForgetPlotWindow
    // finds no handle. Then its frame is deleted, which takes the form with it when it sits in a
    // subwindow.
    ~TPlotFormHandle() override
    {
        if (m_form != nullptr) {
            m_form->m_handle = nullptr;
            delete Frame();
        }
    }

    // The first call shows the window maximised, a later call restores a minimised window, and
    // otherwise the window is just shown; each call then raises it.
    void Present() override
    {
        if (m_form == nullptr) {
            return;
        }
        QWidget* frame = Frame();
        if (!m_presented) {
            m_presented = true;
            frame->showMaximized();
        } else if (frame->isMinimized()) {
            frame->showNormal();
        } else {
            frame->show();
        }
        BringToFront(*frame);
    }

    // The window is closing by itself: it is no longer ours to delete.
    void Release() { m_form = nullptr; }

private:
    // The MDI subwindow hosting the form when there is one, else the form itself; m_form must not
    // be null here.
    QWidget* Frame() const
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(m_form->parentWidget());
        return sub != nullptr ? static_cast<QWidget*>(sub) : m_form.data();
    }

    // QPointer turns null if the form is deleted by other means, so Present and the destructor
    // never touch a dead window.
    QPointer<TPlotForm> m_form;
    bool m_presented = false;
};

// Each time the plot asks for a window, a new form is made that deletes itself on close and is
// linked to a new handle. The optional host callback gets the form before the handle goes back to
// the plot.
void InstallPlotFormFactory(TGraphPlot& plot, std::function<void(TPlotForm&)> host)
{
    plot.SetWindowFactory([host](TGraphPlot& p) -> std::unique_ptr<TPlotWindowHandle> {
        auto* form = new TPlotForm(p);
        form->setAttribute(Qt::WA_DeleteOnClose);
        auto handle = std::make_unique<TPlotFormHandle>(form);
        if (host) {
            host(*form);
        }
        return handle;
    });
}

// ---- the window ---------------------------------------------------------------------------

TPlotForm::TPlotForm(TGraphPlot& plot, QWidget* parent)
    : QWidget(parent)
    , m_plot(plot)
{
    setObjectName("PlotForm");
    // Uses the plot's caption, or a fixed fallback when the caption is empty.
    setWindowTitle(OwnTitle());
    QFont windowFont("Times New Roman");
    windowFont.setPixelSize(kWindowFontHeight);
    setFont(windowFont);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Lets the white Window colour set above fill the form's background.
    setAutoFillBackground(true);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName("MainMenu");
    PaintBox = new TPlotPaintBox(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(PaintBox);

    // A child of the paint box, so it floats over the chart and its position is in paint-box
    // coordinates, which KeepLegendInside and the drag clamping rely on.
    Legend = new QListWidget(PaintBox);
    Legend->setObjectName("Legend");
    // Read as the menu item that shows it calls it.
    Legend->setAccessibleName("Legend");
    Legend->hide();
    QFont legendFont("Times New Roman");
    legendFont.setPointSize(kLegendFontPoints);
    Legend->setFont(legendFont);
    Legend->setFrameShape(QFrame::NoFrame);
    Legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Legend->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse events reach the list's viewport, not the list, so the filter goes there; eventFilter
    // then drives dragging and double-clicks.
    Legend->viewport()->installEventFilter(this);

    // FormCreate reaches the menu's PlotPage, PlotPrint, PlotLegend and PlotMenu, so the menu is
    // built first.
    BuildMenu();
    resize(kNormalWidth, kNormalHeight);
    // Settles the layout so PaintBox has its real size before FormCreate lays the chart out on it.
    layout->activate();
    FormCreate();
}

TPlotForm::~TPlotForm()
{
    // Deleted without closing (its frame went, say): the plot must not keep a dead window.
    ForgetPlotWindow();
}

// Clears the link, then releases the handle so that its destruction deletes nothing. The handle is
// detached and destroyed only while it is still the plot's current window. A second call, from the
// destructor after closeEvent, finds no handle and returns.
void TPlotForm::ForgetPlotWindow()
{
    if (m_handle == nullptr) {
        return;
    }
    TPlotFormHandle* handle = m_handle;
    m_handle = nullptr;
    handle->Release();
    if (m_plot.Window() == handle) {
        m_plot.DetachWindow().reset();
    }
}

QString TPlotForm::OwnTitle() const
{
    return m_plot.Caption().empty() ? QString("PlotForm") : ToQString(m_plot.Caption());
}

QSize TPlotForm::sizeHint() const
{
    return {kNormalWidth, kNormalHeight};
}

// Returns a copy of the action list, in legend row order.
std::vector<QAction*> TPlotForm::CurveItems() const
{
    return m_curveItems;
}

// Graph numbers 1 to 3 fill slots 0 to 2. For each graph the full range starts equal to the view,
// and ticks are reset. The legend shows only when there are curves and the plot asks for it.
void TPlotForm::FormCreate()
{
    PlotPage->setVisible(true);
    for (int graph = 0; graph < 3; ++graph) {
        m_view.View[graph] = ComputeGraphRange(m_plot, graph + 1);
        m_view.Full[graph] = m_view.View[graph];
        m_view.Ticks[graph] = TPlotTicks{};
    }
    m_plot.ActivateCurvesForWindow();
    m_plot.SetLegendFont(kLegendFontPoints);
    // The row height is reset before RebuildLegend sizes the list from it.
    m_legendItemHeight = kLegendItemHeight;
    RebuildLegend();
    const bool shown = m_plot.LineCount() > 0 && m_plot.ShowLegend();
    Legend->setVisible(shown);
    PlotLegend->setVisible(shown);
    // Without a printer the job goes to a PDF file, so both stay available.
    PlotPage->setEnabled(true);
    PlotPrint->setEnabled(true);
    m_pageSetup.SetOptions(
        {TPageSetupFlag::poDefaultMinMargins, TPageSetupFlag::poThousandthsOfInches});
    // In thousandths of an inch, as set by the options above: 1000 gives a one-inch margin on
    // every side.
    m_pageSetup.SetMarginLeft(1000);
    m_pageSetup.SetMarginTop(1000);
    m_pageSetup.SetMarginRight(1000);
    m_pageSetup.SetMarginBottom(1000);
    FormResize(true);
}

// ---- legend -------------------------------------------------------------------------------

void TPlotForm::RebuildLegend()
{
    // Replaces the list rows and curve actions together. The old actions are removed from PlotMenu
    // and deleted so the menu does not grow with each rebuild. Each new action carries its curve
    // index as data.
    m_view.Legend = BuildLegendRows(m_plot);
    Legend->clear();
    for (QAction* action : m_curveItems) {
        PlotMenu->removeAction(action);
        delete action;
    }
    m_curveItems.clear();
    for (const TLegendRow& row : m_view.Legend) {
        Legend->addItem(ToQString(row.Text));
        QAction* action = PlotMenu->addAction(ToQString(row.Text));
        action->setCheckable(true);
        action->setData(row.Curve);
        const int curve = row.Curve;
        // The curve index is captured by value, because the row it came from is replaced at the
        // next rebuild.
        connect(action, &QAction::triggered, this, [this, curve] {
            RunCommand(this, [this, curve] { ToggleCurve(curve); });
        });
        m_curveItems.push_back(action);
    }
    RefreshLegend();
    // A quarter inch of extra width in pixels; at 96 dpi that is 24.
    FitLegendSize(logicalDpiX() / 4);
}

// Row r of the list and action r follow legend row r. A visible curve gets " *" after its text,
// and a curve index outside LineCount counts as hidden. Colour goes by row index. Rows past the
// list's count or the action count are skipped.
void TPlotForm::RefreshLegend()
{
    for (std::size_t r = 0; r < m_view.Legend.size(); ++r) {
        const TLegendRow& row = m_view.Legend[r];
        const bool visible =
            row.Curve >= 0 && row.Curve < m_plot.LineCount() && m_plot.Line(row.Curve).Visible;
        const int i = static_cast<int>(r);
        if (i < Legend->count()) {
            QListWidgetItem* item = Legend->item(i);
            item->setText(ToQString(row.Text) + (visible ? " *" : ""));
            const TPlotColor c = PlotCurveColor(i);
            item->setForeground(QColor(c.R, c.G, c.B));
            item->setSizeHint(QSize(0, m_legendItemHeight));
        }
        if (r < m_curveItems.size()) {
            m_curveItems[r]->setText(ToQString(row.Text));
            m_curveItems[r]->setChecked(visible);
        }
    }
    // An eighth inch here. Since FitLegendSize never narrows the list, this can only widen it.
    FitLegendSize(logicalDpiX() / 8);
    Legend->viewport()->update();
}

// The width only grows: it starts from the current width and takes the widest row text, with " *",
// plus extraWidth. The height is rows times row height plus 3; for example, 4 rows of 16 give 67.
void TPlotForm::FitLegendSize(int extraWidth)
{
    const QFontMetrics metrics(Legend->font());
    int width = Legend->width();
    for (const TLegendRow& row : m_view.Legend) {
        width = std::max(width, metrics.horizontalAdvance(ToQString(row.Text + " *")) + extraWidth);
    }
    const int height = static_cast<int>(m_view.Legend.size()) * m_legendItemHeight + 3;
    Legend->resize(width, height);
    // A wider list keeps its right edge in the corner.
    KeepLegendInside();
}

// factor is in tenths of the plot's LegendFont. With LegendFont 11 and factor 15, points = 165 /
// 10 = 16 and the row height is 24. The width is first reset to kLegendMinWidth so a smaller font
// can shrink the list, since FitLegendSize only widens it.
void TPlotForm::SetupLegend(int factor)
{
    QFont font = Legend->font();
    const int points = std::max(1, factor * m_plot.LegendFont() / 10);
    font.setPointSize(points);
    Legend->setFont(font);
    m_legendItemHeight = std::max(1, points * 3 / 2);
    Legend->resize(kLegendMinWidth, Legend->height());
    RefreshLegend();
    FitLegendSize(logicalDpiX() / 4);
}

// In the corner, the list's bottom-right meets the plot area's bottom-right; otherwise it goes to
// where it was last dragged. Either way it is clamped into the paint box, and a list wider than
// the box sits at 0.
void TPlotForm::KeepLegendInside()
{
    QPoint at = m_legendWanted;
    if (m_legendInCorner) {
        const TPlotRect& p = m_view.Geometry.Plot;
        at = QPoint(p.Right - Legend->width(), p.Bottom - Legend->height());
    }
    const int left = std::max(0, std::min(at.x(), PaintBox->width() - Legend->width()));
    const int top = std::max(0, std::min(at.y(), PaintBox->height() - Legend->height()));
    Legend->move(left, top);
}

// The list's top-left is given in the paint box's coordinates, together with the whole form's
// size.
TLegendPlacement TPlotForm::LegendPlace() const
{
    TLegendPlacement place;
    place.ListLeft = Legend->x();
    place.ListTop = Legend->y();
    place.WindowWidth = width();
    place.WindowHeight = height();
    return place;
}

// An out-of-range curve is ignored; otherwise the legend marks and the chart are refreshed.
void TPlotForm::ToggleCurve(int curve)
{
    if (curve < 0 || curve >= m_plot.LineCount()) {
        return;
    }
    m_plot.Line(curve).Visible = !m_plot.Line(curve).Visible;
    RefreshLegend();
    PaintBox->update();
}

void TPlotForm::LegendDblClick()
{
    // The current row has already moved to the double-clicked row.
    const int row = Legend->currentRow();
    if (row >= 0 && row < static_cast<int>(m_view.Legend.size())) {
        ToggleCurve(m_view.Legend[static_cast<std::size_t>(row)].Curve);
    }
}

// A press starts a drag and keeps the grab point in list coordinates. A move shifts the list so
// that point follows the pointer, kept inside the paint box, and takes the legend out of the
// corner. A release ends the drag, and a double-click toggles that row's curve. Every event is
// passed on, so the list still selects rows.
bool TPlotForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Legend->viewport()) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_draggingLegend = true;
        m_legendGrab = Legend->viewport()->mapTo(Legend, mouse->position().toPoint());
        break;
    }
    case QEvent::MouseMove: {
        if (!m_draggingLegend) {
            break;
        }
        const QPoint at =
            Legend->viewport()->mapTo(Legend,
                                      static_cast<QMouseEvent*>(event)->position().toPoint());
        const int w = PaintBox->width();
        const int h = PaintBox->height();
        // Legend->x() + at.x() is the pointer's x in the paint box. It is clamped to [grab, w +
        // grab - width], so left falls in [0, w - width]. For example, with w 500, width 100 and
        // grab 10, a pointer at 600 gives 410 and left 400. std::max keeps the upper bound at or
        // above the lower when the list is wider than the box.
        const int left =
            std::clamp(Legend->x() + at.x(),
                       m_legendGrab.x(),
                       std::max(m_legendGrab.x(), w + m_legendGrab.x() - Legend->width()))
            - m_legendGrab.x();
        const int top =
            std::clamp(Legend->y() + at.y(),
                       m_legendGrab.y(),
                       std::max(m_legendGrab.y(), h + m_legendGrab.y() - Legend->height()))
            - m_legendGrab.y();
        Legend->move(left, top);
        m_legendInCorner = false;
        m_legendWanted = QPoint(left, top);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_draggingLegend = false;
        break;
    case QEvent::MouseButtonDblClick:
        RunCommand(this, [this] { LegendDblClick(); });
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- geometry and painting ----------------------------------------------------------------

TRenderTarget TPlotForm::WindowTarget() const
{
    TRenderTarget target;
    target.Page = TPlotRect{0, 0, PaintBox->width(), PaintBox->height()};
    target.DX = PaintBox->logicalDpiX();
    target.DY = PaintBox->logicalDpiY();
    target.BaseFontHeight = kWindowFontHeight;
    return target;
}

// Recomputes the chart geometry for the window. A call from the program puts the legend back in
// the corner; other resizes only keep it inside.
void TPlotForm::FormResize(bool programCall)
{
    m_view.Target = TPlotTarget::Window;
    m_view.Geometry = LayoutOnTarget(m_plot, WindowTarget());
    if (programCall) {
        m_legendInCorner = true;
    }
    KeepLegendInside();
    PaintBox->update();
}

TPlotRect TPlotForm::PlotArea() const
{
    return m_view.Geometry.Plot;
}

// std::max keeps each range valid when the plot area is inverted or empty; the point then goes to
// Left or Top.
QPoint TPlotForm::ClampToPlot(QPoint pos) const
{
    const TPlotRect p = PlotArea();
    return QPoint(std::clamp(pos.x(), p.Left, std::max(p.Left, p.Right)),
                  std::clamp(pos.y(), p.Top, std::max(p.Top, p.Bottom)));
}

void TPlotForm::FormPaint()
{
    QPainter painter(PaintBox);
    try {
        RenderPlot(painter, m_plot, m_view, WindowTarget());
    } catch (const std::exception&) {
        // A paint cannot show a message (it would paint again); the chart stays as drawn.
    }
    // The rubber band is drawn with a NotXor pen and a clear brush over the chart, with its
    // corners sorted. Right and bottom are one past the larger corner, so a drag from (10,10) to
    // (5,20) draws 5,10,11,21.
    if (m_zooming) {
        TQPainterCanvas canvas(painter, kWindowFontHeight, PaintBox->logicalDpiX());
        canvas.SetClipRect(TPlotRect{0, 0, PaintBox->width(), PaintBox->height()});
        canvas.SetPen(TPlotPen{kPlotBlack, TPlotPenStyle::Solid, 1, TPlotPenMode::NotXor});
        canvas.SetBrush(TPlotBrush{kPlotWhite, TPlotBrushStyle::Clear, 0});
        canvas.Rectangle(TPlotRect{std::min(m_zoomAnchor.x(), m_zoomCorner.x()),
                                   std::min(m_zoomAnchor.y(), m_zoomCorner.y()),
                                   std::max(m_zoomAnchor.x(), m_zoomCorner.x()) + 1,
                                   std::max(m_zoomAnchor.y(), m_zoomCorner.y()) + 1});
    }
}

// ---- mouse --------------------------------------------------------------------------------

void TPlotForm::PaintBoxMouseMove(QPoint pos)
{
    // Clamping keeps the readout to values inside the plot area; they are shown with
    // kPointerDigits significant digits.
    const QPoint at = ClampToPlot(pos);
    TFloatPoint value;
    PixelToValue(m_plot, m_view, at.x(), at.y(), value);
    setWindowTitle(ToQString(m_plot.Caption() + " X: " + FormatFloatGeneral(value.X, kPointerDigits)
                             + " Y: " + FormatFloatGeneral(value.Y, kPointerDigits)));
    if (m_zooming) {
        m_zoomCorner = at;
        PaintBox->update();
    }
}

// Presses outside the plot area do nothing. The left button starts a rubber band unless ShowThree
// is set. The right button zooms graph 0 out around the pointed value, within its full range.
void TPlotForm::PaintBoxMouseDown(Qt::MouseButton button, QPoint pos)
{
    const TPlotRect p = PlotArea();
    if (pos.x() < p.Left || pos.x() > p.Right || pos.y() < p.Top || pos.y() > p.Bottom) {
        return;
    }
    if (button == Qt::LeftButton) {
        if (!m_plot.ShowThree()) {
            m_zooming = true;
            m_zoomAnchor = pos;
            m_zoomCorner = pos;
        }
    } else if (button == Qt::RightButton) {
        TFloatPoint v;
        PixelToValue(m_plot, m_view, pos.x(), pos.y(), v);
        TPlotRange& view = m_view.View[0];
        const TPlotRange& full = m_view.Full[0];
        ZoomOutAxis(v.X, full.XMin, full.XMax, view.XMin, view.XMax);
        ZoomOutAxis(v.Y, full.YMin, full.YMax, view.YMin, view.YMax);
        PaintBox->update();
    }
}

// The drag ends here.
void TPlotForm::FormMouseUp(QPoint pos)
{
    if (!m_zooming) {
        return;
    }
    m_zooming = false;
    // This only schedules a paint, which runs after the new ranges below are set, so it shows the
    // zoomed view.
    PaintBox->update();
    // A drag with no width or no height, measured on the unclamped release point, leaves the view
    // as it is.
    if (pos.x() == m_zoomAnchor.x() || pos.y() == m_zoomAnchor.y()) {
        return;
    }
    const QPoint release = ClampToPlot(pos);
    TFloatPoint a;
    TFloatPoint b;
    PixelToValue(m_plot, m_view, m_zoomAnchor.x(), m_zoomAnchor.y(), a);
    PixelToValue(m_plot, m_view, release.x(), release.y(), b);
    TPlotRange& view = m_view.View[0];
    const TPlotRange& full = m_view.Full[0];
    ZoomInAxis(a.X, b.X, full.XMin, full.XMax, view.XMin, view.XMax);
    ZoomInAxis(a.Y, b.Y, full.YMin, full.YMax, view.YMin, view.YMax);
}

// ---- closing ------------------------------------------------------------------------------

void TPlotForm::closeEvent(QCloseEvent* event)
{
    // The plot forgets this window, so its next Show builds a fresh one.
    ForgetPlotWindow();
    // With WA_DeleteOnClose the form is then deleted, and its destructor finds the handle already
    // gone.
    QWidget::closeEvent(event);
}
