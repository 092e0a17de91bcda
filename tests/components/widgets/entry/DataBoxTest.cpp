// The numeric edit and the numeric combo share their caption, label, limits, integer-only and
// units handling: the same cases run on both boxes through that one part, each box keeping its
// own rendering of units and of numbers.
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "QtTestApplication.h"
#include "entry/TDataBox.h"
#include "entry/TDataCombo.h"
#include "entry/TDataEdit.h"
#include "seams/MessageSeam.h"
#include "support/AccessibleControls.h"

namespace {

QString ShownText(const TDataEdit& box)
{
    return box.text();
}

QString ShownText(const TDataCombo& box)
{
    return box.currentText();
}

// Text put into the box as it stands, not validated (as a half-typed entry is).
void PutText(TDataEdit& box, const QString& text)
{
    box.setText(text);
}

void PutText(TDataCombo& box, const QString& text)
{
    box.setEditText(text);
}

// A window with a label, the box under test and a plain line edit to tab to; every message box
// is answered OK and recorded.
template<class TBox>
class DataBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplication();
        // As the program shows its lists to a screen reader: by their names, not their text.
        InstallControlAccessibility();
        m_form = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_form.get());
        m_label = new QLabel(m_form.get());
        m_box = new TBox(m_form.get());
        m_other = new QLineEdit(m_form.get());
        layout->addWidget(m_label);
        layout->addWidget(m_box);
        layout->addWidget(m_other);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    void TearDown() override { m_form.reset(); }

    // The shared part, as both boxes are driven through it.
    TDataBox& Box() { return *m_box; }
    QString Shown() const { return ShownText(*m_box); }

    // The user tabs into the box (which selects its text), types and tabs on.
    void TypeAndLeave(const QString& typed)
    {
        m_other->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_other, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(m_box->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    static std::string AccessibleName(QWidget* widget)
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString()
                                     : std::string();
    }

    std::unique_ptr<QWidget> m_form;
    QLabel* m_label = nullptr;
    TBox* m_box = nullptr;
    QLineEdit* m_other = nullptr;
    std::vector<TMessageRequest> m_messages;
    TMessageSeam::Override m_answers{[this](const TMessageRequest& request) {
        m_messages.push_back(request);
        return EMessageResult::Ok;
    }};
};

using BoxTypes = ::testing::Types<TDataEdit, TDataCombo>;
TYPED_TEST_SUITE(DataBoxTest, BoxTypes);

constexpr bool IsEdit(const TDataEdit*)
{
    return true;
}

constexpr bool IsEdit(const TDataCombo*)
{
    return false;
}

// The label shows the caption and the units of the box's unit system; the edit renders the
// numbered placeholders ("L2" is ft or m), the combo only "F" and "L" (F lbs or kN, L in or m,
// the digit left as written). The entry's name is the field name, else the caption, without
// its accelerator mark.
TYPED_TEST(DataBoxTest, LabelAndEntryNameFollowCaptionUnitsAndFieldName)
{
    const bool edit = IsEdit(this->m_box);
    const struct
    {
        const char* fieldName;
        int system;
        std::string label;
        std::string name;
    } cases[] = {
        {"",
         1,
         edit ? "&Unit weight (lbs/ft^3)" : "&Unit weight (lbs/in2^3)",
         edit ? "Unit weight (lbs/ft^3)" : "Unit weight (lbs/in2^3)"},
        {"",
         2,
         edit ? "&Unit weight (kN/m^3)" : "&Unit weight (kN/m2^3)",
         edit ? "Unit weight (kN/m^3)" : "Unit weight (kN/m2^3)"},
        {"", 3, "&Unit weight (F/L2^3)", "Unit weight (F/L2^3)"},
        {"Layer 2 unit weight",
         2,
         edit ? "&Unit weight (kN/m^3)" : "&Unit weight (kN/m2^3)",
         edit ? "Layer 2 unit weight (kN/m^3)" : "Layer 2 unit weight (kN/m2^3)"},
    };
    TDataBox& box = this->Box();
    box.SetEditLabel(this->m_label);
    EXPECT_EQ(this->m_label->buddy(), this->m_box);
    box.SetCaption("&Unit weight");
    box.SetUnitsString("F/L2^3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.SetFieldName(c.fieldName);
        box.SetUnits(c.system);
        EXPECT_EQ(box.Units(), c.system);
        EXPECT_EQ(this->m_label->text().toStdString(), c.label);
        EXPECT_EQ(box.EntryName().toStdString(), c.name);
        EXPECT_EQ(this->AccessibleName(this->m_box), c.name);
    }
    // Unit systems beyond 1..3 are taken as the nearest one.
    box.SetFieldName("");
    box.SetUnits(0);
    EXPECT_EQ(box.Units(), 1);
    box.SetUnits(7);
    EXPECT_EQ(box.Units(), 3);
    EXPECT_EQ(this->m_label->text().toStdString(), "&Unit weight (F/L2^3)");

    this->m_box->setEnabled(false);
    EXPECT_FALSE(this->m_label->isEnabled());
    this->m_box->setEnabled(true);
    EXPECT_TRUE(this->m_label->isEnabled());

    delete this->m_label; // a label deleted first is forgotten
    this->m_label = nullptr;
    EXPECT_EQ(box.EditLabel(), nullptr);
    box.SetCaption("Depth");
    this->m_box->setEnabled(false);
}

// A limit written moves a number beyond it onto it: a maximum lowers a larger number, a minimum
// raises a smaller one, and neither moves a number beyond the other limit. A maximum below the
// minimum is the minimum and the other way round.
TYPED_TEST(DataBoxTest, LimitWritesMoveTheNumberOntoThem)
{
    TDataBox& box = this->Box();
    box.SetNumber(50);
    box.SetMaxVal(10);
    EXPECT_EQ(this->Shown(), "10");
    box.SetMinVal(20);
    EXPECT_EQ(box.MinVal(), 10);
    box.SetMaxVal(5);
    EXPECT_EQ(box.MaxVal(), 10);

    box.SetMinVal(-10);
    box.SetMaxVal(10);
    box.SetNumber(-3);
    box.SetMinVal(2);
    EXPECT_EQ(this->Shown(), "2");
    box.SetNumber(7);
    box.SetMaxVal(4);
    EXPECT_EQ(this->Shown(), "4");

    PutText(*this->m_box, "-5");
    box.SetMaxVal(3);
    EXPECT_EQ(this->Shown(), "-5"); // below the minimum: left for the exit validation
    PutText(*this->m_box, "9");
    box.SetMinVal(1);
    EXPECT_EQ(this->Shown(), "9");
}

// Integer-only clamps the limits into the 32-bit integers (-2^31 .. 2^31 - 1).
TYPED_TEST(DataBoxTest, IntegerOnlyClampsTheLimits)
{
    TDataBox& box = this->Box();
    box.SetMaxVal(1e12L);
    box.SetMinVal(-1e12L);
    EXPECT_EQ(box.MaxVal(), 1e12L);
    box.SetIntegerOnly(true);
    EXPECT_TRUE(box.IntegerOnly());
    EXPECT_EQ(box.MaxVal(), 2147483647.0L);
    EXPECT_EQ(box.MinVal(), -2147483648.0L);
}

// An entry below the minimum, typed and left, is reported naming the entry, the box is set to
// the minimum and the focus goes back to it; a valid entry is then taken.
TYPED_TEST(DataBoxTest, RefusedEntryIsReportedSetToTheLimitAndKeepsTheFocus)
{
    TDataBox& box = this->Box();
    box.SetCaption("&Shaft length");
    box.SetUnitsString("L2");
    box.SetMinVal(0);
    this->TypeAndLeave("-1");
    ASSERT_EQ(this->m_messages.size(), 1U);
    EXPECT_EQ(this->m_messages[0].text,
              IsEdit(this->m_box)
                  ? "Entry must be greater than or equal to 0\rField: Shaft length (ft)"
                  : "Entry must be greater than or equal to 0\rField: Shaft length (in2)");
    EXPECT_EQ(this->Shown(), "0");
    EXPECT_FALSE(box.IsValid());
    EXPECT_TRUE(this->m_box->hasFocus());

    this->m_messages.clear();
    this->TypeAndLeave("12");
    EXPECT_TRUE(this->m_messages.empty());
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(this->Shown(), "12");
    EXPECT_TRUE(this->m_other->hasFocus());
}

} // namespace
