/*
 * Exercises the program's small input windows: title, control options, t-z printing, critical
 * depth and the about box. Each test opens a window through its menu action or its launcher,
 * drives it with QTest, closes it with its own button, and checks what TProgramData and the form's
 * modified flag hold afterwards. Messages, open and save dialogs, message boxes and modal dialogs
 * go through the fixture's seams, where the test sets the answers and reads what was asked. SetUp
 * gives the title window known texts and clears the modified flag, so each test starts from an
 * unchanged project.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ControlRules.h"
#include "LayoutChecks.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "WindowTestFixture.h"
#include "entry/TDataEdit.h"
#include "grid/GridTableView.h"
#include "grid/TGridTable.h"
#include "grid/TTableForm.h"
#include "input/TDlgBlock.h"
#include "input/TDlgOptions.h"
#include "input/TDlgTZPrint.h"
#include "input/TInputWindow.h"
#include "input/TdlgTitle.h"
#include "main/InputWindows.h"
#include "main/TAboutBox.h"
#include "seams/ModalDialogSeam.h"

namespace fs = std::filesystem;

namespace {

class OptionWindowsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Data().Title = "Pile A";
        Data().Designer = "A. Engineer";
        Data().JobNumber = "J-1";
        Form().SetModified(false);
    }
    void CloseWith(QWidget* window, const char* button)
    {
        // Settle lets the close finish before the test reads what the window stored.
        Click(Child<QPushButton>(window, button));
        Settle();
    }
};

// Each small window shows its controls with their captions, unclipped. 3,500 psf is 167.6 kPa:
// the critical-depth option says 168 kPa.
TEST_F(OptionWindowsTest, SmallWindowsShowTheirCaptions)
{
    struct TCase
    {
        EInputWindow which;
        std::vector<std::pair<const char*, const char*>> texts; // control, caption
    };
    // Each case lists control names with their expected captions. Buttons, labels and group boxes
    // are compared.
    const TCase cases[] = {
        {EInputWindow::Title,
         {{"Label1", "Enter line of text for project description:"},
          {"Label2", "Name of the Designer : "},
          {"Label3", "Job Number : "},
          {"Button1", "Close"}}},
        {EInputWindow::ControlOptions,
         {{"GroupBox1", "Print Controls"},
          {"Label2", "&Print only every "},
          {"Label3", "computation increment(s)"},
          {"GroupBox2", "Text Editor"},
          {"BtnBrowse", "&Browse..."},
          {"Button4", "Close"}}},
        {EInputWindow::TzPrint,
         {{"GroupBox1", "t-z Curves for Verification"},
          {"ChkPrint", "&Print Internally-Generated"},
          {"EditDepths", "Edit Depths"},
          {"Button1", "Close"}}},
        {EInputWindow::CriticalDepth,
         {{"GroupBox1", "User Options"},
          {"RadioButton1",
           "Original Recommendations (10 to 20 Pile Diameter based on the Density)."},
          {"RadioButton2", "Critical Depth at the  Effective Stress Reaching 3500 psf or 168 kPa."},
          {"RadioButton3", "User-Specified Critical Depth"},
          {"Button1", "Close"}}},
    };
    for (const TCase& c : cases) {
        // The launcher table is indexed by the enum's value. The launcher supplies the caption,
        // the menu name and whether the menu item is hidden.
        const TInputWindowLauncher& launcher = InputWindowLaunchers()[static_cast<int>(c.which)];
        SCOPED_TRACE(launcher.Caption);
        // The critical-depth window's menu item is kept hidden.
        if (launcher.Hidden) {
            // The window is created directly, and events are processed so that it is open before
            // FindOpenWindow looks for it.
            launcher.Create(Form());
            QCoreApplication::processEvents();
        } else {
            Choose(launcher.MenuName);
        }
        TInputWindow* w = TInputWindow::FindOpenWindow(Form(), c.which);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->SubWindow()->windowTitle().toStdString(), launcher.Caption);
        for (const auto& [name, caption] : c.texts) {
            auto* control = w->findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr) << name;
            QString text;
            // The caption is read according to the control's kind. A control of any other kind
            // leaves the text empty, so its case fails.
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                text = button->text();
            } else if (auto* label = qobject_cast<QLabel*>(control)) {
                text = label->text();
            } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
                text = group->title();
            }
            EXPECT_EQ(text.toStdString(), caption) << name;
        }
        ExpectNothingClippedOrOverlapping(*w);
        w->CloseWindow();
        Settle();
    }
    EXPECT_FALSE(Form().IsModified());
    EXPECT_TRUE(Messages.empty());
}

// ---- title -------------------------------------------------------------------------------------

TEST_F(OptionWindowsTest, TitleWindowMarksTheProjectForEachOfItsTexts)
{
    struct TCase
    {
        const char* field;
        const char* typed; // null: nothing typed
        bool modified;
    };
    // The first case opens and closes the window without typing and must not mark the project.
    // Each later case changes one text. The changes accumulate, so all three new texts are stored
    // at the end.
    const TCase cases[] = {{"nothing", nullptr, false},
                           {"TitleMemo", "Pile B", true},
                           {"DataEdit1", "B. Engineer", true},
                           {"DataEdit2", "J-2", true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.field);
        Form().SetModified(false);
        auto* w = Open<TdlgTitle>("mTitle");
        ASSERT_NE(w, nullptr);
        if (c.typed != nullptr) {
            // The designer and job number are line edits. The description is a QPlainTextEdit,
            // which is clicked into and cleared with Ctrl+A before typing over it.
            if (auto* line = w->findChild<QLineEdit*>(c.field)) {
                Type(line, c.typed);
            } else {
                auto* memo = Child<QPlainTextEdit>(w, c.field);
                QTest::mouseClick(memo->viewport(), Qt::LeftButton);
                QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(memo, c.typed);
            }
        }
        CloseWith(w, "Button1");
        EXPECT_EQ(Form().IsModified(), c.modified);
    }
    EXPECT_EQ(Data().Title, "Pile B");
    EXPECT_EQ(Data().Designer, "B. Engineer");
    EXPECT_EQ(Data().JobNumber, "J-2");
}

TEST_F(OptionWindowsTest, TitleIsOneLineOfAtMostEightyCharacters)
{
    auto* w = Open<TdlgTitle>("mTitle");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SubWindow()->windowTitle().toStdString(), "Project Title");
    ExpectNothingClippedOrOverlapping(*w);
    auto* memo = Child<QPlainTextEdit>(w, "TitleMemo");
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    const std::string eighty(80, 'x');
    QTest::keyClicks(memo, "Pile");
    // Return inserts no line break, so the typed text runs on in a single line.
    QTest::keyClick(memo, Qt::Key_Return); // no line break
    QTest::keyClicks(memo, QString::fromStdString(eighty));
    // "Pile" and 80 x's would be 84 characters. The entry keeps 80: 4 letters plus 76 x's.
    EXPECT_EQ(memo->toPlainText().toStdString(), "Pile" + std::string(76, 'x'));
    // A pasted text is joined into the line and cut to fit.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText("Steel pipe\nin sand");
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // The pasted line break becomes a space. This gives the 18-character "Steel pipe in sand".
    EXPECT_EQ(memo->toPlainText().toStdString(), "Steel pipe in sand");
    QTest::keyClicks(memo, QString::fromStdString(eighty));
    CloseWith(w, "Button1");
    // 18 pasted characters leave room for 62 of the 80 x's typed after them, for 80 in all.
    EXPECT_EQ(Data().Title, "Steel pipe in sand" + std::string(62, 'x'));
    EXPECT_EQ(Data().Title.size(), 80u);
}

// ---- control options ---------------------------------------------------------------------------

TEST_F(OptionWindowsTest, PrintIntervalIsRoundedToTheNearestEvenHalf)
{
    struct TCase
    {
        const char* typed;
        int stored;
    };
    // Halves go to the even integer: 2.5 gives 2 and 3.5 gives 4. The expression 3*1.5 is first
    // evaluated to 4.5, which also gives 4. A whole number such as 7 is kept as it is.
    for (const TCase c : {TCase{"2.5", 2}, TCase{"3.5", 4}, TCase{"7", 7}, TCase{"3*1.5", 4}}) {
        SCOPED_TRACE(c.typed);
        auto* w = Open<TDlgOptions>("mControlOptions");
        ASSERT_NE(w, nullptr);
        Enter(Child<TDataEdit>(w, "DataEdit2"), c.typed);
        CloseWith(w, "Button4");
        EXPECT_EQ(Data().PrintInterval, c.stored);
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(OptionWindowsTest, EntriesOutsideTheLimitsAreReportedAndKeepTheFocus)
{
    struct TCase
    {
        const char* edit;
        const char* typed;
        const char* message;
        const char* shown;
    };
    // Each message gives the broken limit, then a carriage return, then the field's name with its
    // unit. The entry then shows the limit itself, here 500 or 1.
    const TCase cases[] = {
        {"DataEdit3",
         "600",
         "Entry must be less than or equal to 500\rField: Length of each computation increment "
         "(ft)",
         "500"},
        {"DataEdit2",
         "0",
         "Entry must be greater than or equal to 1\rField: Print only every computation "
         "increment(s)",
         "1"},
        {"DataEdit2",
         "501",
         "Entry must be less than or equal to 500\rField: Print only every computation "
         "increment(s)",
         "500"},
    };
    // One window serves every case. Messages are cleared per case, so each case's expectations see
    // only its own report.
    auto* w = Open<TDlgOptions>("mControlOptions");
    ASSERT_NE(w, nullptr);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Messages.clear();
        TDataEdit* edit = Child<TDataEdit>(w, c.edit);
        Enter(edit, c.typed);
        EXPECT_EQ(Messages, std::vector<std::string>{c.message});
        EXPECT_EQ(edit->text().toStdString(), c.shown);
        EXPECT_EQ(QApplication::focusWidget(), edit);
    }
}

TEST_F(OptionWindowsTest, IncrementOfZeroIsShownAndStoredAsOneInTheProjectsUnits)
{
    for (const int units : {1, 2}) {
        SCOPED_TRACE(units);
        Data().UnitSystem = units;
        Data().Increment = 0;
        Form().SetModified(false);
        auto* w = Open<TDlgOptions>("mControlOptions");
        ASSERT_NE(w, nullptr);
        TDataEdit* increment = Child<TDataEdit>(w, "DataEdit3");
        // A stored increment of 0 is shown as 1. The label's unit follows the project's units: ft
        // for system 1, m for system 2.
        EXPECT_EQ(increment->text().toStdString(), "1");
        EXPECT_EQ(increment->EditLabel()->text().toStdString(),
                  units == 1 ? "Length of each computation &increment  (ft)"
                             : "Length of each computation &increment  (m)");
        CloseWith(w, "Button4");
        EXPECT_EQ(Data().Increment, 1.0L);
        // Closing stores the 1 shown, which differs from the 0 held before, so the project is
        // marked as changed.
        EXPECT_TRUE(Form().IsModified());
    }
    // Opened and closed with nothing changed, the window marks nothing.
    Form().SetModified(false);
    auto* w = Open<TDlgOptions>("mControlOptions");
    ASSERT_NE(w, nullptr);
    ExpectNothingClippedOrOverlapping(*w);
    CloseWith(w, "Button4");
    EXPECT_FALSE(Form().IsModified());
}

// Any file may be chosen as the editor; one that cannot be started is refused with a message.
TEST_F(OptionWindowsTest, EditorIsChosenThroughTheOpenDialog)
{
    // Both files are written with the same content. Only the program is given permissions, so the
    // text file is the one that cannot be started.
    const fs::path program = Folder() / "editor";
    const fs::path text = Folder() / "notes.txt";
    for (const fs::path& p : {program, text}) {
        std::ofstream(p) << "#!/bin/sh\n";
    }
    fs::permissions(program, fs::perms::owner_all);
    Form().EditorPath = "/usr/bin/old-editor";
    auto* w = Open<TDlgOptions>("mControlOptions");
    ASSERT_NE(w, nullptr);
    auto* path = Child<QLineEdit>(w, "EdtWord");
    EXPECT_EQ(path->text().toStdString(), "/usr/bin/old-editor");

    // The open dialog is answered with the text file. The refusal names the file, and the path
    // field keeps its old value.
    OpenAnswer = {text.string(), 1};
    Click(Child<QPushButton>(w, "BtnBrowse"));
    ASSERT_EQ(OpenRequests.size(), 1u);
    // The dialog offers every file and starts from the editor already set.
    EXPECT_EQ(OpenRequests[0].filter, "All Files (*)");
    EXPECT_EQ(OpenRequests[0].initialPath, "/usr/bin/old-editor");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(text.string()), std::string::npos) << Messages[0];
    EXPECT_NE(Messages[0].find("not a program"), std::string::npos) << Messages[0];
    EXPECT_EQ(path->text().toStdString(), "/usr/bin/old-editor");

    // The executable is accepted and shown. An empty answer then leaves it unchanged.
    OpenAnswer = {program.string(), 1};
    Click(Child<QPushButton>(w, "BtnBrowse"));
    EXPECT_EQ(path->text().toStdString(), program.string());
    OpenAnswer = {};
    Click(Child<QPushButton>(w, "BtnBrowse")); // cancelled
    EXPECT_EQ(path->text().toStdString(), program.string());
    CloseWith(w, "Button4");
    EXPECT_EQ(Form().EditorPath, program.string());
    EXPECT_FALSE(Form().IsModified()); // a setting, not the project
    // The only message is the earlier refusal. The accepted choice and the cancel add none.
    EXPECT_EQ(Messages.size(), 1u);
}

// ---- t-z printing ------------------------------------------------------------------------------

TEST_F(OptionWindowsTest, PrintFlagEnablesTheDepthTableAndIsStored)
{
    // With the flag set, the window opens with the box checked and the depth table's button
    // enabled.
    Data().PrintExtraTz = 1;
    auto* w = Open<TDlgTZPrint>("mTzPrint");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SubWindow()->windowTitle().toStdString(), "Option of Printing t-z Curves");
    ExpectNothingClippedOrOverlapping(*w);
    auto* check = Child<QCheckBox>(w, "ChkPrint");
    auto* depths = Child<QPushButton>(w, "EditDepths");
    EXPECT_EQ(check->text().toStdString(), "&Print Internally-Generated");
    EXPECT_TRUE(check->isChecked());
    ASSERT_TRUE(depths->isEnabled());
    Click(depths);
    // The depth table opens in its own MDI subwindow, not inside the print window.
    TTableForm* editor = TableFormOf(Form().Tables().TblTZDepth());
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(editor->parentWidget()), nullptr);

    // Brings the print window forward again after the table's subwindow was opened, so the click
    // goes to its checkbox.
    ClickInto(w);
    // Cleared here, so that a modified project afterwards can only come from unchecking the box.
    Form().SetModified(false);
    Click(check);
    EXPECT_FALSE(depths->isEnabled());
    CloseWith(w, "Button1");
    EXPECT_EQ(Data().PrintExtraTz, 0);
    EXPECT_TRUE(Form().IsModified());
    // The Options menu's item carries a check mark that follows the stored flag. It is read after
    // LookInto on that menu.
    LookInto(Form().OptionsMenu);
    EXPECT_FALSE(Form().findChild<QAction*>("mTzPrint")->isChecked());
}

// A depth typed into the depth table and not yet confirmed with Enter is stored by the main
// window before it saves, and before it closes (where it counts as a change to be saved).
TEST_F(OptionWindowsTest, DepthTypedInTheTableIsStoredBeforeASaveAndBeforeTheClose)
{
    // Opening the project moves the current folder into the test's folder, which goes with
    // the test.
    struct TFolderBack
    {
        // Restores the starting folder when the test leaves the scope, on an early return from a
        // failed assertion as well.
        fs::path folder = fs::current_path();
        ~TFolderBack() { fs::current_path(folder); }
    } folderBack;
    Data().PrintExtraTz = 1;
    Form().SetModified(false);
    // The user clicks the first cell, opens it with F2 and types the depth over it, without
    // Enter.
    const auto typeFirstDepth = [this](const QString& typed) {
        auto* w = Open<TDlgTZPrint>("mTzPrint");
        ASSERT_NE(w, nullptr);
        Click(Child<QPushButton>(w, "EditDepths"));
        TTableForm* editor = TableFormOf(Form().Tables().TblTZDepth());
        ASSERT_NE(editor, nullptr);
        QAbstractItemView* grid = editor->Grid();
        // The click goes to the centre of the first cell's rectangle, inside the viewport the
        // cells are drawn on.
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCoreApplication::processEvents();
        QTest::keyClick(grid, Qt::Key_F2);
        // F2 opens the cell editor, a line edit named GridCellEditor that sits in the viewport.
        auto* edit = grid->viewport()->findChild<QLineEdit*>("GridCellEditor");
        ASSERT_NE(edit, nullptr);
        Type(edit, typed);
        // The table must still be the active subwindow, so the typed depth is still uncommitted in
        // the cell editor when the save or close comes.
        ASSERT_EQ(Form().MdiArea()->activeSubWindow()->widget(), editor);
    };
    const auto firstDepth = [this] {
        return Form().Tables().TblTZDepth().Cells(TzDepthColumn::kDepth, 0).GetFloat();
    };

    typeFirstDepth("25");
    const fs::path project = Folder() / "Depths.qr7d";
    // The save dialog is answered with this path, so the save writes the project there.
    SaveAnswer = project.string();
    Choose("sbSave");
    EXPECT_EQ(Data().FileName, project.string());
    EXPECT_EQ(firstDepth(), 25.0L);
    // The save stores the typed depth and then clears the modified flag.
    EXPECT_FALSE(Form().IsModified());
    // The saved project holds it.
    LookInto(Form().FileMenu);
    Choose("FileNew");
    // A new project drops the depth. Reopening the saved file must bring 25 back, which shows the
    // file holds it.
    EXPECT_NE(firstDepth(), 25.0L);
    OpenAnswer = {project.string(), 1};
    LookInto(Form().FileMenu);
    Choose("FileOpen");
    ASSERT_EQ(Data().FileName, project.string());
    EXPECT_EQ(firstDepth(), 25.0L);

    // Closing the program: the typed depth is a change, so the user is asked to save it.
    typeFirstDepth("40");
    Messages.clear();
    std::vector<std::string> asked;
    {
        // While the block lasts, every message box is recorded and answered with Cancel. The
        // override ends with the block.
        const TMessageSeam::Override cancel([&asked](const TMessageRequest& r) {
            asked.push_back(r.text);
            return EMessageResult::Cancel;
        });
        // Cancelling the save question stops the main window from closing.
        EXPECT_FALSE(Form().close());
    }
    EXPECT_EQ(asked, std::vector<std::string>{"Do you want to save any changes?"});
    // The depth was stored before the question, so it stays stored, and the project stays
    // modified, after the cancel.
    EXPECT_EQ(firstDepth(), 40.0L);
    EXPECT_TRUE(Form().IsModified());
}

TEST_F(OptionWindowsTest, PrintAndOptionWindowsOpenSideBySide)
{
    auto* options = Open<TDlgOptions>("mControlOptions");
    auto* print = Open<TDlgTZPrint>("mTzPrint");
    ASSERT_NE(options, nullptr);
    ASSERT_NE(print, nullptr);
    CloseWith(options, "Button4");
    // Closing the options window leaves the print window open, and it is the same window.
    EXPECT_EQ(Form().findChild<TDlgTZPrint*>(), print);
    Choose("mControlOptions");
    // Choosing the options item again, with the print window still open, gives exactly one window
    // of each kind.
    EXPECT_EQ(Form().findChildren<TDlgTZPrint*>().size(), 1);
    EXPECT_EQ(Form().findChildren<TDlgOptions*>().size(), 1);
}

// ---- critical depth ----------------------------------------------------------------------------

// The window's menu item is kept hidden; it is opened through its launcher.
TEST_F(OptionWindowsTest, CriticalDepthIsShownForTheUserOptionAndStoredAlways)
{
    // System 2 makes the depth's unit label read " (m)".
    Data().UnitSystem = 2;
    // The window starts on the by-density option, so the depth entry stays hidden until the user
    // option, RadioButton3, is chosen.
    Data().CriticalDepthOption = CriticalDepthOptionCode::kByDensity;
    Data().CriticalDepth = 6;
    QWidget* opened =
        InputWindowLaunchers()[static_cast<int>(EInputWindow::CriticalDepth)].Create(Form());
    auto* w = qobject_cast<TDlgBlock*>(opened);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SubWindow()->windowTitle().toStdString(),
              "Critical Depths Used by US Army Method");
    TDataEdit* depth = Child<TDataEdit>(w, "DataEdit1");
    auto* label = Child<QLabel>(w, "Label5");
    EXPECT_FALSE(depth->isVisible());
    Click(Child<QRadioButton>(w, "RadioButton3"));
    EXPECT_TRUE(depth->isVisible());
    EXPECT_EQ(label->text().toStdString(), " (m)");
    ExpectNothingClippedOrOverlapping(*w);
    Enter(depth, "7.5");
    // RadioButton2 is the option stored as kByStress, and choosing it hides the entry and its unit
    // label again.
    Click(Child<QRadioButton>(w, "RadioButton2"));
    EXPECT_FALSE(depth->isVisible());
    EXPECT_FALSE(label->isVisible());
    // Cleared just before the close, so IsModified shows what the close stored.
    Form().SetModified(false);
    CloseWith(w, "Button1");
    EXPECT_EQ(Data().CriticalDepthOption, CriticalDepthOptionCode::kByStress);
    EXPECT_EQ(Data().CriticalDepth, 7.5L); // hidden, stored all the same
    EXPECT_TRUE(Form().IsModified());
}

// ---- about -------------------------------------------------------------------------------------

TEST_F(OptionWindowsTest, AboutBoxOpensTheMakersAddresses)
{
    std::vector<std::string> shown;
    // The modal seam receives the about box in place of running it modally. It shows the box so
    // the layout can be checked, and it returns the result the OK button left.
    const TModalDialogSeam::Override about([&](QDialog& dialog) {
        shown.push_back(dialog.windowTitle().toStdString());
        EXPECT_EQ(&dialog, Form().AboutBox());
        dialog.show();
        ExpectNothingClippedOrOverlapping(dialog);
        EXPECT_EQ(Child<QLabel>(&dialog, "Version")->text().toStdString(), "Version 2015.7.2");
        // Clicking the two labels opens their addresses, which the fixture records in Opened. The
        // mail address comes first, then the web page.
        QTest::mouseClick(Child<QLabel>(&dialog, "Label4"), Qt::LeftButton);
        QTest::mouseClick(Child<QLabel>(&dialog, "Label6"), Qt::LeftButton);
        Click(Child<QPushButton>(&dialog, "OKButton"));
        return dialog.result();
    });
    Choose("HelpAbout");
    EXPECT_EQ(shown, std::vector<std::string>{"About"});
    EXPECT_EQ(
        Opened,
        (std::vector<std::string>{std::string("mailto:") + kSupportMailAddress, kWebPageAddress}));
    // After OK the box is hidden, and only one about box was ever shown.
    EXPECT_FALSE(Form().AboutBox()->isVisible());
}

} // namespace
