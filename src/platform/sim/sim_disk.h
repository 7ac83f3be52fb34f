#pragma once
// The simulated Mac's disk: a real folder standing for the startup disk's root, where the
// scenario's applications are laid out as bundle folders (Contents/Info.plist with their name and
// identifier) at their bundle paths, so that the folders' real paths become the bundle paths. It
// answers the application folders (Users/<user>/Applications, Applications,
// System/Applications), the Finder's path and the Spotlight query, from the scenario's "disk"
// entry. Without a folder there are no application folders and the query fails.
#include "platform/application_folders.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace ovinta {

struct SimScenario;

class SimDisk final : public ApplicationFolders {
public:
    // An empty root: no disk.
    explicit SimDisk(QString root = {});

    const QString& root() const { return root_; }
    // Lays out the scenario's applications (not this process) and rewrites their bundle paths to
    // the real ones; remembers the index and the user. Main thread.
    void layOut(SimScenario& scenario);

    QStringList applicationDirectories() const override;
    QString finderPath() const override;
    std::optional<QStringList> metadataQuery(const QString& query, const QStringList& scopes) const override;

    // Writes one application bundle at `bundlePath` (a real path). False when it could not.
    static bool writeBundle(const QString& bundlePath, const QString& name, const QString& identifier);

private:
    const QString root_;
    mutable std::mutex mutex_;
    QString user_ = QStringLiteral("bruker");
    std::optional<QStringList> indexed_;  // real paths
};

}  // namespace ovinta
