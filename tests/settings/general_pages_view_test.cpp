// The general pages on Qt's offscreen platform, inside the settings window: the behaviour page
// and the sidebar's status block, the keyboard form with its capture sheet on the window's key
// road, the updates page and the About page with its brand movie.
#include "app/switcher_fixture.h"
#include "platform/sim/sim_display_options.h"
#include "platform/sim/sim_media_player.h"
#include "settings/views/about_ovinta_view.h"
#include "settings/views/behavior_settings_view.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/key_capture_sheet.h"
#include "settings/views/login_item_control_view.h"
#include "settings/views/measure_control.h"
#include "settings/views/pop_up_picker.h"
#include "settings/views/panel_preview_view.h"
#include "settings/views/pulse_view.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_sidebar_view.h"
#include "settings/views/settings_window_view.h"
#include "settings/views/shortcut_controls_view.h"
#include "settings/views/switch_control.h"
#include "settings/views/switcher_status_view.h"
#include "settings/views/switcher_toggle.h"
#include "settings/views/symbol_label.h"
#include "settings/views/tab_repeat_settings_view.h"
#include "settings/views/update_settings_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace ovinta::test {
namespace {

using Page = SettingsPage;

// Builds an event that is not a repeat, with the same text in both character fields. Flags default
// to none, so key(40, "k") is a plain K. The values are filled in by position and depend on the
// member order of KeyEvent.
KeyEvent key(std::int64_t code, const QString& characters, std::uint64_t flags = 0) {
    return KeyEvent{true, code, flags, characters, characters, false};
}
// Two bits set together, 0x100008, sent along with a key to say that Command is held.
constexpr std::uint64_t command = 0x100000 | 0x8;

// Fixture that runs the pages inside a real settings window, so navigation, the sidebar and key
// delivery take part in the tests.
class GeneralPagesViewTest : public SwitcherTest {
protected:
    // Launches the switcher if there is none, then builds and presents a window. Each call makes a
    // new window and drops the previous one, so references into the old window end there.
    SettingsWindowView& shown() {
        if (!switcher) launch();
        SettingsWindowView::Options options;
        options.parts.detail.preview = PanelPreviewView::factory(nullptr);
        view = std::make_unique<SettingsWindowView>(switcher->settingsContext(), std::move(options));
        view->present();
        QApplication::processEvents();
        return *view;
    }
    // Opens page p, with a window made on first use, and returns its view. V must be the class
    // shown for p, because the cast result is dereferenced. The event loop runs before the cast so
    // that the detail view can change pages; the reference holds until the page changes again.
    template <class V>
    V& page(Page p) {
        if (!view) shown();
        switcher->navigation().setPage(p);
        QApplication::processEvents();
        auto* v = qobject_cast<V*>(view->view().detailView()->pageView());
        EXPECT_TRUE(v);
        return *v;
    }
    // Needs a window already, so call shown() or page() first.
    SwitcherStatusView& status() { return *qobject_cast<SwitcherStatusView*>(view->view().sidebarView()->footer()); }
    // The window must go before the base class takes down the switcher it was built from.
    ~GeneralPagesViewTest() override { view.reset(); }
    std::unique_ptr<SettingsWindowView> view;
};

TEST_F(GeneralPagesViewTest, AFreshBehaviourPage) {
    auto& p = page<BehaviorSettingsView>(Page::behavior);
    EXPECT_EQ(p.presentationDelayRow()->fieldText(), "120");
    EXPECT_EQ(p.fadeInRow()->fieldText(), "0");
    EXPECT_EQ(p.fadeOutRow()->fieldText(), "100");
    EXPECT_EQ(p.quitDelayRow()->fieldText(), "180");
    // The row gives its content as a general widget, so the cast relies on this row holding a
    // switch.
    EXPECT_TRUE(static_cast<SwitchControl*>(p.showQuitRow()->content())->isChecked());
    EXPECT_EQ(p.tabRepeat()->modePicker()->choices()[p.tabRepeat()->modePicker()->currentIndex()], "Følg macOS");
    // isHidden() looks at the row's own flag and not at its ancestors, so it tells a hidden row
    // from one that merely sits in a section out of view.
    EXPECT_TRUE(p.tabRepeat()->delayRow()->isHidden());
    EXPECT_TRUE(p.tabRepeat()->arrowsSwitch()->isChecked());
    EXPECT_EQ(p.confirmationValue()->text(), "Slipp ⌘");
    EXPECT_EQ(p.statusValue()->text(), switcher->access().message());
    EXPECT_TRUE(p.accessSection()->isHidden());
    // The auto-repeat mode's rows follow its segments.
    p.tabRepeat()->modePicker()->activated(1);
    // The signal emitted above stands in for a click on the second segment. The two rows come up
    // with values already filled in, 500 and 12.
    EXPECT_FALSE(p.tabRepeat()->delayRow()->isHidden());
    EXPECT_EQ(p.tabRepeat()->delayRow()->fieldText(), "500");
    EXPECT_EQ(p.tabRepeat()->rateRow()->fieldText(), "12");
}

TEST_F(GeneralPagesViewTest, BehaviourRowsHideOrDisableAndKeepTheirValues) {
    auto& p = page<BehaviorSettingsView>(Page::behavior);
    // The switch starts on, as the fresh page shows, so one click turns it off, stores false and
    // hides the delay that depends on it.
    static_cast<SwitchControl*>(p.showQuitRow()->content())->click();
    EXPECT_EQ(defaults.boolean("switcher.quitOnHover"), false);
    EXPECT_TRUE(p.quitDelayRow()->isHidden());
    // Without selection on release the presentation delay and its note hide together, and the
    // confirmation text changes from "Slipp ⌘" to the keys that confirm.
    static_cast<SwitchControl*>(p.selectOnReleaseRow()->content())->click();
    EXPECT_TRUE(p.presentationDelayRow()->isHidden());
    EXPECT_TRUE(p.presentationDelayNote()->isHidden());
    EXPECT_EQ(p.confirmationValue()->text(), "↩ / ⌘");
    mac.displayOptions().setReduceMotion(true);
    // The new display option is delivered through the runtime, so it has to run before the page is
    // read.
    runtime.runUntilIdle();
    // Reduce Motion disables the row but does not hide it, and its field still reads 100, so the
    // user's value is there when motion is allowed again.
    EXPECT_FALSE(p.fadeOutRow()->isHidden());
    EXPECT_FALSE(p.fadeOutRow()->isEnabled());
    EXPECT_EQ(p.fadeOutRow()->fieldText(), "100");
    EXPECT_EQ(p.openingSection()->footer(), "Redusert bevegelse er på i macOS. Panelet vises og skjules uten toning.");
    // "Tilpass snarveier …" switches the window to the keyboard page.
    p.customizeButton()->click();
    // The page changes once events run. p refers to the old page and is not used from here on.
    QApplication::processEvents();
    EXPECT_TRUE(qobject_cast<ShortcutControlsView*>(view->view().detailView()->pageView()));
    EXPECT_EQ(switcher->navigation().page(), Page::keys);
}

TEST_F(GeneralPagesViewTest, TheStatusBlockUnderTheSidebar) {
    // The status block belongs to the sidebar, so the window is enough and no page has to be
    // chosen.
    shown();
    SwitcherStatusView& s = status();
    EXPECT_EQ(s.statusLabel()->text(), "⌘Tab i macOS");
    EXPECT_EQ(s.button()->text(), "Bruk Ovinta for ⌘Tab");
    EXPECT_EQ(s.menuButton()->accessibleName(), "Appmeny");
    EXPECT_EQ(s.toolTip(), switcher->access().message());
    s.button()->click();
    // Turning the switcher on finishes in the runtime; the labels are read after it has gone idle.
    runtime.runUntilIdle();
    EXPECT_EQ(s.statusLabel()->text(), "⌘Tab i Ovinta");
    EXPECT_EQ(s.button()->text(), "Vis nå");
    EXPECT_TRUE(s.toggleAction()->isChecked());
    // Opening another page leaves the sidebar block s in place, and the toggle on that page must
    // agree with it.
    EXPECT_TRUE(page<BehaviorSettingsView>(Page::behavior).switcherToggle()->control()->isChecked());
    // The menu's toggle turns it off again; "Avslutt Ovinta" ends the application.
    s.toggleAction()->trigger();
    EXPECT_EQ(s.statusLabel()->text(), "⌘Tab i macOS");
    s.quitAction()->trigger();
    // Termination is recorded in the journal, which lets the test go on and count one request.
    EXPECT_EQ(journal.count("app.terminate"), 1);
}

TEST_F(GeneralPagesViewTest, TheCaptureSheetTakesTheWindowsKeys) {
    auto& p = page<ShortcutControlsView>(Page::keys);
    p.backKeyButton()->click();
    // An assertion, since the sheet is dereferenced in the checks that follow.
    ASSERT_TRUE(p.sheet());
    EXPECT_TRUE(view->hasSheet());
    EXPECT_EQ(p.sheet()->heading(), "Gå bakover med ⌘");
    EXPECT_EQ(p.sheet()->windowModality(), Qt::WindowModal);
    // Command-W does not reach the window; it is refused.
    view->sendKey(key(13, "w", command));
    // The sheet takes the key before the window's own shortcuts see it. It stays open with a
    // warning and stores nothing.
    EXPECT_TRUE(view->isVisible());
    ASSERT_TRUE(p.sheet());
    EXPECT_EQ(p.sheet()->warning(), "Velg én ledig tast. Navigasjonstastene er reservert.");
    EXPECT_TRUE(p.sheet()->warningLabel()->isVisibleTo(p.sheet()));
    // A held key sends repeats, and these must not count as a choice. The sheet is still open
    // after this one, and the fresh press of the same key is then accepted.
    KeyEvent repeat = key(40, "k");
    repeat.isRepeat = true;
    view->sendKey(repeat);
    ASSERT_TRUE(p.sheet());
    view->sendKey(key(40, "k"));
    // The accepted key closes the sheet, and events run before the window is asked whether it
    // still has one.
    QApplication::processEvents();
    EXPECT_FALSE(p.sheet());
    EXPECT_FALSE(view->hasSheet());
    EXPECT_EQ(p.backPicker()->text(), "⌘ + K");
    EXPECT_EQ(switcher->preferences().shortcuts().back, ShortcutOptions::Back::custom);
    // Escape closes without storing.
    p.backKeyButton()->click();
    view->sendKey(key(53, "\x1b"));
    QApplication::processEvents();
    EXPECT_FALSE(p.sheet());
    // K from the first capture is still stored, so Escape neither replaced nor cleared it.
    EXPECT_EQ(switcher->preferences().shortcuts().backKey->label, "K");
    // So does "Avbryt".
    p.backKeyButton()->click();
    p.sheet()->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(p.sheet());
}

TEST_F(GeneralPagesViewTest, TheConfirmRowsAndTheOwnConfirmKey) {
    auto& p = page<ShortcutControlsView>(Page::keys);
    EXPECT_TRUE(p.returnRow()->isHidden());
    EXPECT_TRUE(p.confirmKeyRow()->isHidden());
    // Choosing the second segment reveals the rows for confirming, which start hidden.
    p.choosePicker()->activated(1);
    EXPECT_FALSE(p.returnRow()->isHidden());
    EXPECT_EQ(p.confirmKeyButton()->text(), "Velg tast …");
    EXPECT_TRUE(p.clearConfirmKeyButton()->isHidden());
    p.confirmKeyButton()->click();
    // The same capture sheet serves the confirm key: the button opens it and the window passes D
    // on to it.
    view->sendKey(key(2, "d"));
    QApplication::processEvents();
    EXPECT_EQ(p.confirmKeyButton()->text(), "D");
    EXPECT_FALSE(p.clearConfirmKeyButton()->isHidden());
    EXPECT_EQ(p.clearConfirmKeyButton()->accessibleName(), "Fjern valgtast");
    // While an own confirm key is set, the pair choice at index 2 is not available.
    EXPECT_FALSE(p.backPicker()->items()[2].enabled);
    // Choosing a disabled item must do nothing, so the stored value is checked as well as the
    // item's flag.
    p.backPicker()->choose(2);
    EXPECT_NE(switcher->preferences().shortcuts().back, ShortcutOptions::Back::pair);
    p.clearConfirmKeyButton()->click();
    EXPECT_EQ(p.confirmKeyButton()->text(), "Velg tast …");
    // Clearing the confirm key makes the pair choice available again.
    EXPECT_TRUE(p.backPicker()->items()[2].enabled);
    p.commandTapPicker()->choose(3);
    EXPECT_EQ(switcher->preferences().shortcuts().commandTap, ShortcutOptions::CommandTap::disabled);
    EXPECT_EQ(p.commandTapPicker()->text(), "Av");
}

TEST_F(GeneralPagesViewTest, TheUpdatesPage) {
    auto& p = page<UpdateSettingsView>(Page::updates);
    // The label ends after the space, as there is no version number to show in this setup.
    EXPECT_EQ(p.versionLabel()->text(), "Versjon ");
    EXPECT_EQ(p.lastCheckValue()->text(), "Aldri");
    EXPECT_TRUE(p.settingsSection()->isEnabled());
    // Automatic installation depends on automatic checks: the section is enabled, but this switch
    // waits until checks are turned on.
    EXPECT_FALSE(p.installsSwitch()->isEnabled());
    EXPECT_EQ(p.settingsSection()->footer(), "Ovinta spør før installasjon med mindre du slår på automatisk installasjon.");
    // No "Changes.txt" in this bundle: the links alone.
    EXPECT_FALSE(p.changesLabel());
    EXPECT_TRUE(p.changelogLink()->text().contains("Se endringsloggen"));
    p.checksSwitch()->click();
    EXPECT_TRUE(p.installsSwitch()->isEnabled());
    p.checkButton()->click();
    // The button is disabled once a check has started, and the single click gives a count of 1.
    EXPECT_FALSE(p.checkButton()->isEnabled());
    EXPECT_EQ(updater.controller()->checkCount(), 1);
}

// Fixture for the About view on its own, without the settings window around it.
class AboutViewTest : public SwitcherTest {
protected:
    SettingsContext context() {
        if (!switcher) make();
        SettingsContext c = switcher->settingsContext();
        c.media = &standIns.movies;
        return c;
    }
    // The page passed here is the one that the resume button names, hence "Åpne Oppførsel" below.
    // With no callback given, resume is an empty function.
    std::unique_ptr<AboutOvintaView> about(const SettingsContext& c, std::function<void()> resume = {}) {
        return std::make_unique<AboutOvintaView>(c, Page::behavior, std::move(resume));
    }
};

TEST_F(AboutViewTest, TheColumnAndTheButton) {
    int resumed = 0;
    auto v = about(context(), [&] { ++resumed; });
    v->resize(600, 500);
    v->show();
    // At 600 wide the column leaves 44 pixels free, giving 556. At 1000 the same rule would give
    // 956, but the column stops at 740.
    EXPECT_EQ(v->column()->width(), 556);
    EXPECT_EQ(v->card()->width(), 556);
    v->resize(1000, 500);
    EXPECT_EQ(v->column()->width(), 740);
    EXPECT_EQ(v->resumeButton()->text(), "Åpne Oppførsel");
    v->resumeButton()->click();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(v->versionLabel()->text(), "Versjon ");
}

TEST_F(AboutViewTest, MissingArtworkFallsBackAndTheStillShowsOnTheCard) {
    SettingsContext c = context();
    // This view is built before any still is set. Grabbing it forces a paint, which has to work
    // without artwork.
    auto bare = about(c);
    bare->resize(700, 500);
    EXPECT_FALSE(bare->about().showsSignature());
    EXPECT_FALSE(bare->grab().isNull());
    QImage still(40, 40, QImage::Format_ARGB32);
    still.fill(QColor(255, 0, 0));
    // A solid red still makes the artwork easy to tell from the card. It is set before the second
    // view is built, so that view gets it.
    c.brand.ember = still;
    auto v = about(c);
    v->resize(700, 500);
    v->show();
    const QImage card = v->card()->grab().toImage();
    // The frame is in card coordinates and is used directly for pixels of the grabbed image, which
    // holds at a device pixel ratio of 1.
    const QRectF art = v->card()->artworkFrame();
    // Red inside the artwork; the card's own colour at its leading edge, where the artwork fades in.
    const QColor inside = card.pixelColor(QPoint(int(art.right() - art.width() / 3), int(art.center().y())));
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 40);
    // One pixel inside the left edge the fade has barely begun, so the red must still be below 40
    // of 255.
    const QColor edge = card.pixelColor(QPoint(int(art.left()) + 1, int(art.center().y())));
    EXPECT_LT(edge.red(), 40);
}

TEST_F(AboutViewTest, TheMoviePlaysOnceWhenItsWindowIsKeyAndNotWithReduceMotion) {
    SettingsContext c = context();
    c.brand.motion = QStringLiteral("/x/Ovinta.mp4");
    c.brand.ember = QImage(4, 4, QImage::Format_ARGB32);
    auto v = about(c);
    ASSERT_TRUE(v->card()->pulseView());
    // The movie is opened when the view is built, before the view is shown.
    ASSERT_EQ(standIns.movies.opened().size(), 1u);
    auto record = standIns.movies.last();
    v->resize(700, 500);
    v->show();
    v->activateWindow();
    QApplication::processEvents();
    // Playback waits for an active window, so activation is asserted first; otherwise a missing
    // play could not be told from a missing activation.
    ASSERT_TRUE(v->isActiveWindow());
    EXPECT_EQ(record->count("play"), 1);
    // Sends the notice a second time by hand. The count staying at 1 shows that the movie does not
    // start over each time the window becomes key.
    v->card()->pulseView()->pulse().windowBecameKey();
    EXPECT_EQ(record->count("play"), 1);
    v.reset();
    // mid(size - 2) picks the last two calls. Destroying the view must pause first and then remove
    // the item, and the record is still readable after the view is gone.
    EXPECT_EQ(record->calls.mid(record->calls.size() - 2), QStringList({"pause", "removeCurrentItem"}));
    mac.displayOptions().setReduceMotion(true);
    runtime.runUntilIdle();
    auto still = about(c);
    // Under Reduce Motion the card has no pulse view, and the opened list still holds the one
    // movie from before.
    EXPECT_FALSE(still->card()->pulseView());
    EXPECT_EQ(standIns.movies.opened().size(), 1u);
}

}  // namespace
}  // namespace ovinta::test
