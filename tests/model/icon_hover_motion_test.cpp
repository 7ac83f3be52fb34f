/*
 * Reads the hover settings from an in-memory store and checks the scale and animation they give.
 * The result of stored is a snapshot, so it is taken again after each change, and later blocks
 * build on keys set earlier.
 */
#include "model/icon_hover_motion.h"
#include "platform/sim/memory_defaults.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(IconHoverMotion, StoredSettingsAndAnimation) {
    MemoryDefaults d;
    auto m = IconHoverMotion::stored(d, false);
    EXPECT_EQ(m, (IconHoverMotion{false, 80, 0.06, false}));
    EXPECT_FALSE(m.animation());
    EXPECT_EQ(m.scale(true), 1);

    d.set(QStringLiteral("pointer.animateIcons"), true);
    m = IconHoverMotion::stored(d, false);
    ASSERT_TRUE(m.animation());
    // Milliseconds become seconds: the default 80 gives 0.08.
    EXPECT_DOUBLE_EQ(m.animation()->seconds, 0.08);
    EXPECT_EQ(m.animation()->curve, QEasingCurve::OutCubic);
    EXPECT_DOUBLE_EQ(m.scale(true), 1.06);
    EXPECT_EQ(m.scale(false), 1);

    d.set(QStringLiteral("pointer.iconDurationMS"), 0);
    m = IconHoverMotion::stored(d, false);
    EXPECT_FALSE(m.animation());        // no animation...
    EXPECT_DOUBLE_EQ(m.scale(true), 1.06);  // ...but the icon still grows

    // The true argument outranks the store: pointer.animateIcons is still on, yet the scale falls
    // back to 1.
    m = IconHoverMotion::stored(d, true);
    EXPECT_FALSE(m.animation());
    EXPECT_EQ(m.scale(true), 1);
}

}  // namespace
}  // namespace ovinta
