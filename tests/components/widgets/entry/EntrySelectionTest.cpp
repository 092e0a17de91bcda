// An entry reached by any way but a click selects its whole text, so that typing replaces it.
#include "entry/EntrySelection.h"

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "QtTestApplication.h"
#include "entry/TDataCombo.h"
#include "entry/TDataEdit.h"

namespace {

// A window with a button that holds the focus first, and one entry of each kind.
class EntrySelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_button = new QPushButton("Before", m_window.get());
        m_number = new TDataEdit(m_window.get());
        m_combo = new TDataCombo(m_window.get());
        m_line = new QLineEdit(m_window.get());
        m_memo = new QPlainTextEdit(m_window.get());
        for (QWidget* w : {static_cast<QWidget*>(m_button),
                           static_cast<QWidget*>(m_number),
                           static_cast<QWidget*>(m_combo),
                           static_cast<QWidget*>(m_line),
                           static_cast<QWidget*>(m_memo)}) {
            layout->addWidget(w);
        }
        SelectTextOnEntryIn(*m_window);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // The entries by name.
    struct TEntry
    {
        const char* name;
        QWidget* widget;
    };
    std::vector<TEntry> Entries() const
    {
        return {{"numeric edit", m_number},
                {"numeric combo box", m_combo},
                {"line edit", m_line},
                {"memo", m_memo}};
    }

    static void SetText(QWidget* entry, const QString& text)
    {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(entry)) {
            memo->setPlainText(text);
            memo->moveCursor(QTextCursor::End); // where a line edit's caret stands after it
        } else if (auto* combo = qobject_cast<QComboBox*>(entry)) {
            combo->setEditText(text);
        } else {
            qobject_cast<QLineEdit*>(entry)->setText(text);
        }
    }
    static std::string Text(QWidget* entry)
    {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(entry)) {
            return memo->toPlainText().toStdString();
        }
        if (auto* combo = qobject_cast<QComboBox*>(entry)) {
            return combo->currentText().toStdString();
        }
        return qobject_cast<QLineEdit*>(entry)->text().toStdString();
    }

    std::unique_ptr<QWidget> m_window;
    QPushButton* m_button = nullptr;
    TDataEdit* m_number = nullptr;
    TDataCombo* m_combo = nullptr;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_memo = nullptr;
};

// Each kind of entry, reached by each reason of a focus change; "7" typed after it. A click
// puts the caret where it lands (the end here), and a popup's or menu's closing leaves the
// caret where it was (the end).
TEST_F(EntrySelectionTest, TypingReplacesTheTextUnlessAClickPlacedTheCaret)
{
    struct TCase
    {
        Qt::FocusReason reason;
        const char* typed;
        const char* result;
    };
    const TCase cases[] = {
        {Qt::TabFocusReason, "7", "7"},
        {Qt::BacktabFocusReason, "7", "7"},
        {Qt::ShortcutFocusReason, "7", "7"},
        {Qt::OtherFocusReason, "7", "7"},
        {Qt::ActiveWindowFocusReason, "7", "7"},
        {Qt::MouseFocusReason, "7", "57"},
        {Qt::PopupFocusReason, "7", "57"},
    };
    for (const TEntry& entry : Entries()) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(entry.name) + " reason " + std::to_string(c.reason));
            m_button->setFocus(Qt::OtherFocusReason);
            SetText(entry.widget, "5");
            entry.widget->setFocus(c.reason);
            ASSERT_TRUE(entry.widget->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
            EXPECT_EQ(Text(entry.widget), c.result);
        }
    }
}

} // namespace
