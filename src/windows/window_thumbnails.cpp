/*
 * Takes thumbnails on request and remembers a small set of them, with their window groups, until a
 * deadline. Concurrent callers of capture share one flight per key through flights_, so a window
 * being photographed is not photographed twice. Preparation runs the whole path by itself: it
 * reads a snapshot, orders its rows, captures in passes and hands the result to remember. Tasks
 * hold the store weakly and check it after waiting, since purge, invalidate or destruction can
 * happen while they are suspended.
 */
#include "windows/window_thumbnails.h"

#include "model/strip_layout.h"
#include "platform/screen_capture.h"
#include "platform/window_server.h"

#include <QPointer>

#include <unordered_set>

namespace ovinta {

WindowThumbnails::WindowThumbnails(QObject* parent) : QObject(parent) {}

WindowThumbnails::WindowThumbnails(WindowServices services, QObject* parent)
    : QObject(parent), services_(services) {}

// The tasks would find the store gone and end without effect; cancelling ends them at once.
WindowThumbnails::~WindowThumbnails() {
    preparation_.cancel();
    expiry_.cancel();
}

Task<std::optional<QImage>> WindowThumbnails::shoot(ScreenCapture* capture, Request request) {
    if (!capture) co_return std::nullopt;
    co_return co_await request.capture(*capture);
}

// All flights are joined or started before the first one is awaited, so the screenshots overlap
// instead of running one after another. Repeated keys and keys without a request are skipped, and
// a failed screenshot is just absent from the result.
Task<WindowThumbnails::Images> WindowThumbnails::capture(std::vector<Key> keys, Requests requests) {
    Images result;
    auto* task = co_await currentTask();
    if (task && task->isCancelled()) co_return result;
    QPointer<WindowThumbnails> self(this);

    OrderedMap<Key, Flight> local;
    for (const Key& key : keys) {
        if (local.contains(key)) continue;
        const Request* request = requests.find(key);
        if (!request) continue;
        auto running = flights_.find(key);
        Flight flight;
        // A flight already under way for this key is joined, even if this caller's request differs
        // from the one that started it.
        if (running != flights_.end()) {
            flight = running->second;
        } else {
            flight = spawn(shoot(services_.screenCapture, *request));
            flights_.emplace(key, flight);
        }
        local.insert(key, flight);
    }

    for (auto& [key, flight] : local) {
        std::optional<QImage> image = co_await flight.value();
        if (self) {
            auto it = self->flights_.find(key);
            // During the wait, purge may have emptied the map and another caller may have started
            // a new flight for the same key. Only the flight that was awaited here may be removed.
            if (it != self->flights_.end() && it->second == flight) self->flights_.erase(it);
        }
        // Cancellation skips the image but does not leave the loop, so the remaining flights are
        // still awaited and taken out of flights_.
        if ((task && task->isCancelled()) || flight.isCancelled()) continue;
        if (image && !image->isNull()) result.insert(key, std::move(*image));
    }
    co_return result;
}

void WindowThumbnails::remember(const Images& images, Groups groups, Duration lifetime) {
    // Without new images, the earlier ones keep their groups and their deadline.
    if (images.empty()) return;
    expiry_.cancel();
    recent_.clear();
    for (auto& [key, image] : images) {
        // When there are too many images, those first in the map's order are kept, so a caller has
        // to insert the important ones first.
        if (int(recent_.size()) >= rememberedLimit) break;
        recent_.insert(key, image);
    }
    groups_ = std::move(groups);
    deadline_ = mainExecutor().now() + lifetime;
    expiry_ = spawn(expire(QPointer<WindowThumbnails>(this), *deadline_));
    emit rememberedChanged();
}

Task<void> WindowThumbnails::expire(QPointer<WindowThumbnails> store, Instant deadline) {
    bool slept = co_await sleepUntil(deadline);
    if (!slept || !store) co_return;
    auto* task = co_await currentTask();
    // remember cancels the previous expiry when it sets a later deadline; the old task must not
    // drop the new images.
    if (task && task->isCancelled()) co_return;
    store->dropImages();
}

void WindowThumbnails::dropImages() {
    expiry_.cancel();
    expiry_ = {};
    // Noted before the members are cleared, so dropping an already empty memory emits nothing.
    bool had = !recent_.empty() || !groups_.empty() || deadline_;
    deadline_.reset();
    recent_.clear();
    groups_.clear();
    if (had) emit rememberedChanged();
}

WindowThumbnails::Images WindowThumbnails::cachedImages() const {
    // The clock is compared here as well, because the expiry task may run somewhat after the
    // deadline.
    if (deadline_ && *deadline_ > mainExecutor().now()) return recent_;
    return {};
}

// Checks the remembered windows against the window server's current list. Windows whose key is no
// longer listed are left out, while windows without a key stay because there is nothing to look
// up. A process that loses all its windows keeps an empty group. If the list cannot be read, no
// groups are returned.
WindowThumbnails::Groups WindowThumbnails::verifiedGroups() const {
    if (recent_.empty() || !deadline_ || !(*deadline_ > mainExecutor().now())) return {};
    if (!services_.windowServer) return {};
    auto list = services_.windowServer->windowList(windowListExcludeDesktopElements, 0);
    if (!list) return {};
    std::unordered_set<Key> valid;
    for (auto& w : *list) {
        if (!w.layer || *w.layer != 0 || !w.ownerPID || !w.number) continue;
        if (!groups_.count(*w.ownerPID)) continue;
        valid.insert(Key{*w.ownerPID, *w.number});
    }
    Groups result;
    for (auto& [pid, windows] : groups_) {
        auto& kept = result[pid];
        for (auto& w : windows)
            if (!w.key || valid.count(*w.key)) kept.push_back(w);
    }
    return result;
}

void WindowThumbnails::cancelPreparation() {
    preparation_.cancel();
    preparation_ = {};
}

void WindowThumbnails::purge() {
    cancelPreparation();
    // The flights leave the member before they are cancelled, so a waiter that resumes finds no
    // entry to erase and the map in this loop stays unchanged.
    auto flights = std::move(flights_);
    flights_.clear();
    for (auto& [_, flight] : flights) flight.cancel();
    dropImages();
    ++purgeCount_;
    emit purged();
}

void WindowThumbnails::invalidate(qint32 pid) {
    if (!groups_.count(pid)) return;
    // A running preparation may hold a snapshot with this process's windows and would remember
    // them again when its pass ends.
    cancelPreparation();
    groups_.erase(pid);
    recent_.eraseIf([pid](const Key& key, const QImage&) { return key.pid == pid; });
    emit rememberedChanged();
}

qint64 WindowThumbnails::rememberedBytes() const {
    qint64 bytes = 0;
    for (auto& [_, image] : recent_) bytes += image.sizeInBytes();
    return bytes;
}

// Outside standard mode, an even capacity smaller than the row count is lowered to an odd one: 6
// slots for 10 rows become 5, but 6 slots for 6 rows stay 6. The lower bound of 1 covers a
// capacity of 0.
int WindowThumbnails::preparationCapacity(int capacity, StripMode mode, int rows) {
    if (mode != StripMode::standard && capacity % 2 == 0 && capacity < rows) return std::max(1, capacity - 1);
    return capacity;
}

void WindowThumbnails::prepare(std::vector<qint32> pids, int capacity, StripMode mode,
                               WindowSnapshot::Ordering ordering, ReportSink report) {
    // Comes before the empty check, so an empty list still stops the preparation in progress.
    cancelPreparation();
    if (pids.empty()) return;
    preparation_ = spawn(prepareTask(QPointer<WindowThumbnails>(this), std::move(pids), capacity, mode,
                                     std::move(ordering), std::move(report)));
}

// Reads a snapshot 0.18 s after the switch, then captures in two passes (the strip's visible
// slots with the first window selected, then their two neighbours) what is not cached, and the
// front application's windows always anew; after each pass up to twelve images are remembered
// for 300 s.
Task<void> WindowThumbnails::prepareTask(QPointer<WindowThumbnails> store, std::vector<qint32> pids, int capacity,
                                         StripMode mode, WindowSnapshot::Ordering ordering, ReportSink report) {
    auto* task = co_await currentTask();
    // Each prepare cancels the one before, so during quick switching the earlier tasks end in this
    // sleep without reading any windows.
    if (!co_await sleepFor(preparationDelay)) co_return;
    if (!store || task->isCancelled()) co_return;
    WindowServices services = store->services_;
    if (!services.screenCapture || !services.screenCapture->preflightAccess()) co_return;
    Instant start = mainExecutor().now();

    WindowSnapshot snapshot = co_await WindowSnapshot::read(services, pids, true);
    if (!store || task->isCancelled()) co_return;
    auto rows = ordering.rows(pids, snapshot.groups);

    int count = int(rows.size());
    StripLayout strip{count, preparationCapacity(capacity, mode, count), mode, false};
    // The second row is selected when there is one, the only row when there is just one, and -1
    // stands for no rows.
    int selected = count == 0 ? -1 : (count == 1 ? 0 : 1);
    auto visible = strip.indices(strip.leading(selected, std::nullopt, false));
    auto neighbours = strip.neighbors(visible);

    // Copied before the first pass, because remember replaces the stored images after each pass
    // and the second pass still has to look up the earlier ones.
    const Images cached = store->cachedImages();
    const qint32 front = pids.front();
    Images gathered;

    for (const auto* pass : {&visible, &neighbours}) {
        std::vector<Key> keys;
        for (int index : *pass) {
            if (index < 0 || index >= count) continue;
            const auto& window = rows[std::size_t(index)].window;
            if (!window || !window->key) continue;
            if (std::find(keys.begin(), keys.end(), *window->key) == keys.end()) keys.push_back(*window->key);
        }
        std::vector<Key> wanted;
        for (const Key& key : keys)
            if (!cached.contains(key) || key.pid == front) wanted.push_back(key);

        Images captured = co_await store->capture(wanted, snapshot.requests);
        if (!store || task->isCancelled()) co_return;

        // A new image wins over the cached one. If a front window's capture fails, its cached
        // image is used instead, and a key with neither loses what an earlier pass gathered for
        // it.
        for (const Key& key : keys) {
            if (auto image = captured.find(key))
                gathered.insert(key, *image);
            else if (auto old = cached.find(key))
                gathered.insert(key, *old);
            else
                gathered.erase(key);
        }
        // Images of this preparation come first, then cached ones fill the remaining places if
        // their window is still in the snapshot. With a limit of twelve and seven gathered, at
        // most five old images are added.
        Images kept = gathered;
        for (auto& [key, image] : cached) {
            if (int(kept.size()) >= rememberedLimit) break;
            if (snapshot.requests.contains(key) && !kept.contains(key)) kept.insert(key, image);
        }
        // Each pass that has images stores them at once and restarts the lifetime, so the visible
        // slots are available even if the second pass is cancelled.
        store->remember(kept, snapshot.groups, preparedLifetime);
        if (report)
            report(QStringLiteral("gallery prepared=%1 requested=%2 elapsedMs=%3")
                       .arg(gathered.size())
                       .arg(wanted.size())
                       .arg(reportMs(mainExecutor().now() - start)));
    }
}

}  // namespace ovinta
