// The strip section: the two modes and their defaults, the start picker only for the endless
// compact row, the pointer switch's text and disabled rule, and the comparison's two strips as
// the buttons step ten windows through them.
#include "app/switcher_fixture.h"
#include "panel/views/graphics_host.h"
#include "panel/views/navigable_strip_item.h"
#include "platform/sim/sim_display_options.h"
#include "settings/views/disclosure_group.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/strip_comparison_view.h"
#include "settings/views/strip_settings_view.h"
#include "settings/views/switch_control.h"

#include <QLabel>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;
using V = std::vector<int>;

// The page is built on first use and kept in `page`, so a test can arrange stored values before
// its first call to `view()`; whatever it changes afterwards must reach the existing page through
// the pickers, the defaults or the preferences.
class StripSettingsTest : public SwitcherTest {
protected:
    // The launch comes first because the page is built from the switcher's preferences, and there
    // is no switcher before it.
    StripSettingsView& view() {
        if (!switcher) launch();
        if (!page)
            page = std::make_unique<StripSettingsView>(defaults, switcher->preferences(), &mac.displayOptions());
        return *page;
    }
    // Gives the caption, not the index, so the expectations read as the user sees them. The picker
    // must have a current segment, as its index goes straight into the list.
    static QString chosen(const SegmentedPicker* p) { return p->choices()[p->currentIndex()]; }
    // The group must be expanded first, because a collapsed one has no comparison view to return.
    // `view()` also makes sure that `page` exists before the last line uses it.
    StripComparisonView& comparison() {
        view().comparisonGroup()->setExpanded(true);
        return *page->comparison();
    }
    // The page goes before the base fixture takes down the switcher and the defaults it was built
    // from.
    ~StripSettingsTest() override { page.reset(); }
    std::unique_ptr<StripSettingsView> page;
};

TEST_F(StripSettingsTest, NothingStoredIsEndlessFromTheLeftWithThePointerSwitchOff) {
    StripSettingsView& v = view();
    EXPECT_EQ(v.galleryPicker()->choices(), QStringList({"Som før", "A · Begrenset", "B · Uendelig"}));
    EXPECT_EQ(chosen(v.galleryPicker()), "B · Uendelig");
    EXPECT_EQ(chosen(v.compactPicker()), "B · Uendelig");
    EXPECT_FALSE(v.startRow()->isHidden());
    EXPECT_EQ(chosen(v.startPicker()), "Fra venstre");
    EXPECT_FALSE(v.centerPointerSwitch()->isChecked());
    EXPECT_TRUE(v.centerPointerRow()->isEnabled());
    EXPECT_EQ(v.centerPointerRow()->subtitle(),
              "Når dette er av, flytter bare tastaturet og pilknappene raden automatisk.");
    EXPECT_FALSE(v.comparisonGroup()->isExpanded());
    // Not merely hidden: until the group is opened there is no comparison view at all, which is
    // why `comparison()` expands it before dereferencing.
    EXPECT_FALSE(v.comparison());
    // Showing a default must not store it. A missing key means that nothing was chosen, and
    // building the page leaves it that way.
    for (const char* key : {"navigation.gallery", "navigation.compact", "navigation.centerPointer",
                            "navigation.compactCenterOnOpen"})
        EXPECT_FALSE(defaults.value(key)) << key;
}

TEST_F(StripSettingsTest, TheStartPickerShowsOnlyForTheEndlessCompactRowAndKeepsItsValue) {
    StripSettingsView& v = view();
    emit v.startPicker()->activated(1);
    EXPECT_EQ(defaults.boolean("navigation.compactCenterOnOpen"), true);
    struct Case {
        int compact;
        const char* stored;
        bool shows;
    };
    // The stored text is the caption itself, not the index. The endless mode comes last so that
    // the row is showing again when the picker is read after the loop.
    const Case cases[] = {{0, "Som før", false}, {1, "A · Begrenset", false}, {2, "B · Uendelig", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        emit v.compactPicker()->activated(c.compact);
        EXPECT_EQ(defaults.text("navigation.compact"), c.stored);
        EXPECT_EQ(v.startRow()->isHidden(), !c.shows);
        EXPECT_EQ(defaults.boolean("navigation.compactCenterOnOpen"), true);
    }
    EXPECT_EQ(chosen(v.startPicker()), "I midten");
}

// The row is enabled when the pointer selects and at least one of the two modes scrolls, that is,
// has an index other than 0. With pointer selection on, gallery 0 and compact 1 is enough; with it
// off, even 2 and 2 leaves the row disabled.
TEST_F(StripSettingsTest, ThePointerSwitchNeedsPointerSelectionAndAScrollingMode) {
    StripSettingsView& v = view();
    // Clicked while the row is still enabled, as it is with nothing stored. The cases then check
    // that disabling the row neither unchecks the switch nor clears the stored value.
    v.centerPointerSwitch()->click();
    EXPECT_EQ(defaults.boolean("navigation.centerPointer"), true);
    struct Case {
        bool pointerSelects;
        int gallery, compact;
        bool enabled;
    };
    const Case cases[] = {
        {true, 0, 0, false}, {true, 0, 1, true}, {true, 2, 0, true}, {false, 2, 2, false}, {false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointerSelects << c.gallery << c.compact);
        switcher->preferences().setPointerSelects(c.pointerSelects);
        emit v.galleryPicker()->activated(c.gallery);
        emit v.compactPicker()->activated(c.compact);
        EXPECT_EQ(v.centerPointerRow()->isEnabled(), c.enabled);
        EXPECT_TRUE(v.centerPointerSwitch()->isChecked());
        // The text follows pointer selection alone. In the case true, 0, 0 the row is disabled but
        // keeps the ordinary text, because the hint about the pointer would not help there.
        EXPECT_EQ(v.centerPointerRow()->subtitle(),
                  c.pointerSelects ? "Når dette er av, flytter bare tastaturet og pilknappene raden automatisk."
                                   : "Slå på «La pekeren velge app» for å sentrere med musen.");
    }
    EXPECT_EQ(defaults.boolean("navigation.centerPointer"), true);
}

// The counter counts from 1 and the strips from 0, so window 3 is index 2, the middle of 0 to 4.
// Both modes agree here because a centred window 3 just reaches the left end.
TEST_F(StripSettingsTest, TheComparisonOpensOnWindowThreeWithBothStripsOnOneToFive) {
    StripComparisonView& c = comparison();
    EXPECT_EQ(c.counter()->text(), "Vindu 3 av 10");
    ASSERT_EQ(c.strips().size(), 2u);
    EXPECT_EQ(c.modeLabels()[0]->text(), "A · Begrenset");
    EXPECT_EQ(c.modeLabels()[1]->text(), "B · Uendelig");
    EXPECT_EQ(c.modeLabels()[0]->width(), 115);
    for (NavigableStripItem* strip : c.strips()) {
        EXPECT_EQ(StripComparisonView::shown(*strip), (V{0, 1, 2, 3, 4}));
        // Five cells and the four gaps between them fill the viewport exactly: 5 × 36 + 4 × 6 =
        // 204. A change to one of the three numbers needs the others to follow, or `shown()` would
        // no longer give five whole cells.
        EXPECT_EQ(strip->strip().viewportWidth(), 204);
        EXPECT_EQ(strip->strip().cellWidth(), 36);
        EXPECT_EQ(strip->strip().gap(), 6);
    }
    EXPECT_EQ(c.hosts()[0]->size(), QSize(204, 32));
    EXPECT_FALSE(StripComparisonView::stripsAccessible);
}

TEST_F(StripSettingsTest, StepsWrapAndTheTwoModesScrollDifferently) {
    StripComparisonView& c = comparison();
    // Six steps from window 3 lead to window 9, index 8. The limited strip stops at its last full
    // view, 5 to 9, while the endless one keeps index 8 in the middle and continues with 0 after
    // 9.
    for (int i = 0; i < 6; ++i) {
        runtime.advance(1s);
        c.nextButton()->click();
        // Setting the time to the full duration finishes the glide at once, so the next click
        // starts from a settled strip. A strip may have no step animation, hence the test for
        // null.
        for (NavigableStripItem* strip : c.strips())
            if (QPropertyAnimation* step = strip->stepAnimation()) step->setCurrentTime(step->duration());
    }
    EXPECT_EQ(c.counter()->text(), "Vindu 9 av 10");
    EXPECT_EQ(StripComparisonView::shown(*c.strips()[0]), (V{5, 6, 7, 8, 9}));
    EXPECT_EQ(StripComparisonView::shown(*c.strips()[1]), (V{6, 7, 8, 9, 0}));

    runtime.advance(1s);
    c.nextButton()->click();
    for (NavigableStripItem* strip : c.strips())
        if (QPropertyAnimation* step = strip->stepAnimation()) step->setCurrentTime(step->duration());
    EXPECT_EQ(c.counter()->text(), "Vindu 10 av 10");

    // Window 10 to 1: A jumps back to the start, B glides one cell on.
    runtime.advance(1s);
    c.nextButton()->click();
    EXPECT_EQ(c.counter()->text(), "Vindu 1 av 10");
    EXPECT_FALSE(c.strips()[0]->isStepping());
    EXPECT_EQ(StripComparisonView::shown(*c.strips()[0]), (V{0, 1, 2, 3, 4}));
    NavigableStripItem* endless = c.strips()[1];
    ASSERT_TRUE(endless->isStepping());
    QPropertyAnimation* step = endless->stepAnimation();
    // Paused so that real time cannot move the glide; from here `setCurrentTime` decides where it
    // is. At 40 of 85 it is still under way, and at 85 it has ended.
    step->pause();
    EXPECT_EQ(step->duration(), 85);
    step->setCurrentTime(40);
    EXPECT_TRUE(endless->isStepping());
    step->setCurrentTime(85);
    EXPECT_FALSE(endless->isStepping());
    // Index 0 is in the middle, so the row wraps on its left side: 8 and 9 come before 0.
    EXPECT_EQ(StripComparisonView::shown(*endless), (V{8, 9, 0, 1, 2}));

    c.previousButton()->click();
    EXPECT_EQ(c.counter()->text(), "Vindu 10 av 10");
}

// The view is fetched through the page each time, so the test does not depend on the old one
// surviving the collapse. The step to window 4 is needed to tell a fresh start from a position
// that was kept.
TEST_F(StripSettingsTest, ReopeningTheComparisonStartsAgainOnWindowThree) {
    comparison().nextButton()->click();
    EXPECT_EQ(page->comparison()->counter()->text(), "Vindu 4 av 10");
    page->comparisonGroup()->setExpanded(false);
    page->comparisonGroup()->setExpanded(true);
    EXPECT_EQ(page->comparison()->counter()->text(), "Vindu 3 av 10");
}

}  // namespace
}  // namespace ovinta::test
