// A field of the project is named alike wherever the program names it: as its entry reads to a
// screen reader, in the message of a save that refuses its value, and in the message of a unit
// change that would take it beyond what a project file holds.
#include <string>

#include <QAccessible>

#include "ProjectFile.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "UnitChange.h"
#include "WindowTestFixture.h"
#include "plot/TGraphPlot.h"

namespace {

// The entry's name as a screen reader reads it, without the units its label shows.
std::string FieldOfEntry(QWidget* edit)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    std::string name =
        accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "";
    if (!name.empty() && name.back() == ')') {
        name.erase(name.rfind(" ("));
    }
    return name;
}

class FieldNamesTest : public WindowTest
{
protected:
    QWidget* OpenWindow(const char* action, const char* windowClass)
    {
        Data().Circular = std::string(windowClass) == "TfrmNCsection" ? 0 : 1;
        Form().UpdatePileShapeMenus();
        Choose(action);
        return Form().findChild<QWidget*>(QString::fromLatin1(windowClass));
    }

    // What a save of a project holding the value in the field says.
    std::string SaveRefusal(long double TProgramData::*field, long double value)
    {
        TProgramData data;
        TProjectTables tables;
        TGraphPlot cpt;
        ResetProject(data, &tables, &cpt);
        data.FileName = Folder().File("Fields.qr7d");
        data.Circular = 0; // the perimeter and tip area are written
        data.*field = value;
        std::string message;
        EXPECT_FALSE(TrySaveProjectFile(data, tables, &cpt, message));
        return message;
    }
};

TEST_F(FieldNamesTest, AFieldIsNamedAsItsEntryReads)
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
        const std::string name = FieldOfEntry(Child<QWidget>(window, c.control));
        window->parentWidget()->close();
        Settle();
        ASSERT_FALSE(name.empty());

        EXPECT_NE(SaveRefusal(c.field, 1e16L)
                      .find(": the value 1E16 of " + name + " is larger than 1E15 in size,"),
                  std::string::npos)
            << SaveRefusal(c.field, 1e16L);
        if (c.growsFrom != 0) {
            TProgramData data;
            data.UnitSystem = c.growsFrom;
            data.*c.field = 9e14L;
            EXPECT_EQ(UnitChangeProblem(data, nullptr, nullptr, 3 - c.growsFrom), name);
        }
    }
}

} // namespace
