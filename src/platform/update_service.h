#pragma once
// The self-update framework as the program uses it: an updater controller made for a feed
// address, started once; a user-initiated check; the two automatic options; and four observed
// values, each with a signal after it changed. How it checks, what it downloads and how it
// installs are the framework's. Main thread only.
#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace ovinta {

class UpdaterController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~UpdaterController() override = default;

    // Starts the updater; the error's description when it could not start.
    virtual std::optional<QString> startUpdater() = 0;

    virtual bool canCheckForUpdates() const = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    virtual bool automaticallyDownloadsUpdates() const = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool on) = 0;
    virtual std::optional<QDateTime> lastUpdateCheckDate() const = 0;
    // A check the user asked for.
    virtual void checkForUpdates() = 0;

signals:
    void canCheckForUpdatesChanged();
    void automaticallyChecksForUpdatesChanged();
    void automaticallyDownloadsUpdatesChanged();
    void lastUpdateCheckDateChanged();
};

class UpdateService {
public:
    virtual ~UpdateService() = default;
    // A controller for the feed, not started yet, without delegates.
    virtual std::unique_ptr<UpdaterController> makeController(const QString& feedURL) = 0;
};

}  // namespace ovinta
