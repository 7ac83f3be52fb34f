#pragma once
// One regular file of a watched folder as one listing or reading saw it, and its identity, which
// survives renames and changes of content: a file written anew under an old name has another.
#include "platform/folder_watch.h"

#include <QString>
#include <QUrl>

#include <compare>
#include <optional>
#include <vector>

namespace ovinta {

struct FileStamp {
    struct ID {
        quint64 inode = 0;
        qint64 birth = 0;  // seconds of the birth time
        qint64 nanos = 0;
        auto operator<=>(const ID&) const = default;
        FileTime birthTime() const { return {birth, nanos}; }
    };

    ID id;
    QUrl url;
    qint64 size = 0;
    FileTime modified;

    bool operator==(const FileStamp&) const = default;

    // The stamp of the entry at `url`: none unless it is a regular file. Where the file system
    // keeps no birth time, the status-change time stands in.
    static std::optional<FileStamp> read(const FolderWatch& files, const QUrl& url);
    // The folder's regular files in listing order (hidden ones, folders, packages and links left
    // out); none when it cannot be listed. Blocks: off the main thread.
    static std::optional<std::vector<FileStamp>> scan(const FolderWatch& files, const QString& folder);
};

}  // namespace ovinta
