#pragma once
// Reads and drives other applications' windows through Accessibility. Each instance is an actor:
// its calls run one at a time on its own serial executor, and separate instances run in
// parallel. An instance serves one application for one purpose (one read, one focus record, one
// title request) and lives as long as a WindowRef it handed out; it keeps every window and tab
// element it handed out, so focusing a window later needs no second search.
//
// Reads never fail loudly: a failed or mistyped attribute reads as absent (empty list, empty
// text, false, zero rectangle, none).
#include "runtime/serial_executor.h"
#include "runtime/task.h"
#include "runtime/actor_call.h"
#include "windows/tab_ref.h"
#include "windows/window_identity.h"
#include "windows/window_ref.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <mutex>
#include <optional>
#include <QHash>
#include <vector>

namespace ovinta {

class Accessibility;

class WindowAccess : public std::enable_shared_from_this<WindowAccess> {
public:
    // Messaging timeout of application elements, seconds.
    static constexpr double applicationTimeout = 0.18;
    // The system-wide timeout of every element without its own, seconds (macOS's default is
    // about 6 s): a hung application's window or tab elements cannot stall a read for longer.
    static constexpr double elementTimeoutFloor = 1.0;
    // Bounds of the tab search.
    static constexpr int tabSearchLimit = 65;
    static constexpr int tabSearchChildren = 20;
    // Windows smaller than this are dropped (unless their frame is empty).
    static constexpr double minimumWidth = 90;
    static constexpr double minimumHeight = 60;

    // Always made shared: every WindowRef keeps its reader alive.
    static std::shared_ptr<WindowAccess> make(Accessibility& accessibility);

    // The application's windows, focused window first. Cancelled: the windows read so far.
    Task<std::vector<WindowRef>> read(qint32 pid);
    // The titled tabs of the first tab group below the window (breadth first) that has any.
    Task<std::vector<TabRef>> tabs(QUuid window);
    // Raises the window (un-minimising it first) and selects the tab; true on success. Does not
    // activate the application.
    Task<bool> focus(WindowRef window, std::optional<TabRef> tab = std::nullopt);
    // The title of the application's focused window, trimmed (possibly empty).
    Task<std::optional<QString>> focusedTitle(qint32 pid);
    Task<std::optional<WindowIdentity>> focusedIdentity(qint32 pid);

    // The same work, synchronously on the calling thread (never the main thread): for the actor
    // itself and for readers that already run off the main thread.
    std::vector<WindowRef> readNow(qint32 pid, const CancelFlag& cancelled);
    std::vector<TabRef> tabsNow(QUuid window, const CancelFlag& cancelled);
    bool focusNow(const WindowRef& window, const std::optional<TabRef>& tab);
    std::optional<QString> focusedTitleNow(qint32 pid, const CancelFlag& cancelled);
    std::optional<WindowIdentity> focusedIdentityNow(qint32 pid, const CancelFlag& cancelled);

    // How many elements the instance holds.
    std::size_t elementCount() const;

    WindowAccess(const WindowAccess&) = delete;
    WindowAccess& operator=(const WindowAccess&) = delete;

private:
    explicit WindowAccess(Accessibility& accessibility);

    AXElement application(qint32 pid);
    void store(const QUuid& id, const AXElement& element);
    std::optional<AXElement> stored(const QUuid& id) const;

    Accessibility& ax_;
    SerialExecutor executor_;
    // Touched on the actor only; the lock makes the synchronous entry points safe as well.
    mutable std::mutex mutex_;
    QHash<QUuid, AXElement> elements_;
};

}  // namespace ovinta
