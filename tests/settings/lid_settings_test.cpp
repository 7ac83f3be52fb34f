// The lid page's model over a lid controller on a small simulated Mac: the edited profile, the
// separate and reset buttons, the hint, the layouts and the "Lokk" tab's rows and texts.
#include "settings/lid_settings.h"
#include "lid/lid_controller.h"
#include "lid/lid_fixture.h"
#include "lid/lid_style.h"
#include "platform/workspace.h"
#include "settings/lid_styles.h"
#include "support/fake_running_application.h"

#include <QJsonDocument>

namespace ovinta {
namespace {

using Tab = LidSettings::Tab;

// Puts a real controller and the page's model on the simulated Mac. The tests set a state through
// the controller and read it through the page, or the other way round, so both must work on the
// same preferences.
struct LidSettingsTest : test::LidWorld {
    std::unique_ptr<LidController> controller;
    std::unique_ptr<LidSettings> page;

    LidSettingsTest() {
        // The controller gets pointers to the fixture's own defaults, workspace and lid sensor, so
        // a test can change these and see the controller react.
        LidController::Environment e;
        e.defaults = &defaults;
        e.workspace = &mac.workspace();
        e.hid = &mac.hid();
        e.overlay = overlayServices();
        controller = std::make_unique<LidController>(e);
        page = std::make_unique<LidSettings>(*controller, &mac.displayOptions(), &mac.workspace());
    }
    // The page refers to the controller and has to go first. The runtime is then drained while the
    // simulated Mac still exists, so work the two left queued does not run after it is gone.
    ~LidSettingsTest() override {
        page.reset();
        controller.reset();
        runtime.runUntilIdle();
    }
    // Replaces all preferences, so adjustments from an earlier case are gone. An opening profile
    // and the separate flag are set independently, which allows a stored opening while joined and
    // a separate state without one.
    void prefer(LidStyle closing, std::optional<LidStyle> opening, bool separate) {
        LidPreferences p;
        p.closing.style = closing;
        if (opening) {
            p.opening = LidProfile{};
            p.opening->style = *opening;
        }
        p.separate = separate;
        controller->setPreferences(p);
    }
};

TEST_F(LidSettingsTest, TheEditedProfileIsReadAndWrittenByTheDirectionRule) {
    struct Case { bool separate; bool hasOpening; LidDirection editing; LidStyle read; bool writesOpening; };
    // Joined, both directions read and write closing, even with an iris stored for opening.
    // Separate, opening has its own profile. In the last case it has none yet, so it reads the
    // closing blur, and the first edit creates it.
    for (const Case c : {Case{false, true, LidDirection::opening, LidStyle::blur, false},
                         Case{false, true, LidDirection::closing, LidStyle::blur, false},
                         Case{true, true, LidDirection::opening, LidStyle::iris, true},
                         Case{true, true, LidDirection::closing, LidStyle::blur, false},
                         Case{true, false, LidDirection::opening, LidStyle::blur, true}}) {
        prefer(LidStyle::blur, c.hasOpening ? std::optional(LidStyle::iris) : std::nullopt, c.separate);
        page->setEditing(c.editing);
        EXPECT_EQ(page->profile().style, c.read);
        // Wave is in neither starting profile, so where it turns up shows which of the two was
        // written.
        page->choose(LidStyle::wave);
        const LidPreferences& p = controller->preferences();
        EXPECT_EQ(p.separate, c.separate);
        if (c.writesOpening) {
            ASSERT_TRUE(p.opening);
            EXPECT_EQ(p.opening->style, LidStyle::wave);
            EXPECT_EQ(p.closing.style, LidStyle::blur);
        } else {
            EXPECT_EQ(p.closing.style, LidStyle::wave);
            // An edit while joined must not touch the stored opening, since it comes back when the
            // two are separated again.
            if (c.hasOpening) EXPECT_EQ(p.opening->style, LidStyle::iris);
        }
    }
}

TEST_F(LidSettingsTest, TappingTheSelectedTileStoresAnEqualProfileAndClearsTheTest) {
    prefer(LidStyle::blur, std::nullopt, false);
    controller->tryOnDisplay();
    // Three seconds of virtual time let the trial run to its end, so there is a test result for
    // the choice to clear.
    runtime.advance(std::chrono::seconds(3));
    ASSERT_TRUE(controller->lastTest());
    // Removing the stored entry makes the write visible: the preferences are equal before and
    // after, so only the entry coming back shows that they were stored.
    defaults.remove("lid.effects.v1");
    const LidPreferences before = controller->preferences();
    page->choose(LidStyle::blur);
    EXPECT_EQ(controller->preferences(), before);
    EXPECT_FALSE(controller->lastTest());
    EXPECT_TRUE(defaults.contains("lid.effects.v1")) << "stored again";
}

TEST_F(LidSettingsTest, AdjustedValuesComeBackWithTheirStyle) {
    prefer(LidStyle::blur, std::nullopt, false);
    // The first row for blur is its intensity, as the last check shows by finding the 1.5 there.
    const auto row = LidAdjustments::rows(LidStyle::blur, false).front();
    page->adjust(row, 1.5);
    page->choose(LidStyle::wave);
    // The qualification is needed: inside the fixture, plain defaults is the member with the
    // stored values and hides the function of that name. Wave shows its own values and does not
    // take over the 1.5.
    EXPECT_EQ(page->profile().controls(), ovinta::defaults(LidStyle::wave));
    page->choose(LidStyle::blur);
    EXPECT_EQ(page->profile().controls().intensity, 1.5);
}

TEST_F(LidSettingsTest, SeparateCopiesOnceAndKeepsTheEarlierOpening) {
    prefer(LidStyle::blur, std::nullopt, false);
    // With no opening stored, the first separation copies closing, here blur, and moves the
    // editing to the new opening profile.
    page->toggleSeparate();
    EXPECT_TRUE(page->separate());
    EXPECT_EQ(page->editing(), LidDirection::opening);
    ASSERT_TRUE(controller->preferences().opening);
    EXPECT_EQ(controller->preferences().opening->style, LidStyle::blur);
    page->choose(LidStyle::iris);
    EXPECT_EQ(page->separateTitle(), QStringLiteral("Koble sammen"));
    EXPECT_TRUE(page->separateIconOnly());

    // Joining goes back to editing closing and changes the button's texts, but keeps the opening
    // profile with its iris.
    page->toggleSeparate();
    EXPECT_EQ(page->editing(), LidDirection::closing);
    EXPECT_EQ(page->separateTitle(), QStringLiteral("Skill åpning og lukking"));
    EXPECT_EQ(page->separateTooltip(), QStringLiteral("Gi åpning og lukking hver sin effekt"));
    ASSERT_TRUE(controller->preferences().opening) << "kept while joined";
    page->setEditing(LidDirection::opening);
    page->choose(LidStyle::wave);
    EXPECT_EQ(controller->preferences().closing.style, LidStyle::wave) << "joined: edits go to closing";

    // Closing is wave by now and the kept opening is iris, so the style tells the two apart: a
    // fresh copy would show wave.
    page->toggleSeparate();
    EXPECT_EQ(page->profile().style, LidStyle::iris) << "the earlier opening, not a fresh copy";
}

TEST_F(LidSettingsTest, ResetRemovesOnlyTheCurrentEntry) {
    prefer(LidStyle::blur, std::nullopt, false);
    EXPECT_FALSE(page->resetEnabled());
    // Two styles are adjusted, each with an entry of its own under its raw value. The reset
    // happens while wave is selected, so the entry for blur must still be there afterwards.
    page->adjust(LidAdjustments::rows(LidStyle::blur, false).front(), 1.5);
    page->choose(LidStyle::wave);
    page->adjust(LidAdjustments::rows(LidStyle::wave, false).front(), 0.5);
    EXPECT_TRUE(page->resetEnabled());
    page->reset();
    EXPECT_FALSE(page->resetEnabled());
    const auto& adjustments = controller->preferences().closing.adjustments;
    EXPECT_EQ(adjustments.count(rawValue(LidStyle::wave)), 0u);
    EXPECT_EQ(adjustments.count(rawValue(LidStyle::blur)), 1u);
}

TEST_F(LidSettingsTest, LayoutAndStageFollowThePageSize) {
    struct Size { QSizeF page; bool wide; int columns; };
    // Both limits must be met for the wide layout: 740 wide and 550 high gives nine columns, and
    // one point less in either direction gives six.
    for (const Size s : {Size{QSizeF(740, 550), true, 9}, Size{QSizeF(739, 550), false, 6},
                         Size{QSizeF(740, 549), false, 6}}) {
        EXPECT_EQ(LidSettings::wide(s.page), s.wide);
        EXPECT_EQ(LidSettings::columns(s.page), s.columns);
    }
    // The stage grows with the page but not in proportion: 500 gives 170, which is 0.34 of the
    // height, and 900 gives 294, about 0.33.
    for (const auto [height, stage] : {std::pair{300.0, 130.0}, std::pair{500.0, 170.0}, std::pair{900.0, 294.0}})
        EXPECT_DOUBLE_EQ(LidSettings::stageHeight(height), stage);
}

TEST_F(LidSettingsTest, TheHintShowsForImageStylesWithoutAccessOutsideLokk) {
    struct Case { LidStyle style; bool allowed; Tab tab; bool shown; };
    // Three things must hold together: the style draws from the screen image, access is missing,
    // and the open tab is not the one where access is given. Shade, iris, velvet and phosphor need
    // no image, so they never bring up the hint.
    for (const Case c : {Case{LidStyle::blur, false, Tab::effect, true}, Case{LidStyle::blur, false, Tab::movement, true},
                         Case{LidStyle::blur, false, Tab::setup, false}, Case{LidStyle::blur, true, Tab::effect, false},
                         Case{LidStyle::shade, false, Tab::effect, false}, Case{LidStyle::iris, false, Tab::effect, false},
                         Case{LidStyle::velvet, false, Tab::effect, false},
                         Case{LidStyle::phosphor, false, Tab::effect, false}}) {
        prefer(c.style, std::nullopt, false);
        controller->setAllowed(c.allowed);
        page->setTab(c.tab);
        EXPECT_EQ(page->hintShown(), c.shown) << rawValue(c.style).toStdString() << " " << int(c.tab);
    }
    page->setTab(Tab::effect);
    // Following the hint leads to the setup tab, where by the rule above it no longer shows.
    page->followHint();
    EXPECT_EQ(page->tab(), Tab::setup);
}

TEST_F(LidSettingsTest, UsesImageAndTheDetailsText) {
    struct Case { LidStyle closing; LidStyle opening; bool separate; bool usesImage; };
    // The opening style counts only while separate. Shade with prism uses the image when separate
    // because of prism, but not when joined, where shade covers both directions.
    for (const Case c : {Case{LidStyle::shade, LidStyle::prism, true, true}, Case{LidStyle::shade, LidStyle::prism, false, false},
                         Case{LidStyle::blur, LidStyle::shade, false, true}, Case{LidStyle::iris, LidStyle::velvet, true, false}})
    {
        prefer(c.closing, c.opening, c.separate);
        EXPECT_EQ(page->usesImage(), c.usesImage);
    }
    struct Text { bool reduce; LidStyle style; bool allowed; const char* starts; bool button; };
    // The texts have an order of precedence. The first case has an image style and no access, yet
    // Reduce Motion decides the text and no access button is offered.
    for (const Text t : {Text{true, LidStyle::blur, false, "Redusert bevegelse er på.", false},
                         Text{false, LidStyle::blur, true, "Skygge, Iris, Fløyel og Fosfor tegnes", false},
                         Text{false, LidStyle::blur, false, "Uten tilgang kan du bruke", true},
                         Text{false, LidStyle::shade, false, "Stilene du har valgt, krever ingen", false}}) {
        mac.displayOptions().setReduceMotion(t.reduce);
        prefer(t.style, std::nullopt, false);
        controller->setAllowed(t.allowed);
        EXPECT_TRUE(page->details().startsWith(QString::fromUtf8(t.starts))) << page->details().toStdString();
        EXPECT_EQ(page->accessButtonShown(), t.button);
    }
}

TEST_F(LidSettingsTest, TheLokkTabsTexts) {
    // The status shows whole degrees, so 61.4 is read as 61°.
    lid().setAngle(61.4);
    page->shown();
    runtime.runUntilIdle();
    EXPECT_EQ(page->sensorStatus(), QStringLiteral("Lokk målt til 61°"));
    controller->indicator().setDegrees(std::nullopt);
    EXPECT_EQ(page->sensorStatus(), QStringLiteral("Ingen vinkelmåling"));
    // The page reads the state again in activated(). The display's absence then replaces the angle
    // text, so the status names what keeps the effect from being shown.
    mac.desktop().sleepDisplays();
    renderable = false;
    page->activated();
    EXPECT_EQ(page->sensorStatus(), QStringLiteral("Innebygd skjerm utilgjengelig"));

    // The fraction is dropped and not rounded up: 78.9 gives 78° in the footer.
    controller->setStartAngle(78.9);
    EXPECT_EQ(page->startFooter(), QStringLiteral("Over 78° er skjermen uendret. Gjelder bare den innebygde skjermen "
                                                  "mens Macen er ulåst."));
    // Holding the effect until the lid is open leaves no pause to set, so that row goes and the
    // footer explains the other rule.
    controller->setHoldUntilOpen(true);
    EXPECT_FALSE(page->pauseShown());
    EXPECT_TRUE(page->durationFooter().startsWith(QStringLiteral("Effekten blir stående")));
    controller->setHoldUntilOpen(false);
    EXPECT_TRUE(page->pauseShown());
    EXPECT_TRUE(page->durationFooter().startsWith(QStringLiteral("Tiden regnes fra siste bevegelse")));
}

TEST_F(LidSettingsTest, ComingBackToTheApplicationRereadsAccessAndTheAngle) {
    mac.desktop().setScreenRecordingGranted(false);
    lid().setAngle(61);
    page->shown();
    runtime.runUntilIdle();
    ASSERT_FALSE(controller->allowed());
    ASSERT_EQ(page->sensorStatus(), QStringLiteral("Lokk målt til 61°"));
    // The user grants access elsewhere and moves the lid meanwhile.
    mac.desktop().setScreenRecordingGranted(true);
    lid().setAngle(97);
    const std::int32_t own = mac.desktop().ownPid();
    // The application is hidden before it is activated, so that coming back is a real change.
    // Activating one that is already in front need not send anything.
    auto comeBack = [&] {
        mac.desktop().hide(own);
        runtime.runUntilIdle();
        mac.desktop().activate(own);
        runtime.runUntilIdle();
    };
    // The notification carries another process id, own + 1. The page must compare the application
    // and not react to each activation, so access and angle stay as they were read.
    emit mac.workspace().notified({WorkspaceNotification::didActivateApplication,
                                   test::FakeRunningApplication::make(own + 1, QStringLiteral("com.apple.finder"), {})});
    runtime.runUntilIdle();
    EXPECT_FALSE(controller->allowed()) << "another application's activation";
    EXPECT_EQ(page->sensorStatus(), QStringLiteral("Lokk målt til 61°"));
    comeBack();
    EXPECT_TRUE(controller->allowed());
    EXPECT_EQ(page->sensorStatus(), QStringLiteral("Lokk målt til 97°"));

    // Off screen the page leaves the controller alone.
    page->hidden();
    mac.desktop().setScreenRecordingGranted(false);
    comeBack();
    EXPECT_TRUE(controller->allowed());
}

TEST_F(LidSettingsTest, TheAccessButtonAsksOnlyWhenNotYetAllowed) {
    struct Case { bool granted; int prompts; };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        mac.desktop().setScreenRecordingGranted(c.granted);
        // Both cases start from a controller that believes it has no access, so the outcome
        // depends only on what the system has granted.
        controller->setAllowed(false);
        // The count of prompts goes on across the cases, so only the difference is compared. A
        // permission already granted is picked up without a prompt.
        const int before = mac.desktop().screenRecordingPromptCount();
        page->requestAccess();
        EXPECT_EQ(controller->allowed(), c.granted);
        EXPECT_EQ(mac.desktop().screenRecordingPromptCount() - before, c.prompts);
    }
}

TEST_F(LidSettingsTest, TheStageFollowsTheControllerAndThePage) {
    prefer(LidStyle::blur, LidStyle::iris, true);
    page->shown();
    // The stage rests at 48 degrees while the start angle is at its default.
    EXPECT_EQ(page->stage().angle(), 48);
    page->setEditing(LidDirection::opening);
    EXPECT_EQ(page->stage().effect().style, LidStyle::iris);
    controller->setStartAngle(60);
    EXPECT_EQ(page->stage().start(), 60);
    // The angle keeps its share of the start angle: 48 of 78 becomes 48 * 60 / 78, about 36.9,
    // when the start is lowered to 60. The stage so stays at the same point of the movement.
    EXPECT_NEAR(page->stage().angle(), 48.0 * 60 / 78, 1e-9);
}

}  // namespace
}  // namespace ovinta
