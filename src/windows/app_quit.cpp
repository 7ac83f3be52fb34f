/*
 * Turns a selected row into an application that may be quit, and builds the texts for confirming a
 * forced quit. The selection is first resolved to an index into the application list, then passes
 * through the same eligibility checks as a direct request. The constructor is private, so those
 * checks run before an instance is built, and the confirmation can use its application without a
 * null test.
 */
#include "windows/app_quit.h"

#include "runtime/localization.h"

namespace ovinta {

std::optional<AppQuit> AppQuit::make(RunningApplicationPtr application, qint32 ownPid) {
    if (!application) return std::nullopt;
    if (application->activationPolicy() != ActivationPolicy::regular) return std::nullopt;
    if (application->isTerminated()) return std::nullopt;
    qint32 pid = application->processIdentifier();
    // Needs a real process identifier and excludes this program itself.
    if (pid <= 0 || pid == ownPid) return std::nullopt;
    if (application->bundleIdentifier() == QString::fromLatin1(finderIdentifier)) return std::nullopt;
    return AppQuit(std::move(application));
}

std::optional<AppQuit> AppQuit::selected(int index, const std::vector<RunningApplicationPtr>& apps,
                                         const std::vector<GalleryEntry>* windows, qint32 ownPid) {
    if (windows) {
        if (index < 0 || index >= int(windows->size())) return std::nullopt;
        const GalleryEntry& entry = (*windows)[std::size_t(index)];
        // From here `index` counts applications, no longer rows: row 4 with `appIndex` 1 continues
        // as 1.
        index = entry.appIndex;
        if (entry.window) {
            if (index < 0 || index >= int(apps.size())) return std::nullopt;
            // The list slot must still hold the process that owns the window; otherwise the quit
            // would reach a different application from the one the row shows.
            if (!apps[std::size_t(index)] || apps[std::size_t(index)]->processIdentifier() != entry.window->pid)
                return std::nullopt;
        }
    }
    // Covers the cases not yet bounds-checked: a row without a window, and a plain application
    // index.
    if (index < 0 || index >= int(apps.size())) return std::nullopt;
    return make(apps[std::size_t(index)], ownPid);
}

QString AppQuit::displayName(const RunningApplication& application) {
    if (auto name = application.localizedName()) return *name;
    return L(QStringLiteral("App"));
}

ForceQuitConfirmation AppQuit::confirmation() const {
    ForceQuitConfirmation c;
    c.icon = application_->icon();
    c.message = L(QStringLiteral("Tving %@ til å avslutte?"), displayName(*application_));
    c.informative = L(QStringLiteral("Alle vinduer i appen lukkes. Ulagrede endringer kan gå tapt."));
    c.cancelTitle = L(QStringLiteral("Avbryt"));
    c.forceTitle = L(QStringLiteral("Tving avslutning"));
    return c;
}

}  // namespace ovinta
