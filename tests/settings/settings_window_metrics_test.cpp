// The settings window's sizes, its stored frame and its own keys.
#include "platform/input_event.h"
#include "settings/settings_keys.h"
#include "settings/settings_window_metrics.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using M = SettingsWindowMetrics;

// Checks the arithmetic behind the settings window and the keys it handles itself, without
// creating a window. Sizes follow from the visible screen area, a centred frame from a size and
// that area, and a frame is written to text and read back against a list of screens. Rectangles
// use a y axis that points up, so top() of a QRectF is the lower edge on screen. Key handling
// turns one event, and whether a sheet is attached, into an action or nothing.
TEST(SettingsWindowMetricsTest, SizesFollowTheVisibleFrame) {
    struct Case {
        std::optional<QSizeF> visible;
        QSizeF content;
        QSizeF minimum;
    };
    const Case cases[] = {
        {std::nullopt, {1010, 714}, {762, 510}},
        {QSizeF(900, 600), {844, 530}, {762, 510}},
        {QSizeF(1512, 934), {1010, 714}, {762, 510}},
        {QSizeF(700, 480), {644, 410}, {700, 480}},
    };
    for (const auto& c : cases) {
        // Content is the visible size less 56 by 70, capped at 1010 by 714: 900 by 600 gives 844
        // by 530, while 1512 by 934 would give 1456 by 864 and is capped. The minimum is limited
        // by the whole visible area instead, so 700 by 480 lowers it from 762 by 510 to 700 by
        // 480.
        const M m = M::make(c.visible);
        EXPECT_EQ(m.contentSize, c.content);
        EXPECT_EQ(m.minimumSize, c.minimum);
    }
}

TEST(SettingsWindowMetricsTest, CentredOnTheVisibleFrameALittleHigh) {
    const QRectF visible(0, 70, 1512, 888);  // event space: the Dock below
    const QRectF f = M::centred(QSizeF(1010, 714), visible);
    EXPECT_EQ(f.size(), QSizeF(1010, 714));
    // The spare width is split evenly: (1512 - 1010) / 2 = 251.
    EXPECT_EQ(f.left(), 251);
    // More room below the window than above it (y is up).
    EXPECT_GT(f.top() - visible.top(), visible.bottom() - f.bottom());
}

TEST(SettingsWindowMetricsTest, TheFrameIsStoredInTheMacsTextForm) {
    const QString text = M::frameText(QRectF(251, 140, 1010, 714), QRectF(0, 70, 1512, 888));
    // Four numbers for the window, four for its screen, and a trailing space that belongs to the
    // format.
    EXPECT_EQ(text, "251 140 1010 714 0 70 1512 888 ");
    const std::vector<QRectF> screens{QRectF(0, 70, 1512, 888)};
    EXPECT_EQ(M::restoredFrame(text, QSizeF(762, 510), screens), QRectF(251, 140, 1010, 714));
    struct Case {
        const char* name;
        const char* text;
        std::optional<QRectF> frame;
    };
    // The screen's numbers may be absent when reading. A size that is too small is raised while
    // the origin stays, so 300 by 200 at 10, 100 becomes 762 by 510 there. Unusable numbers, or a
    // frame away from the screens, give no frame, which leaves the caller free to centre the
    // window.
    const Case cases[] = {
        {"only the frame", "10 100 800 600", QRectF(10, 100, 800, 600)},
        {"held to the minimum", "10 100 300 200 0 70 1512 888 ", QRectF(10, 100, 762, 510)},
        {"fractions", "10.5 100 800 600", QRectF(10.5, 100, 800, 600)},
        {"off every screen", "5000 5000 800 600 0 70 1512 888 ", std::nullopt},
        {"top edge off the screen", "10 2000 800 600", std::nullopt},
        {"no size", "10 100 0 600", std::nullopt},
        {"negative size", "10 100 -800 600", std::nullopt},
        {"words", "ti hundre", std::nullopt},
        {"too few numbers", "10 100 800", std::nullopt},
        {"not a number", "nan 100 800 600", std::nullopt},
        {"infinite", "inf 100 800 600", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(M::restoredFrame(QString::fromUtf8(c.text), QSizeF(762, 510), screens), c.frame);
    }
}

TEST(SettingsKeysTest, CommandAloneWithFWAndQ) {
    using A = SettingsKeys::Action;
    // The key code is 0 for every letter, so an action can only be found through the characters.
    auto key = [](const char* chars, std::uint64_t flags) {
        return KeyEvent{true, 0, flags, QString::fromUtf8(chars), QString::fromUtf8(chars), false};
    };
    const std::uint64_t cmd = EventFlags::command | EventFlags::leftCommandDevice;
    struct Case {
        const char* name;
        KeyEvent event;
        bool sheet;
        std::optional<A> action;
    };
    KeyEvent up = key("f", cmd);
    up.keyDown = false;
    // Either Command key will do, but one more modifier, even Caps Lock, blocks the action.
    const Case cases[] = {
        {"find", key("f", cmd), false, A::find},
        {"close", key("w", cmd), false, A::close},
        {"quit", key("q", EventFlags::command | EventFlags::rightCommandDevice), false, A::quit},
        {"another letter", key("a", cmd), false, std::nullopt},
        {"with Shift", key("f", cmd | EventFlags::shift), false, std::nullopt},
        {"with Option", key("f", cmd | EventFlags::option), false, std::nullopt},
        {"with Caps Lock", key("f", cmd | EventFlags::alphaShift), false, std::nullopt},
        {"with Function", key("f", cmd | 0x800000), false, std::nullopt},
        {"without Command", key("f", 0), false, std::nullopt},
        {"while a sheet is attached", key("w", cmd), true, std::nullopt},
        {"no characters", key("", cmd), false, std::nullopt},
        {"a key going up", up, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsKeys::action(c.event, c.sheet), c.action);
    }
}

}  // namespace
}  // namespace ovinta
