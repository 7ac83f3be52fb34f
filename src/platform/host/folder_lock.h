#pragma once
// An exclusive advisory lock (flock) on a folder, held while a file in it is read and replaced,
// so that copies of the program sharing the folder take turns and none writes over a change it
// has not read. Blocks until the lock is free; released when destroyed. Creates no file.
#include <QString>

namespace ovinta {

class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when the folder could not be opened or locked; the caller goes on unlocked.
    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace ovinta
