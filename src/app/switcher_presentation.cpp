// When the panel of a session is prepared and shown, the session's window list, and the hand-over
// of the Command hold to the system's own switcher.
#include "app/switcher.h"

#include "app/show_delay.h"
#include "app/switcher_steps.h"
#include "editor/gallery_editor.h"
#include "model/gallery_arrangement.h"
#include "model/style_book.h"
#include "panel/gallery_interaction.h"
#include "panel/switcher_panel.h"
#include "runtime/main_executor.h"
#include "shortcuts/shortcut_tap.h"
#include "windows/system_switcher.h"
#include "windows/window_catalog.h"
#include "windows/window_history.h"

namespace ovinta {
namespace {

// How long the launch or a change must have settled before the panel is drawn out of sight.
constexpr Duration rehearsalDelay = std::chrono::seconds(1);

// What a rehearsal prepares the panel for: the applications and selection a press would open
// with now. It takes no commands.
class RehearsalHost final : public CommandlessHost<PanelHost> {
public:
    // The selection is copied into an interaction of the host's own, so a rehearsal can't move the
    // real one. The owner is held by reference and must outlive the host.
    RehearsalHost(PanelHost& owner, std::vector<RunningApplicationPtr> apps, qint32 origin,
                  const GallerySelection& selection)
        : owner_(owner), apps_(std::move(apps)), origin_(origin) {
        interaction_.setValue(selection);
    }
    // life_ dies with the host at the end of rehearsePanel, and the tie to the rehearsal ends
    // there for whatever uses it as its lifetime.
    QObject* lifetime() override { return &life_; }
    std::vector<RunningApplicationPtr> apps() const override { return apps_; }
    qint32 origin() const override { return origin_; }
    GalleryStyle style() const override { return owner_.style(); }
    GalleryInteraction& interaction() override { return interaction_; }
    bool pointerSelects() const override { return owner_.pointerSelects(); }
    bool selectOnRelease() const override { return owner_.selectOnRelease(); }
    QString confirmationLabel() const override { return owner_.confirmationLabel(); }
    PanelEditor* galleryEditor() override { return nullptr; }
    // Nothing to observe: the host's applications and selection are fixed for the one rehearsal.
    Subscription observe(std::function<void()>) override { return {}; }

private:
    PanelHost& owner_;
    QObject life_;
    GalleryInteraction interaction_;
    std::vector<RunningApplicationPtr> apps_;
    qint32 origin_;
};

}  // namespace

void Switcher::scheduleRehearsal() {
    rehearsal_.cancel();
    rehearsal_ = spawn(rehearseLater(QPointer<Switcher>(this)));
}

Task<void> Switcher::rehearseLater(QPointer<Switcher> owner) {
    const bool settled = co_await sleepFor(rehearsalDelay);
    // A cancelled wait ends here, which is how a newer schedule replaces this one.
    if (!settled || !owner) co_return;
    owner->rehearsePanel();
}

void Switcher::rehearsePanel() {
    // A rehearsal uses the same panel as a real session, so it gives way to an open session, a
    // waiting choice and an edit.
    if (terminated_ || !access_->running() || sessionOpen() || pendingChoice_ || galleryEditor_) return;
    if (panel_ && (panel_->isPrepared() || panel_->isRevealed())) return;
    auto apps = candidates(std::nullopt);
    if (apps.empty()) return;
    // The selection of Command-Tab pressed now.
    const qint32 origin = frontPid();
    // apps.size() has to be read here, before apps is moved into the host below.
    const GallerySelection selection = SwitcherSteps::stepped(
        GallerySelection{}, SwitcherSteps::base(positionOf(apps, origin), 1) + 1, int(apps.size()), false, pointerLocation());
    RehearsalHost host(*this, std::move(apps), origin, selection);
    panel().rehearse(host);
}

// The pending task is kept in presentation_ so that presentSwitcher can cancel it and
// openPanelSettings can tell that a panel is on its way. Without a delay the panel is presented at
// once.
void Switcher::schedulePanel(bool fromButton, Instant pressedAt) {
    if (auto delay = ShowDelay::forSession(env_.platform.defaults, fromButton, preferences_->selectOnRelease())) {
        presentation_ = spawn(showAfterDelay(QPointer<Switcher>(this), generation_, pressedAt, *delay));
        return;
    }
    presentSwitcher(pressedAt);
}

// Prepares the panel at the first moment and reveals it at the second. Both count from pressedAt,
// so slow preparation does not push the reveal back: with moments at 60 and 100 ms and 25 ms of
// preparing, only 15 ms of waiting remain.
Task<void> Switcher::showAfterDelay(QPointer<Switcher> owner, qint64 generation, Instant pressedAt, ShowDelay delay) {
    if (!co_await sleepUntil(delay.stageAt(pressedAt), ShowDelay::tolerance)) co_return;
    // The session may have ended or been replaced during the wait; a different generation means
    // that this press no longer counts.
    if (!owner || owner->generation_ != generation || !owner->tap_->showing()) co_return;
    owner->prepareSwitcher(true);
    if (!owner->tap_->showing() || !owner->panel().isPrepared()) co_return;
    owner->log([s = owner.data(), pressedAt] {
        return QStringLiteral("switch preparedMs=%1").arg(reportMs(s->now() - pressedAt));
    });
    if (!co_await sleepUntil(delay.revealAt(pressedAt), ShowDelay::tolerance)) co_return;
    if (!owner || owner->generation_ != generation) co_return;
    // presentSwitcher begins by cancelling presentation_, which is this very coroutine, so the
    // handle is let go first.
    owner->presentation_ = {};
    owner->presentSwitcher(pressedAt);
}

// Both the immediate and the delayed path end here. If the delayed one has already prepared the
// panel, prepareSwitcher returns at once and only the reveal is left.
void Switcher::presentSwitcher(Instant pressedAt) {
    presentation_.cancel();
    presentation_ = {};
    if (!tap_->showing() || pendingChoice_ || galleryEditor_ || !sessionOpen()) return;
    prepareSwitcher(false);
    // Checked again because the session can stop showing while the panel is being prepared.
    if (!tap_->showing() || !panel().isPrepared()) return;
    panel_->reveal();
    // The areas depend on the number of choices, so windowsLoaded sets them again when a focus
    // list arrives.
    tap_->setPanelAreas(panel_->clickAreas(choiceCount()));
    watchSystemSwitcher();
    log([this, pressedAt] {
        return QStringLiteral("switch panel presented requestMs=%1").arg(reportMs(now() - pressedAt));
    });
    if (reporting_) spawn(awaitCompositor(QPointer<Switcher>(this), generation_, pressedAt));
}

Task<void> Switcher::awaitCompositor(QPointer<Switcher> owner, qint64 generation, Instant pressedAt) {
    // Measures only: when the revealed panel's window first reports itself on screen.
    for (int attempt = 0; attempt < 70; ++attempt) {
        // The first look comes at once and each later one after a 4 ms pause, so the 70 attempts
        // span at least 276 ms before the measurement is given up without a log line.
        if (attempt > 0 && !co_await sleepFor(std::chrono::milliseconds(4))) co_return;
        if (!owner || owner->generation_ != generation || !owner->panelVisible()) co_return;
        const auto window = owner->panelWindowState();
        // Only a window that reports itself off screen is waited for; with no window state to ask,
        // the time is logged right away.
        if (window && !window->onScreen) continue;
        owner->log([s = owner.data(), pressedAt] {
            return QStringLiteral("switch compositorReadyMs=%1").arg(reportMs(s->now() - pressedAt));
        });
        co_return;
    }
}

// With stage set, the panel is prepared ahead of its reveal. A panel already prepared is kept as
// it is, so calling this twice in one session is harmless.
void Switcher::prepareSwitcher(bool stage) {
    SwitcherPanel& p = panel();
    if (p.isPrepared()) return;
    const GalleryStyle& style = looks_->current();
    // Focus that selects applications loads windows only when something on the board needs them:
    // row titles, conversations or tabs. With none of these the list stays empty and no load is
    // started.
    if (style.layout == GalleryStyle::Layout::focus && !selectsWindows_ && catalog_->entries().empty()) {
        const auto& config = library_->config();
        const auto modules = config.focusArrangement ? config.focusArrangement->modules() : config.modules;
        const bool titles = style.showRowTitle() && style.displayedNames() != GalleryStyle::Names::none;
        if (titles || modules.count(GalleryModule::conversations) || modules.count(GalleryModule::tabs))
            loadGalleryWindows(true);
    }
    QPointer<Switcher> self(this);
    // Lets the panel ask whether it is still wanted; once the coordinator is gone the answer is
    // no.
    p.prepare(*this, stage, [self] { return self && self->tap_->showing(); });
}

// One watch runs at a time, and only while the Command hold lasts that it could hand over. A
// window or display number of 0 means none, so there is nothing to compare an overlay with.
void Switcher::watchSystemSwitcher() {
    if (systemSwitcherCheck_.valid() || !panel_ || !panel_->isRevealed() || !tap_->commandHeld()) return;
    const auto where = panelWindowState();
    if (!where || where->window < 1 || where->display == 0) return;
    systemSwitcherCheck_ =
        spawn(watchForSystemSwitcher(QPointer<Switcher>(this), where->window, where->display));
}

Task<void> Switcher::watchForSystemSwitcher(QPointer<Switcher> owner, quint32 window, quint32 display) {
    const bool seen = co_await SystemSwitcher::waitForOverlay(WindowServices::of(owner->env_.platform), window, display);
    auto state = co_await currentTask();
    // Whoever cancels the watch also clears systemSwitcherCheck_, which may hold a newer watch by
    // now. A cancelled task must therefore leave before the next line.
    if (!owner || state->isCancelled()) co_return;
    // Cleared even when no overlay was seen, since watchSystemSwitcher starts nothing while the
    // handle is valid.
    owner->systemSwitcherCheck_ = {};
    if (!seen || !owner->panel_ || !owner->panel_->isRevealed() || owner->galleryEditor_) co_return;
    // The tap has to give up the hold first; if it declines, the panel stays open.
    if (!owner->tap_->yieldToSystem()) co_return;
    owner->hide(false);
    owner->shortcutLog_.log(QStringLiteral("Handed off current Command hold to Dock"));
    owner->log([] { return QStringLiteral("switch handed off to Dock"); });
}

void Switcher::loadGalleryWindows(bool focus) {
    const GalleryStyle& style = looks_->current();
    const auto& config = library_->config();
    auto modules = focus && config.focusArrangement ? config.focusArrangement->modules() : config.modules;
    const bool titles = style.showRowTitle() && style.displayedNames() != GalleryStyle::Names::none;
    // The short load is enough only when focus selects applications, shows no row titles and is
    // not being edited. Turning on titles or opening the editor makes this false.
    const bool widgetsOnly = focus && !selectsWindows_ && !titles && !galleryEditor_;
    WindowSnapshot::Ordering ordering{config.windowOrder(), windowHistory_->recent()};
    QPointer<Switcher> self(this);
    catalog_->start(apps_, *library_, *thumbnails_, std::move(ordering), !focus, std::move(modules), widgetsOnly,
                    [self, focus](int count) {
                        // The result may arrive after the coordinator is gone. focus is the value
                        // this load was started with, not the style at the time of arrival.
                        if (self) self->windowsLoaded(count, focus);
                    },
                    reportSink());
}

// The selection is fitted to the new count first, because the waiting choice below takes its index
// from it. When applications are selected, the window count changes nothing here.
void Switcher::windowsLoaded(int count, bool focus) {
    if (!selectsWindows_) return;
    setSelection(SwitcherSteps::refitted(interaction_->value(), count));
    if (focus && !galleryEditor_ && panel_ && panel_->isRevealed()) tap_->setPanelAreas(panel_->clickAreas(count));
    // A choice made before the list was ready has waited in pendingChoice_ and is carried out now.
    if (pendingChoice_) choose(interaction_->value().index, *pendingChoice_);
}

}  // namespace ovinta
