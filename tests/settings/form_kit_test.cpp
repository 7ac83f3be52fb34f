// The settings form kit: sections with header, rows and footer; rows hidden or disabled keep the
// value they are bound to; the painted switch and segmented picker answer clicks.
#include "settings/views/content_unavailable_view.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/measure_control.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/switch_control.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace ovinta {
namespace {

// The section is filled before show(), and the visibility checks come after it, because
// isVisible() is true only when the ancestors are shown as well.
TEST(FormKitTest, SectionsHoldTheirRowsBetweenHeaderAndFooter) {
    FormSection section(QStringLiteral("Forsinkelser"));
    section.setFooter(QStringLiteral("Gjelder bare ⌘Tab."));
    auto* toggle = new SwitchControl;
    FormRow* row = section.addRow(QStringLiteral("Vis raskt"), toggle);
    row->setSubtitle(QStringLiteral("Uten forsinkelse"));
    section.addRow(QStringLiteral("Toning"), new SegmentedPicker({QStringLiteral("Av"), QStringLiteral("På")}));
    section.show();
    EXPECT_EQ(section.header(), "Forsinkelser");
    EXPECT_EQ(section.footer(), "Gjelder bare ⌘Tab.");
    EXPECT_EQ(row->title(), "Vis raskt");
    EXPECT_EQ(row->subtitle(), "Uten forsinkelse");
    EXPECT_EQ(row->content(), toggle);
    // Two parent steps lead from the switch to the section's box, so another wrapper widget
    // between them would break this check.
    EXPECT_EQ(toggle->parentWidget()->parentWidget(), section.box());
    row->setRowHidden(true);
    EXPECT_FALSE(row->isVisible());
    row->setRowHidden(false);
    EXPECT_TRUE(row->isVisible());
}

TEST(FormKitTest, HiddenOrDisabledRowsLeaveTheirValueAlone) {
    double stored = 700;
    int writes = 0;
    // The getter and setter capture the locals by reference, so both must be declared before the
    // row and outlive it. The counter catches a write that puts the same 700 back, which comparing
    // stored alone would miss.
    MeasureControl row(QStringLiteral("Forsinkelse"), {[&] { return stored; }, [&](double v) {
                                                           stored = v;
                                                           ++writes;
                                                       }},
                       150, 1500, 10, false, QStringLiteral("ms"), QLocale::c());
    row.setEnabled(false);
    row.setRowHidden(true);
    // The refresh comes while the row is both disabled and hidden, so a write-back from either
    // state would raise writes above 0.
    row.refresh();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(stored, 700);
    row.setRowHidden(false);
    row.setEnabled(true);
    EXPECT_EQ(row.field()->text(), "700");
}

TEST(FormKitTest, SwitchAndPickerAnswerClicks) {
    SwitchControl toggle;
    toggle.show();
    // The spy has to be connected before the click. One click on an unchecked switch gives one
    // toggled signal.
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(toggled.count(), 1);

    SegmentedPicker picker({QStringLiteral("Kompakt rad"), QStringLiteral("Rutenett"), QStringLiteral("Galleri")});
    // No layout sizes the picker here, so it takes its size hint first. The click point taken from
    // segment(2) must lie inside the widget.
    picker.resize(picker.sizeHint());
    picker.show();
    QSignalSpy chosen(&picker, &SegmentedPicker::activated);
    QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.segment(2).center().toPoint());
    EXPECT_EQ(picker.currentIndex(), 2);
    // This stops the test when no signal came, since front() on an empty spy is not allowed.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), 2);
    // With three segments the valid indexes run from 0 to 2. An index past the end does not clear
    // the choice made by the click.
    picker.setCurrentIndex(7);  // no such segment
    EXPECT_EQ(picker.currentIndex(), 2);
}

TEST(FormKitTest, GlassButtonsShowSymbolTitleOrBoth) {
    GlassButton titled(GlassButton::Kind::prominentGlass);
    titled.setText(QStringLiteral("Lagre oppsett …"));
    titled.setSymbol(QStringLiteral("plus"));
    GlassButton icon(GlassButton::Kind::glass);
    icon.setText(QStringLiteral("Bakgrunn"));
    icon.setSymbol(QStringLiteral("photo"));
    // The text stays set while it is not drawn, and the size hint drops to the bare 28 by 28
    // square.
    icon.setShowsTitle(false);
    EXPECT_GT(titled.sizeHint().width(), icon.sizeHint().width());
    EXPECT_EQ(icon.sizeHint(), QSize(28, 28));
    ContentUnavailableView empty(QStringLiteral("info.circle"), QStringLiteral("Om Ovinta"));
    EXPECT_EQ(empty.accessibleName(), "Om Ovinta");
}

}  // namespace
}  // namespace ovinta
