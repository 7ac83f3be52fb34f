/*
 * Watches a file's folder through inotify and picks out the events that carry the file's name. The
 * constructor opens the descriptor and its notifier, watch() adds the folder's watch, and
 * takeEvents() empties the queue and folds however many matching events it finds into one
 * written() signal.
 */
#include "platform/host/file_write_watcher.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace ovinta {

FileWriteWatcher::FileWriteWatcher(QString path, QObject* parent) : QObject(parent) {
    const QFileInfo info(path);
    folder_ = info.absolutePath();
    // Kept as encoded bytes because the kernel reports names as raw bytes, and takeEvents()
    // compares the two with strcmp.
    fileName_ = QFile::encodeName(info.fileName());
    // Non-blocking, so that the read loop in takeEvents() ends on an empty queue instead of
    // stalling the event loop.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        qWarning("Ovinta: cannot watch %s for changes: %s", qPrintable(path), std::strerror(errno));
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &FileWriteWatcher::takeEvents);
}

FileWriteWatcher::~FileWriteWatcher() {
    // The notifier must go before the descriptor it polls is closed.
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

bool FileWriteWatcher::watch() {
    if (fd_ < 0) return false;
    if (watch_ < 0)
        watch_ = ::inotify_add_watch(fd_, QFile::encodeName(folder_).constData(),
                                     IN_CLOSE_WRITE | IN_MOVED_TO | IN_ONLYDIR);
    return watch_ >= 0;
}

void FileWriteWatcher::takeEvents() {
    if (fd_ < 0) return;
    bool wasWritten = false;
    alignas(inotify_event) char buffer[4096];
    while (true) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            // Events were dropped: the file may have been written among them.
            if (event->mask & IN_Q_OVERFLOW) wasWritten = true;
            // Records of an earlier watch may still be queued. An overflow record carries wd -1,
            // so it has to be handled above this test.
            if (event->wd != watch_) continue;
            // The folder went away; watch() starts again once it is back.
            if (event->mask & IN_IGNORED) watch_ = -1;
            if ((event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) && event->len &&
                std::strcmp(event->name, fileName_.constData()) == 0)
                wasWritten = true;
        }
    }
    if (wasWritten) emit written();
}

}  // namespace ovinta
