// Typing into the table editor's cells as a user does: whichever way a cell is reached, what is
// typed replaces its text; F2 and a double click edit it in place; Escape puts its stored text
// back.
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestApplication.h"
#include "grid/GridTableView.h"
#include "grid/GridTableViewModel.h"
#include "grid/TTableForm.h"
#include "grid/TableBuilder.h"
#include "seams/MessageSeam.h"

namespace {

constexpr int kDistance = 0;
constexpr int kArea = 1;

class TableFormTypingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_registry.SetEditorFactory(TableFormEditorFactory());
    }

    void TearDown() override { Drop(); }

    // A fresh table for each case.
    void MakeTable()
    {
        Drop();
        m_messages.clear();
        m_table = TableBuilder("Cross Section Area")
                      .Rows(2, 100)
                      .Float({"Distance from", "pile head,"}, "L2")
                      .Float({"Cross section area,"}, "L^2")
                      .Build(m_registry);
        // Distances 5, 3, 9 and areas 1.5, 2, 4.5.
        m_table->SetRowCount(3);
        const long double distances[] = {5, 3, 9};
        const long double areas[] = {1.5L, 2, 4.5L};
        for (int r = 0; r < 3; ++r) {
            m_table->Columns(kDistance).SetFloat(r, distances[r]);
            m_table->Columns(kArea).SetFloat(r, areas[r]);
        }
    }

    void Drop()
    {
        m_table.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TTableForm* Open()
    {
        m_table->Show();
        TTableForm* form = TableFormOf(*m_table);
        EXPECT_NE(form, nullptr);
        if (form != nullptr) {
            QApplication::setActiveWindow(form);
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        }
        return form;
    }

    // Keys go where the keyboard's focus is, as they do for the user; with the focus nowhere
    // they go nowhere.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }
    static void Keys(const char* text)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, QString::fromLatin1(text));
    }

    static QPoint CellCentre(TTableForm& form, int column, int row)
    {
        return form.Grid()->visualRect(form.GridModel()->index(row, column)).center();
    }
    static void Click(TTableForm& form, int column, int row)
    {
        QTest::mouseClick(form.Grid()->viewport(),
                          Qt::LeftButton,
                          Qt::NoModifier,
                          CellCentre(form, column, row));
    }
    // What a double click sends: press, release, press, double click, release.
    static void DoubleClick(QWidget* widget, QPoint at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    }

    long double Stored(int column, int row) const { return m_table->Columns(column).GetFloat(row); }

    std::vector<TMessageRequest> m_messages;
    TMessageSeam::Override m_answers{[this](const TMessageRequest& request) {
        m_messages.push_back(request);
        return EMessageResult::Ok;
    }};
    TGridTableRegistry m_registry; // first: it outlives the table
    std::unique_ptr<TGridTable> m_table;
};

// The window opens with the first cell current; each way of reaching a cell is followed by
// typing and Return, which takes the entry.
TEST_F(TableFormTypingTest, TypingOverACellReplacesItsTextHoweverTheCellWasReached)
{
    struct TCase
    {
        const char* way;
        std::function<void(TTableForm&)> reach;
        const char* typed;
        int column;
        int row;
        long double stored;
    };
    const TCase cases[] = {
        {"the window opened", [](TTableForm&) {}, "7", kDistance, 0, 7},
        {"Return", [](TTableForm&) { Key(Qt::Key_Return); }, "5", kDistance, 1, 5},
        {"Down", [](TTableForm&) { Key(Qt::Key_Down); }, "12", kDistance, 1, 12},
        {"Down Down Up",
         [](TTableForm&) {
             Key(Qt::Key_Down);
             Key(Qt::Key_Down);
             Key(Qt::Key_Up);
         },
         "5",
         kDistance,
         1,
         5},
        {"Tab out and Shift+Tab back",
         [](TTableForm& form) {
             Key(Qt::Key_Tab);
             ASSERT_FALSE(form.Grid()->isAncestorOf(QApplication::focusWidget()));
             Key(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         "7",
         kDistance,
         0,
         7},
        {"Tab round the window",
         [](TTableForm& form) {
             for (int i = 0; i < 10; ++i) {
                 Key(Qt::Key_Tab);
                 if (QApplication::focusWidget() == form.Grid()
                     || form.Grid()->isAncestorOf(QApplication::focusWidget())) {
                     break;
                 }
             }
         },
         "8",
         kDistance,
         0,
         8},
        {"a click", [](TTableForm& form) { Click(form, kArea, 2); }, "3", kArea, 2, 3},
        {"a click after a typed cell",
         [](TTableForm& form) {
             Keys("6");
             Click(form, kDistance, 1);
         },
         "4",
         kDistance,
         1,
         4},
        {"a click from a button",
         [](TTableForm& form) {
             Key(Qt::Key_Tab);
             Click(form, kDistance, 2);
         },
         "1",
         kDistance,
         2,
         1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.way);
        MakeTable();
        TTableForm* form = Open();
        ASSERT_NE(form, nullptr);
        c.reach(*form);
        ASSERT_EQ(form->CurrentColumn(), c.column);
        ASSERT_EQ(form->CurrentRow(), c.row);
        Keys(c.typed);
        Key(Qt::Key_Return);
        EXPECT_EQ(Stored(c.column, c.row), c.stored);
        EXPECT_EQ(form->GridCellText(1 + c.column, form->GridModel()->FixedRowCount() + c.row),
                  c.typed);
        EXPECT_TRUE(m_messages.empty());
    }
}

// F2 and a double click put the caret at the end of the text: what is typed is added to it.
TEST_F(TableFormTypingTest, F2AndADoubleClickEditTheTextInPlace)
{
    struct TCase
    {
        const char* way;
        std::function<void(TTableForm&)> open;
        long double stored;
    };
    const TCase cases[] = {
        {"F2", [](TTableForm&) { Key(Qt::Key_F2); }, 52},
        {"F2 after Down and Up",
         [](TTableForm&) {
             Key(Qt::Key_Down);
             Key(Qt::Key_Up);
             Key(Qt::Key_F2);
         },
         52},
        {"a double click on the cell",
         [](TTableForm& form) {
             Key(Qt::Key_Escape); // the editor closed: the cell under the mouse is the grid's
             DoubleClick(form.Grid()->viewport(), CellCentre(form, kDistance, 0));
         },
         52},
        {"a click, then a double click on the cell's editor",
         [](TTableForm& form) {
             Click(form, kDistance, 1);
             Click(form, kDistance, 0);
             QWidget* editor = QApplication::focusWidget();
             ASSERT_TRUE(form.Grid()->isAncestorOf(editor));
             DoubleClick(editor, editor->rect().center());
         },
         52},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.way);
        MakeTable();
        TTableForm* form = Open();
        ASSERT_NE(form, nullptr);
        c.open(*form);
        ASSERT_EQ(form->CurrentRow(), 0);
        Keys("2");
        Key(Qt::Key_Return);
        EXPECT_EQ(Stored(kDistance, 0), c.stored);
    }
}

// Escape while editing shows the stored text again and stores nothing; typing afterwards
// replaces the text again.
TEST_F(TableFormTypingTest, EscapePutsTheStoredTextBack)
{
    struct TCase
    {
        const char* way;
        std::function<void()> edit;
    };
    const TCase cases[] = {
        {"typed over",
         [] {
             Keys("7");
         }},
        {"added to with F2",
         [] {
             Key(Qt::Key_F2);
             Keys("7");
         }},
        {"typed over, then Backspace",
         [] {
             Keys("77");
             Key(Qt::Key_Backspace);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.way);
        MakeTable();
        TTableForm* form = Open();
        ASSERT_NE(form, nullptr);
        c.edit();
        Key(Qt::Key_Escape);
        EXPECT_EQ(form->GridCellText(1 + kDistance, form->GridModel()->FixedRowCount()), "5");
        EXPECT_EQ(Stored(kDistance, 0), 5);
        EXPECT_FALSE(m_table->GetChanged());
        // The editor stays open, showing the stored text.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().toStdString(), "5");
        // Moving on stores nothing either.
        Key(Qt::Key_Down);
        EXPECT_EQ(Stored(kDistance, 0), 5);
        EXPECT_FALSE(m_table->GetChanged());
        Key(Qt::Key_Up);
        Keys("6");
        Key(Qt::Key_Return);
        EXPECT_EQ(Stored(kDistance, 0), 6);
        EXPECT_TRUE(m_messages.empty());
    }
}

// Tab leaves the grid with the entry taken, as leaving the cell any other way does; a refused
// entry is reported and keeps the user in the cell. Escape after coming back shows that entry.
TEST_F(TableFormTypingTest, TabOutOfTheGridTakesTheEntry)
{
    MakeTable();
    TTableForm* form = Open();
    ASSERT_NE(form, nullptr);
    Keys("8");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Stored(kDistance, 0), 8);
    EXPECT_EQ(QApplication::focusWidget(), form->findChild<QPushButton*>("BtnAdd"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Keys("77");
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->GridCellText(1 + kDistance, form->GridModel()->FixedRowCount()), "8");
    EXPECT_EQ(Stored(kDistance, 0), 8);

    Keys("abc");
    Key(Qt::Key_Tab);
    ASSERT_EQ(m_messages.size(), 1U);
    EXPECT_EQ(m_messages[0].text.rfind("Entry could not be evaluated", 0), 0U)
        << m_messages[0].text;
    EXPECT_TRUE(form->Grid()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Stored(kDistance, 0), 8);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->findChild<QPushButton*>("BtnAdd"));
    EXPECT_EQ(m_messages.size(), 1U);
}

// A table of one cell (the t-z depths as a new project has them): Return takes the entry and
// stays in the cell, whose text is then typed over again.
TEST_F(TableFormTypingTest, ReturnInTheOnlyCellTakesTheEntryAndTypingReplacesItAgain)
{
    m_table = TableBuilder("Depths for Internally-generated t-z curves")
                  .Rows(1, 0)
                  .Float({"Depth below the ground", "surface"}, "L2")
                  .Build(m_registry);
    TTableForm* form = Open();
    ASSERT_NE(form, nullptr);
    for (const char* typed : {"5", "7", "2*6"}) {
        SCOPED_TRACE(typed);
        Keys(typed);
        Key(Qt::Key_Return);
        EXPECT_EQ(form->CurrentRow(), 0);
    }
    EXPECT_EQ(Stored(kDistance, 0), 12);
    EXPECT_EQ(form->GridCellText(1, form->GridModel()->FixedRowCount()), "12");
    EXPECT_TRUE(m_messages.empty());
}

// The window left for another and activated again: typing replaces the current cell's text.
TEST_F(TableFormTypingTest, TypingAfterTheWindowIsActivatedAgainReplacesTheText)
{
    MakeTable();
    TTableForm* form = Open();
    ASSERT_NE(form, nullptr);
    Key(Qt::Key_Down);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    ASSERT_TRUE(form->Grid()->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == form->Grid());
    Keys("3");
    Key(Qt::Key_Return);
    EXPECT_EQ(Stored(kDistance, 1), 3);
}

} // namespace
