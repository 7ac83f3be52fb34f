/*
 * Starts the updater and copies its state into plain members that the getters read. start()
 * returns silently without a bundle, a service or a feed entry; once a controller is kept, each of
 * its four change signals leads to sync(), which re-reads all four values and emits changed().
 */
#include "settings/app_updates.h"

#include "platform/bundle.h"

namespace ovinta {

AppUpdates::AppUpdates(UpdateService* service, const Bundle* bundle, QObject* parent)
    : QObject(parent), service_(service), bundle_(bundle) {}

AppUpdates::~AppUpdates() = default;

void AppUpdates::start() {
    if (controller_) return;
    if (!bundle_ || !service_) return;
    auto feed = bundle_->infoValue(QString::fromLatin1(Bundle::feedURLKey));
    if (!feed) return;
    const QString* text = feed->text();
    auto made = service_->makeController(text ? *text : QString());
    if (!made) return;
    // On an error the local controller is destroyed on return and controller_ stays null, so a
    // later start() can try again.
    if (auto error = made->startUpdater()) {
        startupError_ = *error;
        emit changed();
        return;
    }
    controller_ = std::move(made);
    auto* c = controller_.get();
    connect(c, &UpdaterController::canCheckForUpdatesChanged, this, &AppUpdates::sync);
    connect(c, &UpdaterController::automaticallyChecksForUpdatesChanged, this, &AppUpdates::sync);
    connect(c, &UpdaterController::automaticallyDownloadsUpdatesChanged, this, &AppUpdates::sync);
    connect(c, &UpdaterController::lastUpdateCheckDateChanged, this, &AppUpdates::sync);
    // The signals report later changes only, so the starting values are fetched here.
    sync();
}

void AppUpdates::sync() {
    if (!controller_) return;
    canCheck_ = controller_->canCheckForUpdates();
    checks_ = controller_->automaticallyChecksForUpdates();
    installs_ = controller_->automaticallyDownloadsUpdates();
    lastCheck_ = controller_->lastUpdateCheckDate();
    emit changed();
}

}  // namespace ovinta
