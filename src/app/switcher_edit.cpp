// Opening and finishing a board edit inside the panel, what the edit stores, and the way back to
// the settings window when the edit or the panel's settings button came from there.
#include "app/switcher.h"

#include "editor/gallery_editor.h"
#include "launcher/app_launcher.h"
#include "model/gallery_arrangement.h"
#include "model/gallery_library.h"
#include "model/style_book.h"
#include "panel/gallery_interaction.h"
#include "panel/switcher_panel.h"
#include "platform/bundle.h"
#include "platform/workspace.h"
#include "runtime/main_executor.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcut_tap.h"
#include "app/switcher_steps.h"
#include "windows/window_catalog.h"

#include <QUrl>

namespace ovinta {

using namespace std::chrono_literals;

namespace {
QString sourceCase(GalleryEditor::Source source) {
    return source == GalleryEditor::Source::settings ? QStringLiteral("settings") : QStringLiteral("gallery");
}
// Focus without an arrangement of its own falls back to the gallery's modules.
GalleryModuleSet boardModules(const GalleryConfiguration& config, bool focus) {
    return focus && config.focusArrangement ? config.focusArrangement->modules() : config.modules;
}
}  // namespace

// Only one edit runs at a time, and none starts during an interruption. An edit from the gallery
// carries on with the session's applications and selection; one from settings builds its own list
// and selection first. The editor is created before the windows load because loadGalleryWindows
// reads galleryEditor_ to decide how much to fetch.
void Switcher::editGallery(GalleryEditor::Source source, bool focus) {
    if (session_.interrupted() || galleryEditor_) return;
    systemSwitcherCheck_.cancel();
    systemSwitcherCheck_ = {};
    dismissLauncherPanel();
    tap_->endSession();
    // A choice still waiting for the window list would otherwise be carried out by windowsLoaded
    // in the middle of the edit.
    pendingChoice_.reset();
    const GalleryStyle& style = looks_->current();
    galleryEditor_ = std::make_unique<GalleryEditor>(library_->config(), source, focus, style.focus().contentSize(),
                                                     env_.platform.defaults);
    if (source == GalleryEditor::Source::gallery) {
        // Focus that selects applications may have loaded its windows for the widgets only, or not
        // at all. With galleryEditor_ set, this load is no longer limited to widgets.
        if (focus && !selectsWindows_) loadGalleryWindows(true);
        GallerySelection next = interaction_->value();
        if (auto index = SwitcherSteps::wrapped(next.unwrappedIndex, choiceCount())) next.index = *index;
        next.hovered.reset();
        next.isRepeating = false;
        next.lastInputLocation = pointerLocation();
        setSelection(next);
    } else {
        if (settingsWindow_) settingsWindow_->orderOut();
        // Kept for the way back: returnToSettings compares the front application with this one
        // before it takes the focus.
        origin_ = frontPid();
        apps_ = candidates(std::nullopt);
        // A new generation stops coroutines started for an earlier one, such as a return to
        // settings that is still waiting.
        ++generation_;
        setSelection(GallerySelection{});
        // Set before the load, which reads it; windowsLoaded also ignores the count unless windows
        // are being selected.
        selectsWindows_ = focus ? style.focus().perWindow : true;
        loadGalleryWindows(focus);
    }
    panel().prepare(*this, false);
    panel_->reveal();
    log([this, focus, source] {
        return QStringLiteral("edit begin focus=%1 from=%2 cards=%3 images=%4")
            .arg(reportBool(focus), sourceCase(source))
            .arg(qint64(catalog_->entries().size()))
            .arg(qint64(catalog_->images().size()));
    });
    if (reporting_) inspectPanel();
}

// Moving the editor out first makes a second call return at once and lets the code below run as
// outside an edit; showPanelAgain then prepares the panel without an editor. Cancelling takes the
// same way back as saving, only without storing anything.
void Switcher::finishGalleryEdit(bool save) {
    if (!galleryEditor_) return;
    std::unique_ptr<GalleryEditor> editor = std::move(galleryEditor_);
    const bool focus = editor->focus();
    const auto& config = library_->config();
    // Compared before anything is applied, while the library still holds the board as it was.
    const bool changed = editor->layout().tiles != GalleryArrangement(config, focus).tiles;
    if (save && focus) {
        GalleryStyle style = looks_->current();
        FocusOptions options = style.focus();
        const FocusContentSize saved = options.contentSize();
        const FocusContentSize edited = editor->content();
        if (!(saved == edited)) {
            // A size equal to the default is stored as no value instead of as a copy of the
            // default.
            options.setSavedContentSize(edited == FocusContentSize() ? std::nullopt
                                                                     : std::optional<FocusContentSize>(edited));
            style.setFocus(options);
            looks_->setCurrent(style);
        }
        // With no focus arrangement stored, saving applies the layout even when no tile was
        // changed; otherwise an unchanged board is left alone.
        if (changed || !config.focusArrangement) library_->apply(editor->layout(), true);
    } else if (save && changed) {
        library_->apply(editor->layout(), false);
    }
    log([focus, save, changed, source = editor->source()] {
        return QStringLiteral("edit finish focus=%1 save=%2 changed=%3 from=%4")
            .arg(reportBool(focus), reportBool(save), reportBool(changed), sourceCase(source));
    });
    if (editor->source() == GalleryEditor::Source::gallery) {
        if (access_->running() && sessionOpen()) {
            // Activations during the edit did not close the session, so another application may be
            // in front by now. activated() measures the next activation against this value.
            origin_ = frontPid();
            // Read again after the save, so a tabs module just added or removed takes effect at
            // once.
            const auto modules = boardModules(library_->config(), focus);
            catalog_->setTabs(modules.count(GalleryModule::tabs) > 0, apps_);
            tap_->keepOpen();
            showPanelAgain();
            if (reporting_) inspectPanel();
        } else {
            hide(false);
        }
        return;
    }
    const SettingsPage page =
        focus && navigation_->page() == SettingsPage::layout ? SettingsPage::layout : SettingsPage::gallery;
    // origin_ is copied before hide(false), while generation_ is read after it, so the coroutine
    // stops only for changes that come later than the hiding.
    const qint32 origin = origin_;
    hide(false);
    spawn(returnToSettings(QPointer<Switcher>(this), generation_, page, origin));
}

void Switcher::openPanelSettings() {
    if (galleryEditor_ || !sessionOpen()) return;
    // The request also counts while the panel is still waiting out its show delay, when
    // presentation_ holds the pending task.
    if (!panelVisible() && !presentation_.valid()) return;
    log([] { return QStringLiteral("settings requested from panel"); });
    const qint32 origin = origin_;
    hide(false);
    spawn(returnToSettings(QPointer<Switcher>(this), generation_, SettingsPage::layout, origin));
}

void Switcher::showLayoutSettings() { showSettings(SettingsPage::layout); }

// Shows the settings page, waits, and asks for the focus once more if the window did not get it.
// Everything is passed by value because the coroutine outlives its caller, and owner and
// generation are checked again after each wait.
Task<void> Switcher::returnToSettings(QPointer<Switcher> owner, qint64 generation, SettingsPage page,
                                      qint32 origin) {
    co_await sleepFor(Duration::zero());
    if (!owner || owner->generation_ != generation) co_return;
    owner->showSettings(page);
    co_await sleepFor(settingsReturnDelay);
    if (!owner || owner->generation_ != generation) co_return;
    const qint32 front = owner->frontPid();
    const qint32 own = owner->workspace_ ? owner->workspace_->processIdentifier() : 0;
    const bool frontIsOrigin = front == origin || (front == 0 && origin == 0);
    // The retry must not pull the user out of a third application. With origin 410 and own 900, a
    // front of 410 or 900 goes on and 520 stops here.
    if (!frontIsOrigin && front != own) co_return;
    auto* window = owner->settingsWindow_.get();
    if (!window || !window->isVisible() || window->isMiniaturized()) co_return;
    if (window->isKey() && front == own) co_return;
    owner->log([] { return QStringLiteral("settings retry focus"); });
    if (!owner->workspace_) co_return;
    WorkspaceOpenConfiguration configuration;
    configuration.activates = true;
    // The program opens its own bundle, so this must stay false: the aim is to activate the
    // running instance, not to start a second one.
    configuration.createsNewInstance = false;
    configuration.addsToRecentItems = false;
    configuration.promptsUserIfNeeded = false;
    QPointer<Switcher> self = owner;
    owner->workspace_->openApplication(
        QUrl::fromLocalFile(owner->env_.platform.bundle.bundlePath()), configuration,
        [self, generation, own](RunningApplicationPtr app, std::optional<QString>) {
            // The answer may arrive after the session has moved on, so the checks are repeated.
            // Comparing the process makes sure that this instance came forward and not another
            // copy of the program.
            if (!self || !app || app->processIdentifier() != own || self->generation_ != generation) return;
            if (auto* w = self->settingsWindow_.get(); w && w->isVisible() && !w->isMiniaturized())
                w->makeKeyAndOrderFront();
        });
}

}  // namespace ovinta
