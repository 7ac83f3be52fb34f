// The auto-repeat sections as a model: the mode and its footers, the sliders shown only for the
// custom mode, and values that survive the other modes.
#include "platform/sim/memory_defaults.h"
#include "settings/tab_repeat_settings.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Mode = TabRepeat::Mode;

// Reading the mode, the arrows and the footer must leave the defaults empty. The second line of
// the footer belongs to the system mode; the custom mode shows the first line alone.
TEST(TabRepeatSettingsTest, AFreshInstallationFollowsTheSystem) {
    MemoryDefaults defaults;
    TabRepeatSettings s(defaults);
    EXPECT_EQ(s.mode(), Mode::system);
    EXPECT_FALSE(s.showsSliders());
    EXPECT_TRUE(s.arrows());
    EXPECT_EQ(s.footer(), "Hold ⌘Tab for å bla. Hold Skift for å snu, eller hold ⌘ og tasten du har valgt for å gå "
                          "bakover mens appbytteren er åpen.\nForsinkelse og hastighet følger tastaturinnstillingene i macOS.");
    EXPECT_EQ(TabRepeatSettings::modeCaptions(), QStringList({"Følg macOS", "Egendefinert", "Av"}));
    EXPECT_TRUE(defaults.keys().isEmpty());
}

TEST(TabRepeatSettingsTest, ModesShowTheirFootersAndKeepTheSliderValues) {
    MemoryDefaults defaults;
    TabRepeatSettings s(defaults);
    s.setMode(Mode::custom);
    EXPECT_EQ(defaults.text("navigation.tabRepeat"), "Egendefinert");
    EXPECT_TRUE(s.showsSliders());
    // With nothing stored, the custom mode starts from 500 and 12. They are replaced by 700 and 20
    // below, so a fall back to the starting values after the detour through off would be noticed.
    EXPECT_EQ(s.delay(), 500);
    EXPECT_EQ(s.rate(), 12);
    EXPECT_EQ(s.footer(), "Hold ⌘Tab for å bla. Hold Skift for å snu, eller hold ⌘ og tasten du har valgt for å gå "
                          "bakover mens appbytteren er åpen.");
    s.setDelay(700);
    s.setRate(20);
    s.setMode(Mode::off);
    EXPECT_FALSE(s.showsSliders());
    EXPECT_EQ(s.footer(), "Ett steg per tastetrykk i begge retninger.");
    s.setMode(Mode::custom);
    EXPECT_EQ(s.delay(), 700);
    EXPECT_EQ(s.rate(), 20);
}

// "Raskt" is none of the three captions, so the mode falls back to the system's instead of
// failing.
TEST(TabRepeatSettingsTest, AnUnknownStoredModeCountsAsTheSystemsAndChangesAreAnnounced) {
    MemoryDefaults defaults;
    defaults.set("navigation.tabRepeat", QStringLiteral("Raskt"));
    TabRepeatSettings s(defaults);
    EXPECT_EQ(s.mode(), Mode::system);
    int changes = 0;
    // Connected after the construction, so the count covers just the two writes below. Turning the
    // arrows off announces one change; the unrelated key in the same defaults announces none,
    // which keeps the total at 1.
    QObject::connect(&s, &TabRepeatSettings::changed, [&] { ++changes; });
    s.setArrows(false);
    defaults.set("unrelated", true);
    EXPECT_EQ(defaults.boolean("navigation.repeatArrows"), false);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace ovinta::test
