/*
 * Turns folder events into one report per settled new file. Each event restarts a debounced scan,
 * which compares the listing with the identities known so far and spawns a settle task per new
 * file; that task reads the file until two readings agree. The tasks hold the observer through a
 * QPointer and test it before using it after a wait, since it may be stopped or destroyed
 * meanwhile. Listings and readings run on one serial executor, while the observer's own state is
 * touched only outside it.
 */
#include "automation/folder_observer.h"

#include "platform/file_types.h"
#include "platform/folder_watch.h"
#include "platform/property_list.h"
#include "runtime/serial_executor.h"
#include "runtime/task.h"

#include <QDir>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <map>

namespace ovinta {

using namespace std::chrono_literals;

bool ArrivingFile::isScreenshot(const FolderWatch& files, const QUrl& url) {
    if (!url.isLocalFile()) return false;
    const auto mark = files.attribute(url.toLocalFile(), QStringLiteral("com.apple.metadata:kMDItemIsScreenCapture"), 512);
    // A missing, empty or false mark all mean no screenshot.
    return mark && !mark->isEmpty() && propertyListIsTrue(*mark);
}

namespace {

constexpr Duration debounce = 40ms;
constexpr Duration firstReadings = 65ms;
constexpr Duration laterReadings = 250ms;
// Counted from 0, so twelve readings: 3 × 65 ms + 9 × 250 ms = 2445 ms of waiting, plus the
// reading time.
constexpr int lastAttempt = 11;
// With `awaitScreenshot`, the readings that hold an unmarked image back.
constexpr int markAttempts = 3;

// One reading of a settling file, off the main thread.
struct Reading {
    enum class Verdict { dropped, changing, settled } verdict = Verdict::dropped;
    std::optional<FileStamp> stamp;
    bool screenshot = false;
};

Reading readOnce(const FolderWatch& files, const FileStamp& stamp, const FileStamp& previous, bool image,
                 bool awaitScreenshot, int attempt) {
    Reading r;
    r.stamp = FileStamp::read(files, stamp.url);
    // Gone, no longer a regular file, or the name now belongs to another file.
    if (!r.stamp || r.stamp->id != stamp.id) return r;
    r.verdict = Reading::Verdict::changing;
    // Size and modification time must both match the reading before. On attempt 0 that is the
    // scan's own stamp, so an unchanged file can settle at the first reading.
    if (*r.stamp != previous) return r;
    if (image) {
        r.screenshot = ArrivingFile::isScreenshot(files, stamp.url);
        // Attempts 0 to 3 wait for the mark; from attempt 4, about 695 ms in, an unmarked image
        // may settle as an ordinary one.
        if (awaitScreenshot && !r.screenshot && attempt <= markAttempts) return r;
        // Size and time can stand still while an image is half written, so a stable one must also
        // be complete.
        if (!files.imageComplete(stamp.url.toLocalFile())) return r;
    }
    r.verdict = Reading::Verdict::settled;
    return r;
}

class WatchingObserver final : public QObject, public FolderObserver {
public:
    WatchingObserver(FolderWatch& files, Request request)
        : files_(files),
          path_(QDir::cleanPath(request.folder.toLocalFile())),
          awaitScreenshot_(request.awaitScreenshot),
          known_(std::move(request.known)),
          receive_(std::move(request.receive)),
          failure_(std::move(request.failure)) {}
    ~WatchingObserver() override { stop(); }

    bool begin() {
        QPointer<WatchingObserver> self(this);
        watch_ = files_.watch(path_, [self](const FolderWatch::Event& event) {
            if (self) self->told(event);
        });
        if (!watch_) return false;
        // Scans without waiting for an event: this sets the baseline, and after a handover it
        // finds what the former observer had not reported.
        changed();
        return true;
    }

    // The watch goes first, so that no further event starts a scan. A second call finds nothing
    // left to end, as when the destructor follows an explicit stop().
    void stop() override {
        watch_.reset();
        scan_.cancel();
        scan_ = {};
        for (auto& [id, task] : pending_) task.cancel();
        pending_.clear();
    }

    // Must be taken before stop(), which empties pending_: afterwards files still settling would
    // pass as known. With A, B and C listed and C settling, the answer is A and B, and the
    // follower reports C.
    std::optional<Known> handover() const override {
        if (!known_) return std::nullopt;
        Known known = *known_;
        for (const auto& [id, task] : pending_) known.erase(id);
        return known;
    }

private:
    void told(const FolderWatch::Event& event) {
        if (!watch_) return;
        switch (event.kind) {
        case FolderWatch::Event::Kind::gone: fail(); return;
        case FolderWatch::Event::Kind::arrived:
            // Names matter only until there is a listing; from then on identities decide what is
            // new.
            if (!known_) arrived_.insert(event.name);
            break;
        case FolderWatch::Event::Kind::changed: break;
        }
        changed();
    }

    void fail() {
        // The callback may destroy this observer and failure_ with it, so a local copy is called,
        // after everything else is done.
        auto failure = failure_;
        stop();
        if (failure) failure();
    }

    // A newer event supersedes the scan under way.
    void changed() {
        scan_.cancel();
        scan_ = spawn(scan(QPointer<WatchingObserver>(this)));
    }

    static Task<void> scan(QPointer<WatchingObserver> self) {
        TaskState* task = co_await currentTask();
        // Events at 0, 10 and 30 ms cancel the earlier scans in this sleep, leaving one listing at
        // about 70 ms.
        const bool slept = co_await sleepFor(debounce);
        if (!slept || !self) co_return;
        const FolderWatch* files = &self->files_;
        const QString path = self->path_;
        auto listing = runOn(self->reader_, [files, path] { return FileStamp::scan(*files, path); });
        const std::optional<std::vector<FileStamp>> listed = co_await listing;
        // A superseded scan must not write its older listing over known_.
        if (!self || task->isCancelled()) co_return;
        if (!listed) {
            // fail() cancels this very task and its callback may delete the observer, so nothing
            // may follow but the return.
            self->fail();
            co_return;
        }
        // Before the first listing the files that arrived since the start are new; after it,
        // those it did not list.
        std::vector<FileStamp> fresh;
        for (const FileStamp& stamp : *listed) {
            // Files in the first listing without an arrival event were there before the start;
            // they become known unreported.
            const bool isNew = self->known_ ? !self->known_->contains(stamp.id)
                                            : self->arrived_.contains(stamp.url.fileName());
            if (isNew) fresh.push_back(stamp);
        }
        // Oldest first; files with equal birth times keep their listing order.
        std::stable_sort(fresh.begin(), fresh.end(), [](const FileStamp& a, const FileStamp& b) {
            return a.id.birthTime() < b.id.birthTime();
        });
        Known known;
        for (const FileStamp& stamp : *listed) known.insert(stamp.id);
        self->known_ = std::move(known);
        self->arrived_.clear();
        // A file that left one listing and came back while its task still runs is not given a
        // second task.
        for (const FileStamp& stamp : fresh)
            if (!self->pending_.contains(stamp.id)) self->pending_[stamp.id] = spawn(settle(self, stamp));
    }

    static Task<void> settle(QPointer<WatchingObserver> self, FileStamp stamp) {
        TaskState* task = co_await currentTask();
        if (!self) co_return;
        const FolderWatch* files = &self->files_;
        const bool awaitScreenshot = self->awaitScreenshot_;
        const FileType type = fileTypeForExtension(stamp.url.fileName());
        std::optional<ArrivingFile> arriving;
        FileStamp previous = stamp;
        co_await sleepFor(firstReadings);
        for (int attempt = 0; self && !task->isCancelled(); ++attempt) {
            auto reading = runOn(self->reader_, [files, stamp, previous, type, awaitScreenshot, attempt] {
                return readOnce(*files, stamp, previous, type.image, awaitScreenshot, attempt);
            });
            const Reading r = co_await reading;
            if (r.verdict == Reading::Verdict::dropped) break;
            if (r.verdict == Reading::Verdict::settled) {
                arriving = ArrivingFile{stamp.url, type.image, type.movie, type.image && r.screenshot};
                break;
            }
            // It never settled.
            if (attempt == lastAttempt) break;
            // Each reading is measured against the one just before. If the scan saw 10 bytes and
            // the readings see 20 and 20, the file settles at the second reading.
            previous = *r.stamp;
            co_await sleepFor(attempt < 2 ? firstReadings : laterReadings);
        }
        if (!self || task->isCancelled()) co_return;
        // The entry goes before the report, so a handover taken inside the callback already counts
        // the file as known. Files that were dropped or never settled leave here too, unreported.
        self->pending_.erase(stamp.id);
        if (arriving && self->receive_) {
            auto receive = self->receive_;
            receive(*arriving);
        }
    }

    FolderWatch& files_;
    const QString path_;
    const bool awaitScreenshot_;
    // Empty until the first listing unless a handover filled it. Each listing replaces it whole,
    // so a file that left and returns later is new again.
    std::optional<Known> known_;
    // Names created or moved in before the first listing.
    std::set<QString> arrived_;
    std::function<void(const ArrivingFile&)> receive_;
    std::function<void()> failure_;
    std::unique_ptr<FolderWatch::Watch> watch_;
    TaskHandle<void> scan_;
    std::map<FileStamp::ID, TaskHandle<void>> pending_;
    SerialExecutor reader_{QStringLiteral("FolderObserver")};
};

}  // namespace

std::unique_ptr<FolderObserver> FolderObserver::start(FolderWatch& files, Request request) {
    if (!request.folder.isLocalFile()) return nullptr;
    auto observer = std::make_unique<WatchingObserver>(files, std::move(request));
    // A watch that cannot start is answered by null alone; the failure callback is not called.
    if (!observer->begin()) return nullptr;
    return observer;
}

}  // namespace ovinta
