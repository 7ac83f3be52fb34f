#pragma once
// The window list of one switcher session: one entry per row that the panel's window views show,
// the thumbnails ready for them and the browser tabs of their windows.
//
// A session starts with start(): remembered rows (or one row per application) are shown at once,
// the windows are read off the main thread, and once the live rows are published the thumbnails
// of the rows the board reports visible are captured in batches and browser tabs are read. It
// ends with clear(): with keepDisplay the published rows and images stay for a fading panel and
// the coordinator goes on with a new catalog.
//
// Main thread only. Every task holds the catalog weakly and does nothing once it is gone.
#include "model/gallery_configuration.h"
#include "model/gallery_module.h"
#include "platform/running_application.h"
#include "runtime/clock.h"
#include "runtime/report_sink.h"
#include "runtime/task.h"
#include "windows/capture_schedule.h"
#include "windows/gallery_entry.h"
#include "runtime/ordered_map.h"
#include "windows/window_services.h"
#include "windows/window_snapshot.h"
#include "windows/window_thumbnail_key.h"
#include "windows/window_thumbnails.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace ovinta {

class GalleryLibrary;
class UserDefaults;

class WindowCatalog final : public QObject {
    Q_OBJECT

public:
    using Key = WindowThumbnails::Key;
    using Images = WindowThumbnails::Images;
    using Retention = GalleryConfiguration::Retention;
    using Apps = std::vector<RunningApplicationPtr>;

    // Applications whose windows are searched for tabs, in this order.
    static const QStringList& browsers();
    // Chat applications whose windows the "Samtaler" module lists.
    static const std::set<QString>& conversationApps();

    // Images handed to the cache at the end of a session live this long.
    static constexpr Duration briefLifetime = std::chrono::seconds(30);
    static constexpr Duration preparedLifetime = std::chrono::seconds(300);

    // `defaults` holds the gallery strip's navigation mode (circular without it).
    explicit WindowCatalog(WindowServices services, const UserDefaults* defaults = nullptr,
                           QObject* parent = nullptr);
    ~WindowCatalog() override;

    const std::vector<GalleryEntry>& entries() const { return entries_; }
    const Images& images() const { return images_; }
    // From start() until the load has published its rows, or until clear().
    bool discovering() const { return discovering_; }

    // Begins a session over `apps` (display order), with `shared` the thumbnail store that the
    // library purges. `ordering` orders the windows; images only
    // with `includeImages`, thumbnails on and screen capture allowed; with `widgetsOnly` only the
    // applications the board's modules need are read. `onLoaded` receives the number of entries
    // once the windows are read; `report` receives the diagnostic lines.
    void start(Apps apps, GalleryLibrary& library, WindowThumbnails& shared, WindowSnapshot::Ordering ordering,
               bool includeImages, std::set<GalleryModule> modules, bool widgetsOnly, std::function<void(int entries)> onLoaded,
               ReportSink report);
    // Ends the session: cancels every task and forgets pending work; the session's images go to
    // the cache. With keepDisplay the published entries and images stay as they are.
    void clear(bool keepDisplay);
    // The application at `index` (process `pid`) quit: its rows go, later rows are renumbered.
    void removeApp(int index, qint32 pid);
    // Whether the board holds the tabs module; chooses the browsers among `apps` whose tabs are read.
    void setTabs(bool tabs, const Apps& apps);

    // --- Reported by the board ---
    // The strip's visible run (entry indices, strip order).
    void setStripIndices(std::vector<int> indices);
    // A tile of the expanded all-windows grid became visible (true) or stopped being visible.
    void setVisible(const GalleryEntry& entry, bool visible);
    // The strip tiles on screen (entry indices).
    void setViewport(std::vector<int> indices);
    // A tile showing that key appeared on screen.
    void markAppeared(const Key& key);

    // For tests and diagnostics.
    Retention retention() const { return retention_; }
    bool capturing() const { return captures_.valid(); }
    const WindowSnapshot::Requests& pending() const { return pending_; }
    const std::set<int>& tabSources() const { return tabSources_; }
    // What the board reported: visible, expanded, viewport and appeared.
    const CaptureSchedule& schedule() const { return schedule_; }

signals:
    void entriesChanged();
    void imagesChanged();
    void discoveringChanged();

private:
    // What a load needs to turn a snapshot into rows.
    struct Sources {
        Apps apps;                 // the source applications
        std::vector<qint32> pids;  // their processes
        std::vector<int> indices;  // their indices in the session's applications
    };

    std::vector<GalleryEntry> makeEntries(const Sources& sources, const WindowSnapshot::Ordering& ordering,
                                          bool restoring) const;
    Images cachedImages() const;
    void finishLoad(WindowSnapshot snapshot, const Sources& sources, const WindowSnapshot::Ordering& ordering,
                    bool images);
    void loadTabsIfNeeded();
    void setEntries(std::vector<GalleryEntry> entries);
    void setImages(Images images);
    void setDiscovering(bool discovering);
    qint64 elapsedMs() const;

    // Capture scheduling (window_catalog_capture.cpp).
    void scheduleCapture();
    std::vector<Key> nextBatch() const;
    void reportCoverage();
    // Takes the batch's captures in; publishes unless a visible row is still waiting.
    void finishBatch(const std::vector<Key>& batch, Images captured, Instant began);

    static Task<void> loadTask(QPointer<WindowCatalog> catalog, WindowServices services, Sources sources,
                               WindowSnapshot::Ordering ordering, bool images,
                               std::function<void(int)> onLoaded);
    static Task<void> readTabs(QPointer<WindowCatalog> catalog, std::set<int> sources);
    static Task<void> captureLoop(QPointer<WindowCatalog> catalog);

    WindowServices services_;
    const UserDefaults* defaults_ = nullptr;

    std::vector<GalleryEntry> entries_;
    Images images_;
    bool discovering_ = false;
    TaskHandle<void> load_;
    TaskHandle<void> tabLoad_;
    std::set<int> tabSources_;
    TaskHandle<void> captures_;
    CaptureSchedule schedule_;  // visible, expanded, viewport, appeared
    WindowSnapshot::Requests pending_;
    WindowSnapshot::Groups groups_;
    QPointer<WindowThumbnails> cache_;
    // The store that captures this session's thumbnails: the shared one when thumbnails are
    // prepared, else a private one that `ownedSession_` keeps.
    QPointer<WindowThumbnails> session_;
    std::shared_ptr<WindowThumbnails> ownedSession_;
    Retention retention_ = Retention::fresh;
    Images fresh_;
    Instant started_;
    ReportSink report_;
    std::optional<QString> lastCoverage_;
};

}  // namespace ovinta
