/*
 * Runs a window-list session by replacing provisional rows with live ones and moving thumbnails
 * between two stores. session_ is the store used for captures, while cache_ is the one that
 * remembers images between sessions and is null when nothing may be kept. finishLoad() swaps in
 * the snapshot's rows and requests, and captures and tab reads follow because both depend on them.
 * clear() hands the collected images to cache_ before it empties the state, and start() calls it
 * first. The load and tab coroutines check for cancellation and a vanished catalog after waiting
 * for results.
 */
#include "windows/window_catalog.h"

#include "model/gallery_library.h"
#include "platform/screen_capture.h"
#include "runtime/localization.h"
#include "windows/window_access.h"

#include <algorithm>
#include <unordered_set>

namespace ovinta {

const QStringList& WindowCatalog::browsers() {
    static const QStringList list = {
        QStringLiteral("com.apple.Safari"),      QStringLiteral("com.google.Chrome"),
        QStringLiteral("com.brave.Browser"),     QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("org.mozilla.firefox"),
    };
    return list;
}

const std::set<QString>& WindowCatalog::conversationApps() {
    static const std::set<QString> set = {
        QStringLiteral("com.anthropic.claudefordesktop"),
        QStringLiteral("com.openai.chat"),
        QStringLiteral("com.openai.codex"),
    };
    return set;
}

namespace {

QString bundleOf(const RunningApplicationPtr& app) {
    if (!app) return {};
    return app->bundleIdentifier().value_or(QString());
}

}  // namespace

WindowCatalog::WindowCatalog(WindowServices services, const UserDefaults* defaults, QObject* parent)
    : QObject(parent), services_(services), defaults_(defaults),
      ownedSession_(std::make_shared<WindowThumbnails>(services)), started_(mainExecutor().now()) {
    session_ = ownedSession_.get();
}

// The tasks would find the catalog gone and end without effect; cancelling ends them at once.
WindowCatalog::~WindowCatalog() {
    load_.cancel();
    tabLoad_.cancel();
    captures_.cancel();
    // ownedSession_ is null while the session uses the shared store, whose images have to outlive
    // this catalog.
    if (ownedSession_) ownedSession_->purge();
}

qint64 WindowCatalog::elapsedMs() const { return reportMs(mainExecutor().now() - started_); }

void WindowCatalog::setEntries(std::vector<GalleryEntry> entries) {
    entries_ = std::move(entries);
    emit entriesChanged();
}

void WindowCatalog::setImages(Images images) {
    images_ = std::move(images);
    emit imagesChanged();
}

void WindowCatalog::setDiscovering(bool discovering) {
    if (discovering_ == discovering) return;
    discovering_ = discovering;
    emit discoveringChanged();
}

WindowCatalog::Images WindowCatalog::cachedImages() const {
    if (!cache_) return {};
    return cache_->cachedImages();
}

void WindowCatalog::start(Apps apps, GalleryLibrary& library, WindowThumbnails& shared,
                          WindowSnapshot::Ordering ordering, bool includeImages, std::set<GalleryModule> modules,
                          bool widgetsOnly, std::function<void(int)> onLoaded, ReportSink report) {
    // Ends an earlier session first, which may still hand its images to the cache it used. The new
    // report sink must be set after this call, because clear() drops the current one.
    clear(false);
    setDiscovering(true);
    started_ = mainExecutor().now();
    report_ = std::move(report);

    shared.cancelPreparation();

    const bool thumbnailsOn = library.config().thumbnails;
    const std::optional<Retention> stored = library.config().savedRetention;
    if (includeImages && thumbnailsOn) {
        // Turning the permission down purges the shared store.
        library.setScreenAllowed(services_.screenCapture && services_.screenCapture->preflightAccess());
    }
    const bool images = includeImages && thumbnailsOn && library.screenAllowed();

    // With fresh there is no cache and captures go to a private store. With brief they also go to
    // a private store, but clear() hands the images to the shared one. With prepared the shared
    // store takes the captures directly. A session without images, or without a saved retention,
    // counts as fresh.
    retention_ = images && stored ? *stored : Retention::fresh;
    cache_ = retention_ == Retention::fresh ? nullptr : &shared;
    if (retention_ == Retention::prepared) {
        ownedSession_.reset();
        session_ = &shared;
    } else {
        ownedSession_ = std::make_shared<WindowThumbnails>(services_);
        session_ = ownedSession_.get();
    }

    // Only records the browsers while discovering; their tabs are read after the load.
    setTabs(modules.count(GalleryModule::tabs) > 0, apps);

    const bool conversations = modules.count(GalleryModule::conversations) > 0;
    Sources sources;
    for (int i = 0; i < int(apps.size()); ++i) {
        // With widgetsOnly an application is read only if setTabs() just recorded it as a browser,
        // or if it is a chat application and the conversations module is present.
        if (widgetsOnly && !tabSources_.count(i) &&
            !(conversations && conversationApps().count(bundleOf(apps[std::size_t(i)]))))
            continue;
        const auto& app = apps[std::size_t(i)];
        sources.apps.push_back(app);
        // A null application still takes a slot, with process id 0, so the three lists stay
        // parallel. If only applications 1 and 3 pass the filter, each list has two elements and
        // indices holds 1 and 3.
        sources.pids.push_back(app ? app->processIdentifier() : 0);
        sources.indices.push_back(i);
    }

    load_ = spawn(loadTask(QPointer<WindowCatalog>(this), services_, sources, ordering, images, std::move(onLoaded)));

    if (widgetsOnly) {
        if (report_)
            report_(QStringLiteral("gallery moduleSources=%1 apps=%2").arg(sources.apps.size()).arg(apps.size()));
        // No provisional rows in this mode: the entries stay empty until the load publishes them.
        return;
    }

    // Rows at once: the cache's remembered windows, else one row per application.
    groups_ = cache_ ? cache_->verifiedGroups() : WindowSnapshot::Groups{};
    setEntries(makeEntries(sources, ordering, true));
    // Only images whose key a provisional row carries are published, so the cache cannot bring in
    // pictures of windows that are not listed.
    std::unordered_set<Key> shownKeys;
    for (const auto& entry : entries_)
        if (entry.key) shownKeys.insert(*entry.key);
    Images shown;
    for (const auto& [key, image] : cachedImages())
        if (shownKeys.count(key)) shown.insert(key, image);
    setImages(std::move(shown));
    if (report_)
        report_(QStringLiteral("gallery beforePanel=%1 entries=%2 elapsedMs=%3")
                    .arg(images_.size())
                    .arg(entries_.size())
                    .arg(elapsedMs()));
}

// Static, with its arguments taken by value, so the coroutine can outlive the catalog and the
// caller of start() while it waits.
Task<void> WindowCatalog::loadTask(QPointer<WindowCatalog> catalog, WindowServices services, Sources sources,
                                   WindowSnapshot::Ordering ordering, bool images, std::function<void(int)> onLoaded) {
    auto* task = co_await currentTask();
    WindowSnapshot snapshot = co_await WindowSnapshot::read(services, sources.pids, images);
    if (task->isCancelled() || !catalog) co_return;
    catalog->finishLoad(std::move(snapshot), sources, ordering, images);
    const int count = int(catalog->entries_.size());
    if (onLoaded) onLoaded(count);
    // The callback may have ended the session.
    if (task->isCancelled() || !catalog) co_return;
    catalog->scheduleCapture();
    catalog->loadTabsIfNeeded();
}

void WindowCatalog::finishLoad(WindowSnapshot snapshot, const Sources& sources,
                               const WindowSnapshot::Ordering& ordering, bool images) {
    groups_ = std::move(snapshot.groups);
    pending_ = std::move(snapshot.requests);

    Images merged = images_;
    for (const auto& [key, image] : cachedImages()) merged.insert(key, image);
    // Relies on pending_ already holding the new requests. If A and B have images and the snapshot
    // requests B and C, only B's image is carried over, and C waits for a capture.
    merged.eraseIf([this](const Key& key, const QImage&) { return !pending_.contains(key); });
    setImages(std::move(merged));

    setEntries(makeEntries(sources, ordering, false));
    if (report_) {
        const auto windows = std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return bool(e.window); });
        report_(QStringLiteral("gallery catalogMs=%1 windows=%2 imagesEnabled=%3")
                    .arg(elapsedMs())
                    .arg(windows)
                    .arg(reportBool(images)));
    }
    // Cleared last, so listeners find the final rows and images in place, and a setTabs() call
    // made from the signals above still leaves the tab read to loadTask().
    setDiscovering(false);
}

std::vector<GalleryEntry> WindowCatalog::makeEntries(const Sources& sources, const WindowSnapshot::Ordering& ordering,
                                                     bool restoring) const {
    std::vector<QImage> icons;
    std::vector<QString> names;
    icons.reserve(sources.apps.size());
    names.reserve(sources.apps.size());
    // Icon and name are fetched once per application rather than once per row, since one
    // application can fill many rows.
    for (const auto& app : sources.apps) {
        icons.push_back(app ? app->icon() : QImage());
        std::optional<QString> name = app ? app->localizedName() : std::nullopt;
        names.push_back(name ? *name : L(QStringLiteral("App")));
    }

    std::vector<GalleryEntry> result;
    const auto rows = ordering.rows(sources.pids, groups_);
    result.reserve(rows.size());
    for (const auto& row : rows) {
        GalleryEntry entry;
        // row.app counts within the sources, not within the session's applications. With indices 1
        // and 3, a row whose app is 1 gets appIndex 3.
        const auto source = std::size_t(row.app);
        entry.appIndex = sources.indices[source];
        entry.name = names[source];
        entry.icon = icons[source];
        entry.number = row.number;
        if (row.window) {
            entry.key = row.window->key;
            // A remembered window without a thumbnail stands for its application until the load.
            if (!restoring || row.window->key) entry.window = row.window->ref;
        }
        result.push_back(std::move(entry));
    }
    return result;
}

void WindowCatalog::setTabs(bool tabs, const Apps& apps) {
    std::set<int> next;
    if (tabs)
        for (int i = 0; i < int(apps.size()); ++i)
            if (browsers().contains(bundleOf(apps[std::size_t(i)]))) next.insert(i);
    // An unchanged set leaves a running tab read alone and does not repeat a finished one.
    if (next == tabSources_) return;
    tabLoad_.cancel();
    tabSources_ = std::move(next);
    if (!discovering_) loadTabsIfNeeded();
}

void WindowCatalog::loadTabsIfNeeded() {
    if (tabSources_.empty()) return;
    tabLoad_ = spawn(readTabs(QPointer<WindowCatalog>(this), tabSources_));
}

// The windows are searched one after another on their own readers; the tabs are published once,
// for the whole list, and not at all when the read is cancelled on the way.
Task<void> WindowCatalog::readTabs(QPointer<WindowCatalog> catalog, std::set<int> sources) {
    auto* task = co_await currentTask();
    if (task->isCancelled() || !catalog) co_return;
    // Fills a copy so the published rows stay unchanged between waits. clear(), removeApp() and a
    // changed set in setTabs() cancel this task, which keeps an outdated copy from replacing newer
    // rows.
    std::vector<GalleryEntry> copy = catalog->entries_;
    for (auto& entry : copy) {
        if (!entry.window || !sources.count(entry.appIndex)) continue;
        std::shared_ptr<WindowAccess> access = entry.window->access;
        if (!access) continue;
        std::vector<TabRef> tabs = co_await access->tabs(entry.window->id);
        if (task->isCancelled() || !catalog) co_return;
        entry.window->tabs = std::move(tabs);
    }
    catalog->setEntries(std::move(copy));
}

void WindowCatalog::clear(bool keepDisplay) {
    setDiscovering(false);
    tabLoad_.cancel();
    tabLoad_ = {};
    tabSources_.clear();
    load_.cancel();
    captures_.cancel();
    load_ = {};
    captures_ = {};

    // The shared store keeps its images after a prepared session; only a private one is emptied.
    // The test needs the ending session's retention_, which start() therefore overwrites only
    // after calling clear().
    if (retention_ != Retention::prepared && session_) session_->purge();

    // Without a new capture the cache is left as it is, so images that merely came from it are not
    // handed back with a new lifetime.
    if (cache_ && !fresh_.empty()) {
        // The visible rows' images first, then the session's others, then what was shown.
        Images handed;
        for (const Key& key : CaptureSchedule::keys(entries_, schedule_.visible))
            if (const QImage* image = fresh_.find(key)) handed.insert(key, *image);
        for (const auto& [key, image] : fresh_) {
            if (int(handed.size()) >= WindowThumbnails::rememberedLimit) break;
            if (!handed.contains(key)) handed.insert(key, image);
        }
        for (const auto& [key, image] : images_) {
            if (int(handed.size()) >= WindowThumbnails::rememberedLimit) break;
            if (!handed.contains(key)) handed.insert(key, image);
        }
        // cache_ is null for a fresh session, so the choice here is between 30 seconds for brief
        // and 300 for prepared.
        cache_->remember(handed, groups_, retention_ == Retention::brief ? briefLifetime : preparedLifetime);
    }

    // These resets must follow the hand-over above, which draws on the fresh images, the groups
    // and the schedule.
    cache_ = nullptr;
    fresh_.clear();
    pending_.clear();
    groups_.clear();
    schedule_.reset();
    lastCoverage_.reset();

    if (!keepDisplay) {
        setEntries({});
        setImages({});
    }
    report_ = nullptr;
}

void WindowCatalog::removeApp(int index, qint32 pid) {
    tabLoad_.cancel();
    captures_.cancel();
    // Reset as well as cancelled, because capturing() goes by whether the handle is valid.
    captures_ = {};

    std::set<int> sources;
    // Indices above the removed one move down by one: removing 2 from 1, 2, 4 leaves 1, 3. The
    // entries below are renumbered the same way, so both keep pointing at the same applications.
    for (int i : tabSources_)
        if (i != index) sources.insert(i > index ? i - 1 : i);
    tabSources_ = std::move(sources);

    groups_.erase(pid);

    std::vector<GalleryEntry> kept;
    kept.reserve(entries_.size());
    for (auto& entry : entries_) {
        if (entry.appIndex == index) continue;
        if (entry.appIndex > index) --entry.appIndex;
        kept.push_back(std::move(entry));
    }
    setEntries(std::move(kept));

    // The board reports them anew for the renumbered rows.
    schedule_.visible.clear();
    schedule_.viewport.clear();

    // Requests and images are keyed by process rather than by row index, so the remaining ones
    // need no renumbering.
    auto ofApp = [pid](const Key& key, const auto&) { return key.pid == pid; };
    pending_.eraseIf(ofApp);
    fresh_.eraseIf(ofApp);
    Images images = images_;
    images.eraseIf(ofApp);
    setImages(std::move(images));

    // Starts the tab search cancelled above again from the first row, now with the renumbered
    // sources.
    loadTabsIfNeeded();
}

}  // namespace ovinta
