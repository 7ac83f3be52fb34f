// The quick-choice bar's items over its geometry: the field's frame, the buttons kept by their
// quick choice and gone at phase 0, the ribbon's clip, the phase's animation, presses and hover
// by the phase's thresholds and the hints, the active button's look and the live motion.
#include "launcher/launcher_motion_source.h"
#include "launcher/views/bar_glass_item.h"
#include "launcher/views/launcher_bar.h"
#include "launcher/views/quick_choice_item.h"
#include "platform/display_options.h"
#include "platform/sim/memory_defaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Style = LauncherMotion::Style;
constexpr double eps = 1e-9;

// A filter carries a symbol and an empty picture; fileButton() fills one in memory, so no icon
// file is needed.
LauncherButton filterButton(LauncherScope scope, const char* title) {
    return {LauncherShortcut::filter(scope), QString::fromUtf8(title), symbolOf(scope), {}, true};
}
// The number goes into the URL as well as the title, since the bar tells buttons apart by their
// shortcut and equal ones would clash.
LauncherButton fileButton(int n) {
    QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
    icon.fill(QColor(200, 40, 40));
    return {LauncherShortcut::file(QUrl::fromLocalFile(QStringLiteral("/Users/a/Dok%1.pdf").arg(n))),
            QStringLiteral("Dok%1").arg(n), QStringLiteral("doc"), icon, true};
}
// The first four are fixed, and tests count on the order: Apper, Galleri, Automatiseringer, Matte.
// Eight adds Dok0 to Dok3; three just cuts the list. The list is at least n long by the time of
// resize, so the filler value is never used.
std::vector<LauncherButton> buttons(int n) {
    std::vector<LauncherButton> out{filterButton(LauncherScope::apps, "Apper"), filterButton(LauncherScope::gallery, "Galleri"),
                                    filterButton(LauncherScope::rules, "Automatiseringer"),
                                    filterButton(LauncherScope::math, "Matte")};
    for (int i = 0; int(out.size()) < n; ++i) out.push_back(fileButton(i));
    out.resize(size_t(n), out.front());
    return out;
}

// The rest stays at the defaults, with animation on and 440 ms.
LauncherMotion motion(Style style = Style::drops) {
    LauncherMotion m;
    m.style = style;
    return m;
}

class LauncherBarTest : public ::testing::Test {
protected:
    // A bar over something that takes the presses falling through it.
    LauncherBar* bar(std::vector<LauncherButton> list, bool revealed, LauncherMotion m = motion(), double width = 748) {
        behind = new QGraphicsRectItem(0, 0, width, 56);
        // An accepted button makes this item a real receiver, so a press the bar lets through has
        // somewhere to go.
        behind->setAcceptedMouseButtons(Qt::LeftButton);
        scene.addItem(behind);
        auto* b = new LauncherBar(std::move(list), std::nullopt, revealed, m, width);
        scene.addItem(b);
        b->activate = [this](const LauncherButton& button) { pressed.push_back(button.title); };
        b->point = [this](const LauncherShortcut& id, bool in) { points.push_back({id, in}); };
        return b;
    }
    // Sends the event straight to the scene, with no view or window. With no button held and no
    // item grabbing the mouse, the scene turns a move into hover enter and leave, and the hover
    // tests build on that.
    void send(QEvent::Type type, QPointF at) {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(at);
        e.setButtonDownScenePos(Qt::LeftButton, at);
        e.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        // Holds the state after the event, as Qt defines it: a release no longer counts the
        // released button.
        e.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        QCoreApplication::sendEvent(&scene, &e);
    }
    void click(QPointF at) {
        send(QEvent::GraphicsSceneMousePress, at);
        send(QEvent::GraphicsSceneMouseRelease, at);
    }
    void move(QPointF at) { send(QEvent::GraphicsSceneMouseMove, at); }
    // Mapped through the scene, so it is also right for buttons that are children of the ribbon,
    // and it follows the current phase.
    static QPointF centre(QuickChoiceItem* item) { return item->mapToScene(item->boundingRect().center()); }

    // Owns the items added to it, so bars a test leaves behind are deleted along with it.
    QGraphicsScene scene;
    QGraphicsRectItem* behind = nullptr;
    QStringList pressed;
    std::vector<std::pair<LauncherShortcut, bool>> points;
};

TEST_F(LauncherBarTest, ItemsTakeTheGeometrysFramesAtFullReveal) {
    auto* b = bar(buttons(8), true);
    // A bar built as revealed starts at phase 1 at once, with no animation from 0.
    EXPECT_EQ(b->phase(), 1);
    EXPECT_EQ(b->boundingRect(), QRectF(0, 0, 748, 56));
    EXPECT_EQ(b->fieldFrame(), QRectF(0, 0, 300, 56));
    EXPECT_EQ(b->fieldGlass()->frame(), b->fieldFrame());
    EXPECT_EQ(b->ribbon(), nullptr);
    ASSERT_EQ(b->items().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        QuickChoiceItem* item = b->items()[i];
        EXPECT_TRUE(item->hasGlass());
        EXPECT_NEAR(item->diameter(), 46, eps);
        // The same figures as in the geometry tests: 300 for the field, 10 for the gap and 23 for
        // half a button.
        EXPECT_NEAR(centre(item).x(), 333 + 56.0 * double(i), eps) << i;
        EXPECT_NEAR(centre(item).y(), 28, eps);
        EXPECT_EQ(item->blurRadius(), 0);
        // The number after the command sign is the button's place counted from 1.
        EXPECT_EQ(item->toolTip(), b->buttons()[i].title + QStringLiteral("  ⌘") + QString::number(i + 1));
        EXPECT_EQ(item->accessibilityLabel(), b->buttons()[i].title);
    }
}

// An empty list rests at phase 0 even when revealed, so the field keeps the full width in each of
// the three cases.
TEST_F(LauncherBarTest, NoButtonsWhileHiddenOrWithoutQuickChoices) {
    struct Case {
        int count;
        bool revealed;
    } cases[] = {{0, true}, {3, false}, {0, false}};
    for (const Case& c : cases) {
        auto* b = bar(buttons(c.count), c.revealed);
        EXPECT_EQ(b->phase(), 0) << c.count;
        EXPECT_TRUE(b->items().empty()) << c.count;
        EXPECT_EQ(b->fieldFrame(), QRectF(0, 0, 748, 56)) << c.count;
    }
}

TEST_F(LauncherBarTest, SplitAndRibbonPlaceFieldAndButtons) {
    auto* split = bar(buttons(8), true, motion(Style::split));
    EXPECT_EQ(split->fieldFrame(), QRectF(224, 0, 300, 56));
    const double centres[] = {23, 79, 135, 191, 557, 613, 669, 725};
    ASSERT_EQ(split->items().size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(centre(split->items()[i]).x(), centres[i], eps) << i;

    auto* ribbon = bar(buttons(8), true, motion(Style::ribbon), 748);
    const BarGeometry& g = ribbon->geometry();
    BarGlassItem* glass = ribbon->ribbon();
    // The ribbon's glass is returned for the ribbon style alone; other styles give null.
    ASSERT_TRUE(glass);
    // Clipping hides the buttons the ribbon has not yet unrolled over.
    EXPECT_TRUE(glass->flags() & QGraphicsItem::ItemClipsChildrenToShape);
    EXPECT_NEAR(glass->frame().left(), g.ribbon.offset, eps);
    EXPECT_NEAR(glass->frame().width(), 8 * g.diameter, eps);
    EXPECT_NEAR(glass->frame().right(), 748, eps);
    EXPECT_NEAR(ribbon->fieldFrame().width(), 748 - (10 + 8 * g.diameter), eps);
    for (size_t i = 0; i < 8; ++i) {
        QuickChoiceItem* item = ribbon->items()[i];
        EXPECT_EQ(item->parentItem(), glass);
        EXPECT_FALSE(item->hasGlass());
        // Buttons in the ribbon stand edge to edge without the gap of 10. The third starts at 380
        // + 2 × 46 = 472.
        EXPECT_NEAR(item->mapToScene(QPointF()).x(), g.ribbon.offset + g.diameter * double(i), eps);
    }
    // Changing the style while out moves the same buttons out of the ribbon.
    QuickChoiceItem* first = ribbon->items()[0];
    ribbon->setMotion(motion(Style::drops));
    EXPECT_EQ(ribbon->items()[0], first);
    EXPECT_EQ(first->parentItem(), ribbon);
    EXPECT_EQ(ribbon->ribbon(), nullptr);
}

TEST_F(LauncherBarTest, ButtonsAreKeptByQuickChoiceAndLeaveAtPhaseZero) {
    auto* b = bar(buttons(4), true);
    QuickChoiceItem* math = b->items()[3];
    auto list = buttons(4);
    // Reversed and shortened, the list is Matte, Automatiseringer, Galleri, so one update reorders
    // and removes at once.
    std::reverse(list.begin(), list.end());
    list.pop_back();  // apps gone
    b->setButtons(list);
    ASSERT_EQ(b->items().size(), 3u);
    // The same item as before, not a new one with the same shortcut. Its place and its shortcut
    // number follow the new order, from ⌘4 to ⌘1.
    EXPECT_EQ(b->items()[0], math);
    EXPECT_EQ(b->item(LauncherShortcut::filter(LauncherScope::apps)), nullptr);
    EXPECT_NEAR(centre(math).x(), b->geometry().buttons[0].centre, eps);
    EXPECT_EQ(math->toolTip(), QStringLiteral("Matte  ⌘1"));

    // Phase 0 removes the buttons altogether, so item pointers taken earlier must not be used
    // after it.
    b->setPhase(0);
    EXPECT_TRUE(b->items().empty());
    EXPECT_EQ(b->childItems().size(), 2u) << "the field's and the ribbon's glass only";
}

// Linear over the duration; a jump with animation off or under Reduce Motion.
TEST_F(LauncherBarTest, RevealIsAnimatedLinearlyUnlessMotionIsOff) {
    struct Case {
        bool enabled, reduceMotion;
        double duration;
        bool animated;
    } cases[] = {{true, false, 440, true}, {true, false, 900, true}, {false, false, 440, false},
                 {true, true, 440, false}, {true, false, 0, false}, {true, false, -5, false}};
    for (const Case& c : cases) {
        LauncherMotion m = motion();
        m.enabled = c.enabled;
        m.reduceMotion = c.reduceMotion;
        m.duration = c.duration;
        auto* b = bar(buttons(3), false, m);
        b->setRevealed(true);
        QPropertyAnimation* a = b->phaseAnimation();
        if (!c.animated) {
            EXPECT_NE(a->state(), QAbstractAnimation::Running) << c.duration;
            // The jump is complete when setRevealed returns, with no step of the event loop
            // needed.
            EXPECT_EQ(b->phase(), 1) << c.duration;
            continue;
        }
        ASSERT_EQ(a->state(), QAbstractAnimation::Running);
        EXPECT_EQ(a->duration(), int(c.duration));
        // Paused so that the clock does not move it on; the phase then depends on the time set by
        // hand. A quarter of 440 is 110 ms and gives 0.25.
        a->pause();
        a->setCurrentTime(int(c.duration / 4));
        EXPECT_NEAR(b->phase(), 0.25, 1e-3);
        EXPECT_EQ(b->items().size(), 3u);
        // Hiding from there runs back from the current phase.
        b->setRevealed(false);
        a->pause();
        // The way back starts where the first run stood, not at 1, so a bar hidden halfway does
        // not jump.
        EXPECT_NEAR(a->startValue().toDouble(), 0.25, 1e-3);
        a->setCurrentTime(a->duration());
        EXPECT_EQ(b->phase(), 0);
        EXPECT_TRUE(b->items().empty());
    }
}

// Below the threshold the buttons are there and visible but let the press through to what lies
// behind. 0.65 itself is still too low.
TEST_F(LauncherBarTest, PressesTakeOnlyAboveTheHitPhase) {
    struct Case {
        double phase;
        bool taken;
    } cases[] = {{0.5, false}, {0.65, false}, {0.7, true}, {1, true}};
    for (const Case& c : cases) {
        pressed.clear();
        auto* b = bar(buttons(3), true);
        b->setPhase(c.phase);
        ASSERT_EQ(b->items().size(), 3u);
        click(centre(b->items()[1]));
        EXPECT_EQ(pressed, c.taken ? QStringList{QStringLiteral("Galleri")} : QStringList{}) << c.phase;
        // After the release nothing may hold the mouse, or later events would go to the wrong
        // item.
        EXPECT_EQ(scene.mouseGrabberItem(), nullptr);
        // Taking the item out of the scene hands its ownership to the caller, so it has to be
        // deleted here.
        scene.removeItem(b);
        delete b;
    }
}

TEST_F(LauncherBarTest, PressThatDestroysTheBarIsSafe) {
    auto* b = bar(buttons(3), true);
    // Replaces the recorder from bar(). The title is stored before the delete because the button,
    // and this closure, may go with the bar. Code that calls activate must not touch the bar or
    // its item afterwards, and the scene still has to finish the event.
    b->activate = [&](const LauncherButton& button) {
        pressed.push_back(button.title);
        delete b;
    };
    click(centre(b->items()[2]));
    EXPECT_EQ(pressed, QStringList{QStringLiteral("Automatiseringer")});
}

TEST_F(LauncherBarTest, HoverIsReportedFromItsPhaseAndOnlyWithHints) {
    struct Case {
        double phase;
        bool hints;
        std::vector<bool> reported;  // after entering, then leaving
    } cases[] = {{0.7, true, {false}}, {0.82, true, {true, false}}, {1, true, {true, false}}, {1, false, {}}};
    for (const Case& c : cases) {
        points.clear();
        LauncherMotion m = motion();
        m.showHints = c.hints;
        auto* b = bar(buttons(3), true, m);
        b->setPhase(c.phase);
        const LauncherShortcut id = b->items()[0]->button().id;
        move(centre(b->items()[0]));
        // A point on the field, left of the buttons: three of them take 3 × 66 = 198, so at rest
        // the field is 550 wide.
        move(QPointF(20, 28));
        std::vector<bool> got;
        for (const auto& [shortcut, in] : points) {
            EXPECT_EQ(shortcut, id);
            got.push_back(in);
        }
        EXPECT_EQ(got, c.reported) << c.phase << " " << c.hints;
        scene.removeItem(b);
        delete b;
    }
}

// A hovered button that stops taking the pointer, or leaves, is reported left.
TEST_F(LauncherBarTest, HoveredButtonIsLeftWhenTheBarHides) {
    auto* b = bar(buttons(3), true);
    move(centre(b->items()[1]));
    ASSERT_EQ(points.size(), 1u);
    // Drops below the hit phase with the pointer still in place. No move event comes, so the bar
    // has to report the leave itself.
    b->setPhase(0.5);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FALSE(points[1].second);
    b->setPhase(1);
    move(centre(b->items()[1]) + QPointF(1, 0));
    // Here the button is removed while hovered, and the leave must still carry its shortcut. The
    // reports are now enter, leave, enter, leave.
    b->setPhase(0);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[3].first, LauncherShortcut::filter(LauncherScope::gallery));
    EXPECT_FALSE(points[3].second);
}

TEST_F(LauncherBarTest, ActiveButtonShowsItsAccentCircleAndBlurFollowsTheReveal) {
    auto* b = bar(buttons(3), true);
    b->setActive(LauncherShortcut::filter(LauncherScope::gallery));
    QuickChoiceItem* gallery = b->items()[1];
    EXPECT_TRUE(gallery->accessibilitySelected());
    EXPECT_FALSE(b->items()[0]->accessibilitySelected());

    QImage image(748, 56, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // Source and target are the same size, so a scene point is also the pixel to read.
        scene.render(&p, QRectF(0, 0, 748, 56), QRectF(0, 0, 748, 56));
    }
    // Inside the accent circle, clear of the symbol.
    const QPointF inner = gallery->mapToScene(QPointF(8, gallery->diameter() / 2));
    // An exact match, so the circle must be opaque at this point; any blending with the white
    // ground would fail.
    EXPECT_EQ(image.pixelColor(inner.toPoint()), QColor(0, 122, 255));
    const QPointF plain = b->items()[0]->mapToScene(QPointF(8, b->items()[0]->diameter() / 2));
    EXPECT_NE(image.pixelColor(plain.toPoint()), QColor(0, 122, 255));

    struct Case {
        double phase;
        int blur;
    } cases[] = {{1, 0}, {0.7, 2}, {0.5, 5}};
    for (const Case& c : cases) {
        b->setPhase(c.phase);
        const auto& g = b->geometry().buttons[0];
        EXPECT_EQ(b->items()[0]->blurRadius(), int(std::lround(g.blur()))) << c.phase;
        EXPECT_EQ(b->items()[0]->blurRadius(), c.blur) << c.phase;
    }
}

TEST_F(LauncherBarTest, FieldFrameIsSignalledWhenItMoves) {
    auto* b = bar(buttons(3), false);
    QSignalSpy frames(b, &LauncherBar::fieldFrameChanged);
    b->setWidth(660);
    ASSERT_EQ(frames.count(), 1);
    // Hidden, the field spans the bar, so its frame follows the new width directly.
    EXPECT_EQ(frames.last().first().toRectF(), QRectF(0, 0, 660, 56));
    b->setActive(LauncherShortcut::filter(LauncherScope::apps));
    // Choosing an active button does not move the field, so no signal may come.
    EXPECT_EQ(frames.count(), 1);
    b->setRevealed(true);
    QPropertyAnimation* a = b->phaseAnimation();
    a->pause();
    a->setCurrentTime(a->duration());
    // A lower bound, since the number of steps the animation reports is not fixed. What counts is
    // that the last frame sent is the resting one, here 660 - 3 × 66 = 462 wide.
    EXPECT_GE(frames.count(), 2);
    EXPECT_NEAR(frames.last().first().toRectF().width(), b->geometry().fieldWidth, eps);
}

// The three styles at a few phases, into screenshots/launcher/bar-phases.png for people to look at.
TEST_F(LauncherBarTest, PhasesOfTheThreeStylesForPeopleToLookAt) {
    const double phases[] = {0, 0.3, 0.55, 0.8, 1};
    const Style styles[] = {Style::drops, Style::split, Style::ribbon};
    const double width = 660, rowHeight = 72;
    QGraphicsRectItem* ground = scene.addRect(0, 0, width + 40, rowHeight * 15 + 20, Qt::NoPen, QColor(92, 104, 132));
    // Keeps the ground below the bars.
    ground->setZValue(-1);
    int row = 0;
    for (Style style : styles) {
        for (double phase : phases) {
            // Built revealed and then set to the wanted phase by hand, so no animation runs while
            // the picture is drawn.
            auto* b = new LauncherBar(buttons(6), LauncherShortcut::filter(LauncherScope::gallery), true, motion(style), width);
            scene.addItem(b);
            b->setPhase(phase);
            b->setPos(20, 20 + rowHeight * row++);
        }
    }
    // Twice the size of the ground, 1400 by 2200 for 700 by 1100, so the scene is scaled without
    // distortion. The 15 rows are three styles at five phases.
    QImage image(QSize(int(width + 40), int(rowHeight * 15 + 20)) * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        scene.render(&p, QRectF(QPointF(), QSizeF(image.size())), ground->rect());
    }
    QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
    dir.mkpath(QStringLiteral("screenshots/launcher"));
    // Checks just that the file could be written; the look of the bars is not compared with
    // anything.
    ASSERT_TRUE(image.save(dir.absoluteFilePath(QStringLiteral("screenshots/launcher/bar-phases.png"))));
}

// Stands in for the system's display settings. Reduce Motion is the one that can change; the
// others are fixed.
class FakeDisplayOptions : public DisplayOptions {
public:
    bool reduceMotion() const override { return reduceMotion_; }
    bool reduceTransparency() const override { return false; }
    bool increaseContrast() const override { return false; }
    SystemAppearance appearance() const override { return SystemAppearance::light; }
    void setReduceMotion(bool on) {
        // The value is stored before the signal, since a listener is likely to read reduceMotion()
        // from its slot. It is sent on each call, even when nothing changed.
        reduceMotion_ = on;
        emit reduceMotionChanged(on);
    }

private:
    bool reduceMotion_ = false;
};

TEST(LauncherMotionSourceTest, ReadsTheDefaultsLiveWithReduceMotion) {
    MemoryDefaults defaults({{QStringLiteral("launcher.revealStyle"), QStringLiteral("Bånd")},
                             {QStringLiteral("launcher.durationMS"), 600.0}});
    FakeDisplayOptions options;
    // Made after the defaults and options it reads, and so destroyed before them.
    LauncherMotionSource source(defaults, options);
    EXPECT_EQ(source.motion().style, Style::ribbon);
    EXPECT_EQ(source.motion().duration, 600);
    // Neither key is set, so both are on by default, and reading them writes nothing back.
    EXPECT_TRUE(source.motion().showHints && source.motion().enabled && !source.motion().reduceMotion);
    EXPECT_EQ(defaults.writeCount(), 0);

    QSignalSpy changes(&source, &LauncherMotionSource::motionChanged);
    struct Case {
        const char* key;
        DefaultsValue value;
        LauncherMotion expected;
    };
    // One motion is changed step by step and copied at each stage, because the loop below leaves
    // earlier defaults in place. The cases must therefore run in this order.
    LauncherMotion m = source.motion();
    m.style = Style::drops;
    LauncherMotion unknown = m;
    m.showHints = false;
    LauncherMotion noHints = m;
    m.enabled = false;
    LauncherMotion off = m;
    // A style name that is not known falls back to drops instead of keeping the ribbon.
    const Case cases[] = {{"launcher.revealStyle", QStringLiteral("Bølge"), unknown},
                          {"launcher.showHints", false, noHints},
                          {"launcher.animate", false, off}};
    for (const Case& c : cases) {
        defaults.set(QString::fromLatin1(c.key), c.value);
        EXPECT_EQ(source.motion(), c.expected) << c.key;
    }
    EXPECT_EQ(changes.count(), 3);
    defaults.set(QStringLiteral("other.key"), true);
    // The same value as already stored, so the motion stays equal and no signal follows.
    defaults.set(QStringLiteral("launcher.animate"), false);
    EXPECT_EQ(changes.count(), 3) << "unchanged motion is not signalled";
    // Reaches the source through the options' signal, without a change to the defaults.
    options.setReduceMotion(true);
    EXPECT_TRUE(source.motion().reduceMotion);
    EXPECT_EQ(changes.count(), 4);
}

}  // namespace
}  // namespace ovinta::test
