#pragma once
// Folder watches on inotify, one instance for all of them, read by a socket notifier on the main
// thread: entries created or moved in arrive, entries removed, moved out or closed after writing
// change, and the folder's own removal, move or unmounting ends its watch. The readings are
// lstat-like (statx, with the birth time where the file system keeps one), extended attributes
// in the "user." namespace, and a full image decode. Tests call drain() to take the kernel's
// queued events at once: inotify has queued them by the time the file call returns.
#include "platform/folder_watch.h"

#include <QObject>

#include <map>
#include <memory>
#include <set>

class QSocketNotifier;

namespace ovinta {

class HostFolderWatch final : public QObject, public FolderWatch {
    Q_OBJECT
public:
    explicit HostFolderWatch(QObject* parent = nullptr);
    ~HostFolderWatch() override;

    std::unique_ptr<Watch> watch(const QString& folder, std::function<void(const Event&)> told) override;
    std::optional<QStringList> entries(const QString& folder) const override;
    std::optional<FileStatus> status(const QString& path) const override;
    std::optional<QByteArray> attribute(const QString& path, const QString& name, int capacity) const override;
    bool imageComplete(const QString& path) const override;

    // Reads what the kernel has queued and tells the watches. Main thread.
    void drain();

private:
    class FolderWatchHandle;
    struct Subscriber {
        int descriptor = -1;
        std::function<void(const Event&)> told;
    };
    void unsubscribe(quint64 id);

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    quint64 nextId_ = 1;
    std::map<quint64, Subscriber> subscribers_;
};

}  // namespace ovinta
