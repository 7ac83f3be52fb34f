// The catalog's thumbnail scheduling: one capture loop at a time, visible rows first, published
// together.
#include "windows/window_catalog.h"

#include "model/strip_layout.h"
#include "model/strip_mode.h"

#include <coroutine>

namespace ovinta {

namespace {

// Lets the code that started the loop finish its current work first.
struct YieldToMain {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { mainExecutor().post([h] { h.resume(); }); }
    void await_resume() const noexcept {}
};

}  // namespace

void WindowCatalog::setStripIndices(std::vector<int> indices) {
    schedule_.setStrip(std::move(indices));
    scheduleCapture();
}

void WindowCatalog::setVisible(const GalleryEntry& entry, bool visible) {
    // An entry's id is its application index and number.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const GalleryEntry& e) {
        return e.appIndex == entry.appIndex && e.number == entry.number;
    });
    if (it == entries_.end()) return;
    schedule_.setTile(int(it - entries_.begin()), visible);
    scheduleCapture();
}

void WindowCatalog::setViewport(std::vector<int> indices) {
    schedule_.viewport = std::move(indices);
    reportCoverage();
}

void WindowCatalog::markAppeared(const Key& key) {
    if (schedule_.markAppeared(key)) reportCoverage();
}

void WindowCatalog::scheduleCapture() {
    if (captures_.valid() || pending_.empty() || schedule_.visible.empty()) return;
    captures_ = spawn(captureLoop(QPointer<WindowCatalog>(this)));
}

std::vector<WindowCatalog::Key> WindowCatalog::nextBatch() const {
    const StripMode mode = defaults_ ? galleryStripMode(*defaults_) : StripMode::circular;
    return schedule_.nextBatch(entries_, pending_, images_, mode);
}

Task<void> WindowCatalog::captureLoop(QPointer<WindowCatalog> catalog) {
    auto* task = co_await currentTask();
    co_await YieldToMain{};
    if (!catalog || task->isCancelled()) co_return;
    for (;;) {
        std::vector<Key> batch = catalog->nextBatch();
        QPointer<WindowThumbnails> session = catalog->session_;
        if (batch.empty() || !session) {
            catalog->captures_ = {};
            co_return;
        }
        const Instant began = mainExecutor().now();
        WindowSnapshot::Requests requests;
        for (const Key& key : batch)
            if (const auto* request = catalog->pending_.find(key)) requests.insert(key, *request);
        // A private store stays alive until its captures have answered, even if a new session
        // replaced it meanwhile.
        std::shared_ptr<WindowThumbnails> keep = catalog->ownedSession_;
        Images captured = co_await session->capture(batch, std::move(requests));
        if (!catalog || task->isCancelled()) co_return;
        catalog->finishBatch(batch, std::move(captured), began);
    }
}

void WindowCatalog::finishBatch(const std::vector<Key>& batch, Images captured, Instant began) {
    // Attempted keys are not tried again in this session, whether or not an image came back.
    for (const Key& key : batch) pending_.erase(key);
    for (auto& [key, image] : captured) fresh_.insert(key, image);

    if (!schedule_.holdsPublish(entries_, images_, fresh_, pending_)) {
        Images published = images_;
        for (const auto& [key, image] : fresh_) published.insert(key, image);
        setImages(std::move(published));
    }

    if (report_) {
        const Instant now = mainExecutor().now();
        report_(QStringLiteral("gallery batch=%1 workMs=%2 elapsedMs=%3")
                    .arg(batch.size())
                    .arg(reportMs(now - began))
                    .arg(reportMs(now - started_)));
    }
}

void WindowCatalog::reportCoverage() {
    if (schedule_.viewport.empty() || !report_) return;
    const QString text = schedule_.coverage(entries_, images_).text();
    if (lastCoverage_ == text) return;
    lastCoverage_ = text;
    report_(QStringLiteral("gallery %1 elapsedMs=%2").arg(text).arg(elapsedMs()));
}

}  // namespace ovinta
