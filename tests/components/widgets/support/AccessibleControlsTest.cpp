// What a screen reader is told of the program's drop-down lists, tab bars and labelled lists.
#include "support/AccessibleControls.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "QtTestApplication.h"

namespace {

QAccessibleInterface* Read(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(accessible, nullptr);
    return accessible;
}

class AccessibleControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        InstallControlAccessibility();
    }
};

// A drop-down list is named by what labels it, never by its chosen item, which is its value.
TEST_F(AccessibleControls, ListIsNamedByItsLabelAndReportsItsChoiceAsValue)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel("7. Estimation of Adhesion &Factor ", &window);
    auto* labelled = new QComboBox(&window);
    labelled->addItems({"0 - Estimated by the program", "1 - Using Tomlinson Graph A"});
    label->setBuddy(labelled);
    auto* named = new QComboBox(&window);
    named->addItems({"Sand", "Clay"});
    named->setAccessibleName("Layer 2 soil type");
    named->setCurrentIndex(1);
    for (QWidget* w : std::initializer_list<QWidget*>{label, labelled, named}) {
        layout->addWidget(w);
    }
    window.show();

    struct TCase
    {
        QComboBox* list;
        const char* name;
        const char* value;
    };
    for (const TCase& c :
         {TCase{labelled, "7. Estimation of Adhesion Factor", "0 - Estimated by the program"},
          TCase{named, "Layer 2 soil type", "Clay"}}) {
        QAccessibleInterface* list = Read(c.list);
        EXPECT_EQ(list->role(), QAccessible::ComboBox);
        EXPECT_EQ(list->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(list->text(QAccessible::Value).toStdString(), c.value);
        // Its popup list is its child, hidden until it opens.
        ASSERT_EQ(list->childCount(), 1);
        EXPECT_EQ(list->child(0)->object(), c.list->view());
        EXPECT_TRUE(list->child(0)->state().invisible);
    }
    // The choice changes the value, not the name.
    labelled->setCurrentIndex(1);
    EXPECT_EQ(Read(labelled)->text(QAccessible::Name).toStdString(),
              "7. Estimation of Adhesion Factor");
    EXPECT_EQ(Read(labelled)->text(QAccessible::Value).toStdString(),
              "1 - Using Tomlinson Graph A");
}

// A list placed over a table's cell with no label is named by the cell's row and column.
TEST_F(AccessibleControls, ListOverATableCellIsNamedByTheCell)
{
    QTableWidget table(2, 2);
    table.setHorizontalHeaderLabels({"Soil Type", "Depth (m)"});
    auto* list = new QComboBox;
    list->addItems({"sand", "clay"});
    table.setCellWidget(1, 0, list);
    table.resize(400, 200);
    table.show();
    QApplication::processEvents();
    EXPECT_EQ(Read(list)->text(QAccessible::Name).toStdString(), "row 2, Soil Type");
}

// A tab the window hides is exposed as hidden, without a place; the tab shown as shown.
TEST_F(AccessibleControls, HiddenTabIsExposedAsHidden)
{
    QTabWidget pages;
    for (const char* title : {"Sand", "Clay", "Silt"}) {
        pages.addTab(new QWidget, title);
    }
    pages.setTabVisible(0, false);
    pages.setTabVisible(2, false);
    pages.setCurrentIndex(1);
    pages.show();
    QApplication::processEvents();

    QAccessibleInterface* bar = Read(pages.tabBar());
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    EXPECT_EQ(bar->text(QAccessible::Name).toStdString(), "Clay");
    ASSERT_GE(bar->childCount(), 3);
    for (int tab = 0; tab < 3; ++tab) {
        QAccessibleInterface* t = bar->child(tab);
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(t->text(QAccessible::Name).toStdString());
        EXPECT_EQ(t->role(), QAccessible::PageTab);
        EXPECT_EQ(bar->indexOfChild(t), tab);
        const bool shown = tab == 1;
        EXPECT_EQ(t->state().invisible, !shown);
        EXPECT_EQ(t->rect().isEmpty(), !shown);
        EXPECT_EQ(t->state().selected, shown);
    }
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name).toStdString(), "Sand");
}

// A label names the list under it, which Qt's list interface reads only by its own name.
TEST_F(AccessibleControls, LabelNamesAList)
{
    QWidget window;
    auto* label = new QLabel("Select line to modify:", &window);
    auto* list = new QListWidget(&window);
    NameByLabel(*label, *list);
    EXPECT_EQ(label->buddy(), list);
    EXPECT_EQ(Read(list)->text(QAccessible::Name).toStdString(), "Select line to modify:");
}

} // namespace
