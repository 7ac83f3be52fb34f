// The lid page's preview stage: where the angle opens and moves on changes, the amount, the
// demonstration on the virtual clock, the titles, the sheet and when a preview draws again.
#include "settings/lid_stage.h"
#include "lid/lid_style.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

// The stage reads and writes the edited direction through two closures over this fixture, and the
// write counter shows whether the stage wrote it at all. The closures run when the stage calls
// them, so a test may change the direction in between. The base fixture supplies the virtual clock
// that drives the demonstration.
struct LidStageTest : test::RuntimeTest {
    LidDirection editing = LidDirection::closing;
    int edits = 0;
    LidStage stage{LidStage::Editing{[this] { return editing; }, [this](LidDirection d) {
                                          editing = d;
                                          ++edits;
                                      }}};
    LidPreferences preferences;

    void show(double start) {
        stage.update(preferences, start);
        stage.appear();
    }
    LidPreferences separateProfiles() {
        LidPreferences p;
        p.closing.style = LidStyle::blur;
        p.opening = LidProfile{};
        p.opening->style = LidStyle::iris;
        p.separate = true;
        return p;
    }
};

TEST_F(LidStageTest, OpensAtAFractionOfTheStartAngle) {
    // 48 of 78 is about 0.615 and 18.6 of 30 is 0.62, so one fixed ratio does not give both rows.
    for (const auto [start, angle] : {std::pair{78.0, 48.0}, std::pair{30.0, 18.6}}) {
        show(start);
        EXPECT_NEAR(stage.angle(), angle, 1e-9) << start;
    }
}

TEST_F(LidStageTest, TheAmountRunsFromTheStartAngleDownToFiveDegrees) {
    struct Case { double start, angle, amount; };
    // The amount is the part travelled on the way to 5°: from 78° to 41.5° is 36.5 of 73, so 0.5.
    // Beyond either end it stays at 0 or 1. A start of 5° leaves no distance to divide by, so the
    // side decides: 5 and 8 give 0, 3 gives 1.
    for (const Case c : {Case{78, 80, 0}, Case{78, 78, 0}, Case{78, 41.5, 0.5}, Case{78, 5, 1}, Case{78, 2, 1},
                         Case{5, 5, 0}, Case{5, 8, 0}, Case{5, 3, 1}}) {
        EXPECT_DOUBLE_EQ(LidStage::amountAt(c.start, c.angle), c.amount) << c.start << " " << c.angle;
    }
}

TEST_F(LidStageTest, AnEffectChangeAtEitherEndMovesTheAngleHalfWay) {
    struct Case { double angle, after; };
    // 80 lies above the start angle and 3 below five degrees, where the amount no longer varies;
    // both move to 46.8, which is 0.6 of 78. 40 lies between the ends and stays.
    for (const Case c : {Case{80, 46.8}, Case{3, 46.8}, Case{40, 40}}) {
        // Without this reset the wave style of the round before would still be set, and the later
        // update would be no change.
        preferences = {};
        show(78);
        stage.setAngle(c.angle);
        preferences.closing.style = LidStyle::wave;
        stage.update(preferences, 78);
        EXPECT_NEAR(stage.angle(), c.after, 1e-9) << c.angle;
    }
    // An equal effect is no change.
    stage.setAngle(100);
    // 100 is above the start angle, where a changed effect would have moved it.
    stage.update(preferences, 78);
    EXPECT_EQ(stage.angle(), 100);
}

TEST_F(LidStageTest, AStartChangeKeepsTheShownFraction) {
    struct Case { double angle, after; };
    // 30 of 60 is half, and half of 90 is 45. 70 lies above the old start and is kept, not scaled
    // to 105.
    for (const Case c : {Case{30, 45}, Case{70, 70}}) {
        show(60);
        stage.setAngle(c.angle);
        stage.update(preferences, 90);
        EXPECT_NEAR(stage.angle(), c.after, 1e-9) << c.angle;
    }
}

TEST_F(LidStageTest, TheDemonstrationClosesOpensAndReturns) {
    preferences = separateProfiles();
    show(78);
    stage.setAngle(40);
    stage.play();
    EXPECT_TRUE(stage.playing());
    struct Step { Duration at; double angle; LidDirection direction; };
    Duration now{};
    // Each half takes three seconds, from 120° down to 0° and back up. 2990 and 3010 ms lie on
    // either side of the turn, with nearly the same angle but opposite directions.
    for (const Step s : {Step{0ms, 120, LidDirection::closing}, Step{1500ms, 60, LidDirection::closing},
                         Step{2990ms, 0, LidDirection::closing}, Step{3010ms, 0, LidDirection::opening},
                         Step{4500ms, 60, LidDirection::opening}, Step{5990ms, 120, LidDirection::opening}}) {
        runtime.advance(s.at - now);
        now = s.at;
        EXPECT_NEAR(stage.angle(), s.angle, 1.5) << s.at.count();
        EXPECT_EQ(stage.playDirection(), s.direction) << s.at.count();
        EXPECT_EQ(stage.active(), s.direction);
    }
    EXPECT_EQ(stage.effect().style, LidStyle::iris) << "the opening half shows the opening profile";
    // This passes six seconds, so the run ends by itself. The angle set before play() comes back,
    // and the edited direction was not written along the way.
    runtime.advance(100ms);
    EXPECT_FALSE(stage.playing());
    EXPECT_EQ(stage.angle(), 40);
    EXPECT_EQ(editing, LidDirection::closing);
    EXPECT_EQ(edits, 0);
}

TEST_F(LidStageTest, PausingHandsTheShownDirectionToThePageOnlyWhenSeparate) {
    for (const bool separate : {true, false}) {
        preferences = separateProfiles();
        preferences.separate = separate;
        // The first round leaves the opening direction here, which would hide whether the second
        // round wrote it.
        editing = LidDirection::closing;
        show(78);
        stage.play();
        runtime.advance(4s);
        stage.togglePlaying();
        EXPECT_FALSE(stage.playing());
        EXPECT_EQ(editing, separate ? LidDirection::opening : LidDirection::closing) << separate;
        // Four seconds is one second into the opening half. The movement is eased, so the angle is
        // near 30° and not the 40° of an even pace. Unlike a finished run, a pause does not bring
        // back the earlier angle.
        EXPECT_NEAR(stage.angle(), 30, 1.5) << "left where the demonstration was";
        runtime.advance(3s);
        EXPECT_NEAR(stage.angle(), 30, 1.5) << "nothing runs after a pause";
    }
}

TEST_F(LidStageTest, DraggingOrLeavingStopsTheDemonstration) {
    show(78);
    stage.play();
    runtime.advance(500ms);
    stage.beginDrag();
    EXPECT_FALSE(stage.playing());
    stage.play();
    runtime.advance(500ms);
    stage.disappear();
    EXPECT_FALSE(stage.playing());
}

TEST_F(LidStageTest, AStageGoneBeforeItsDemonstrationStartsIsLeftAlone) {
    auto gone = std::make_unique<LidStage>(LidStage::Editing{});
    gone->play();
    // play() leaves the start to the runtime, so that task can still be waiting when the stage is
    // destroyed. The test has no expectation of its own: advancing the clock must simply not reach
    // into the dead stage.
    gone.reset();
    runtime.advance(100ms);
}

TEST_F(LidStageTest, BadgesShowWhileComparingOrSeparate) {
    struct Case { bool compare, separate, badges; const char* prefix; };
    // Comparing or separating is enough for the badges, but the direction prefix depends on
    // separating alone.
    for (const Case c : {Case{false, false, false, ""}, Case{true, false, true, ""},
                         Case{false, true, true, "Lukking · "}, Case{true, true, true, "Lukking · "}}) {
        preferences = separateProfiles();
        preferences.separate = c.separate;
        show(78);
        stage.setCompare(c.compare);
        EXPECT_EQ(stage.showsBadges(), c.badges);
        EXPECT_EQ(stage.title(), QString::fromUtf8(c.prefix) + title(LidStyle::blur));
    }
    EXPECT_EQ(LidStage::referenceTitle(), QStringLiteral("Duo · Original"));
    EXPECT_EQ(LidStage::reference(), (LidEffect{LidStyle::depth, defaults(LidStyle::depth)}));
}

TEST_F(LidStageTest, TheSheetFitsTheMainScreen) {
    struct Case { std::optional<QSizeF> screen; LidStage::Sheet sheet; };
    // The sheet takes the screen less 80 in width and 230 in height, at most 1120 by 530: 900 by
    // 600 gives 820 by 370. With no screen known the largest size is used.
    for (const Case c : {Case{QSizeF(1512, 944), {1120, 530}}, Case{QSizeF(900, 600), {820, 370}},
                         Case{std::nullopt, {1120, 530}}, Case{QSizeF(1000, 700), {920, 470}}}) {
        EXPECT_EQ(LidStage::sheet(c.screen), c.sheet);
    }
}

TEST_F(LidStageTest, AngleTextRoundsHalvesAway) {
    show(78);
    for (const auto [angle, text] : {std::pair{47.5, "48°"}, std::pair{47.49, "47°"}, std::pair{0.0, "0°"}}) {
        stage.setAngle(angle);
        EXPECT_EQ(stage.angleText(), QString::fromUtf8(text));
    }
}

TEST_F(LidStageTest, PanelsKeepTheirRatioAndStayCentred) {
    struct Case { QSizeF box; int count; double width; };
    // A height of 170 allows a width of 272 at the ratio 1.6. Two panels in 400 share what the gap
    // of 12 leaves, 388 / 2 = 194. A box of 200 limits a single panel by width instead.
    for (const Case c : {Case{QSizeF(700, 170), 1, 272}, Case{QSizeF(700, 170), 2, 272}, Case{QSizeF(400, 170), 2, 194},
                         Case{QSizeF(200, 170), 1, 200}}) {
        const auto panels = LidStage::panels(c.box, c.count);
        ASSERT_EQ(panels.size(), std::size_t(c.count));
        for (const QRectF& r : panels) {
            EXPECT_NEAR(r.width(), c.width, 1e-9);
            EXPECT_NEAR(r.width() / r.height(), 1.6, 1e-9);
            EXPECT_NEAR(r.center().y(), c.box.height() / 2, 1e-9);
        }
        // Equal margins make the outer edges add up to the box width: two panels of 272 in 700 run
        // from 72 to 628.
        EXPECT_NEAR(panels.front().left() + panels.back().right(), c.box.width(), 1e-9) << "centred";
        if (c.count == 2) EXPECT_NEAR(panels[1].left() - panels[0].right(), 12, 1e-9);
    }
}

TEST(LidPreviewStateTest, DrawsOnlyWhenTheEffectOrAmountChanges) {
    LidPreviewState state;
    const LidEffect blur{LidStyle::blur, defaults(LidStyle::blur)};
    // update() both compares and remembers. The first call has nothing to compare with, so it asks
    // for a drawing.
    EXPECT_TRUE(state.update(blur, 0.5));
    EXPECT_FALSE(state.update(blur, 0.5));
    EXPECT_TRUE(state.update(blur, 0.51));
    LidEffect adjusted = blur;
    adjusted.controls.intensity = 0.5;
    EXPECT_TRUE(state.update(adjusted, 0.51));
    EXPECT_FALSE(state.update(adjusted, 0.51));
}

}  // namespace
}  // namespace ovinta
