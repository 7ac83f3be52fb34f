// The settings window's views on Qt's offscreen platform: its size and frame, its keys, the
// sidebar's search, the detail column and its dialogs, the page stand-ins and the About page.
#include "app/switcher_fixture.h"
#include "model/style_book.h"
#include "platform/input_event.h"
#include "platform/screens.h"
#include "runtime/localization.h"
#include "settings/local_key_monitors.h"
#include "settings/settings_catalog.h"
#include "settings/views/content_unavailable_view.h"
#include "settings/views/music_settings_view.h"
#include "settings/views/glass_button.h"
#include "settings/views/page_factory.h"
#include "settings/views/panel_preview_view.h"
#include "settings/views/settings_alert.h"
#include "settings/views/settings_sidebar_view.h"
#include "settings/views/settings_window_view.h"
#include "settings/views/launcher_settings_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>

namespace ovinta::test {
namespace {

using Page = SettingsPage;

// Drives the real settings window with key events, clicks and navigation changes, and checks both
// the widgets and the state behind them. OneScreen answers the screen queries with a single
// display, so sizes and positions can be worked out in advance. The fixture builds the switcher
// first and the window on top of its settings context; the helpers then send keys to that window
// and reach its sidebar and detail column. Tests run the event loop where the outcome may depend
// on queued work, such as showing the window or finishing a dialog.
class OneScreen : public Screens {
public:
    explicit OneScreen(QRectF visible) : visible_(visible) {}
    std::vector<ScreenInfo> screens() const override { return {info()}; }
    std::optional<ScreenInfo> mainScreen() const override { return info(); }
    std::optional<ScreenInfo> builtInScreen() const override { return info(); }
    QPointF pointerLocation() const override { return {}; }
    ScreenSpace space() const override { return {}; }

private:
    ScreenInfo info() const { return ScreenInfo{1, QStringLiteral("Skjerm"), visible_, visible_, 2, true}; }
    QRectF visible_;
};

// Builds a key-down that is not a repeat. The second text is lowercased, so a Shift-F event
// carries both "F" and "f".
KeyEvent typed(std::int64_t code, const QString& characters, std::uint64_t flags = 0) {
    return KeyEvent{true, code, flags, characters, characters.toLower(), false};
}
// Carries the general Command flag together with the left key's own flag, as the key tests do for
// the left Command key.
constexpr std::uint64_t command = EventFlags::command | EventFlags::leftCommandDevice;

// The window is made on first use, so a test can prepare stored defaults or navigation before it
// exists. The sidebar and detail helpers dereference it, so window() or shown() has to come first.
class SettingsWindowViewTest : public SwitcherTest {
protected:
    // Keeps an existing window and then ignores the screens argument. A test that wants another
    // screen, or wants the stored frame read again, has to reset the view first.
    SettingsWindowView& window(const Screens* screens = nullptr) {
        if (!switcher) make();
        if (!view) {
            SettingsWindowView::Options options;
            options.screens = screens;
            options.parts.detail.preview = PanelPreviewView::factory(nullptr);
            view = std::make_unique<SettingsWindowView>(switcher->settingsContext(), std::move(options));
        }
        return *view;
    }
    SettingsWindowView& shown() {
        SettingsWindowView& w = window();
        w.present();
        // Lets events queued by present() run, so that visibility and focus have settled before a
        // test looks at them.
        QApplication::processEvents();
        return w;
    }
    // Sends one event per character through the window, not into a field directly, so the text
    // lands where the focus is. That makes focus handling part of what the tests check.
    void type(const QString& text) {
        for (QChar c : text) view->sendKey(typed(0, QString(c)));
    }
    // Code 36, Return, carries "\r" as a real key would; other codes carry no text and must be
    // recognised by code alone.
    void press(std::int64_t code) { view->sendKey(typed(code, code == 36 ? QStringLiteral("\r") : QString())); }
    SettingsNavigation& navigation() { return switcher->navigation(); }
    SettingsSidebarView& sidebar() { return *view->view().sidebarView(); }
    SettingsDetailView& detail() { return *view->view().detailView(); }
    // The window is built on the switcher's settings context, so it goes before the base fixture's
    // members do.
    ~SettingsWindowViewTest() override { view.reset(); }

    std::unique_ptr<SettingsWindowView> view;
};

TEST_F(SettingsWindowViewTest, SizedFromTheMainScreensVisibleFrame) {
    struct Case {
        std::optional<QRectF> visible;
        QSizeF content;
    };
    // Without screens the full 1010 by 714 applies; a visible area of 900 by 600 gives 844 by 530.
    for (const Case& c : {Case{std::nullopt, {1010, 714}}, Case{QRectF(0, 0, 900, 600), {844, 530}}}) {
        std::unique_ptr<OneScreen> screen = c.visible ? std::make_unique<OneScreen>(*c.visible) : nullptr;
        view.reset();
        SettingsWindowView& w = window(screen.get());
        EXPECT_EQ(w.frame().size(), c.content);
        // The widget is larger than the frame by the shadow margin on both sides, so its minimum
        // is 762 by 510 plus twice that margin. Comparing it with the bare minimum would fail for
        // a nonzero margin.
        const int m = 2 * w.shadowMargin();
        EXPECT_EQ(w.minimumSize(), QSize(762 + m, 510 + m));
        // Destroys the window while the screen it was given still exists; the screen goes at the
        // end of this pass.
        view.reset();
    }
}

TEST_F(SettingsWindowViewTest, AStoredFrameWinsOverCentringAndMovesAreStored) {
    OneScreen screen(QRectF(0, 70, 1512, 888));
    // Has to be stored before window() is called, because the frame is read while the window is
    // built: the next check passes without present().
    defaults.set(SettingsWindowMetrics::frameKey, QStringLiteral("100 200 900 600 0 70 1512 888 "));
    SettingsWindowView& w = window(&screen);
    EXPECT_EQ(w.frame(), QRectF(100, 200, 900, 600));
    w.present();
    w.setFrame(QRectF(120, 210, 900, 600));
    // The move is written at once, together with the screen's rectangle, without closing the
    // window first.
    EXPECT_EQ(defaults.text(SettingsWindowMetrics::frameKey), "120 210 900 600 0 70 1512 888 ");
    // Off every screen, presenting centres it again.
    view.reset();
    defaults.set(SettingsWindowMetrics::frameKey, QStringLiteral("9000 9000 900 600"));
    // The frame at 9000, 9000 is refused and the default size is centred instead. Across, (1512 -
    // 1010) / 2 = 251. Upwards, 888 - 714 = 174 is left over; y = 186 puts 116 of it below the
    // window and 58 above, two thirds to one third.
    EXPECT_EQ(window(&screen).frame().topLeft(), QPointF(251, 186));
}

TEST_F(SettingsWindowViewTest, CloseOrdersOutAndPresentBringsTheSameWindowBack) {
    SettingsWindowView& w = shown();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isKey());
    EXPECT_TRUE(w.isExposed());
    // Command-W only hides the window. The same object is presented again below, so its state
    // survives a close.
    w.sendKey(typed(13, QStringLiteral("w"), command));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isKey());
    w.present();
    // Miniaturizing also makes the window invisible, so the separate flag is what tells it apart
    // from a closed one. present() has to undo both.
    w.miniaturize();
    EXPECT_TRUE(w.isMiniaturized());
    EXPECT_FALSE(w.isVisible());
    w.present();
    EXPECT_FALSE(w.isMiniaturized());
    EXPECT_TRUE(w.isVisible());
    // Command-Q ends the application.
    w.sendKey(typed(12, QStringLiteral("q"), command));
    EXPECT_EQ(journal.count("app.terminate"), 1);
}

TEST_F(SettingsWindowViewTest, ALocalMonitorTakesKeyDownsBeforeTheWindow) {
    SettingsWindowView& w = shown();
    QList<std::int64_t> seen;
    // The monitor notes just the key code. While it is registered it consumes key-downs, so the
    // window never gets to act on Command-W.
    const auto token = w.keyMonitors().add([&seen](const KeyEvent& e) { seen << e.keyCode; });
    w.sendKey(typed(13, QStringLiteral("w"), command));
    KeyEvent up = typed(13, QStringLiteral("w"), command);
    up.keyDown = false;
    w.sendKey(up);
    EXPECT_TRUE(w.isVisible()) << "Command-W went to the monitor only";
    // One entry for two events: the key-down was taken and the key-up was not offered to the
    // monitor.
    EXPECT_EQ(seen, QList<std::int64_t>{13}) << "key-ups pass on";
    w.keyMonitors().remove(token);
    // The same key now closes the window, which shows that it was the monitor that held it back
    // before.
    w.sendKey(typed(13, QStringLiteral("w"), command));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SettingsWindowViewTest, TypingSearchesAndReturnChoosesTheFirstResult) {
    shown();
    // Hidden first, so the two key presses below can be told apart by whether the sidebar returns.
    view->view().sidebar().setSidebarShown(false);
    // Command-F with Shift is not the window's; alone it brings the sidebar back with the focus.
    view->sendKey(typed(3, QStringLiteral("F"), command | EventFlags::shift));
    EXPECT_FALSE(view->view().sidebar().sidebarShown());
    view->sendKey(typed(3, QStringLiteral("f"), command));
    EXPECT_TRUE(view->view().sidebar().sidebarShown());
    EXPECT_TRUE(sidebar().isVisible());
    // The typing that follows depends on this focus, since keys are sent to the window and not to
    // the field.
    EXPECT_EQ(view->focusWidget(), sidebar().searchField());
    type(QStringLiteral("snarvei"));
    EXPECT_EQ(navigation().search(), "snarvei");
    EXPECT_EQ(sidebar().list()->rows().front().title, "Søkeresultater");
    // The results header and five matching pages.
    EXPECT_EQ(sidebar().list()->rows().size(), 6u);
    press(36);
    EXPECT_EQ(navigation().page(), Page::keys);
    EXPECT_EQ(navigation().search(), "");
    EXPECT_EQ(sidebar().searchField()->text(), "");
    // Choosing a result gives up the focus as well as the search, so further typing does not start
    // a new search by accident.
    EXPECT_NE(view->focusWidget(), sidebar().searchField());
    EXPECT_EQ(sidebar().list()->rows().front().title, "Ovinta");
}

TEST_F(SettingsWindowViewTest, AnEmptyResultShowsItsTextAndReturnDoesNothing) {
    shown();
    view->sendKey(typed(3, QStringLiteral("f"), command));
    type(QStringLiteral("xyz"));
    EXPECT_TRUE(sidebar().emptyState()->isVisible());
    EXPECT_EQ(sidebar().emptyState()->text(), "Ingen innstillinger funnet");
    // Remembered because the starting page is not set by this test; Return must leave it as it is.
    const Page before = navigation().page();
    press(36);
    EXPECT_EQ(navigation().page(), before);
    // Escape-free clearing: deleting the text brings the sections back.
    for (int i = 0; i < 3; ++i) press(51);
    // Key 51 was pressed three times, once per letter of "xyz". With the field empty again the
    // list is no longer a result list.
    EXPECT_FALSE(sidebar().emptyState()->isVisible());
    EXPECT_EQ(sidebar().list()->rows().front().title, "Ovinta");
}

TEST_F(SettingsWindowViewTest, ClickingARowChoosesItsPage) {
    shown();
    // An empty rectangle would mean the row is not laid out. The choice itself is made by emitting
    // the list's signal, so no mouse position is involved.
    const QRect row = sidebar().list()->rowRect(Page::music);
    ASSERT_FALSE(row.isEmpty());
    emit sidebar().list()->chosen(Page::music);
    EXPECT_EQ(navigation().page(), Page::music);
    EXPECT_EQ(sidebar().list()->selection(), Page::music);
}

TEST_F(SettingsWindowViewTest, TheDetailShowsPreviewAndLookActionsOnlyOnTheLooksPages) {
    shown();
    navigation().setPage(Page::layout);
    EXPECT_EQ(detail().titleLabel()->text(), "Oppsett");
    EXPECT_TRUE(detail().previewPane()->isVisible());
    EXPECT_TRUE(detail().saveButton()->isVisible());
    EXPECT_TRUE(detail().moreButton()->isVisible());
    EXPECT_EQ(detail().moreButton()->accessibleName(), "Flere valg");
    EXPECT_TRUE(detail().pageArea()->isVisible());
    // The preview gets what is left after 368, held between 120 and 212. With 500 available it is
    // 132 high; 600 would give 232 and is cut to 212, and 480 would give 112 and is raised to 120.
    EXPECT_EQ(detail().previewPane()->height(), std::clamp(int(detail().available().height()) - 368, 120, 212));
    EXPECT_LE(detail().pageArea()->width(), 890);
    // Expanding hides the page; another page folds the preview back.
    detail().previewPane()->expandButton()->click();
    EXPECT_FALSE(detail().pageArea()->isVisible());
    // The button's accessible name follows the state: it offers shrinking while expanded and
    // enlarging once folded back, so the later check on it proves the fold.
    EXPECT_EQ(detail().previewPane()->expandButton()->accessibleName(), "Forminsk forhåndsvisning");
    navigation().setPage(Page::music);
    // Music is not one of the looks pages, so the preview and its toggle go, and the page hidden
    // by expanding comes back.
    EXPECT_FALSE(detail().previewPane()->isVisible());
    EXPECT_FALSE(detail().saveButton()->isVisible());
    EXPECT_FALSE(detail().previewToggle()->isVisible());
    EXPECT_TRUE(detail().pageArea()->isVisible());
    navigation().setPage(Page::theme);
    EXPECT_TRUE(detail().pageArea()->isVisible());
    EXPECT_EQ(detail().previewPane()->expandButton()->accessibleName(), "Forstørr forhåndsvisning");
    // The toggle hides the preview; the choice of background reaches the preview.
    detail().previewToggle()->click();
    EXPECT_FALSE(detail().previewPane()->isVisible());
    // A second click shows the preview again before its background is changed.
    detail().previewToggle()->click();
    detail().previewPane()->patternMenu()->actions().back()->trigger();
    auto* preview = qobject_cast<PanelPreviewView*>(detail().previewPane()->content());
    ASSERT_TRUE(preview);
    // Dark is the last of the four choices in the menu, the one triggered above. Reading the
    // view's arguments shows that the choice got through to the preview content.
    EXPECT_EQ(preview->arguments().pattern, PreviewPattern::dark);
    EXPECT_EQ(detail().previewPane()->patternMenu()->actions().size(), 4);
}

TEST_F(SettingsWindowViewTest, PagesNotBuiltYetShowTheirTitleAndSymbol) {
    shown();
    navigation().setPage(Page::launcher);
    EXPECT_TRUE(qobject_cast<LauncherSettingsView*>(detail().pageView())) << "the launcher's page is built";
    // A page without a builder shows its title and symbol.
    std::unique_ptr<QWidget> placeholder(PageFactory::placeholder(Page::launcher));
    auto* stand = qobject_cast<ContentUnavailableView*>(placeholder.get());
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->title(), displayTitle(Page::launcher));
    EXPECT_EQ(stand->symbol(), symbol(Page::launcher));
    navigation().setPage(Page::music);
    EXPECT_TRUE(qobject_cast<MusicSettingsView*>(detail().pageView()));
    // The same page again keeps its view; each About visit builds a new one.
    navigation().setPage(Page::updates);
    QWidget* first = detail().pageView();
    navigation().setPage(Page::updates);
    // Pointers are compared to tell a kept view from a rebuilt one; choosing the current page must
    // not throw away its widgets.
    EXPECT_EQ(detail().pageView(), first);
    navigation().setPage(Page::about);
    QApplication::processEvents();
    QWidget* about = detail().pageView();
    navigation().setPage(Page::about);
    QApplication::processEvents();
    // About is the exception: choosing it again replaces the view. The old pointer is compared but
    // never dereferenced, so it does not matter whether that widget still exists.
    EXPECT_NE(detail().pageView(), about);
}

TEST_F(SettingsWindowViewTest, RegisteredPagesAreBuiltWithTheirArguments) {
    // Makes the switcher without a window, so that the navigation can be set before the pages are
    // built.
    make();
    std::vector<std::pair<Page, Page>> built;
    SettingsWindowView::Options options;
    // The builder records what it is handed and then calls resume() while the page is still being
    // built, the hardest moment for a page change.
    options.parts.detail.pages.set(Page::about, [&](const PageArguments& a) -> QWidget* {
        built.push_back({a.page, a.aboutDestination});
        a.resume();
        return new QWidget;
    });
    // Visiting Music first makes it the destination that About returns to.
    navigation().setPage(Page::music);
    navigation().setPage(Page::about);
    view = std::make_unique<SettingsWindowView>(switcher->settingsContext(), std::move(options));
    // Built exactly once, although the page changed during building; resume() then left Music as
    // the current page.
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built.front(), std::make_pair(Page::about, Page::music));
    EXPECT_EQ(navigation().page(), Page::music);
}

TEST_F(SettingsWindowViewTest, TheAboutPageOnScreenMarksTheIntroductionSeen) {
    // Builds the window without showing it, so choosing About is not yet enough to count as seen.
    // Presenting it is.
    window();
    navigation().setPage(Page::about);
    EXPECT_FALSE(defaults.contains("brand.ovinta.introduction.v1"));
    view->present();
    EXPECT_EQ(defaults.boolean("brand.ovinta.introduction.v1"), true);
}

TEST_F(SettingsWindowViewTest, SaveDialogAsASheet) {
    shown();
    navigation().setPage(Page::layout);
    detail().saveButton()->click();
    SettingsAlert* alert = detail().alert();
    ASSERT_TRUE(alert);
    // The sheet flag matters beyond looks: while it is set, the window's own key actions are off.
    EXPECT_TRUE(view->hasSheet());
    EXPECT_EQ(alert->title(), "Lagre oppsett");
    EXPECT_EQ(alert->message(), "Lagrer utseendet og plasseringen av ikonene med et eget navn.");
    ASSERT_TRUE(alert->field());
    EXPECT_EQ(alert->field()->placeholderText(), "Navn");
    // Keys go to the sheet's field; Command-W is not the window's while it is attached.
    type(QStringLiteral("  "));
    // Spaces alone do not count as a name.
    EXPECT_FALSE(alert->confirmButton()->isEnabled());
    view->sendKey(typed(13, QStringLiteral("w"), command));
    EXPECT_TRUE(view->isVisible());
    // The field now holds two spaces, "Kveld" and another space; the saved name below has them
    // trimmed from both ends.
    type(QStringLiteral("Kveld "));
    EXPECT_TRUE(alert->confirmButton()->isEnabled());
    press(36);
    // Lets the dialog finish before the saved look, the sheet and the naming flag are checked.
    QApplication::processEvents();
    ASSERT_EQ(switcher->looks().saved().size(), 1);
    EXPECT_EQ(switcher->looks().saved().front().name, "Kveld");
    EXPECT_FALSE(view->hasSheet());
    // The model's flag has to fall together with the sheet, or the two would disagree about
    // whether a name is being asked for.
    EXPECT_FALSE(view->view().detail().naming());
}

TEST_F(SettingsWindowViewTest, ResetAsksFirst) {
    shown();
    navigation().setPage(Page::edge);
    GalleryStyle changed = switcher->looks().current();
    // Makes the current look differ from a default one, so that keeping it and resetting it give
    // different results.
    changed.showCounter = true;
    switcher->looks().setCurrent(changed);
    ASSERT_EQ(detail().moreMenu()->actions().size(), 1);
    EXPECT_EQ(detail().moreMenu()->actions().front()->text(), "Tilbakestill utseende og oppsett …");
    detail().moreMenu()->actions().front()->trigger();
    ASSERT_TRUE(detail().alert());
    EXPECT_EQ(detail().alert()->title(), "Tilbakestill utseende og oppsett?");
    // Cancelling must leave the changed look alone and clear the resetting state, so that the
    // question can be asked again.
    detail().alert()->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(switcher->looks().current(), changed);
    EXPECT_FALSE(view->view().detail().resetting());
    detail().moreMenu()->actions().front()->trigger();
    detail().alert()->confirmButton()->click();
    QApplication::processEvents();
    // Only the confirmed second round brings back a default look.
    EXPECT_EQ(switcher->looks().current(), GalleryStyle());
}

}  // namespace
}  // namespace ovinta::test
