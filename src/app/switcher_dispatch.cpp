// Every switcher action ends here: the gate, the editor's table and the session's table, the
// steps that open and move a session, the pointer's hover and the settings' "show now".
#include "app/switcher.h"

#include "app/switcher_steps.h"
#include "automation/automation_store.h"
#include "editor/gallery_editor.h"
#include "launcher/app_launcher.h"
#include "launcher/launcher_panel.h"
#include "model/gallery_arrangement.h"
#include "model/style_book.h"
#include "panel/gallery_interaction.h"
#include "panel/switcher_panel.h"
#include "platform/screens.h"
#include "platform/workspace.h"
#include "runtime/main_executor.h"
#include "shortcuts/shortcut_tap.h"
#include "windows/window_catalog.h"

namespace ovinta {

using namespace std::chrono_literals;

namespace {
// Routes actions through handle(), which first drops those the current state does not allow, then
// uses one switch while the gallery editor is open and another otherwise. Steps go to step(),
// which opens a session when apps_ is empty and otherwise moves the selection; commits go to
// choose(), and pointer hover edits the same selection. apps_, origin_ and generation_ describe
// the session, and a delayed task compares generation_ to tell whether its session has been
// replaced. Tiles can stand for windows, so a tile index passes through appIndex() before it is
// used on apps_.
QString stepSource(ShortcutFilter::Action::Kind kind, bool fromButton) {
    using Kind = ShortcutFilter::Action::Kind;
    switch (kind) {
    case Kind::repeatedStep: return QStringLiteral("repeat");
    case Kind::arrow: return QStringLiteral("arrow");
    case Kind::extra: return QStringLiteral("extra");
    default: return fromButton ? QStringLiteral("button") : QStringLiteral("cmdTab");
    }
}

// The caller passes only cancel, outsideClick and dismiss, so the default case means dismiss.
QString actionCase(ShortcutFilter::Action::Kind kind) {
    using Kind = ShortcutFilter::Action::Kind;
    switch (kind) {
    case Kind::cancel: return QStringLiteral("cancel");
    case Kind::outsideClick: return QStringLiteral("outsideClick");
    default: return QStringLiteral("dismiss");
    }
}
}  // namespace

void Switcher::handle(const ShortcutFilter::Action& action, bool fromButton, Instant pressedAt) {
    using Kind = ShortcutFilter::Action::Kind;
    // Automation rules and the launcher work without a running switcher; the other kinds need one.
    if (!access_->running() && action.kind != Kind::automation && action.kind != Kind::launcher) return;
    if (quitAlert_) return;
    if (galleryEditor_) {
        switch (action.kind) {
        case Kind::automation: automations_->trigger(action.rule); return;
        case Kind::cycle:
            // Command-Tab while editing brings the editor forward instead of starting a session.
            tap_->endSession();
            dismissLauncherPanel();
            if (panel_) panel_->reveal();
            return;
        case Kind::launcher: toggleLauncher(); return;
        default: return;
        }
    }
    switch (action.kind) {
    case Kind::automation:
        // The session is closed before the rule is triggered, so the rule does not start with the
        // switcher still open.
        if (sessionOpen()) hide(false);
        automations_->trigger(action.rule);
        return;
    case Kind::cycle:
    case Kind::repeatedStep:
    case Kind::arrow:
    case Kind::extra: step(action, fromButton, pressedAt); return;
    case Kind::launcher:
        toggleLauncher();
        log([this] {
            auto* panel = launcher_->panel();
            return QStringLiteral("spotlight panel=") + reportBool(panel && panel->isVisible());
        });
        return;
    case Kind::quitSelection: quitSelectedApp(); return;
    case Kind::release:
        // Letting go of the key only stops this check and reports; the commit comes as a
        // chooseOnRelease action of its own.
        systemSwitcherCheck_.cancel();
        systemSwitcherCheck_ = {};
        if (sessionOpen()) {
            log([] { return QStringLiteral("command released"); });
            if (reporting_) inspectPanel();
        }
        return;
    case Kind::chooseOnRelease: commitOnRelease(pressedAt); return;
    case Kind::commandTap: choose(interaction_->value().index, Selection::commandTap); return;
    case Kind::customKey: choose(interaction_->value().index, Selection::customKey); return;
    case Kind::choose: choose(interaction_->value().index, Selection::enter); return;
    case Kind::cancel:
    case Kind::outsideClick:
    case Kind::dismiss: {
        if (!sessionOpen()) return;
        // Saved before hide(), so the reports compare with the application that was in front when
        // the session opened.
        const qint32 origin = origin_;
        hide(action.kind != Kind::dismiss);
        log([this, kind = action.kind, origin] {
            return QStringLiteral("cancel source=%1 keptFocus=%2 visible=%3")
                .arg(actionCase(kind), reportBool(frontPid() == origin), reportBool(panelVisible()));
        });
        if (action.kind == Kind::outsideClick) {
            QPointer<Switcher> self(this);
            // The log above reads the focus right after closing; this task reads it again later,
            // when the click itself may have moved it.
            spawn(outsideClickReport(self, generation_, origin));
        }
        return;
    }
    case Kind::settings: openPanelSettings(); return;
    }
}

Task<void> Switcher::outsideClickReport(QPointer<Switcher> owner, qint64 generation, qint32 origin) {
    co_await sleepFor(300ms);
    // The switcher may be gone after the sleep, or a newer session may own the panel; either way
    // the report is dropped.
    if (!owner || owner->generation_ != generation) co_return;
    owner->log([s = owner.data(), origin] {
        return QStringLiteral("outsideClick keptFocus=%1 visible=%2")
            .arg(reportBool(s->frontPid() == origin), reportBool(s->panelVisible()));
    });
}

void Switcher::step(const ShortcutFilter::Action& action, bool fromButton, Instant pressedAt) {
    using Kind = ShortcutFilter::Action::Kind;
    if (auto* panel = launcher_->panel(); panel && panel->isVisible()) dismissLauncherPanel();
    const std::size_t previousCount = apps_.size();
    const bool hadPendingChoice = pendingChoice_.has_value();
    // A further step means the user is still choosing, so a commit waiting for the window list is
    // withdrawn.
    pendingChoice_.reset();
    // An empty apps_ is what marks the session as not yet open.
    const bool opening = previousCount == 0;
    int count = 0;
    int base = 0;
    if (!opening) {
        count = choiceCount();
        base = interaction_->value().unwrappedIndex;
    } else {
        activationProbe_.reset();
        panel().cancelTransition();
        // Read before the list is built, since the starting position below depends on where this
        // application stands in it.
        origin_ = frontPid();
        apps_ = candidates(std::nullopt);
        // With nothing to switch to, no session opens and generation_ keeps its value.
        if (apps_.empty()) {
            hide(false);
            return;
        }
        log([first = apps_[0]->processIdentifier(), second = apps_.size() > 1 ? apps_[1]->processIdentifier() : 0] {
            return QStringLiteral("order first=%1 second=%2").arg(first).arg(second);
        });
        // From here on, delayed checks belonging to the previous session see a different number
        // and stop.
        ++generation_;
        const GalleryStyle& style = looks_->current();
        // The highlighted tile is what release activates: windows only where the panel draws them.
        selectsWindows_ = style.switchesWindows() && panel().drawsWindowEntries(style);
        if (selectsWindows_) loadGalleryWindows(style.layout == GalleryStyle::Layout::focus);
        // Counted only after the tile kind is settled and window loading has been started, because
        // tiles may be windows rather than applications.
        count = choiceCount();
        if (style.layout == GalleryStyle::Layout::focus)
            log([this] {
                const auto& config = library_->config();
                const auto modules = config.focusArrangement ? config.focusArrangement->modules() : config.modules;
                return QStringLiteral("focus row windows=%1 apps=%2 modules=%3 unified=%4")
                    .arg(reportBool(selectsWindows_))
                    .arg(qint64(apps_.size()))
                    .arg(qint64(modules.size()))
                    .arg(reportBool(looks_->current().focus().unified));
            });
        // positionOf() gives no value when the front application is not among the candidates, and
        // base() has to handle that case.
        base = SwitcherSteps::base(positionOf(apps_, origin_), action.step);
    }
    // Not wrapped here: with five tiles, an unwrapped index of 4 and a step of +1 give 5, one past
    // the last tile. stepped() receives the count along with it.
    const int target = base + action.step;
    setSelection(SwitcherSteps::stepped(interaction_->value(), target, count, action.kind == Kind::repeatedStep,
                                        pointerLocation()));
    // The first step schedules the panel. A later one presents it directly if a presentation task
    // is held or if a waiting commit had taken the panel down.
    if (opening)
        schedulePanel(fromButton, pressedAt);
    else if (hadPendingChoice || presentation_.valid())
        presentSwitcher(pressedAt);
    else
        watchSystemSwitcher();
    log([this, opening, source = stepSource(action.kind, fromButton), step = action.step] {
        const int index = interaction_->value().index;
        const int app = appIndex(index);
        // An index without an application is logged as target 0.
        const qint32 target = app >= 0 && app < int(apps_.size()) ? apps_[std::size_t(app)]->processIdentifier() : 0;
        return QStringLiteral("%1 source=%2 step=%3 index=%4 count=%5 apps=%6 origin=%7 target=%8 space=%9")
            .arg(opening ? QStringLiteral("open") : QStringLiteral("cycle"), source)
            .arg(step)
            .arg(index)
            .arg(choiceCount())
            .arg(qint64(apps_.size()))
            .arg(origin_)
            .arg(target)
            .arg(spaces_);
    });
    if (reporting_) inspectPanel();
}

void Switcher::commitOnRelease(Instant pressedAt) {
    if (quitRequested_) {
        const int i = appIndex(interaction_->value().index);
        // Compared by application, so with window tiles any window of the quitting application
        // closes the switcher.
        if (i >= 0 && i < int(apps_.size()) && apps_[std::size_t(i)] == quitRequested_) {
            // Releasing over an application being quit closes the switcher without switching.
            hide(false);
            return;
        }
    }
    // Set only while reporting, so activate() logs its release timing only then.
    if (reporting_) releasedAt_ = pressedAt;
    choose(interaction_->value().index, Selection::commandRelease);
}

// Maps a tile to a position in apps_. If three window tiles belong to applications 0, 0 and 1,
// tile 2 gives 1; with application tiles, 2 stays 2. An index outside the entries comes back
// unchanged, so callers must check the range themselves.
int Switcher::appIndex(int index) const {
    const auto& entries = catalog_->entries();
    if (selectsWindows_ && index >= 0 && index < int(entries.size())) return entries[std::size_t(index)].appIndex;
    return index;
}

void Switcher::pointerChanged(int index, bool inside, QPointF location) {
    if (galleryEditor_) return;
    const int app = appIndex(index);
    if (app < 0 || app >= int(apps_.size())) return;
    // Hover counts only once the panel is revealed; a pointer resting where it will appear must
    // not change the selection.
    if (!panel_ || !panel_->isRevealed()) return;
    GallerySelection next = interaction_->value();
    // Leaving clears the hover only if it still belongs to that tile. If tile 3 is entered before
    // the leave of tile 2 arrives, the late event changes nothing.
    if (inside)
        next.point(index, location, preferences_->pointerSelects());
    else if (next.hovered && *next.hovered == index)
        next.hovered.reset();
    setSelection(next);
}

void Switcher::showNow() {
    if (!access_->running() || galleryEditor_ || sessionOpen()) return;
    // No shortcut is being held here, so the tap is told to keep the session open before the step
    // that opens it.
    tap_->keepOpen();
    handle(ShortcutFilter::Action::cycle(+1), true, now());
}

void Switcher::setSelection(const GallerySelection& selection) {
    // An equal value is not written again, so setValue() runs only for a real change.
    if (!(interaction_->value() == selection)) interaction_->setValue(selection);
}

std::optional<QPointF> Switcher::pointerLocation() const {
    return env_.platform.screens.pointerLocation();
}

qint32 Switcher::frontPid() const {
    auto front = workspace_ ? workspace_->frontmostApplication() : nullptr;
    // Zero stands for no frontmost application, also when there is no workspace.
    return front ? front->processIdentifier() : 0;
}

bool Switcher::panelVisible() const { return panel_ && panel_->isRevealed(); }

void Switcher::dismissLauncherPanel() {
    if (auto* panel = launcher_->panel()) panel->dismiss();
    // The failure mark is cleared even when no panel exists.
    launcher_->setLoadFailed(false);
}

std::optional<int> Switcher::positionOf(const std::vector<RunningApplicationPtr>& apps, qint32 pid) {
    for (std::size_t i = 0; i < apps.size(); ++i)
        if (apps[i]->processIdentifier() == pid) return int(i);
    // No match is kept apart from position 0, which is a valid place in the list.
    return std::nullopt;
}

}  // namespace ovinta
