// The measure control's widgets: the field commits on Return and on losing the focus, Escape
// drops what was typed, and the slider and stepper write only the step's multiples.
#include "settings/views/measure_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace ovinta {
namespace {

struct Bound {
    double value = 0;
    std::vector<double> written;
    MeasureControl::Binding binding() {
        return {[this] { return value; }, [this](double v) {
                    value = v;
                    written.push_back(v);
                }};
    }
};

TEST(MeasureControlTest, TheFieldCommitsOnReturnAndFocusLossAndEscapeRestores) {
    Bound bound{1};
    MeasureControl row(QStringLiteral("Faktor"), bound.binding(), 0, 10, 0.5, false, {}, QLocale::c());
    row.show();
    QLineEdit* field = row.field();
    EXPECT_EQ(field->text(), "1");
    QTest::keyClicks(field, QStringLiteral("1,26"), Qt::NoModifier);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("1,26"));
    EXPECT_EQ(row.draft(), QStringLiteral("1,26"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(bound.value, 1.5);
    EXPECT_EQ(field->text(), "1.5");
    // Escape drops the typing and writes nothing.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("7"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(bound.value, 1.5);
    EXPECT_EQ(field->text(), "1.5");
    EXPECT_FALSE(row.draft());
    // Losing the focus commits like Return; text that is no number changes nothing.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("4"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(field, &out);
    EXPECT_EQ(bound.value, 4);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("4 ms"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(bound.value, 4);
    EXPECT_EQ(field->text(), "4");
}

TEST(MeasureControlTest, SliderAndStepperWriteOnlyTheStepsMultiples) {
    Bound bound{500};
    MeasureControl row(QStringLiteral("Før første gjentakelse"), bound.binding(), 150, 1500, 10, false,
                       QStringLiteral("ms"), QLocale::c());
    EXPECT_EQ(row.slider()->maximum(), 135);
    EXPECT_EQ(row.slider()->value(), 35);
    for (int position : {0, 1, 77, 134, 135}) row.slider()->setValue(position);
    row.stepUp()->click();
    row.stepDown()->click();
    row.stepDown()->click();
    for (double v : bound.written) EXPECT_EQ(std::fmod(v, 10), 0) << v;
    EXPECT_EQ(bound.written.front(), 150);
    EXPECT_EQ(bound.written[4], 1500);
    EXPECT_EQ(bound.value, 1480);  // up stays at the end, then two steps down
    EXPECT_EQ(row.unitLabel()->text(), "ms");
    EXPECT_EQ(row.slider()->accessibleName(), "Før første gjentakelse");
    EXPECT_EQ(row.accessibilityValue(), "1480 ms");
    EXPECT_EQ(row.slider()->accessibleDescription(), "1480 ms");
    // A change made elsewhere shows at once.
    bound.value = 200;
    row.refresh();
    EXPECT_EQ(row.field()->text(), "200");
    EXPECT_EQ(row.slider()->value(), 5);
}

TEST(MeasureControlTest, APercentageShowsAndTakesWholePercents) {
    Bound bound{0.3};
    MeasureControl row(QStringLiteral("Forstørrelse"), bound.binding(), 0, 1, 0.01, true, {},
                       QLocale(QLocale::NorwegianBokmal));
    EXPECT_EQ(row.unitLabel()->text(), "%");
    EXPECT_EQ(row.field()->text(), "30");
    row.field()->selectAll();
    QTest::keyClicks(row.field(), QStringLiteral("95"));
    QTest::keyClick(row.field(), Qt::Key_Return);
    EXPECT_EQ(bound.value, 0.95);
    EXPECT_EQ(row.accessibilityValue(), "95 %");
    // Digits of equal width.
    EXPECT_TRUE(QFontInfo(row.field()->font()).fixedPitch());
}

}  // namespace
}  // namespace ovinta
