// Application activations and terminations and space changes, and what they do to an open
// session; the key recorder's notice and opening a URL from the panel.
#include "app/switcher.h"

#include "editor/gallery_editor.h"
#include "launcher/app_launcher.h"
#include "launcher/launcher_panel.h"
#include "model/style_book.h"
#include "panel/gallery_interaction.h"
#include "panel/switcher_panel.h"
#include "platform/workspace.h"
#include "runtime/localization.h"
#include "shortcuts/shortcut_tap.h"
#include "windows/app_quit.h"
#include "windows/window_catalog.h"
#include "windows/window_history.h"

#include <QFileInfo>

#include <algorithm>

namespace ovinta {

using namespace std::chrono_literals;

// Logs only while reporting and for at most 2499 ms after the release: a change after 900 ms is
// written, one after 2600 ms is taken as unrelated.
void Switcher::probeActivation(const char* key) {
    if (!reporting_ || !activationProbe_) return;
    const auto [target, released] = *activationProbe_;
    if (now() - released > 2499ms) return;
    log([this, target, released, key] {
        return QStringLiteral("activation target=%1 %2=%3 front=%4")
            .arg(target)
            .arg(QString::fromLatin1(key))
            .arg(reportMs(now() - released))
            .arg(reportBool(frontPid() == target));
    });
}

void Switcher::activated(const RunningApplicationPtr& application) {
    if (!application) return;
    const qint32 pid = application->processIdentifier();
    const bool own = workspace_ && pid == workspace_->processIdentifier();
    if (activationProbe_ && activationProbe_->first == pid) probeActivation("workspaceMs");
    const bool regular = application->activationPolicy() == ActivationPolicy::regular && !own;
    // This program is excluded from regular above, so its own activations do not enter the history
    // here.
    if (regular && pid > 0) history_.activated(pid);
    if (own) applicationDidBecomeActive();
    if (access_->running() && historyFollowsWindows()) followFrontWindow();
    // The program itself coming forward under its own quit dialog keeps the session.
    const bool quitDialog = own && (tap_->confirmingQuit() || quitAlert_);
    // The application the session started over may come forward again without ending it, and an
    // open edit outlasts every activation.
    if (!quitDialog && !galleryEditor_ && sessionOpen() && pid != origin_) {
        log([] { return QStringLiteral("dismiss external-activation"); });
        hide(false);
    }
    if (regular) prepareThumbnails();
}

void Switcher::terminated(const RunningApplicationPtr& application) {
    if (!application) return;
    const qint32 pid = application->processIdentifier();
    history_.terminated(pid);
    windowHistory_->terminated(pid);
    thumbnails_->invalidate(pid);
    removeTerminatedApp(application);
}

// Works only on a visible panel outside an edit. The selection is moved first, because index and
// owners both count positions in apps_ as it was before the erase.
void Switcher::removeTerminatedApp(const RunningApplicationPtr& application) {
    auto it = std::find(apps_.begin(), apps_.end(), application);
    if (galleryEditor_ || it == apps_.end() || !panelVisible()) return;
    const int index = int(it - apps_.begin());
    // Holds the application index behind each choice. Two windows of the first application and one
    // of the second give 0, 0, 1; when applications are selected, three of them give 0, 1, 2.
    std::vector<int> owners;
    if (selectsWindows_)
        for (const auto& e : catalog_->entries()) owners.push_back(e.appIndex);
    else
        for (int i = 0; i < int(apps_.size()); ++i) owners.push_back(i);
    GallerySelection next = interaction_->value();
    next.removeApp(index, owners, pointerLocation().value_or(QPointF()));
    setSelection(next);
    apps_.erase(it);
    if (apps_.empty()) {
        hide(false);
        return;
    }
    const qint32 own = workspace_ ? workspace_->processIdentifier() : 0;
    // After a requested quit the panel closes once none of the remaining applications can be quit
    // from it.
    if (quitRequested_ && std::none_of(apps_.begin(), apps_.end(), [own](const RunningApplicationPtr& a) {
            return AppQuit::make(a, own).has_value();
        })) {
        hide(false);
        return;
    }
    // A discovery still running was started with the old list, so it begins again with the
    // shortened apps_. A finished catalog only drops the one application, by its index from before
    // the erase.
    if (catalog_->discovering())
        loadGalleryWindows(looks_->current().layout == GalleryStyle::Layout::focus);
    else
        catalog_->removeApp(index, application->processIdentifier());
    // With the force-quit sheet open the panel is left alone; the sheet's answer calls
    // showPanelAgain itself.
    if (!quitAlert_) showPanelAgain();
}

void Switcher::spaceChanged() {
    ++spaces_;
    probeActivation("spaceMs");
    if (access_->running())
        log([this] { return QStringLiteral("space n=%1 showing=%2").arg(spaces_).arg(reportBool(sessionOpen())); });
    // Purged on every space change, but prepared anew below only when no session is open.
    thumbnails_->purge();
    if (sessionOpen()) {
        if (reporting_) inspectPanel();
    } else {
        prepareThumbnails();
    }
}

// sessionChanged reads recordingShortcut_ to keep the launcher suspended when an interruption ends
// during a recording.
void Switcher::recordingShortcut(bool recording) {
    tap_->setRecording(recording);
    recordingShortcut_ = recording;
    if (recording) {
        suspendLauncher();
        return;
    }
    // In the opposite case, a recording that ends during an interruption, the launcher stays
    // suspended and sessionChanged resumes it later.
    if (session_.interrupted()) return;
    launcher_->resume();
}

void Switcher::open(const QUrl& url) {
    hide(false);
    // Without a workspace the URL counts as not opened, and the message is shown as for a failed
    // attempt.
    if (workspace_ && workspace_->open(url)) return;
    access_->setMessage(L(QStringLiteral("Kunne ikke åpne %@."), QFileInfo(url.path()).fileName()));
}

}  // namespace ovinta
