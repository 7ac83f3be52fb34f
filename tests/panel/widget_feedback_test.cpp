// The widget kit's rules as values: the hover feedback of board elements (hover only from the
// tracker, plate, lift, press, glyphs, the plate's reach), the stored hover response, and the
// glyph's frame and plate.
#include "panel/widget_feedback.h"
#include "panel/widget_glyph_geometry.h"
#include "panel/widget_hover.h"
#include "platform/sim/memory_defaults.h"

#include <gtest/gtest.h>

#include <limits>

namespace ovinta {
namespace {

// Checks the widget rules on plain values, with no scene, items or events. A button style yields a
// feedback value, the tests set its state fields, and the derived answers (hover, lift, plate,
// target, opacities) are computed from those fields when asked for. The table of cases changes the
// state a little per row, so a rule that breaks shows up under the row's name. The stored hover
// response and the glyph's geometry are checked the same way, from input to result.
struct FeedbackCase {
    const char* name;
    WidgetFeedback state;
    bool hovered;
    bool lifted;
    bool plate;
    bool glyphSelected;
    bool target;
    double fill;
};

// Hover needs both fields: a tracker that is there and the pointer over the element. The value is
// taken as a copy, so the caller's stays as it was.
WidgetFeedback over(WidgetFeedback f) {
    f.tracking = true;
    f.pointerOver = true;
    return f;
}
WidgetFeedback iconButton() { return WidgetButtonStyle{true, false}.feedback(); }

TEST(WidgetFeedbackTest, HoverPlateLiftAndTargetFollowTheState) {
    WidgetFeedback untracked = iconButton();
    untracked.pointerOver = true;
    WidgetFeedback disabled = over(iconButton());
    disabled.enabled = false;
    WidgetFeedback highlight = over(iconButton());
    highlight.response = WidgetHover::highlight;
    WidgetFeedback reduced = over(iconButton());
    reduced.reduceMotion = true;
    WidgetFeedback pressed = over(iconButton());
    pressed.pressed = true;
    WidgetFeedback pressedUntracked = iconButton();
    pressedUntracked.pressed = true;
    const WidgetFeedback glyph = over(WidgetButtonStyle{false, true}.feedback());
    const WidgetFeedback row = over(WidgetButtonStyle{}.feedback());
    WidgetFeedback elsewhere = iconButton();
    elsewhere.tracking = true;

    // The lift needs a hovered icon button, the lift response, motion allowed and no press;
    // failing one of these leaves the scale at 1.0. The last row places a target although the
    // pointer is elsewhere: a target that depended on hover could never be found by the first
    // move.
    const FeedbackCase cases[] = {
        {"no tracker: never hovered", untracked, false, false, false, false, false, 0.13},
        {"pressed without tracker: plate only", pressedUntracked, false, false, true, false, false, 0.21},
        {"disabled: no hover, no target", disabled, false, false, false, false, false, 0.13},
        {"hovered icon button lifts", over(iconButton()), true, true, true, false, true, 0.13},
        {"Markering: plate, no lift", highlight, true, false, true, false, true, 0.13},
        {"Reduce Motion: plate, no lift", reduced, true, false, true, false, true, 0.13},
        {"pressed: no lift, darker", pressed, true, false, true, false, true, 0.21},
        {"hovered glyph: no plate, glyph selected", glyph, true, true, false, true, true, 0.13},
        {"hovered row: plate, never lifts", row, true, false, true, false, true, 0.13},
        {"pointer on another target", elsewhere, false, false, false, false, true, 0.13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state.hovered(), c.hovered);
        EXPECT_EQ(c.state.lifted(), c.lifted);
        EXPECT_EQ(c.state.plateShown(), c.plate);
        EXPECT_EQ(c.state.glyphSelected(), c.glyphSelected);
        EXPECT_EQ(c.state.placesTarget(), c.target);
        EXPECT_DOUBLE_EQ(c.state.fillOpacity(), c.fill);
        // Scale and offset have no columns of their own because they follow from the lift alone.
        EXPECT_DOUBLE_EQ(c.state.scale(), c.lifted ? 1.045 : 1.0);
        EXPECT_DOUBLE_EQ(c.state.offset(), c.lifted ? -1.5 : 0.0);
    }
}

TEST(WidgetFeedbackTest, GlyphButtonsAreIconButtons) {
    const WidgetFeedback glyph = WidgetButtonStyle{false, true}.feedback();
    // The style sets only its glyph flag, yet the feedback counts as an icon too, which gives it
    // the radius 10 instead of 8.
    EXPECT_TRUE(glyph.icon);
    EXPECT_TRUE(glyph.glyph);
    EXPECT_DOUBLE_EQ(glyph.plateRadius(), 10);
    EXPECT_DOUBLE_EQ(WidgetButtonStyle{}.feedback().plateRadius(), 8);
}

TEST(WidgetFeedbackTest, IconPlateReachesByThePaddingUpToSix) {
    // Padding 0 is not the same as no padding: 0 gives no reach at all, while an unset value falls
    // back to 2.
    struct Case {
        std::optional<double> padding;
        double outset;
    } cases[] = {{12, 6}, {3, 3}, {std::nullopt, 2}, {0, 0}};
    for (const auto& c : cases) {
        WidgetFeedback f = iconButton();
        f.sizing = WidgetSizing(std::nullopt, c.padding, std::nullopt);
        EXPECT_DOUBLE_EQ(f.plateOutset(), c.outset);
        // The plate grows by the outset on each side: with padding 12 the outset is 6, and (10,
        // 10, 20, 20) becomes (4, 4, 32, 32).
        EXPECT_EQ(f.plate(QRectF(10, 10, 20, 20)), QRectF(10 - c.outset, 10 - c.outset, 20 + 2 * c.outset, 20 + 2 * c.outset));
    }
    // Other elements' plates match their frame.
    WidgetFeedback row = WidgetButtonStyle{}.feedback();
    row.sizing = WidgetSizing(std::nullopt, 12, std::nullopt);
    EXPECT_EQ(row.plate(QRectF(0, 0, 200, 41)), QRectF(0, 0, 200, 41));
}

TEST(WidgetFeedbackTest, BorderAndAnimationFollowTheDisplayOptions) {
    WidgetFeedback f = iconButton();
    EXPECT_DOUBLE_EQ(f.borderOpacity(), 0.21);
    EXPECT_EQ(f.animationSeconds(), 0.095);
    f.increaseContrast = true;
    f.reduceMotion = true;
    EXPECT_DOUBLE_EQ(f.borderOpacity(), 0.75);
    // Reduce Motion gives no duration at all rather than a duration of zero, so callers have to
    // handle the empty value.
    EXPECT_EQ(f.animationSeconds(), std::nullopt);
}

TEST(WidgetHoverTest, StoredTextReadsAsItsCaseElseLift) {
    MemoryDefaults defaults;
    EXPECT_EQ(storedWidgetHover(nullptr), WidgetHover::lift);
    EXPECT_EQ(storedWidgetHover(&defaults), WidgetHover::lift);
    const std::pair<const char*, WidgetHover> cases[] = {
        {"Markering", WidgetHover::highlight},
        {"Markering og løft", WidgetHover::lift},
        {"Løft", WidgetHover::lift},
        {"markering", WidgetHover::lift},
    };
    // The text must match exactly, case included: "markering" is read as the lift. The strings go
    // through fromUtf8 because "ø" is not ASCII.
    for (const auto& [text, hover] : cases) {
        defaults.set(QStringLiteral("pointer.widgetHover"), QString::fromUtf8(text));
        EXPECT_EQ(storedWidgetHover(&defaults), hover) << text;
    }
    // A stored value of another type, here a number, falls back to the lift as unknown text does.
    defaults.set(QStringLiteral("pointer.widgetHover"), 3.0);
    EXPECT_EQ(storedWidgetHover(&defaults), WidgetHover::lift);
}

TEST(WidgetGlyphGeometryTest, PlateFitsUnderTheLimitAndTheFrameHoldsIt) {
    const double infinity = std::numeric_limits<double>::infinity();
    const auto plain = WidgetGlyphGeometry::make(48, 64, {});
    // The icon's body is 48 * 0.8046875 = 38.625. The plate adds 5 a side without a padding
    // override, giving 48.625, which is under the limit of 64 and wider than the side, so the
    // frame grows to hold it.
    EXPECT_DOUBLE_EQ(plain.inner, 38.625);
    EXPECT_DOUBLE_EQ(plain.plate, 48.625);
    EXPECT_NEAR(plain.radius, 14.016, 0.001);
    EXPECT_DOUBLE_EQ(plain.frame, 48.625);

    // A limit caps the plate; a small plate leaves the frame at the side.
    const auto capped = WidgetGlyphGeometry::make(64, 60, {});
    // Uncapped, the plate would be 51.5 + 10 = 61.5, so the limit of 60 applies.
    EXPECT_DOUBLE_EQ(capped.plate, 60);
    EXPECT_DOUBLE_EQ(capped.frame, 64);
    // Padding 30 counts as 16 a side; none pulls the plate to the icon's body.
    EXPECT_DOUBLE_EQ(WidgetGlyphGeometry::make(40, infinity, WidgetSizing(std::nullopt, 30, std::nullopt)).plate, 32.1875 + 32);
    EXPECT_DOUBLE_EQ(WidgetGlyphGeometry::make(40, infinity, WidgetSizing(std::nullopt, 0, std::nullopt)).plate, 32.1875);
}

}  // namespace
}  // namespace ovinta
