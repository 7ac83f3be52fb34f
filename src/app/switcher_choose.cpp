// Turning a commit into an activation: the chosen application, window or tab comes forward, the
// session ends with the panel's fade-out, and 1.1 s later the status tells whether it took.
#include "app/switcher.h"

#include "editor/gallery_editor.h"
#include "panel/gallery_interaction.h"
#include "panel/switcher_panel.h"
#include "platform/workspace.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"
#include "shortcuts/shortcut_tap.h"
#include "windows/window_access.h"
#include "windows/window_catalog.h"

namespace ovinta {

namespace {
// Commits a selection: choose() decides whether the index means an application or a window,
// chooseWindow() turns a window entry into its application, and activate() brings that application
// forward and closes the session. When the keyboard commits while windows are still being read,
// the choice is parked in pendingChoice_ instead. Focusing the exact window and checking the
// result run as separate tasks after activate() has returned, so they hold the switcher weakly and
// test it after each wait.
QString selectionCase(PanelHost::Selection via) {
    switch (via) {
    case PanelHost::Selection::click: return QStringLiteral("click");
    case PanelHost::Selection::enter: return QStringLiteral("enter");
    case PanelHost::Selection::commandRelease: return QStringLiteral("commandRelease");
    case PanelHost::Selection::commandTap: return QStringLiteral("commandTap");
    case PanelHost::Selection::customKey: return QStringLiteral("customKey");
    }
    return {};
}
}  // namespace

void Switcher::choose(int index, Selection via) {
    if (galleryEditor_) return;
    const GallerySelection& selection = interaction_->value();
    // True when pointer selection is on and the committed tile is the one under the pointer.
    const bool pointed = preferences_->pointerSelects() && selection.hovered && *selection.hovered == index;
    if (!selectsWindows_) {
        // Without window tiles the index already counts applications and needs no mapping.
        activate(index, via, std::nullopt, std::nullopt);
        return;
    }
    // A click or a hovered tile points at an entry the user can see, so it is committed at once
    // even during discovery.
    if (catalog_->discovering() && via != Selection::click && !pointed) {
        // The window list is still being read: the commit waits for it, without the panel.
        systemSwitcherCheck_.cancel();
        systemSwitcherCheck_ = {};
        presentation_.cancel();
        presentation_ = {};
        pendingChoice_ = via;
        if (panel_) panel_->dismiss(false);
        // The tap's session ends here, but hide() is not called, because the later commit still
        // needs apps_ and the selection.
        tap_->endSession();
        return;
    }
    chooseWindow(index, via, std::nullopt);
}

void Switcher::chooseWindow(int index, Selection via, std::optional<TabRef> tab) {
    const auto& entries = catalog_->entries();
    // The index can be past the end when the catalog holds fewer entries than expected; nothing is
    // activated then.
    if (index < 0 || index >= int(entries.size())) return;
    const GalleryEntry& entry = entries[std::size_t(index)];
    activate(entry.appIndex, via, entry.window, std::move(tab));
}

void Switcher::activate(int index, Selection via, std::optional<WindowRef> window, std::optional<TabRef> tab) {
    if (galleryEditor_ || index < 0 || index >= int(apps_.size())) return;
    // A copy of the pointer, so the application stays usable after hide() and can be handed to the
    // delayed check.
    const RunningApplicationPtr app = apps_[std::size_t(index)];
    const qint32 target = app->processIdentifier();
    std::optional<Instant> released;
    if (via == Selection::commandRelease && releasedAt_) {
        released = releasedAt_;
        activationProbe_ = std::make_pair(target, *released);
    }
    const Instant requested = now();
    // Activation is requested before hide(), so cleanup does not delay it. A terminated
    // application counts as not accepted, yet the session still closes.
    const bool accepted = !app->isTerminated() && app->activate(0);
    const Instant returned = now();
    hide(true);
    if (released)
        log([this, target, r = *released, requested, returned] {
            // Times count from the key release: a request 4 ms after it that returns at 10 ms
            // reports those two figures. The last one is read after hide().
            return QStringLiteral("activation target=%1 requestMs=%2 returnedMs=%3 cleanupDoneMs=%4")
                .arg(target)
                .arg(reportMs(requested - r))
                .arg(reportMs(returned - r))
                .arg(reportMs(now() - r));
        });
    if (window && window->access && !app->isTerminated())
        spawn(focusWindow(QPointer<Switcher>(this), *window, tab));
    log([this, via, target, accepted] {
        return QStringLiteral("select source=%1 target=%2 accepted=%3 visible=%4")
            .arg(selectionCase(via))
            .arg(target)
            .arg(reportBool(accepted), reportBool(panelVisible()));
    });
    spawn(verifyActivation(QPointer<Switcher>(this), generation_, app));
}

Task<void> Switcher::focusWindow(QPointer<Switcher> owner, WindowRef window, std::optional<TabRef> tab) {
    // Not tied to the session: a new one may have started meanwhile.
    auto access = window.access;
    const bool withTab = tab.has_value();
    // window and tab are moved away in this call, so access and withTab were taken beforehand.
    const bool focused = co_await access->focus(std::move(window), std::move(tab));
    if (owner)
        owner->log([focused, withTab] {
            return QStringLiteral("focus window=%1 tab=%2").arg(reportBool(focused), reportBool(withTab));
        });
}

Task<void> Switcher::verifyActivation(QPointer<Switcher> owner, qint64 generation, RunningApplicationPtr app) {
    co_await sleepFor(activationCheckDelay);  // a cancelled sleep checks all the same
    // A session opened during the wait has raised generation_, and the old result must not replace
    // the newer status.
    if (!owner || owner->generation_ != generation) co_return;
    const qint32 target = app->processIdentifier();
    owner->log([s = owner.data(), target] {
        const qint32 front = s->frontPid();
        return QStringLiteral("result target=%1 front=%2 match=%3 space=%4")
            .arg(target)
            .arg(front)
            .arg(reportBool(front == target))
            .arg(s->spaces_);
    });
    auto front = owner->workspace_ ? owner->workspace_->frontmostApplication() : nullptr;
    // No frontmost application counts as a failed switch, just like a different one.
    if (!front || front->processIdentifier() != target) {
        owner->access_->setMessage(QString::fromUtf8(messageNotFocused));
        co_return;
    }
    const auto name = app->localizedName();
    owner->access_->setMessage(L(QStringLiteral("Byttet til %@."), name ? *name : L(QStringLiteral("valgt app"))));
}

}  // namespace ovinta
