// What a screen reader reads in every window of a project that has been run, in both unit
// systems: each window's accessibility tree is walked, and every control that is shown and can
// take the focus must be named as its label reads (ScreenReaderChecks.h); nothing hidden may be
// exposed as shown.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "ProjectTables.h"
#include "ScreenReaderChecks.h"
#include "SoilRules.h"
#include "TProgramData.h"
#include "WindowTestFixture.h"
#include "grid/GridTableView.h"
#include "grid/TGridTable.h"
#include "grid/TTableForm.h"
#include "main/InputWindows.h"
#include "plot/TPlotForm.h"
#include "seams/ModalDialogSeam.h"

namespace {

// The shipped example of a unit system, opened and run, so that every graph has its data.
class ScreenReaderTree : public WindowTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        OpenAndRunExample(GetParam());
    }

    void Check(QWidget& window, const QString& where)
    {
        const std::vector<std::string> found = screen_reader::Faults(window, where, Read);
        Found.insert(Found.end(), found.begin(), found.end());
        Walked.push_back(where.toStdString());
    }

    // The table editor of a project table, walked and closed.
    void CheckTableEditor(const TGridTable& table, const QString& where)
    {
        QCoreApplication::processEvents();
        TTableForm* editor = TableFormOf(table);
        ASSERT_NE(editor, nullptr) << where.toStdString();
        Check(*editor, where);
        // A cell being edited (clicked and opened with F2, the first of row 1 that opens), and
        // the lists over the cells: each is read by its cell's row and column.
        QAbstractItemView* grid = editor->Grid();
        ASSERT_NE(grid, nullptr);
        ClickInto(editor);
        const auto shownEntries = [grid] {
            std::vector<QWidget*> shown;
            for (QWidget* w : grid->viewport()->findChildren<QWidget*>()) {
                if (w->isVisible() && screen_reader::IsEntry(w)) {
                    shown.push_back(w);
                }
            }
            return shown;
        };
        const auto editing = [&shownEntries] {
            for (QWidget* w : shownEntries()) {
                if (qobject_cast<QLineEdit*>(w) != nullptr) {
                    return true;
                }
            }
            return false;
        };
        for (int column = 0; column < grid->model()->columnCount() && !editing(); ++column) {
            const QRect cell = grid->visualRect(grid->model()->index(0, column));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QCoreApplication::processEvents();
        }
        for (QWidget* entry : shownEntries()) {
            Check(*entry, where + " cell");
            ++CellEntries;
        }
        editor->close();
        Settle();
    }

    void CloseChild(QWidget* window)
    {
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        (frame != nullptr ? static_cast<QWidget*>(frame) : window)->close();
        Settle();
    }

    // What to do in a modal window, by its component name, after it has been walked.
    std::map<std::string, std::function<void(QDialog&)>> InDialog;
    std::vector<std::string> Found;
    std::vector<std::string> Walked;
    screen_reader::TReadNames Read;
    int CellEntries = 0;

private:
    TModalDialogSeam::Override m_dialogs{[this](QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
        const QString where = dialog.objectName() + " \"" + dialog.windowTitle() + "\"";
        Check(dialog, where);
        const auto next = InDialog.find(dialog.objectName().toStdString());
        if (next != InDialog.end()) {
            next->second(dialog);
        }
        dialog.hide();
        return 2; // Cancel
    }};
};

std::string Listed(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

TEST_P(ScreenReaderTree, EveryShownControlOfEveryWindowIsNamedAsItsLabelReads)
{
    // Every input window the main window launches, with the table editors they open.
    for (const TInputWindowLauncher& launcher : InputWindowLaunchers()) {
        if (!launcher.Create || launcher.Which == EInputWindow::SoilLayers) {
            continue;
        }
        if (launcher.Which == EInputWindow::CircularPile
            || launcher.Which == EInputWindow::NoncircularPile) {
            Data().Circular = launcher.Which == EInputWindow::CircularPile ? 1 : 0;
            Form().UpdatePileShapeMenus();
        }
        auto* item = Form().findChild<QAction*>(launcher.MenuName);
        ASSERT_NE(item, nullptr) << launcher.MenuName;
        item->trigger();
        QCoreApplication::processEvents();
        auto* window = Form().findChild<QWidget*>(launcher.WindowClass);
        ASSERT_NE(window, nullptr) << launcher.WindowClass;
        Check(*window, launcher.WindowClass);
        if (launcher.Which == EInputWindow::ComputationMethod) {
            auto* pages = Child<QTabWidget>(window, "PageControl1");
            for (int page = 1; page < pages->count(); ++page) {
                QTest::keyClick(pages->tabBar(), Qt::Key_Right);
                Check(*window, QString(launcher.WindowClass) + " page " + pages->tabText(page));
            }
        }
        if (launcher.Which == EInputWindow::TzPrint) {
            auto* print = Child<QAbstractButton>(window, "ChkPrint");
            if (!print->isChecked()) {
                Click(print);
            }
            Click(Child<QPushButton>(window, "EditDepths"));
            CheckTableEditor(Form().Tables().TblTZDepth(), "t-z depths table");
        }
        if (launcher.Which == EInputWindow::PileMaterial) {
            Click(Child<QAbstractButton>(window, "RadioButton2"));
            Click(Child<QPushButton>(window, "SectionButton1"));
            CheckTableEditor(Form().Tables().Sectionaldata(), "cross-section area table");
        }
        CloseChild(window);
    }

    // The soil layers and the properties of a sand and a clay layer (the adhesion list shows
    // with FHWA), then of a silt layer (silt is offered with USACE alone).
    const auto layers = [this](const std::vector<int>& rows) {
        Choose("mSoilLayers");
        auto* window = Form().findChild<QWidget*>("TDlgSoilLayers");
        ASSERT_NE(window, nullptr);
        Check(*window, "TDlgSoilLayers");
        for (int row : rows) {
            Click(Child<QPushButton>(window, ("EditLayer" + std::to_string(row + 1)).c_str()));
            QCoreApplication::processEvents();
        }
        CloseChild(window);
    };
    TGridTable& soil = Form().Tables().D();
    ASSERT_GE(soil.RowCount(), 3);
    Data().MethodFlags[MethodCode::kFhwa] = 1;
    soil.Columns(SoilColumn::kSoilType).SetInteger(0, SoilTypeCode::kSand);
    ChangeSoilType(soil, 1, SoilTypeCode::kClay);
    // The adhesion chart, from a clay layer's "Show Graph".
    InDialog["TDlgSoils"] = [](QDialog& dialog) {
        auto* adhesion = dialog.findChild<QComboBox*>("ComboBox1");
        if (adhesion != nullptr && adhesion->isVisible()) {
            adhesion->setFocus();
            QTest::keyClick(adhesion, Qt::Key_Down);
            Click(dialog.findChild<QPushButton*>("Button4"));
        }
    };
    layers({0, 1});
    InDialog.erase("TDlgSoils");
    Data().MethodFlags = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    ChangeSoilType(soil, 2, SoilTypeCode::kSilt);
    layers({2});
    Choose("mSoilLayersTable");
    CheckTableEditor(soil, "soil table");

    // A graph window and its dialogs.
    Choose("mTotal");
    TPlotForm* graph = Form().findChild<TPlotForm*>();
    ASSERT_NE(graph, nullptr);
    Check(*graph, "graph window");
    SaveAnswer = Folder().File("graph.bmp");
    for (const char* command : {"PlotCaption", "mLineName", "ActiveGraphs", "PlotSave"}) {
        auto* action = graph->findChild<QAction*>(command);
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
        QCoreApplication::processEvents();
    }
    CloseChild(graph);

    // The export dialog and the About box.
    Choose("ExportExcel");
    Choose("HelpAbout");

    for (const char* expected : {"TDlgSoils \"Data for Layer 1\"",
                                 "TDlgSoils \"Data for Layer 2\"",
                                 "TDlgSoils \"Data for Layer 3\"",
                                 "TChartForm \"ChartForm\"",
                                 "frmGraphCaption \"Graph Caption\"",
                                 "frmLineNames \"Legend\"",
                                 "frmActiveLines \"Active Curves\"",
                                 "dlgFormat \"Save Attributes\"",
                                 "DlgExport \"Export to Excel\""}) {
        EXPECT_NE(std::find(Walked.begin(), Walked.end(), expected), Walked.end())
            << expected << " was not walked:" << Listed(Walked);
    }
    EXPECT_GT(CellEntries, 0) << "no cell of a table editor was edited";
    EXPECT_TRUE(Found.empty()) << Found.size() << " faults:" << Listed(Found);

    // The controls a screen reader once read otherwise, by what their labels say.
    const bool si = std::string(GetParam()) == "si";
    const std::map<std::string, std::string> expected = {
        {"TDlgSoilLayers/SoilType1", "Layer 1 soil type"},
        {"TDlgSoilLayers/SoilType2", "Layer 2 soil type"},
        {"TDlgSoilLayers/SoilType4", "Layer 4 soil type"},
        {"TDlgSoils \"Data for Layer 2\"/ComboBox1", "7. Estimation of Adhesion Factor"},
        {"TDlgSoils \"Data for Layer 1\"/DataEdit3", "Friction angle at top of layer (Degrees)"},
        {"TDlgSoils \"Data for Layer 1\"/DataEdit4", "Friction angle at bottom of layer (Degrees)"},
        {"TDlgSoils \"Data for Layer 3\"/DataEdit35", "Friction angle at top of layer (Degrees)"},
        {"TDlgSoils \"Data for Layer 1\"/DataEdit1",
         si ? "Effective Unit Weight at top of layer (kN/m^3)"
            : "Effective Unit Weight at top of layer (lbs/ft^3)"},
        {"frmLineNames \"Legend\"/edLine", "Type new legend below:"},
        {"frmLineNames \"Legend\"/lbLines", "Select line to modify:"},
        {"TDlgOptions/DataEdit2", "Print only every computation increment(s)"},
        {"TDlgOptions/DataEdit3",
         si ? "Length of each computation increment (m)"
            : "Length of each computation increment (ft)"},
        {"DlgExport \"Export to Excel\"/CheckListBoxPlots", "Available Plots"},
        {"frmActiveLines \"Active Curves\"/lbLines", "Select Curve to Active/Desactive"},
        {"graph window/Legend", "Legend"},
        // Entries over the cells of a table editor, by their cells.
        {"soil table cell/GridCellEditor",
         si ? "row 1, Depth at Bottom of each Layer (m)"
            : "row 1, Depth at Bottom of each Layer (ft)"},
        {"soil table cell/GridCellCombo", "row 4, Soil Type"},
        // A tab widget hands its focus to its tab bar, which reads the page shown.
        {"TfrmWaterDepth/PageControl1", ""},
        {"TfrmWaterDepth/qt_tabwidget_tabbar", "Method for Load Settlement"},
        {"TDlgSoils \"Data for Layer 2\"/PageControl1", ""},
        {"TDlgSoils \"Data for Layer 2\"/qt_tabwidget_tabbar", "Clay"},
    };
    for (const auto& [control, name] : expected) {
        const auto read = Read.find(control);
        ASSERT_NE(read, Read.end()) << control << " was not shown";
        EXPECT_EQ(read->second, name) << control;
    }
}

INSTANTIATE_TEST_SUITE_P(UnitSystems,
                         ScreenReaderTree,
                         ::testing::Values("english", "si"),
                         [](const ::testing::TestParamInfo<const char*>& system) {
                             return std::string(system.param);
                         });

} // namespace
