/*
 * Turns file-system status into stamps: scan() lists a folder and puts each name through read(),
 * which drops whatever is not a regular file.
 */
#include "automation/file_stamp.h"

namespace ovinta {

std::optional<FileStamp> FileStamp::read(const FolderWatch& files, const QUrl& url) {
    if (!url.isLocalFile()) return std::nullopt;
    const auto status = files.status(url.toLocalFile());
    if (!status || !status->regular) return std::nullopt;
    const FileTime birth = status->birth.value_or(status->changed);
    return FileStamp{{status->inode, birth.seconds, birth.nanoseconds}, url, status->size, status->modified};
}

std::optional<std::vector<FileStamp>> FileStamp::scan(const FolderWatch& files, const QString& folder) {
    const auto names = files.entries(folder);
    if (!names) return std::nullopt;
    std::vector<FileStamp> stamps;
    // An entry that vanishes between the listing and its status is skipped; only a failed listing
    // fails the scan.
    for (const QString& name : *names)
        if (auto stamp = read(files, QUrl::fromLocalFile(folder + u'/' + name))) stamps.push_back(std::move(*stamp));
    return stamps;
}

}  // namespace ovinta
