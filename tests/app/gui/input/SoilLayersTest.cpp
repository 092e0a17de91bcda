// The soil layers window: one grid row per layer, Add, Insert and Delete, the type lists and
// what a change of type carries over, the entries stored when the window is left.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QScreen>

#include "LayoutChecks.h"
#include "SoilWindowFixture.h"
#include "grid/TData.h"
#include "input/TInputWindow.h"

namespace {

// Fixture helpers: MakeLayers writes a layer table straight into the soil table, Depths reads the
// stored bottom depths back, CloseLayers leaves the layers window through Button1, and
// UncheckConfirmation turns off the delete question. Tests usually call MakeLayers before
// OpenLayers so the window is built from the prepared table.
class SoilLayersTest : public SoilWindowTest
{
protected:
    // n layers of sand, the bottom of layer k at 10 k.
    void MakeLayers(int n)
    {
        // The row count is set first so each bottom-depth cell exists before it is written; for n
        // = 3 the depths are 10, 20 and 30.
        Soil().SetRowCount(n);
        for (int row = 0; row < n; ++row) {
            Soil().Cells(SoilColumn::kBottomDepth, row).SetFloat(10.0L * (row + 1));
        }
        // Setup writes the table directly, so the flag is cleared here; tests can then tell
        // whether opening, a visit or an edit set it.
        Form().SetModified(false);
    }

    // Reads the soil table, not the grid, so it shows what has been stored: entries typed into the
    // window show up only once the window is left, while Add, Insert and Delete show up at once.
    std::vector<long double> Depths()
    {
        std::vector<long double> depths;
        for (int row = 0; row < Soil().RowCount(); ++row) {
            depths.push_back(Soil().Cells(SoilColumn::kBottomDepth, row).GetFloat());
        }
        return depths;
    }

    void CloseLayers()
    {
        // Settle lets the close and the storing it triggers finish before the caller looks at the
        // table or at LayersWindow().
        Click(LayersButton("Button1"));
        Settle();
    }

    void UncheckConfirmation()
    {
        // The box starts checked, and the assertion catches any change to that default. Once it is
        // unchecked, Delete removes the current row without a message.
        auto* confirm = Child<QCheckBox>(LayersWindow(), "CheckBoxDel");
        ASSERT_TRUE(confirm->isChecked());
        Click(confirm);
        ASSERT_FALSE(confirm->isChecked());
    }
};

TEST_F(SoilLayersTest, OpensWithOneRowPerLayerAndHeadingsInTheProjectsUnits)
{
    struct TCase
    {
        const char* unitsItem;
        const char* depthHeading;
        const char* stressHeading;
    };
    // The headings are compared character for character, including the padding blanks and the line
    // break between the caption and the units line.
    const TCase cases[] = {
        {"EnglishUnits", " of each layer (ft) ", "       (lb/ft^2)    "},
        {"SIUnits", " of each layer (m) ", "       (kN/m^2)    "},
    };
    for (const TCase& c : cases) {
        Choose(c.unitsItem);
        MakeLayers(3);
        TDlgSoilLayers* window = OpenLayers();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->SubWindow()->windowTitle().toStdString(), "Soill Layers");
        // Three rows, one for each layer made above.
        ASSERT_EQ(GridRows(), 3);
        const auto heading = [this](int col) {
            return Grid()->horizontalHeaderItem(col)->text().toStdString();
        };
        EXPECT_EQ(heading(0), "  Layer \n        ");
        EXPECT_EQ(heading(1), " Soil Type \n           ");
        EXPECT_EQ(heading(2), std::string(" Depth at Bottom * \n") + c.depthHeading);
        EXPECT_EQ(heading(3), std::string(" Max. Side Friction ** \n") + c.stressHeading);
        EXPECT_EQ(heading(4), std::string(" Max. End Bearing ** \n") + c.stressHeading);
        EXPECT_EQ(heading(5), " Reduction/Resistance *** \n Factors on Side Friction ");
        EXPECT_EQ(heading(6), " Reduction/Resistance *** \n  Factors on End Bearing ");
        // Rows are numbered from 1 in the window: row n shows Edit Layer n, type Sand, depth 10 n
        // from MakeLayers, and side factor 1.
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(EditLayerButton(n)->text().toStdString(), "Edit Layer " + std::to_string(n));
            EXPECT_EQ(TypeCombo(n)->currentText().toStdString(), "Sand");
            EXPECT_EQ(LayerEdit("DepthEdit", n)->text().toStdString(), std::to_string(10 * n));
            EXPECT_EQ(LayerEdit("SideFactorEdit", n)->text().toStdString(), "1");
        }
        EXPECT_EQ(Child<QCheckBox>(window, "CheckBoxDel")->text().toStdString(),
                  "Confirm Deletion");
        EXPECT_TRUE(Child<QCheckBox>(window, "CheckBoxDel")->isChecked());
        ExpectNothingClippedOrOverlapping(*window);
        // The sub-window's frame must hold its whole content widget, so nothing is cut off at the
        // edges.
        EXPECT_TRUE(
            window->SubWindow()->rect().contains(window->SubWindow()->widget()->geometry()));
        // The flag was cleared by MakeLayers, so only opening could have set it.
        EXPECT_FALSE(Form().IsModified()) << "opening is no change";
        CloseLayers();
    }
}

TEST_F(SoilLayersTest, AddIsRefusedAtFortyLayersAndDeleteAtOne)
{
    // No MakeLayers here, so the fixture's default table of a single layer is used.
    OpenLayers();
    ASSERT_EQ(GridRows(), 1);
    EXPECT_TRUE(LayersButton("ButtonAdd")->isEnabled());
    EXPECT_TRUE(LayersButton("ButtonIns")->isEnabled());
    // With one row Delete is disabled, because the table must keep at least one layer.
    EXPECT_FALSE(LayersButton("ButtonDel")->isEnabled()) << "the table keeps one layer";
    // 39 clicks on top of the starting row give 40, the limit.
    for (int n = 2; n <= 40; ++n) {
        Click(LayersButton("ButtonAdd"));
    }
    EXPECT_EQ(GridRows(), 40);
    EXPECT_EQ(Soil().RowCount(), 40);
    // Events are processed so the grid's scroll to the newly added row takes effect before its
    // button's position is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Grid()->viewport()->rect().contains(EditLayerButton(40)->geometry()))
        << "the grid shows the layer just added";
    EXPECT_FALSE(LayersButton("ButtonAdd")->isEnabled());
    EXPECT_FALSE(LayersButton("ButtonIns")->isEnabled());
    EXPECT_TRUE(LayersButton("ButtonDel")->isEnabled());
    EXPECT_TRUE(Form().IsModified());

    UncheckConfirmation();
    // 39 deletes bring the table back to one row; confirmation is off, so no question is asked.
    for (int n = 40; n > 1; --n) {
        Click(LayersButton("ButtonDel"));
    }
    EXPECT_EQ(Soil().RowCount(), 1);
    EXPECT_FALSE(LayersButton("ButtonDel")->isEnabled());
    // A click on the disabled Delete removes nothing and brings no message, as the empty Messages
    // shows.
    Click(LayersButton("ButtonDel"));
    EXPECT_EQ(Soil().RowCount(), 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SoilLayersTest, InsertRightAfterAddPutsTheNewLayerBeforeTheAddedOne)
{
    OpenLayers();
    Enter(LayerEdit("DepthEdit", 1), "10");
    Click(LayersButton("ButtonAdd"));
    ASSERT_EQ(GridRows(), 2);
    Enter(LayerEdit("DepthEdit", 2), "30");
    // Add leaves the new second row current, so Insert puts a row with depth 0 before it and the
    // 30 moves to row 3.
    Click(LayersButton("ButtonIns"));
    ASSERT_EQ(GridRows(), 3);
    EXPECT_EQ(LayerEdit("DepthEdit", 3)->text().toStdString(), "30");
    EXPECT_EQ(LayerEdit("DepthEdit", 2)->text().toStdString(), "0");
    Enter(LayerEdit("DepthEdit", 2), "20");
    CloseLayers();
    EXPECT_EQ(Depths(), (std::vector<long double>{10, 20, 30}));
    // Both the added and the inserted row get the defaults of a new layer: side factor 1 and type
    // Sand.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Soil().Cells(SoilColumn::kSideFactor, row).GetFloat(), 1.0L);
        EXPECT_EQ(Soil().GetInteger(SoilColumn::kSoilType, row), SoilTypeCode::kSand);
    }
}

TEST_F(SoilLayersTest, DeleteAsksOnlyWhenConfirmationIsChecked)
{
    struct TCase
    {
        bool confirm;
        EMessageResult answer;
        std::vector<long double> left;
        std::vector<std::string> messages;
    };
    const TCase cases[] = {
        {true, EMessageResult::No, {10, 20, 30}, {"Do you want to delete soil layer in row 2"}},
        {true, EMessageResult::Yes, {10, 30}, {"Do you want to delete soil layer in row 2"}},
        {false, EMessageResult::Yes, {10, 30}, {}},
    };
    for (const TCase& c : cases) {
        MakeLayers(3);
        Messages.clear();
        // For the rest of the loop body the override stands in for the message box: it records
        // each text, checks that it is a Yes/No confirmation, and gives the case's answer.
        const TMessageSeam::Override confirm([this, &c](const TMessageRequest& r) {
            Messages.push_back(r.text);
            EXPECT_EQ(r.type, EMessageType::Confirmation);
            EXPECT_EQ(r.buttons, EMessageButtons::YesNo);
            return c.answer;
        });
        OpenLayers();
        if (!c.confirm) {
            UncheckConfirmation();
        }
        // Clicking layer 2's entry makes row 2 current, and that is the row Delete targets.
        QTest::mouseClick(LayerEdit("EndBearingEdit", 2), Qt::LeftButton);
        Click(LayersButton("ButtonDel"));
        EXPECT_EQ(Depths(), c.left);
        EXPECT_EQ(GridRows(), static_cast<int>(c.left.size()));
        EXPECT_EQ(Messages, c.messages);
        // The project counts as changed only when a row was actually removed, which here means two
        // layers are left.
        EXPECT_EQ(Form().IsModified(), c.left.size() == 2);
        CloseLayers();
    }
}

// The row after a delete stays inside the table: deleting the last layer makes the new last
// layer current, and the next delete removes that one.
TEST_F(SoilLayersTest, DeletingTheLastLayerLeavesTheNewLastOneCurrent)
{
    MakeLayers(4);
    OpenLayers();
    UncheckConfirmation();
    // Layer 4 becomes current. After it is deleted the current row must move to the new last
    // layer, so the second Delete removes 30, and Insert then puts a 0 before the 20 that remains,
    // giving 10, 0, 20.
    QTest::mouseClick(LayerEdit("DepthEdit", 4), Qt::LeftButton);
    Click(LayersButton("ButtonDel"));
    EXPECT_EQ(Depths(), (std::vector<long double>{10, 20, 30}));
    Click(LayersButton("ButtonDel"));
    EXPECT_EQ(Depths(), (std::vector<long double>{10, 20}));
    Click(LayersButton("ButtonIns"));
    EXPECT_EQ(Depths(), (std::vector<long double>{10, 0, 20}));
}

TEST_F(SoilLayersTest, SiltIsOfferedOnlyWhileUsaceIsTheOnlyMethod)
{
    struct TCase
    {
        std::array<int, 10> flags;
        int items;
    };
    // With only the third flag set, the list offers Sand, Clay and Silt; once the fifth flag is
    // set, with the third or alone, Silt is no longer offered.
    const TCase cases[] = {
        {{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 3},
        {{0, 0, 1, 0, 1, 0, 0, 0, 0, 0}, 2},
        {{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 2},
    };
    for (const TCase& c : cases) {
        Data().MethodFlags = c.flags;
        MakeLayers(2);
        OpenLayers();
        for (int n = 1; n <= 2; ++n) {
            QComboBox* combo = TypeCombo(n);
            ASSERT_EQ(combo->count(), c.items);
            EXPECT_EQ(combo->itemText(0).toStdString(), "Sand");
            EXPECT_EQ(combo->itemText(1).toStdString(), "Clay");
            // Sand and Clay keep the first two places; Silt, when present, is third.
            if (c.items == 3) {
                EXPECT_EQ(combo->itemText(2).toStdString(), "Silt");
            }
        }
        CloseLayers();
    }
}

// A change of type reaches the soil table at once; the values both types know go with it.
TEST_F(SoilLayersTest, TypeChangeKeepsWhatBothTypesKnow)
{
    Data().MethodFlags = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}; // silt is offered
    // Layer 1 gets two sand rows whose values differ by row (unit weight 110 and 111, and so on),
    // so a value landing in the wrong row would be caught.
    MakeLayers(1);
    TGridTable& sand = LayerTable(0);
    for (int r = 0; r < 2; ++r) {
        sand.Cells(SandColumn::kUnitWeight, r).SetFloat(110 + r);
        sand.Cells(SandColumn::kFrictionAngle, r).SetFloat(31 + r);
        sand.Cells(SandColumn::kBlowCount, r).SetInteger(12 + r);
        sand.Cells(SandColumn::kKo, r).SetFloat(0.8L + r);
        sand.Cells(SandColumn::kNq, r).SetFloat(20);
        sand.Cells(SandColumn::kUserSkinFriction, r).SetFloat(500 + r);
        sand.Cells(SandColumn::kUserEndBearing, r).SetFloat(9000 + r);
    }
    // The flag is cleared after the setup writes, so the type change alone must set it.
    Form().SetModified(false);
    OpenLayers();
    // The soil table holds the new type as soon as it is chosen, without the window being left.
    ChooseType(1, SoilTypeCode::kSilt);
    EXPECT_TRUE(Form().IsModified());
    ASSERT_EQ(Soil().GetInteger(SoilColumn::kSoilType, 0), SoilTypeCode::kSilt);
    for (int r = 0; r < 2; ++r) {
        // The layer's table is asked for again after the change instead of reusing the reference
        // taken before it, so the checks read whatever the layer holds now.
        TGridTable& silt = LayerTable(0);
        EXPECT_EQ(silt.Cells(SiltColumn::kUnitWeight, r).GetFloat(), 110 + r);
        EXPECT_EQ(silt.Cells(SiltColumn::kFrictionAngle, r).GetFloat(), 31 + r);
        EXPECT_EQ(silt.Cells(SiltColumn::kBlowCount, r).GetInteger(), 12 + r);
        EXPECT_EQ(silt.Cells(SiltColumn::kKo, r).GetFloat(), 0.8L + r);
        EXPECT_EQ(silt.Cells(SiltColumn::kUserSkinFriction, r).GetFloat(), 500 + r);
        EXPECT_EQ(silt.Cells(SiltColumn::kUserEndBearing, r).GetFloat(), 9000 + r);
        // Undrained strength is set on silt so the next change can show it carrying over to clay.
        silt.Cells(SiltColumn::kUndrainedStrength, r).SetFloat(700 + r);
    }
    ChooseType(1, SoilTypeCode::kClay);
    for (int r = 0; r < 2; ++r) {
        TGridTable& clay = LayerTable(0);
        EXPECT_EQ(clay.Cells(ClayColumn::kUnitWeight, r).GetFloat(), 110 + r);
        EXPECT_EQ(clay.Cells(ClayColumn::kUndrainedStrength, r).GetFloat(), 700 + r);
        // Remolded strength was never set on silt, so clay starts it at 0.
        EXPECT_EQ(clay.Cells(ClayColumn::kRemoldedStrength, r).GetFloat(), 0.0L);
        EXPECT_EQ(clay.Cells(ClayColumn::kUserEndBearing, r).GetFloat(), 9000 + r);
    }
    ChooseType(1, SoilTypeCode::kSand);
    for (int r = 0; r < 2; ++r) {
        TGridTable& back = LayerTable(0);
        EXPECT_EQ(back.Cells(SandColumn::kUnitWeight, r).GetFloat(), 110 + r);
        // After sand → silt → clay → sand, friction angle and blow count come back as 0 because
        // clay did not keep them. Unit weight and user skin friction made it through all three
        // types.
        EXPECT_EQ(back.Cells(SandColumn::kFrictionAngle, r).GetFloat(), 0.0L);
        EXPECT_EQ(back.Cells(SandColumn::kBlowCount, r).GetInteger(), 0);
        EXPECT_EQ(back.Cells(SandColumn::kUserSkinFriction, r).GetFloat(), 500 + r);
    }
}

TEST_F(SoilLayersTest, EntriesAreStoredWhenTheWindowIsLeft)
{
    MakeLayers(2);
    OpenLayers();
    // The entry is evaluated as an expression and shown as its result, 2*7.5 → 15.
    Enter(LayerEdit("DepthEdit", 1), "2*7.5");
    EXPECT_EQ(LayerEdit("DepthEdit", 1)->text().toStdString(), "15");
    Enter(LayerEdit("SideFrictionEdit", 2), "1500");
    Enter(LayerEdit("EndBearingEdit", 2), "60000");
    Enter(LayerEdit("SideFactorEdit", 1), "0.9");
    Enter(LayerEdit("EndFactorEdit", 2), "0.75");
    // Entries are not stored until the window is left, so the table still holds MakeLayers' 10.
    EXPECT_EQ(Soil().Cells(SoilColumn::kBottomDepth, 0).GetFloat(), 10.0L) << "not yet left";
    CloseLayers();
    EXPECT_EQ(Depths(), (std::vector<long double>{15, 20}));
    EXPECT_EQ(Soil().Cells(SoilColumn::kMaxSideFriction, 1).GetFloat(), 1500.0L);
    EXPECT_EQ(Soil().Cells(SoilColumn::kMaxEndBearing, 1).GetFloat(), 60000.0L);
    // 0.9 is compared with a tolerance because it has no exact binary form, while 0.75 has one and
    // is compared exactly.
    EXPECT_NEAR(Soil().Cells(SoilColumn::kSideFactor, 0).GetFloat(), 0.9L, 1e-15L);
    EXPECT_EQ(Soil().Cells(SoilColumn::kEndFactor, 1).GetFloat(), 0.75L);
    EXPECT_TRUE(Form().IsModified());
}

// A depth that the grid shows with fewer digits than it holds is not rounded by a visit.
TEST_F(SoilLayersTest, VisitWithoutChangesKeepsEveryValueAndTheModifiedFlag)
{
    MakeLayers(1);
    // This value has more digits than the grid shows, so any rewrite from the displayed text would
    // change it.
    const long double depth = 12.3456789012345678L;
    Soil().Cells(SoilColumn::kBottomDepth, 0).SetFloat(depth);
    Form().SetModified(false);
    OpenLayers();
    // Focus enters the depth entry and leaves it by Tab with nothing typed; the stored value must
    // stay bit for bit the same and the project must not be marked modified.
    QTest::mouseClick(LayerEdit("DepthEdit", 1), Qt::LeftButton);
    Tab();
    CloseLayers();
    EXPECT_EQ(Soil().Cells(SoilColumn::kBottomDepth, 0).GetFloat(), depth);
    EXPECT_FALSE(Form().IsModified());
}

TEST_F(SoilLayersTest, RefusedEntryKeepsTheWindowAndStoresNothing)
{
    MakeLayers(1);
    OpenLayers();
    // Type, rather than Enter, leaves the invalid "12+" uncommitted, so it is the close that has
    // to evaluate and refuse it.
    Type(LayerEdit("DepthEdit", 1), "12+");
    Click(LayersButton("Button1"));
    Settle();
    ASSERT_NE(LayersWindow(), nullptr) << "the window stays";
    EXPECT_FALSE(Messages.empty());
    EXPECT_EQ(Soil().Cells(SoilColumn::kBottomDepth, 0).GetFloat(), 10.0L);
    // Add is refused too while the entry is still invalid, so the row count stays 1.
    Click(LayersButton("ButtonAdd"));
    EXPECT_EQ(Soil().RowCount(), 1) << "no layer is added over a refused entry";
}

// Tab or Shift+Tab onto a cell's entry selects it, as in every other edit: what is typed
// replaces it.
TEST_F(SoilLayersTest, TabIntoACellSelectsItsEntry)
{
    struct TCase
    {
        const char* from; // the cell left with Tab or Shift+Tab (layer 1)
        const char* to;   // the cell it reaches
        const char* typed;
        int column;
        long double stored;
        // When true the cell is left with Shift+Tab; the fourth case uses it to go from the side
        // factor back to end bearing.
        bool back = false; // Shift+Tab
    };
    // The cases follow the tab order from the depth entry: side friction, then end bearing, then
    // side factor, then end factor.
    const TCase cases[] = {
        {"EndBearingEdit", "SideFactorEdit", "0.9", SoilColumn::kSideFactor, 0.9L},
        {"SideFactorEdit", "EndFactorEdit", "0.75", SoilColumn::kEndFactor, 0.75L},
        {"DepthEdit", "SideFrictionEdit", "1500", SoilColumn::kMaxSideFriction, 1500.0L},
        {"SideFactorEdit", "EndBearingEdit", "2500", SoilColumn::kMaxEndBearing, 2500.0L, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.to);
        MakeLayers(1);
        OpenLayers();
        QTest::mouseClick(LayerEdit(c.from, 1), Qt::LeftButton);
        if (c.back) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            Tab();
        }
        ASSERT_EQ(QApplication::focusWidget(), LayerEdit(c.to, 1));
        // Only if the entry was selected on arrival does the typed text replace it; otherwise it
        // would join the old value and the text comparison would fail.
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        EXPECT_EQ(LayerEdit(c.to, 1)->text().toStdString(), c.typed);
        // Tab commits the typed value before the window is left.
        Tab();
        CloseLayers();
        EXPECT_NEAR(Soil().Cells(c.column, 0).GetFloat(), c.stored, 1e-12L);
        EXPECT_TRUE(Messages.empty());
    }
}

// Shift+Tab walks back exactly the way Tab walks on, through the cells' controls and the
// buttons, also once Add, Insert and Delete have rebuilt the rows.
TEST_F(SoilLayersTest, ShiftTabWalksBackTheWayTabWalksOn)
{
    // Each case sets up the rows, optionally visits the layer window first, then presses one of
    // the row buttons so the tab chain is walked after the rows were rebuilt.
    struct TCase
    {
        int layers;
        bool layerWindowFirst; // Edit Layer 1 pressed and its window closed first
        const char* rebuild;   // the button pressed then, none when empty
    };
    const TCase cases[] = {{1, false, ""},
                           {1, false, "ButtonAdd"},
                           {1, true, "ButtonAdd"},
                           {2, false, ""},
                           {2, false, "ButtonAdd"},
                           {2, true, "ButtonAdd"},
                           {2, false, "ButtonIns"},
                           {2, false, "ButtonDel"},
                           {3, false, "ButtonDel"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.layers) + " layers, "
                     + (c.layerWindowFirst ? "the layer window, " : "") + "then " + c.rebuild);
        const char* rebuild = c.rebuild;
        MakeLayers(c.layers);
        OpenLayers();
        UncheckConfirmation();
        if (c.layerWindowFirst) {
            EditLayer(1, [](QDialog& dialog) { dialog.accept(); });
            // The window system gives the activation back to the window under it.
            QApplication::setActiveWindow(LayersWindow()->window());
        }
        // An empty string means no button is pressed.
        if (*rebuild != '\0') {
            Click(LayersButton(rebuild));
        }
        QWidget* start = LayersButton("Button1");
        start->setFocus(Qt::OtherFocusReason);
        std::vector<QWidget*> forward = {start};
        // Tab is pressed until focus returns to Button1. The 100-step cap stops a chain that never
        // closes, and the assertion after the loop then fails.
        for (int i = 0; i < 100; ++i) {
            Tab();
            if (QApplication::focusWidget() == start) {
                break;
            }
            forward.push_back(QApplication::focusWidget());
        }
        ASSERT_EQ(QApplication::focusWidget(), start);
        std::vector<QWidget*> backward = {start};
        // Shift+Tab is pressed once for each widget after the start, recording where focus lands.
        for (std::size_t i = 1; i < forward.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward.push_back(QApplication::focusWidget());
        }
        ASSERT_EQ(backward.size(), forward.size());
        // Step i back must reach the widget reached i steps before the end going forward: with
        // forward {start, A, B}, step 1 back must reach B and step 2 must reach A.
        for (std::size_t i = 1; i < forward.size(); ++i) {
            EXPECT_EQ(backward[i], forward[forward.size() - i])
                << "step " << i << " back reached "
                << (backward[i] != nullptr ? backward[i]->objectName().toStdString() : "nothing")
                << " instead of " << forward[forward.size() - i]->objectName().toStdString();
        }
        CloseLayers();
    }
}

// A refused cell entry names the cell by its layer and its column, with the column's units, and
// the focus goes back into it; a number a project file cannot hold is refused as well.
TEST_F(SoilLayersTest, RefusedCellEntryNamesItsLayerAndColumn)
{
    struct TCase
    {
        const char* unitsItem;
        const char* edit;
        int layer;
        const char* typed;
        const char* message;
    };
    // Messages separate their parts with \r. The units in a message follow the chosen system, and
    // the factor fields have none. 1e16 is above the 1E15 limit, and 1e-400 is a nonzero value
    // below 1E-307.
    const TCase cases[] = {
        {"EnglishUnits",
         "SideFrictionEdit",
         2,
         "0X",
         "Entry could not be evaluated:\rinvalid character(s) in expression\r"
         "Field: Layer 2 max. side friction (lbs/ft^2)"},
        {"SIUnits",
         "SideFrictionEdit",
         2,
         "0X",
         "Entry could not be evaluated:\rinvalid character(s) in expression\r"
         "Field: Layer 2 max. side friction (kN/m^2)"},
        {"SIUnits",
         "DepthEdit",
         1,
         "1e16",
         "Entry must be a number of at most 1E15 in size.\rField: Layer 1 depth at bottom (m)"},
        {"EnglishUnits",
         "EndFactorEdit",
         2,
         "1e-400",
         "Entry must be 0 or a number of at least 1E-307 in size.\r"
         "Field: Layer 2 reduction/resistance factor on end bearing"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Choose(c.unitsItem);
        MakeLayers(2);
        OpenLayers();
        Messages.clear();
        Enter(LayerEdit(c.edit, c.layer), c.typed);
        ASSERT_EQ(Messages.size(), 1U) << Messages.back();
        EXPECT_EQ(Messages[0], c.message);
        // After the refusal the focus goes back into the refused entry.
        EXPECT_EQ(QApplication::focusWidget(), LayerEdit(c.edit, c.layer));
        // Nothing is stored, and the window stays until the entry is mended.
        Click(LayersButton("Button1"));
        Settle();
        ASSERT_NE(LayersWindow(), nullptr);
        EXPECT_EQ(Soil().Cells(SoilColumn::kBottomDepth, 0).GetFloat(), 10.0L);
        // Once the entry holds a valid number, the same close goes through and the window is gone.
        Type(LayerEdit(c.edit, c.layer), "1");
        CloseLayers();
        ASSERT_EQ(LayersWindow(), nullptr);
    }
}

// The cell controls are in the accessibility tree under the grid, each with its name: a screen
// reader finds the Edit Layer buttons, the type lists and the entries, not empty cells.
TEST_F(SoilLayersTest, CellControlsAreInTheAccessibilityTreeWithTheirNames)
{
    // A list's own name is its chosen item; it is named by the label that labels it.
    const auto nameOf = [](QAccessibleInterface* accessible) {
        // A list's Name is its current item, "Sand" for every row, so lists are keyed by the name
        // of the label related to them. A list with no label gets an empty key that matches no
        // expected name.
        if (accessible->role() == QAccessible::ComboBox) {
            const auto labels = accessible->relations(QAccessible::Label);
            return labels.isEmpty() ? std::string()
                                    : labels.front().first->text(QAccessible::Name).toStdString();
        }
        return accessible->text(QAccessible::Name).toStdString();
    };
    // Every named control found under the interface, by its name.
    std::function<void(QAccessibleInterface*, std::map<std::string, QAccessible::Role>&, int)>
        collect = [&](QAccessibleInterface* accessible,
                      std::map<std::string, QAccessible::Role>& found,
                      int depth) {
            // The depth cap of 6 bounds the walk in case the tree has a cycle or is very deep.
            if (accessible == nullptr || depth > 6) {
                return;
            }
            for (int i = 0; i < accessible->childCount(); ++i) {
                QAccessibleInterface* child = accessible->child(i);
                if (child == nullptr) {
                    continue;
                }
                // Every child must point back to the interface that lists it; otherwise a screen
                // reader walking up from a control would not land on the grid.
                EXPECT_EQ(child->parent() != nullptr ? child->parent()->object() : nullptr,
                          accessible->object())
                    << "a child's parent is the interface that lists it";
                // Found names go into a map, so a later control with the same name replaces the
                // earlier one's role.
                if (child->role() != QAccessible::StaticText) { // the controls, not labels
                    found[nameOf(child)] = child->role();
                }
                collect(child, found, depth + 1);
            }
        };
    Choose("SIUnits");
    MakeLayers(2);
    OpenLayers();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
    ASSERT_NE(grid, nullptr);
    std::map<std::string, QAccessible::Role> found;
    collect(grid, found, 0);
    // These are a subset of the grid's controls; the names carry SI units because SIUnits was
    // chosen above.
    const std::pair<const char*, QAccessible::Role> expected[] = {
        {"Edit Layer 1", QAccessible::Button},
        {"Edit Layer 2", QAccessible::Button},
        {"Layer 1 soil type", QAccessible::ComboBox},
        {"Layer 2 soil type", QAccessible::ComboBox},
        {"Layer 1 depth at bottom (m)", QAccessible::EditableText},
        {"Layer 2 max. side friction (kN/m^2)", QAccessible::EditableText},
        {"Layer 2 max. end bearing (kN/m^2)", QAccessible::EditableText},
        {"Layer 1 reduction/resistance factor on side friction", QAccessible::EditableText},
        {"Layer 2 reduction/resistance factor on end bearing", QAccessible::EditableText},
    };
    for (const auto& [name, role] : expected) {
        const auto it = found.find(name);
        // The list of every name found is built only when the assertion fails.
        ASSERT_NE(it, found.end()) << name << " among " << [&] {
            std::string all;
            for (const auto& entry : found) {
                all += "\"" + entry.first + "\" ";
            }
            return all;
        }();
        EXPECT_EQ(it->second, role) << name;
    }
}

} // namespace

namespace {

// The hidden Data item (reached by Ctrl+Shift+L) shows the soil table's own editor, with the user unit values of every
// layer shown exactly when the user-specified method drives load settlement.
TEST_F(SoilLayersTest, HiddenSoilLayersItemShowsTheSoilTablesEditor)
{
    struct TCase
    {
        int method;
        bool shown;
    };
    for (const TCase& c :
         {TCase{MethodCode::kUserSpecified, true}, TCase{MethodCode::kApi, false}}) {
        MakeLayers(2);
        // Layer 2 is made clay, so the check covers layers of two types.
        Soil().Columns(SoilColumn::kSoilType).SetInteger(1, SoilTypeCode::kClay);
        Data().LoadSettlementMethod = c.method;
        QAction* item = Form().findChild<QAction*>("mSoilLayersTable");
        ASSERT_NE(item, nullptr);
        // The item is not in the Data menu, yet its Ctrl+Shift+L shortcut still opens the editor.
        EXPECT_FALSE(Form().DataMenu->actions().contains(item)) << "kept out of the menu";
        EXPECT_EQ(item->text().toStdString(), "Soil &Layers");
        QTest::keyClick(&Form(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Soil().HasEditor());
        ASSERT_EQ(Form().MdiArea()->subWindowList().size(), 1);
        for (int row = 0; row < 2; ++row) {
            for (int col : {SandColumn::kUserSkinFriction, SandColumn::kUserEndBearing}) {
                // Both user columns of every layer's table must be visible exactly when the
                // user-specified method is chosen.
                EXPECT_EQ(LayerTable(row).Columns(col).Visible(), c.shown) << row << " " << col;
            }
        }
        // All sub-windows are closed and events settled so the next case again finds exactly one
        // window.
        Form().MdiArea()->closeAllSubWindows();
        Settle();
    }
}

} // namespace
namespace {

// The soil table's editor widens its grid when it lays itself out for the columns shown; the
// heading over the uncovered part was left unpainted, showing the frame's grey behind it.
// What the screen shows of the heading is what the heading draws.
TEST_F(SoilLayersTest, SoilTableEditorShowsItsWholeHeading)
{
    MakeLayers(4);
    QTest::keyClick(&Form(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    ASSERT_EQ(Form().MdiArea()->subWindowList().size(), 1);
    auto* view = Form().MdiArea()->subWindowList().at(0)->findChild<QTableView*>("Grid");
    ASSERT_NE(view, nullptr);
    QWidget* heading = view->horizontalHeader()->viewport();
    // The short wait lets the heading's paint reach the screen before the screen is grabbed.
    QTest::qWait(50);

    // The heading's own rendering is compared with the screen's pixels at the heading's global
    // position.
    const QImage drawn = heading->grab().toImage();
    const QPoint origin = heading->mapToGlobal(QPoint(0, 0));
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // Only the part of the heading that lies on the screen can be compared; requiring more than
    // 600 pixels of width keeps most of it in the check.
    const QRect shown = QRect(origin, drawn.size()).intersected(screen.rect());
    ASSERT_GT(shown.width(), 600) << "most of the heading is on the screen";
    int differing = 0;
    for (int x = shown.left(); x <= shown.right(); ++x) {
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            // Subtracting the origin turns a screen position back into a position in the heading's
            // own image.
            differing += screen.pixel(x, y) != drawn.pixel(x - origin.x(), y - origin.y());
        }
    }
    EXPECT_EQ(differing, 0) << "pixels of the heading on the screen that it did not draw";
}

} // namespace
