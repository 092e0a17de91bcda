// What is typed into an entry replaces its text when the focus reached it other than by a
// click: when its window opens or is activated again, and by Tab or Shift+Tab, the multi-line
// description of the title included.
#include <functional>
#include <string>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "TProgramData.h"
#include "WindowTestFixture.h"

namespace {

class EntrySelectionTest : public WindowTest
{
protected:
    QWidget* Window(const char* windowClass)
    {
        return Form().findChild<QWidget*>(QString::fromLatin1(windowClass));
    }

    // Keys go where the keyboard's focus is.
    static void Keys(const char* text)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, QString::fromUtf8(text));
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }

    void CloseWith(QWidget* window, const char* button)
    {
        Click(Child<QPushButton>(window, button));
        Settle();
    }
};

const char* const kDescription = "Steel pipe pile in layered sand and clay";

// The first entry of a freshly opened window: what is typed replaces the value it shows.
TEST_F(EntrySelectionTest, TypingIntoTheEntryFocusedWhenAWindowOpensReplacesIt)
{
    struct TCase
    {
        const char* action;
        const char* windowClass;
        const char* entry;
        const char* typed;
        std::function<bool(const TProgramData&)> stored;
    };
    const TCase cases[] = {
        {"mCircularPile",
         "TfrmShaftpeneta",
         "DataEdit1",
         "5",
         [](const TProgramData& d) {
             return d.PSL == 5;
         }},
        {"mNoncircularPile",
         "TfrmNCsection",
         "DataEdit1",
         "5",
         [](const TProgramData& d) {
             return d.PSL == 5;
         }},
        {"mControlOptions",
         "TDlgOptions",
         "DataEdit3",
         "3",
         [](const TProgramData& d) {
             return d.Increment == 3;
         }},
        {"mTitle",
         "TdlgTitle",
         "TitleMemo",
         kDescription,
         [](const TProgramData& d) {
             return d.Title == kDescription;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.windowClass);
        Data().PSL = 3;
        Data().Increment = 2;
        Data().Title = "New Pile";
        Data().Circular = std::string(c.windowClass) == "TfrmNCsection" ? 0 : 1;
        Form().UpdatePileShapeMenus();
        Choose(c.action);
        QWidget* window = Window(c.windowClass);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), Child<QWidget>(window, c.entry));
        Keys(c.typed);
        CloseWith(window, std::string(c.windowClass) == "TDlgOptions" ? "Button4" : "Button1");
        ASSERT_EQ(Window(c.windowClass), nullptr);
        EXPECT_TRUE(c.stored(Data()))
            << "PSL " << static_cast<double>(Data().PSL) << ", increment "
            << static_cast<double>(Data().Increment) << ", title " << Data().Title;
        EXPECT_TRUE(Messages.empty());
    }
}

// A window left for another and activated again: the entry that had the focus takes it back,
// and what is typed replaces its value.
TEST_F(EntrySelectionTest, TypingIntoTheEntryFocusedWhenAWindowIsActivatedAgainReplacesIt)
{
    Data().PSL = 3;
    Choose("mCircularPile");
    QWidget* circular = Window("TfrmShaftpeneta");
    ASSERT_NE(circular, nullptr);
    Choose("mTitle");
    QWidget* title = Window("TdlgTitle");
    ASSERT_NE(title, nullptr);
    ClickInto(circular);
    ASSERT_EQ(QApplication::focusWidget(), Child<QWidget>(circular, "DataEdit1"));
    Keys("6");
    ClickInto(title);
    ASSERT_EQ(QApplication::focusWidget(), Child<QWidget>(title, "TitleMemo"));
    Keys(kDescription);
    CloseWith(circular, "Button1");
    CloseWith(title, "Button1");
    EXPECT_EQ(Data().PSL, 6);
    EXPECT_EQ(Data().Title, kDescription);
    EXPECT_TRUE(Messages.empty());
}

// Data > Title: the description reached by Tab or Shift+Tab is selected whole, as the one-line
// entries are, so the guide's description replaces "New Pile".
TEST_F(EntrySelectionTest, TabIntoTheTitleDescriptionSelectsIt)
{
    struct TCase
    {
        const char* way;
        std::function<void()> reach;
    };
    const TCase cases[] = {
        {"Shift+Tab from the designer's name",
         [] {
             Key(Qt::Key_Tab);
             Key(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"Tab round from the Close button",
         [] {
             for (int i = 0; i < 4; ++i) {
                 Key(Qt::Key_Tab);
             }
         }},
        {"a click, then Tab out and back",
         [] {
             auto* memo = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
             ASSERT_NE(memo, nullptr);
             QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
             Key(Qt::Key_Tab);
             Key(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.way);
        Data().Title = "New Pile";
        Choose("mTitle");
        QWidget* window = Window("TdlgTitle");
        ASSERT_NE(window, nullptr);
        c.reach();
        ASSERT_EQ(QApplication::focusWidget(), Child<QWidget>(window, "TitleMemo"));
        Keys(kDescription);
        CloseWith(window, "Button1");
        EXPECT_EQ(Data().Title, kDescription);
    }
}

} // namespace
