/*
 * Reports changes in folders to subscribers through a single inotify descriptor, and reads
 * listings, file status, attributes and images on request. watch() opens that descriptor with the
 * first subscription and returns a handle that unsubscribes when destroyed. Subscribers to the
 * same folder share one watch descriptor, by which drain() finds them. drain() empties the
 * kernel's queue into a list before it calls anyone, so a callback is free to begin or end
 * watches.
 */
#include "platform/host/host_folder_watch.h"

#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace ovinta {

namespace {
// A file written in place is told as arrived when created and as changed when closed; one moved in
// arrives just once.
constexpr std::uint32_t arrivals = IN_CREATE | IN_MOVED_TO;
constexpr std::uint32_t changes = IN_DELETE | IN_MOVED_FROM | IN_CLOSE_WRITE;
// The kernel sends IN_UNMOUNT and IN_IGNORED unasked, so watch() requests only the other two.
constexpr std::uint32_t endings = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

FileTime timeOf(const statx_timestamp& t) { return {qint64(t.tv_sec), qint64(t.tv_nsec)}; }
}  // namespace

// Ends its subscription when destroyed; the kernel's watch ends with the last one on its folder.
class HostFolderWatch::FolderWatchHandle final : public Watch {
public:
    FolderWatchHandle(HostFolderWatch& owner, quint64 id) : owner_(&owner), id_(id) {}
    ~FolderWatchHandle() override {
        if (owner_) owner_->unsubscribe(id_);
    }

private:
    // A handle may outlive the watcher. The pointer is null then, and there is nothing left to
    // unsubscribe.
    QPointer<HostFolderWatch> owner_;
    quint64 id_;
};

HostFolderWatch::HostFolderWatch(QObject* parent) : QObject(parent) {}

HostFolderWatch::~HostFolderWatch() {
    // The notifier must stop polling before its descriptor is closed.
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<FolderWatch::Watch> HostFolderWatch::watch(const QString& folder, std::function<void(const Event&)> told) {
    if (fd_ < 0) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) {
            qWarning("Ovinta: cannot watch folders: %s", std::strerror(errno));
            return nullptr;
        }
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &HostFolderWatch::drain);
    }
    // For a folder already watched the kernel returns the existing descriptor and replaces its
    // mask, so the mask has to be the same for all subscribers. IN_ONLYDIR makes the call fail on
    // anything but a folder.
    const int descriptor = ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                               arrivals | changes | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (descriptor < 0) return nullptr;
    // Ids count up and are not handed out again, so drain() can tell by id whether a subscriber is
    // still there.
    const quint64 id = nextId_++;
    subscribers_[id] = Subscriber{descriptor, std::move(told)};
    return std::make_unique<FolderWatchHandle>(*this, id);
}

void HostFolderWatch::unsubscribe(quint64 id) {
    auto it = subscribers_.find(id);
    if (it == subscribers_.end()) return;
    const int descriptor = it->second.descriptor;
    subscribers_.erase(it);
    for (const auto& [other, subscriber] : subscribers_)
        if (subscriber.descriptor == descriptor) return;
    ::inotify_rm_watch(fd_, descriptor);
}

void HostFolderWatch::drain() {
    if (fd_ < 0) return;
    struct Told {
        int descriptor;  // -1: every watch (events were lost)
        Event event;
    };
    std::vector<Told> events;
    alignas(inotify_event) char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + e->len);
            // Events about the folder itself carry no name and have a len of 0.
            const QString name = e->len ? QFile::decodeName(e->name) : QString();
            // An overflow does not say which folders lost events, so each subscriber gets a change
            // without a name. Removing a folder queues IN_DELETE_SELF and then IN_IGNORED, so its
            // subscribers can be told gone twice.
            if (e->mask & IN_Q_OVERFLOW)
                events.push_back({-1, {Event::Kind::changed, {}}});
            else if (e->mask & endings)
                events.push_back({e->wd, {Event::Kind::gone, {}}});
            else if (e->mask & arrivals)
                events.push_back({e->wd, {Event::Kind::arrived, name}});
            else if (e->mask & changes)
                events.push_back({e->wd, {Event::Kind::changed, name}});
        }
    }
    // A watch may end, or another begin, while one is told: each event goes to the subscribers of
    // that moment.
    for (const Told& told : events) {
        // Ids are collected first, because a callback may erase entries of the map, its own
        // included.
        std::vector<quint64> ids;
        for (const auto& [id, subscriber] : subscribers_)
            if (told.descriptor < 0 || subscriber.descriptor == told.descriptor) ids.push_back(id);
        for (quint64 id : ids) {
            auto it = subscribers_.find(id);
            if (it == subscribers_.end()) continue;
            // Copied, because a callback that destroys its own handle erases the map's function
            // while it is still running.
            auto tell = it->second.told;
            tell(told.event);
        }
    }
}

std::optional<QStringList> HostFolderWatch::entries(const QString& folder) const {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return std::nullopt;
    QStringList names;
    // readdir() returns null both at the end and on failure, and only errno tells them apart. It
    // is cleared here and read before closedir() can change it; a listing cut short is dropped
    // whole.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        // Leaves out "." and ".." together with hidden entries.
        if (entry->d_name[0] == '.') continue;
        names << QFile::decodeName(entry->d_name);
    }
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed) return std::nullopt;
    return names;
}

std::optional<FileStatus> HostFolderWatch::status(const QString& path) const {
    struct statx s {};
    // A symbolic link is described itself, not its target, so a link to a regular file is not
    // regular.
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
                STATX_BASIC_STATS | STATX_BTIME, &s) != 0)
        return std::nullopt;
    FileStatus status;
    status.regular = S_ISREG(s.stx_mode);
    status.inode = s.stx_ino;
    status.size = qint64(s.stx_size);
    status.modified = timeOf(s.stx_mtime);
    status.changed = timeOf(s.stx_ctime);
    // The bit is set only where the file system supplied a birth time; elsewhere birth keeps its
    // default.
    if (s.stx_mask & STATX_BTIME) status.birth = timeOf(s.stx_btime);
    return status;
}

std::optional<QByteArray> HostFolderWatch::attribute(const QString& path, const QString& name, int capacity) const {
    // Linux keeps attributes of ordinary users in the "user." namespace.
    const QByteArray key = "user." + name.toUtf8();
    QByteArray value(capacity, Qt::Uninitialized);
    // A value longer than capacity fails, and so reads the same as a missing attribute. With a
    // capacity of 0 the call returns just the size, and an existing attribute comes back empty.
    const ssize_t n = ::lgetxattr(QFile::encodeName(path).constData(), key.constData(), value.data(), size_t(capacity));
    if (n < 0) return std::nullopt;
    value.truncate(qsizetype(n));
    return value;
}

bool HostFolderWatch::imageComplete(const QString& path) const {
    QImageReader reader(path);
    // Decodes the pixels too, since a header can be whole while the data after it is still
    // missing.
    return !reader.read().isNull();
}

}  // namespace ovinta
