#pragma once
// Window thumbnails in memory. Captures single screenshots of windows (concurrent requests for
// the same window share one), keeps up to twelve images of a finished session for a limited time
// on the continuous clock so that the next session shows them at once, and, when thumbnails are
// prepared on application switches, captures in the background the windows the next session
// shows first. Nothing is written to disk.
//
// One shared instance, the coordinator's, outlives the gallery library that purges it; sessions
// make private ones. Main thread only.
#include "model/gallery_thumbnails.h"
#include "model/strip_mode.h"
#include "runtime/clock.h"
#include "runtime/report_sink.h"
#include "runtime/task.h"
#include "runtime/ordered_map.h"
#include "windows/window_services.h"
#include "windows/window_snapshot.h"
#include "windows/window_thumbnail_key.h"
#include "windows/window_thumbnail_request.h"

#include <QImage>
#include <QObject>

#include <optional>
#include <unordered_map>
#include <vector>

namespace ovinta {

class WindowThumbnails final : public QObject, public GalleryThumbnails {
    Q_OBJECT

public:
    using Key = WindowThumbnailKey;
    using Request = WindowThumbnailRequest;
    using Images = OrderedMap<Key, QImage>;
    using Requests = WindowSnapshot::Requests;
    using Groups = WindowSnapshot::Groups;

    // At most this many images survive a session.
    static constexpr int rememberedLimit = 12;
    // The preparation waits this long after a switch, so a quick series prepares only the last.
    static constexpr Duration preparationDelay = std::chrono::milliseconds(180);
    static constexpr Duration preparedLifetime = std::chrono::seconds(300);

    // Without services nothing is captured and no window list is read.
    explicit WindowThumbnails(QObject* parent = nullptr);
    explicit WindowThumbnails(WindowServices services, QObject* parent = nullptr);
    ~WindowThumbnails() override;

    void setServices(WindowServices services) { services_ = services; }
    const WindowServices& services() const { return services_; }

    // Captures the keys that have a request, all at once; answers the images that came back.
    Task<Images> capture(std::vector<Key> keys, Requests requests);

    // Keeps the first twelve images with their window groups until now + lifetime. An empty map
    // changes nothing.
    void remember(const Images& images, Groups groups, Duration lifetime);
    // The remembered groups, thinned to windows the window server still lists; empty once the
    // deadline has passed.
    Groups verifiedGroups() const;
    // Cancels all work and forgets everything.
    void purge() override;
    // Forgets one application's remembered windows and images.
    void invalidate(qint32 pid);
    // Starts the background preparation for the next session (see the .cpp for the passes).
    void prepare(std::vector<qint32> pids, int capacity, StripMode mode, WindowSnapshot::Ordering ordering,
                 ReportSink report);

    // The remembered state, as the catalog reads it.
    const Images& recent() const { return recent_; }
    const Groups& groups() const { return groups_; }
    const std::optional<Instant>& deadline() const { return deadline_; }
    // The remembered images while the deadline lies ahead, else none.
    Images cachedImages() const;

    // The running preparation; the catalog cancels it at the start of every session.
    TaskHandle<void>& preparation() { return preparation_; }
    void cancelPreparation();

    std::size_t flightCount() const { return flights_.size(); }
    // Bytes of pixel data held by the remembered images.
    qint64 rememberedBytes() const;
    // How often the store was purged.
    int purgeCount() const { return purgeCount_; }

    // The preparation's effective strip capacity for `rows` rows.
    static int preparationCapacity(int capacity, StripMode mode, int rows);

signals:
    void purged();
    // The remembered state changed (remembered, dropped, thinned).
    void rememberedChanged();

private:
    using Flight = TaskHandle<std::optional<QImage>>;

    void dropImages();
    static Task<void> expire(QPointer<WindowThumbnails> store, Instant deadline);
    static Task<void> prepareTask(QPointer<WindowThumbnails> store, std::vector<qint32> pids, int capacity,
                                  StripMode mode, WindowSnapshot::Ordering ordering, ReportSink report);
    static Task<std::optional<QImage>> shoot(ScreenCapture* capture, Request request);

    WindowServices services_;
    Images recent_;
    Groups groups_;
    std::unordered_map<Key, Flight> flights_;
    TaskHandle<void> preparation_;
    TaskHandle<void> expiry_;
    std::optional<Instant> deadline_;
    int purgeCount_ = 0;
};

}  // namespace ovinta
