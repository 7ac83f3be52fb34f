#pragma once
// The file system as a folder observer needs it: a watch on one folder's entries (not on its
// subfolders), its listing, and readings of single files. The watch is made and told on the main
// thread; the listing and the readings answer on any thread.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

// A time stamp of the file system, in seconds since 1970 and nanoseconds.
struct FileTime {
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    auto operator<=>(const FileTime&) const = default;
};

// One entry as lstat sees it (a symbolic link is not followed).
struct FileStatus {
    bool regular = false;  // a regular file
    quint64 inode = 0;
    qint64 size = 0;
    FileTime modified;
    FileTime changed;              // the status-change time
    std::optional<FileTime> birth;  // none where the file system keeps no birth time
};

class FolderWatch {
public:
    struct Event {
        enum class Kind {
            arrived,  // an entry was created or moved in, under `name`
            changed,  // an entry was removed, moved out or written, or events were lost
            gone,     // the folder itself was moved or removed, or its volume went away
        };
        Kind kind = Kind::changed;
        QString name;
    };
    // Watching lasts while the watch lives.
    class Watch {
    public:
        virtual ~Watch() = default;
    };

    virtual ~FolderWatch() = default;

    // Starts watching the folder's entries; `told` gets each event on the main thread. None when
    // the folder cannot be watched (missing, no folder, no access). Main thread.
    virtual std::unique_ptr<Watch> watch(const QString& folder, std::function<void(const Event&)> told) = 0;

    // The names of the folder's entries in the order the file system lists them, hidden ones
    // (names beginning with a dot) left out; none when it cannot be listed.
    virtual std::optional<QStringList> entries(const QString& folder) const = 0;
    // None when the entry cannot be read.
    virtual std::optional<FileStatus> status(const QString& path) const = 0;
    // The extended attribute `name` of the entry (a link is not followed) when it holds at most
    // `capacity` bytes; none when it is missing, longer or unreadable.
    virtual std::optional<QByteArray> attribute(const QString& path, const QString& name, int capacity) const = 0;
    // Whether the file decodes completely as an image.
    virtual bool imageComplete(const QString& path) const = 0;
};

}  // namespace ovinta
