#pragma once
// The workspace's icons of one tile's files and applications, looked up once per path while the
// tile lives; only the rows and cells that are built ask. Counts its look-ups.
#include <QHash>
#include <QImage>
#include <QString>

namespace ovinta {

class Workspace;

class FileIconCache {
public:
    explicit FileIconCache(const Workspace* workspace) : workspace_(workspace) {}

    // Null without a workspace.
    QImage icon(const QString& path);
    int lookups() const { return lookups_; }

private:
    const Workspace* workspace_;
    QHash<QString, QImage> icons_;
    int lookups_ = 0;
};

}  // namespace ovinta
