// The icon-hover sections: the stored choices read through the same defaults as the tiles, the
// sliders only while the magnification is on, the Reduce Motion footer, and the sliders' typed
// values and steps as they land in the defaults.
#include "platform/display_options.h"
#include "platform/sim/memory_defaults.h"
#include "settings/views/icon_hover_settings_view.h"
#include "settings/views/form_section.h"
#include "settings/views/measure_control.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/switch_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

// The footer for each state except the one where the effect is on and Reduce Motion is on too. It
// is compared as a whole, so a change of wording in the view has to be made here as well.
constexpr auto general =
    "Gjelder midtraden i Fokus, kompakt rad og rutenett. Markering og navn følger alltid valget med én gang.";
constexpr auto reduced = "Redusert bevegelse er på i macOS. Ikonene står stille.";

class ReduceMotion final : public DisplayOptions {
public:
    bool reduceMotion() const override { return on; }
    bool reduceTransparency() const override { return false; }
    bool increaseContrast() const override { return false; }
    SystemAppearance appearance() const override { return SystemAppearance::light; }
    void set(bool value) {
        on = value;
        emit reduceMotionChanged(on);
    }
    bool on = false;
};

TEST(IconHoverSettingsTest, NothingStoredShowsLiftAndNoSlidersAndWritesNothing) {
    // The defaults and the display options are declared before the view that is given them, so
    // they are destroyed after it.
    MemoryDefaults defaults;
    ReduceMotion display;
    IconHoverSettingsView view(defaults, &display);
    EXPECT_EQ(view.widgetHoverPicker()->choices(), QStringList({"Markering", "Markering og løft"}));
    // Index 1 is "Markering og løft", the choice shown when nothing is stored.
    EXPECT_EQ(view.widgetHoverPicker()->currentIndex(), 1);
    EXPECT_FALSE(view.enabledSwitch()->isChecked());
    EXPECT_TRUE(view.durationRow()->isHidden());
    EXPECT_TRUE(view.magnificationRow()->isHidden());
    EXPECT_EQ(view.motionSection()->footer(), general);
    EXPECT_EQ(view.modulesSection()->header(), "Moduler i Fokus og Galleri");
    // Building the view must only read. A fallback written here would turn into a stored choice
    // the user never made.
    EXPECT_TRUE(defaults.keys().isEmpty());
}

TEST(IconHoverSettingsTest, TurningOnShowsTheDefaultsAndOffKeepsTheEditedValues) {
    MemoryDefaults defaults;
    // The view is built without display options here, so the null pointer has to be accepted and
    // the switch, rows and steps must work without them.
    IconHoverSettingsView view(defaults, nullptr);
    view.enabledSwitch()->click();
    EXPECT_EQ(defaults.boolean("pointer.animateIcons"), true);
    EXPECT_FALSE(view.durationRow()->isHidden());
    EXPECT_EQ(view.durationRow()->fieldText(), "80");
    EXPECT_EQ(view.magnificationRow()->fieldText(), "6");
    EXPECT_EQ(view.magnificationRow()->unitLabel()->text(), "%");
    // The click stored the switch alone. The 80 and 6 in the fields are fallbacks, and the 80 ms
    // reach the animation as 0.08 seconds.
    EXPECT_FALSE(defaults.value("pointer.iconDurationMS"));
    EXPECT_EQ(view.model().motion().animation(), (IconHoverMotion::Animation{0.08, QEasingCurve::OutCubic}));

    // One step is 5 ms: 80 goes up to 85, then two steps down give 75. The first step also stores
    // the duration for the first time.
    view.durationRow()->stepUp()->click();
    EXPECT_EQ(defaults.number("pointer.iconDurationMS"), 85);
    view.durationRow()->stepDown()->click();
    view.durationRow()->stepDown()->click();
    EXPECT_EQ(defaults.number("pointer.iconDurationMS"), 75);

    // Turning off hides the rows but keeps the stored 75, which is what the field shows when the
    // rows return.
    view.enabledSwitch()->click();
    EXPECT_TRUE(view.durationRow()->isHidden());
    view.enabledSwitch()->click();
    EXPECT_EQ(view.durationRow()->fieldText(), "75");
}

TEST(IconHoverSettingsTest, TypedMagnificationsAreHeldToOneToEighteenPercent) {
    struct Case {
        const char* typed;
        double stored;
    };
    // Typed percentages are stored as fractions: 25 is held to 18 and stored as 0.18, and 0 is
    // raised to 1 and stored as 0.01. The decimal comma is read, and 7,4 lands on the whole
    // percent 0.07.
    const Case cases[] = {{"25", 0.18}, {"0", 0.01}, {"12", 0.12}, {"7,4", 0.07}};
    MemoryDefaults defaults({{"pointer.animateIcons", true}});
    IconHoverSettingsView view(defaults, nullptr);
    MeasureControl* row = view.magnificationRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Selecting everything makes the keys replace the text. Otherwise each case would be typed
        // into what the one before it left in the field.
        row->field()->selectAll();
        QTest::keyClicks(row->field(), QString::fromUtf8(c.typed));
        row->commit();
        // A missing value becomes -1, which is far from each expected fraction, so the check fails
        // with a number instead of reading an empty optional.
        EXPECT_NEAR(defaults.number("pointer.iconMagnification").value_or(-1), c.stored, 1e-12);
    }
}

TEST(IconHoverSettingsTest, TheReducedFooterShowsOnlyWhileOnAndReduced) {
    MemoryDefaults defaults;
    ReduceMotion display;
    IconHoverSettingsView view(defaults, &display);
    // Reduce Motion alone is not enough: with the effect still off there is nothing to hold still,
    // so the general footer stays.
    display.set(true);
    EXPECT_EQ(view.motionSection()->footer(), general);
    view.enabledSwitch()->click();
    EXPECT_EQ(view.motionSection()->footer(), reduced);
    // With both on there is no animation at all, and the scale is exactly 1 even for a hovered
    // icon.
    EXPECT_FALSE(view.model().motion().animation());
    EXPECT_EQ(view.model().motion().scale(true), 1);
    display.set(false);
    EXPECT_EQ(view.motionSection()->footer(), general);
}

TEST(IconHoverSettingsTest, ChoosingHighlightStoresItsText) {
    MemoryDefaults defaults;
    IconHoverSettingsView view(defaults, nullptr);
    // The signal is emitted by hand and does not move the picker itself, so the index 0 checked
    // below has to come from code that reacts to the choice.
    emit view.widgetHoverPicker()->activated(0);
    EXPECT_EQ(defaults.text("pointer.widgetHover"), "Markering");
    EXPECT_EQ(view.widgetHoverPicker()->currentIndex(), 0);
    // Reads the choice back from the defaults alone, without the view, so the stored text must be
    // one that storedWidgetHover() recognises.
    EXPECT_EQ(storedWidgetHover(&defaults), WidgetHover::highlight);
}

}  // namespace
}  // namespace ovinta::test
