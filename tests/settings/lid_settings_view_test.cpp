// The lid page inside the settings window on Qt's offscreen platform: its toolbar control, the
// navigation row, the grid above or inside the form, the tabs, the stage's panels and sheet, and
// the "Lokk" tab. Without a GL context the canvases stay empty; the structure is what is checked.
#include "app/switcher_fixture.h"
#include "lid/lid_style.h"
#include "runtime/localization.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/lid_adjustments_view.h"
#include "settings/views/lid_settings_view.h"
#include "settings/views/lid_stage_view.h"
#include "settings/views/lid_styles_view.h"
#include "settings/views/measure_control.h"
#include "settings/views/panel_preview_view.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_detail_view.h"
#include "settings/views/settings_view.h"
#include "settings/views/settings_window_view.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace ovinta::test {
namespace {

// The tests drive a real settings window over the launched switcher and read its widgets directly.
// Input goes in through clicks, emitted signals or the controller, and the event queues are run
// where a test needs them. A reference or pointer taken from the window lasts until the next
// page() call or the end of the test.
class LidSettingsViewTest : public SwitcherTest {
protected:
    LidSettingsView& page(QSize window = QSize(1000, 720)) {
        // The switcher is launched once per test. A second call builds a new window over the same
        // switcher, so settings changed earlier carry over.
        if (!switcher) launch();
        SettingsWindowView::Options options;
        options.parts.detail.preview = PanelPreviewView::factory(nullptr);
        view = std::make_unique<SettingsWindowView>(switcher->settingsContext(), std::move(options));
        view->present();
        view->resize(window);
        switcher->navigation().setPage(SettingsPage::lid);
        QApplication::processEvents();
        auto* p = qobject_cast<LidSettingsView*>(view->view().detailView()->pageView());
        EXPECT_TRUE(p);
        return *p;
    }
    LidController& controller() { return switcher->lid(); }
    // An image style without screen-recording access: the page shows its hint.
    LidSettingsView& pageWithoutAccess() {
        // Access is withdrawn before page() launches the switcher, so the window is built in the
        // refused state; the style follows once the controller exists.
        mac.desktop().setScreenRecordingGranted(false);
        auto& p = page();
        LidPreferences blur;
        blur.closing.style = LidStyle::blur;
        controller().setPreferences(blur);
        QApplication::processEvents();
        return p;
    }
    // The window was built from the switcher's settings context, so it is destroyed here, while
    // the base fixture's members still exist.
    ~LidSettingsViewTest() override { view.reset(); }
    std::unique_ptr<SettingsWindowView> view;
};

TEST_F(LidSettingsViewTest, TheToolbarHoldsTheLidControlOnThisPageOnly) {
    page();
    auto* toolbar = qobject_cast<LidToolbarView*>(view->view().detailView()->lidControl());
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_EQ(toolbar->testButton()->text(), QStringLiteral("Prøv på skjermen"));
    EXPECT_FALSE(controller().enabled());
    toolbar->followSwitch()->click();
    EXPECT_TRUE(controller().enabled());
    // The expected value is read from available() and not written out, so the check follows
    // whatever lid state the fixture reports.
    EXPECT_EQ(toolbar->testButton()->isEnabled(), controller().available());
    switcher->navigation().setPage(SettingsPage::behavior);
    QApplication::processEvents();
    // The pointer from before the page change is read again, so the control has to be hidden, not
    // deleted.
    EXPECT_FALSE(toolbar->isVisible());
}

TEST_F(LidSettingsViewTest, AWidePageShowsTheGridAboveTheFormANarrowOneInside) {
    struct Case { QSize window; bool above; int columns; };
    // The 18 tiles make two rows of nine in the wide window and three rows of six in the narrow
    // one.
    for (const Case c : {Case{QSize(1100, 760), true, 9}, Case{QSize(820, 760), false, 6}}) {
        auto& p = page(c.window);
        ASSERT_TRUE(p.styles());
        EXPECT_EQ(p.stylesAboveForm(), c.above) << p.width() << "x" << p.height();
        EXPECT_EQ(p.styles()->columns(), c.columns);
        EXPECT_EQ(p.styles()->tiles().size(), 18u);
        // The layout is decided from the page's own size, not from the size of the window around
        // it.
        EXPECT_EQ(p.stylesAboveForm(), LidSettings::wide(p.size()));
        EXPECT_EQ(p.stageView()->stageHeight(), LidSettings::stageHeight(p.height()));
    }
}

TEST_F(LidSettingsViewTest, TilesTabsAndTheSeparateButtonEditThroughThePage) {
    auto& p = page();
    // Tiles are indexed by enum value, which relies on the grid following the numeric order of
    // LidStyle.
    LidStyleTile* iris = p.styles()->tiles()[std::size_t(LidStyle::iris)];
    EXPECT_EQ(iris->toolTip(), hint(LidStyle::iris) + QStringLiteral(" · Uten skjermopptak"));
    iris->click();
    EXPECT_EQ(controller().preferences().closing.style, LidStyle::iris);
    EXPECT_TRUE(iris->selected());
    EXPECT_EQ(p.adjustments()->style(), LidStyle::iris) << "made anew for the new style";
    EXPECT_EQ(p.adjustments()->footer(), QString::fromUtf8(LidAdjustments::noImageNote));

    // Emitting the signal stands in for the user's choice. Index 1 is the movement tab, where
    // there is no grid and styles() returns null.
    emit p.tabPicker()->activated(1);
    EXPECT_EQ(p.model().tab(), LidSettings::Tab::movement);
    EXPECT_FALSE(p.styles());
    // Iris draws without a screen image, so direction and curve remain and the placement sliders
    // are left out.
    EXPECT_EQ(p.adjustments()->rows().size(), 2u);

    EXPECT_TRUE(p.directionPicker()->isHidden());
    p.separateButton()->click();
    EXPECT_FALSE(p.directionPicker()->isHidden());
    // Separating the directions puts the picker on index 1 at once, and the button's explanation
    // moves into its tooltip.
    EXPECT_EQ(p.directionPicker()->currentIndex(), 1);
    EXPECT_FALSE(p.separateButton()->showsTitle());
    EXPECT_EQ(p.separateButton()->toolTip(), L(LidSettings::separateOnTooltip));
}

TEST_F(LidSettingsViewTest, TheHintLeadsToTheLokkTab) {
    auto& p = pageWithoutAccess();
    EXPECT_FALSE(p.hintButton()->isHidden());
    p.hintButton()->click();
    EXPECT_EQ(p.model().tab(), LidSettings::Tab::setup);
    EXPECT_TRUE(p.hintButton()->isHidden());
    ASSERT_TRUE(p.startRow());
    EXPECT_EQ(p.startRow()->fieldText(), QStringLiteral("78"));
    EXPECT_TRUE(p.startSection()->footer().startsWith(QStringLiteral("Over 78° er skjermen uendret.")));
    EXPECT_FALSE(p.accessButton()->parentWidget()->isHidden());
    EXPECT_TRUE(p.lastTestLabel()->isHidden());
    // Index 1 holds the effect until the lid opens, so the pause row is hidden and the duration
    // footer changes its text.
    emit p.holdPicker()->activated(1);
    EXPECT_TRUE(controller().holdUntilOpen());
    EXPECT_TRUE(p.pauseRow()->isHidden());
    EXPECT_TRUE(p.durationSection()->footer().startsWith(QStringLiteral("Effekten blir stående")));
}

TEST_F(LidSettingsViewTest, AccessGrantedElsewhereShowsOnReturningToTheApplication) {
    auto& p = pageWithoutAccess();
    ASSERT_FALSE(p.hintButton()->isHidden());
    const std::int32_t own = mac.desktop().ownPid();
    mac.desktop().hide(own);
    runtime.runUntilIdle();
    mac.desktop().setScreenRecordingGranted(true);
    QApplication::processEvents();
    EXPECT_FALSE(p.hintButton()->isHidden()) << "not before the application comes back";
    mac.desktop().activate(own);
    // Runtime tasks and Qt events wait in separate queues; both are emptied before the hint is
    // read.
    runtime.runUntilIdle();
    QApplication::processEvents();
    EXPECT_TRUE(p.hintButton()->isHidden());
}

TEST_F(LidSettingsViewTest, TheStageComparesAndOpensItsSheet) {
    auto& p = page();
    LidStageView* stage = p.stageView();
    EXPECT_TRUE(stage->referencePanel()->isHidden());
    EXPECT_FALSE(stage->panel()->showsBadge());
    EXPECT_EQ(stage->angleLabel()->text(), QStringLiteral("48°"));
    stage->compareButton()->click();
    EXPECT_FALSE(stage->referencePanel()->isHidden());
    EXPECT_EQ(stage->referencePanel()->title(), QStringLiteral("Duo · Original"));
    EXPECT_TRUE(stage->panel()->showsBadge());

    stage->enlargeButton()->click();
    ASSERT_TRUE(stage->sheet());
    EXPECT_TRUE(stage->enlargeButton()->isHidden());
    // The sheet has a stage view of its own, with the enlarge button hidden so that it offers no
    // second sheet. It shares the page's model: play pressed in the sheet shows as playing in
    // p.model().
    EXPECT_TRUE(stage->sheet()->stageView()->enlargeButton()->isHidden());
    stage->sheet()->stageView()->playButton()->click();
    EXPECT_TRUE(p.model().stage().playing());
    stage->sheet()->doneButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(stage->sheet());
    // Escape on the window's key road closes it too.
    stage->enlargeButton()->click();
    ASSERT_TRUE(stage->sheet());
    view->sendKey(KeyEvent{true, 53, 0, QStringLiteral("\x1b"), QStringLiteral("\x1b"), false});
    QApplication::processEvents();
    EXPECT_FALSE(stage->sheet());
    EXPECT_FALSE(stage->enlargeButton()->isHidden());
    EXPECT_TRUE(p.model().stage().playing()) << "closing the sheet leaves the demonstration running";
    EXPECT_EQ(stage->playButton()->text(), QStringLiteral("Pause"));
}

}  // namespace
}  // namespace ovinta::test
