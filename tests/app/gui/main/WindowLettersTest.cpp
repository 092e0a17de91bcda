// Alt and a letter in a child window of the frame: the window's own controls have their
// letters before the frame's menu titles, and two controls with one letter share it.
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "ProjectTables.h"
#include "TProgramData.h"
#include "WindowTestFixture.h"
#include "grid/TGridTable.h"
#include "grid/TTableForm.h"

namespace {

class WindowLettersTest : public WindowTest
{
protected:
    void TearDown() override
    {
        CloseMenus();
        WindowTest::TearDown();
    }

    // Alt and the letter, typed where the focus is, as the user types it.
    void PressAlt(Qt::Key letter)
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &Form(), letter, Qt::AltModifier);
        QCoreApplication::processEvents();
    }

    // The menu that a key opened, if any; it is closed again.
    static std::string OpenedMenu()
    {
        QWidget* popup = QApplication::activePopupWidget();
        std::string title;
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            title = menu->title().toStdString();
        } else if (popup != nullptr) {
            title = popup->objectName().toStdString();
        }
        CloseMenus();
        return title;
    }

    static void CloseMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            QCoreApplication::processEvents();
        }
    }

    static std::string FocusName()
    {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr ? focused->objectName().toStdString() : "(none)";
    }

    // Opens the window as the user does and clicks into it.
    QWidget* OpenWindow(const char* action, const char* windowClass)
    {
        Choose(action);
        auto* window = Form().findChild<QWidget*>(QString::fromLatin1(windowClass));
        if (window != nullptr) {
            ClickInto(window);
        }
        return window;
    }

    // Shows the tab page with a click on its tab.
    static void ShowTab(QWidget* window, int index)
    {
        auto* tabs = window->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), index);
    }
};

// A letter that one control of the window carries presses that control: a radio button is
// checked and focused, a label's entry takes the focus; the frame's menu with that letter
// stays shut. A letter the window does not carry still opens the frame's menu.
TEST_F(WindowLettersTest, ALetterOfTheWindowGoesToItsControlBeforeTheMenus)
{
    struct TCase
    {
        const char* action;
        const char* windowClass;
        int tab; // the tab page shown first; -1: the window has none
        Qt::Key letter;
        const char* focused; // the control that has the focus after it; null: not checked
        const char* checked; // the button it checked; null: none
        const char* menu;    // the frame's menu it opened; "" for none
    };
    const TCase cases[] = {
        {"mCompMethod", "TfrmWaterDepth", 0, Qt::Key_F, "OptFHWA", "OptFHWA", ""},
        {"mCompMethod", "TfrmWaterDepth", 0, Qt::Key_C, "OptUSCOE", "OptUSCOE", ""},
        {"mCompMethod", "TfrmWaterDepth", 1, Qt::Key_F, "CheckBox1", "CheckBox1", ""},
        {"mPileMaterial", "TfrmMaterial", -1, Qt::Key_H, "OptHpile", "OptHpile", ""},
        {"mPileMaterial", "TfrmMaterial", -1, Qt::Key_E, "deModulus", nullptr, ""},
        {"mCompMethod", "TfrmWaterDepth", 0, Qt::Key_G, nullptr, nullptr, "&Graphics"},
        {"mPileMaterial", "TfrmMaterial", -1, Qt::Key_W, nullptr, nullptr, "&Window"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.windowClass) + " Alt+" + static_cast<char>(c.letter));
        Data().LoadSettlementMethod = 4; // neither FHWA nor USACE
        Data().MethodFlags = {};
        Data().MethodFlags[4] = 1;
        Data().PileType = 1;
        Data().E = 29000000;
        QWidget* window = OpenWindow(c.action, c.windowClass);
        ASSERT_NE(window, nullptr);
        if (c.tab >= 0) {
            ShowTab(window, c.tab);
        }
        PressAlt(c.letter);
        EXPECT_EQ(OpenedMenu(), c.menu);
        EXPECT_EQ(Form().MdiArea()->activeSubWindow()->widget(), window);
        if (c.focused != nullptr) {
            EXPECT_EQ(FocusName(), c.focused);
        }
        if (c.checked != nullptr) {
            EXPECT_TRUE(Child<QAbstractButton>(window, c.checked)->isChecked());
        }
        Settle();
        window->parentWidget()->close();
        Settle();
    }
    EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// Two controls of one window with one letter: each press moves the focus on to the next of
// them, and neither is pressed; the frame's menu with the letter stays shut.
TEST_F(WindowLettersTest, TwoControlsWithOneLetterShareItPressByPress)
{
    struct TCase
    {
        const char* action;
        const char* windowClass;
        int tab;
        Qt::Key letter;
        const char* start;              // the focus before the first press
        std::vector<const char*> focus; // after each press
    };
    const TCase cases[] = {
        {"mCompMethod",
         "TfrmWaterDepth",
         1,
         Qt::Key_C,
         "qt_tabwidget_tabbar",
         {"CheckBox2", "OptCompression", "CheckBox2"}},
        {"mPileMaterial",
         "TfrmMaterial",
         -1,
         Qt::Key_R,
         "OptSteel",
         {"OptRaymond", "OptUniform", "OptRaymond"}},
        // From the stick-up, the first of the two, the letter goes on to the perimeter.
        {"mNoncircularPile",
         "TfrmNCsection",
         -1,
         Qt::Key_P,
         "DataEdit1",
         {"DataEdit3", "DataEdit1", "DataEdit3"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.windowClass) + " Alt+" + static_cast<char>(c.letter));
        Data().LoadSettlementMethod = 1;
        Data().MethodFlags = {};
        Data().MethodFlags[1] = 1;
        Data().LoadDirection = 1; // tension: "Compression" is not checked
        Data().PileType = 1;
        Data().E = 29000000;
        Data().Circular = std::string(c.windowClass) == "TfrmNCsection" ? 0 : 1;
        Form().UpdatePileShapeMenus();
        QWidget* window = OpenWindow(c.action, c.windowClass);
        ASSERT_NE(window, nullptr);
        if (c.tab >= 0) {
            ShowTab(window, c.tab);
        }
        std::vector<bool> checked;
        const auto buttons = window->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : buttons) {
            checked.push_back(b->isChecked());
        }
        ASSERT_EQ(FocusName(), c.start);
        for (std::size_t press = 0; press < c.focus.size(); ++press) {
            SCOPED_TRACE("press " + std::to_string(press + 1));
            PressAlt(c.letter);
            EXPECT_EQ(OpenedMenu(), "");
            EXPECT_EQ(FocusName(), c.focus[press]);
        }
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->isChecked(), checked[static_cast<std::size_t>(i)])
                << buttons[i]->objectName().toStdString();
        }
        window->parentWidget()->close();
        Settle();
    }
    EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// The table editor's row buttons have their letters in it: Alt+A adds a row and Alt+D (also
// the Data menu's letter) deletes the current one.
TEST_F(WindowLettersTest, TheTableEditorsRowButtonsHaveTheirLetters)
{
    Data().PrintExtraTz = 1;
    QWidget* options = OpenWindow("mTzPrint", "TDlgTZPrint");
    ASSERT_NE(options, nullptr);
    Click(Child<QPushButton>(options, "EditDepths"));
    TGridTable& depths = Form().Tables().TblTZDepth();
    TTableForm* editor = TableFormOf(depths);
    ASSERT_NE(editor, nullptr);
    ClickInto(editor);
    const int rows = depths.RowCount();
    PressAlt(Qt::Key_A);
    EXPECT_EQ(OpenedMenu(), "");
    EXPECT_EQ(depths.RowCount(), rows + 1);
    PressAlt(Qt::Key_D);
    EXPECT_EQ(OpenedMenu(), "");
    EXPECT_EQ(depths.RowCount(), rows);
    EXPECT_EQ(Form().MdiArea()->activeSubWindow()->widget(), editor);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
}

} // namespace
