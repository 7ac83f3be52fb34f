/*
 * Answers the updates page from the update wrapper in the context each time it is asked, so no
 * updater state is kept here. The wrapper's changed signal is passed on as this object's own,
 * which tells the page to ask again. Requests go to the wrapper's controller and do nothing when
 * it has none. The change text is the exception: it is read once, at construction.
 */
#include "settings/update_settings.h"

#include "platform/bundle.h"
#include "runtime/localization.h"
#include "settings/app_updates.h"
#include "settings/date_text.h"

#include <QFile>
#include <QStringDecoder>
#include <QTimeZone>


#include <memory>

namespace ovinta {

UpdateSettings::UpdateSettings(const SettingsContext& context, QObject* parent)
    : QObject(parent), context_(context) {
    connect(&context_.updates, &AppUpdates::changed, this, &UpdateSettings::changed);
    if (context_.bundle)
        if (auto path = context_.bundle->resourcePath(QStringLiteral("Changes"), QStringLiteral("txt"))) {
            // With no bundle, no such resource, a file that will not open or bytes that
            // decodeChanges() rejects, changes_ stays without a value.
            QFile file(*path);
            if (file.open(QIODevice::ReadOnly)) changes_ = decodeChanges(file.readAll());
        }
}

QString UpdateSettings::versionLine() const { return L(versionPrefix) + context_.brand.version; }

bool UpdateSettings::checkEnabled() const { return context_.updates.canCheck(); }

void UpdateSettings::check() {
    // Tested again on the call itself, so a call made while checkEnabled() is false neither brings
    // the application forward nor starts a check.
    if (!context_.updates.canCheck()) return;
    if (context_.activateApplication) context_.activateApplication();
    if (auto* controller = context_.updates.controller()) controller->checkForUpdates();
}

QString UpdateSettings::lastCheck(const QLocale& locale) const {
    const auto& date = context_.updates.lastCheck();
    if (!date) return L(never);
    return formatCheckDate(*date, locale);
}

bool UpdateSettings::settingsEnabled() const { return context_.updates.controller() != nullptr; }

bool UpdateSettings::checks() const { return context_.updates.checks(); }

bool UpdateSettings::installs() const { return context_.updates.checks() && context_.updates.installs(); }

bool UpdateSettings::installsEnabled() const { return settingsEnabled() && context_.updates.checks(); }

void UpdateSettings::setChecks(bool on) {
    auto* controller = context_.updates.controller();
    if (!controller) return;
    if (!on) controller->setAutomaticallyDownloadsUpdates(false);
    // Turning checks on sends nothing about installing, so after off and on again it takes a
    // setInstalls(true) to ask for it.
    controller->setAutomaticallyChecksForUpdates(on);
}

void UpdateSettings::setInstalls(bool on) {
    auto* controller = context_.updates.controller();
    if (!controller) return;
    // With checks off, a request for on is sent as false, not dropped.
    controller->setAutomaticallyDownloadsUpdates(on && context_.updates.checks());
}

QString UpdateSettings::footer() const {
    // A startup error wins over both other texts, even when a controller exists.
    if (const auto& error = context_.updates.startupError()) return *error;
    if (context_.updates.controller()) return L(askFooter);
    return L(availability) + QString::fromLatin1(makerAddress) + QLatin1Char('.');
}

void UpdateSettings::openChangelog() {
    if (context_.openURL) context_.openURL(QUrl(QString::fromLatin1(changelogAddress)));
}

void UpdateSettings::openReleases() {
    if (context_.openURL) context_.openURL(QUrl(QString::fromLatin1(releasesAddress)));
}

QString UpdateSettings::formatCheckDate(const QDateTime& date, const QLocale& locale) {
    return formattedDateTime(date, QStringLiteral("dMMMjm"), locale);
}

std::optional<QString> UpdateSettings::decodeChanges(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString decoded = decoder(bytes);
    // The decoder converts only when its result is assigned to the QString, so the error flag must
    // be read after that. Empty input has no error and gives an empty text, not nullopt.
    if (decoder.hasError()) return std::nullopt;
    return decoded;
}

}  // namespace ovinta
