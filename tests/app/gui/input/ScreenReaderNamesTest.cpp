// What a screen reader reads in the input windows: every entry by its field, with the units
// its label shows in the project's unit system, whenever the units change; every button by the
// caption it shows.
#include <string>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ProjectFile.h"
#include "ProjectTables.h"
#include "ScreenReaderChecks.h"
#include "TProgramData.h"
#include "UnitChange.h"
#include "WindowTestFixture.h"
#include "entry/TDataEdit.h"
#include "plot/TGraphPlot.h"

namespace {

std::string NameOf(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString()
                                 : std::string();
}

// A label's text as a screen reader says it: without the accelerator mark, single blanks.
std::string Said(const QString& text)
{
    QString said = text;
    said.remove(QLatin1Char('&'));
    return said.simplified().toStdString();
}

class ScreenReaderNamesTest : public WindowTest
{
protected:
    QWidget* OpenWindow(const char* action, const char* windowClass)
    {
        Data().Circular = std::string(windowClass) == "TfrmNCsection" ? 0 : 1;
        Form().UpdatePileShapeMenus();
        Choose(action);
        return Form().findChild<QWidget*>(QString::fromLatin1(windowClass));
    }
};

struct TWindow
{
    const char* action;
    const char* windowClass;
};
constexpr TWindow kWindows[] = {
    {"mTitle", "TdlgTitle"},
    {"mCompMethod", "TfrmWaterDepth"},
    {"mPileMaterial", "TfrmMaterial"},
    {"mCircularPile", "TfrmShaftpeneta"},
    {"mNoncircularPile", "TfrmNCsection"},
    {"mCptData", "TDlgInputMotion"},
    {"mTzPrint", "TDlgTZPrint"},
    {"mControlOptions", "TDlgOptions"},
};

// In both unit systems, and after a change of units while the window is open, every numeric
// entry is named as its label reads; no entry is named by its component name.
TEST_F(ScreenReaderNamesTest, EveryEntryIsNamedAsItsLabelReadsInTheProjectsUnits)
{
    struct TVisit
    {
        const char* unitsBefore; // chosen before the window opens
        const char* unitsAfter;  // chosen while it is open
    };
    const TVisit visits[] = {{"EnglishUnits", "EnglishUnits"},
                             {"SIUnits", "SIUnits"},
                             {"EnglishUnits", "SIUnits"},
                             {"SIUnits", "EnglishUnits"}};
    for (const TVisit& visit : visits) {
        for (const TWindow& w : kWindows) {
            SCOPED_TRACE(std::string(w.windowClass) + " " + visit.unitsBefore + " then "
                         + visit.unitsAfter);
            Choose(visit.unitsBefore);
            QWidget* window = OpenWindow(w.action, w.windowClass);
            ASSERT_NE(window, nullptr);
            Choose(visit.unitsAfter);
            int labelled = 0;
            for (TDataEdit* edit : window->findChildren<TDataEdit*>()) {
                if (edit->EditLabel() != nullptr) {
                    // The label's text, after the field's name when the label shows only
                    // units, and with the words its row goes on with after the entry.
                    std::string label = Said(edit->EditLabel()->text());
                    const QLabel* after =
                        screen_reader::Beside(edit, edit->parentWidget()->layout()).after;
                    if (after != nullptr && after != edit->EditLabel()) {
                        label += " " + Said(after->text());
                    }
                    const std::string name = NameOf(edit);
                    if (label.front() == '(') {
                        EXPECT_TRUE(name.size() > label.size() + 1
                                    && name.compare(name.size() - label.size(), label.size(), label)
                                           == 0)
                            << edit->objectName().toStdString() << ": " << name;
                    } else {
                        EXPECT_EQ(name, label) << edit->objectName().toStdString();
                    }
                    ++labelled;
                }
            }
            for (QWidget* entry : window->findChildren<QWidget*>()) {
                if (qobject_cast<QLineEdit*>(entry) != nullptr
                    || qobject_cast<QPlainTextEdit*>(entry) != nullptr) {
                    const std::string name = NameOf(entry);
                    EXPECT_FALSE(name.empty()) << entry->objectName().toStdString();
                    EXPECT_NE(name, entry->objectName().toStdString());
                }
            }
            EXPECT_TRUE(labelled > 0 || std::string(w.windowClass) == "TdlgTitle"
                        || std::string(w.windowClass) == "TDlgTZPrint");
            window->parentWidget()->close();
            Settle();
        }
    }
}

// A button is read as its caption shows, every accelerator mark gone ("&Raymond &Uniform taper
// piles" has two).
TEST_F(ScreenReaderNamesTest, EveryButtonIsNamedAsItsCaptionReads)
{
    for (const TWindow& w : kWindows) {
        SCOPED_TRACE(w.windowClass);
        QWidget* window = OpenWindow(w.action, w.windowClass);
        ASSERT_NE(window, nullptr);
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->text().isEmpty()) {
                // Blanks around the name are not read.
                EXPECT_EQ(QString::fromStdString(NameOf(button)).simplified().toStdString(),
                          Said(button->text()))
                    << button->objectName().toStdString();
            }
        }
        window->parentWidget()->close();
        Settle();
    }
}

// The names as the labels of an SI project read them, worked out from the captions.
TEST_F(ScreenReaderNamesTest, EntriesOfAnSiProjectNameSiUnits)
{
    struct TCase
    {
        const char* action;
        const char* windowClass;
        const char* control;
        const char* english;
        const char* si;
    };
    const TCase cases[] = {
        {"mCircularPile",
         "TfrmShaftpeneta",
         "DataEdit8",
         "Outer Diameter, OD (in)",
         "Outer Diameter, OD (mm)"},
        {"mCircularPile",
         "TfrmShaftpeneta",
         "DataEdit1",
         "Pile Stickup Length, PSL (ft)",
         "Pile Stickup Length, PSL (m)"},
        {"mNoncircularPile",
         "TfrmNCsection",
         "DataEdit4",
         "Tip Area for Noncircular Section (in²)",
         "Tip Area for Noncircular Section (m²)"},
        {"mPileMaterial",
         "TfrmMaterial",
         "deModulus",
         "Modulus of Elasticity, E (lbs/in²)",
         "Modulus of Elasticity, E (kN/m²)"},
        {"mControlOptions",
         "TDlgOptions",
         "DataEdit3",
         "Length of each computation increment (ft)",
         "Length of each computation increment (m)"},
        // Entries whose label shows only the units, by their fields.
        {"mPileMaterial",
         "TfrmMaterial",
         "DeSection",
         "Constant cross section area (in²)",
         "Constant cross section area (m²)"},
        {"mCompMethod",
         "TfrmWaterDepth",
         "DataEdit1",
         "User-specified critical depth (ft)",
         "User-specified critical depth (m)"},
        // The file-name entries by their fields.
        {"mCptData",
         "TDlgInputMotion",
         "EdtWord",
         "Name of file for input cone data",
         "Name of file for input cone data"},
        {"mControlOptions", "TDlgOptions", "EdtWord", "Text Editor", "Text Editor"},
    };
    for (const char* units : {"EnglishUnits", "SIUnits"}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.control) + " " + units);
            Choose(units);
            QWidget* window = OpenWindow(c.action, c.windowClass);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(NameOf(Child<QWidget>(window, c.control)),
                      std::string(units) == "SIUnits" ? c.si : c.english);
            window->parentWidget()->close();
            Settle();
        }
    }
}

// The field an entry's name says, without the units its label shows.
std::string FieldOf(std::string name)
{
    if (!name.empty() && name.back() == ')') {
        name.erase(name.rfind(" ("));
    }
    return name;
}

// What a save of a project holding the value in the field says.
std::string
SaveRefusal(const std::string& fileName, long double TProgramData::*field, long double value)
{
    TProgramData data;
    TProjectTables tables;
    TGraphPlot cpt;
    ResetProject(data, &tables, &cpt);
    data.FileName = fileName;
    data.Circular = 0; // the perimeter and tip area are written
    data.*field = value;
    std::string message;
    EXPECT_FALSE(TrySaveProjectFile(data, tables, &cpt, message));
    return message;
}

// A field is named alike wherever the program names it: as its entry reads, in the message of
// a save that refuses its value, and in that of a unit change that would take it beyond what a
// project file holds.
TEST_F(ScreenReaderNamesTest, AFieldIsNamedAsItsEntryReadsInEveryMessage)
{
    struct TCase
    {
        const char* action;
        const char* windowClass;
        const char* control;
        long double TProgramData::*field;
        // The system from which a change of units makes 9E14 of it more than 1E15 (25.4 mm
        // per in, 3.28 ft per m, 1550 in^2 per m^2, 6.89 kN/m^2 per lb/in^2); 0: not converted.
        int growsFrom;
    };
    const TCase cases[] = {
        {"mCircularPile", "TfrmShaftpeneta", "DataEdit1", &TProgramData::PSL, 2},
        {"mCircularPile", "TfrmShaftpeneta", "DataEdit8", &TProgramData::OD, 1},
        {"mCircularPile", "TfrmShaftpeneta", "DataEdit9", &TProgramData::ID, 1},
        {"mCircularPile", "TfrmShaftpeneta", "DataEdit10", &TProgramData::TL, 2},
        {"mCircularPile", "TfrmShaftpeneta", "DataEdit11", &TProgramData::ESL, 2},
        {"mCircularPile", "TfrmShaftpeneta", "DataEdit12", &TProgramData::EID, 1},
        {"mCircularPile", "TfrmShaftpeneta", "DataEdit13", &TProgramData::ZFL, 2},
        {"mNoncircularPile", "TfrmNCsection", "DataEdit3", &TProgramData::Perimeter, 1},
        {"mNoncircularPile", "TfrmNCsection", "DataEdit4", &TProgramData::TipArea, 2},
        {"mPileMaterial", "TfrmMaterial", "deAngle", &TProgramData::TaperAngle, 0},
        {"mPileMaterial", "TfrmMaterial", "deModulus", &TProgramData::E, 1},
        {"mPileMaterial", "TfrmMaterial", "DeSection", &TProgramData::ConstantArea, 2},
        {"mControlOptions", "TDlgOptions", "DataEdit3", &TProgramData::Increment, 2},
        {"mCompMethod", "TfrmWaterDepth", "DataEdit1", &TProgramData::CriticalDepth, 2},
        {"mCompMethod", "TfrmWaterDepth", "deREDUCT", &TProgramData::TensionFactor, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.windowClass) + " " + c.control);
        QWidget* window = OpenWindow(c.action, c.windowClass);
        ASSERT_NE(window, nullptr);
        const std::string name = FieldOf(NameOf(Child<QWidget>(window, c.control)));
        window->parentWidget()->close();
        Settle();
        ASSERT_FALSE(name.empty());

        const std::string refusal = SaveRefusal(Folder().File("Fields.qr7d"), c.field, 1e16L);
        EXPECT_NE(refusal.find(": the value 1E16 of " + name + " is larger than 1E15 in size,"),
                  std::string::npos)
            << refusal;
        if (c.growsFrom != 0) {
            TProgramData data;
            data.UnitSystem = c.growsFrom;
            data.*c.field = 9e14L;
            EXPECT_EQ(UnitChangeProblem(data, nullptr, nullptr, 3 - c.growsFrom), name);
        }
    }
}

} // namespace
