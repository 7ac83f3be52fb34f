#pragma once
// Tells when a file has been written: closed after writing, or moved in under its name (an atomic
// replacement). inotify on the file's folder, so replacing the file does not end the watch; a
// folder that does not exist yet is watched from the first watch() after it appears. Main thread.
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace ovinta {

class FileWriteWatcher : public QObject {
    Q_OBJECT

public:
    explicit FileWriteWatcher(QString path, QObject* parent = nullptr);
    ~FileWriteWatcher() override;

    // Starts watching when not yet watching; true while watching. Writes from before the start
    // are not told.
    bool watch();
    bool watching() const { return watch_ >= 0; }
    // Reads what the kernel has queued (the event loop does this by itself) and emits written()
    // once when the file was written since the last time.
    void takeEvents();

signals:
    void written();

private:
    QString folder_;
    QByteArray fileName_;
    int fd_ = -1;
    int watch_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace ovinta
