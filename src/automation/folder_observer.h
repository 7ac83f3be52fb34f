#pragma once
// Watches one folder (not its subfolders) for files that arrive in it, and reports each new file
// once, after it has stopped changing, with what kind of file it is. The listing follows the
// folder's events by 40 ms, so a burst of events costs one listing; a new file is told apart by
// its identity, and read again at 65, 130 and 195 ms and then every 250 ms until two readings
// agree (at most twelve readings, about 2.45 s). An image must also decode completely, and with
// `awaitScreenshot` an image without the screenshot mark is held back for the first four readings.
//
// Before its first listing an observer counts as new the files created or moved in since it
// started; an observer that follows another one on the same folder starts from what that one
// knew instead (its handover), so files still settling there are reported here.
#include "automation/file_stamp.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace ovinta {

class FolderWatch;

// A settled new file of a watched folder.
struct ArrivingFile {
    QUrl url;
    bool image = false;
    bool movie = false;
    bool screenshot = false;
    bool operator==(const ArrivingFile&) const = default;

    // Whether the file carries the system's screenshot mark.
    static bool isScreenshot(const FolderWatch& files, const QUrl& url);
};

class FolderObserver {
public:
    using Known = std::set<FileStamp::ID>;
    struct Request {
        QUrl folder;
        bool awaitScreenshot = false;
        // From the observer this one follows on the same folder.
        std::optional<Known> known;
        // Main thread, once per settled new file.
        std::function<void(const ArrivingFile&)> receive;
        // Main thread, once, when watching ended by itself (the folder moved, went away, or could
        // no longer be listed).
        std::function<void()> failure;
    };

    virtual ~FolderObserver() = default;
    // Ends watching for good: nothing is reported or failed afterwards.
    virtual void stop() = 0;
    // For an observer that follows this one: the identities of the last listing without those
    // still settling; none before the first listing.
    virtual std::optional<Known> handover() const = 0;

    // Starts watching; none when the folder cannot be watched.
    static std::unique_ptr<FolderObserver> start(FolderWatch& files, Request request);
};

}  // namespace ovinta
