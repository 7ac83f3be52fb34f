#pragma once
// The state behind SimMac and its services, for the sim's own source files only. Everything is
// guarded by `mutex`; nothing that blocks or calls out runs while it is held. Notifications go to
// the main executor through post().
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_scenario.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>

namespace ovinta {

// An observer's registrations and callback, shared between the observer and the state.
struct SimObserverCore {
    std::int32_t pid = 0;
    AXObserver::Callback callback;
    std::set<std::pair<std::uint64_t, QString>> registrations;  // under SimMac::Core::mutex
    std::atomic<bool> scheduled{false};
    std::atomic<bool> alive{true};
};

struct SimMac::Core {
    // Element tokens: kind in the top byte, a window number (or pid) in bits 16..47, a sub-id below.
    enum Kind : std::uint64_t { appKind = 1, windowKind, toolbarKind, tabGroupKind, tabKind, scrollKind,
                                webKind, dockListKind, dockItemKind };
    static std::uint64_t token(Kind kind, std::uint32_t number = 0, std::uint16_t sub = 0) {
        return (std::uint64_t(kind) << 56) | (std::uint64_t(number) << 16) | sub;
    }
    static Kind kindOf(std::uint64_t t) { return Kind(t >> 56); }
    static std::uint32_t numberOf(std::uint64_t t) { return std::uint32_t((t >> 16) & 0xffffffffu); }
    static std::uint16_t subOf(std::uint64_t t) { return std::uint16_t(t & 0xffffu); }

    static constexpr std::int32_t windowServerPid = 150;

    explicit Core(SimMac* o) : owner(o) {}

    mutable std::mutex mutex;
    QPointer<SimMac> owner;

    std::vector<Screen> screens;
    std::vector<App> apps;           // every record, launch order; running == false: ended or installed
    std::set<std::int32_t> ended;    // processes that have terminated
    std::vector<Window> windows;     // front to back
    std::int32_t front = 0;
    std::int32_t own = 0;
    std::vector<SimScenario::DockFolder> dockFolders;
    std::map<std::int32_t, std::map<QString, AXError>> attributeErrors;
    std::map<QString, bool> permissions;
    int accessibilityPrompts = 0;
    int screenPrompts = 0;
    bool reduceMotion = false, reduceTransparency = false, increaseContrast = false;
    SystemAppearance appearance = SystemAppearance::light;
    QPointF pointer;
    Duration captureDelay{};
    bool captureFails = false;
    std::set<std::uint32_t> failingWindows;
    int captures = 0;
    QStringList arguments;
    std::optional<WorkspaceLaunchEvent> launchEvent;
    int beeps = 0;
    std::vector<QUrl> opened;
    bool openFails = false;
    std::atomic<Duration::rep> defaultTimeout{std::chrono::duration_cast<Duration>(std::chrono::seconds(6)).count()};
    std::uint32_t nextWindow = 2000;
    std::int32_t nextPid = 700;
    std::uint32_t switcherWindow = 0;
    bool changePending = false;
    std::map<std::int32_t, RunningApplicationPtr> handles;
    std::vector<std::weak_ptr<SimObserverCore>> observers;

    // --- under the lock ---
    App* app(std::int32_t pid);
    const App* app(std::int32_t pid) const;
    bool isRunning(std::int32_t pid) const;
    Window* window(std::uint32_t number);
    bool onScreen(const Window& w) const;
    std::vector<const Window*> appWindows(std::int32_t pid) const;  // layer 0, front to back
    std::uint32_t focusedWindow(std::int32_t pid) const;            // 0 when none
    std::vector<DockItem> dockItems() const;
    std::int32_t nextFront(std::int32_t leaving) const;
    void sortWindows();
    void raise(std::uint32_t number);
    void markChanged();

    // Queued on the main executor in call order.
    void post(std::function<void(SimMac&)> job) const;
    void postWorkspace(const char* name, std::int32_t pid = 0);
    void postDistributed(const char* name);
    // Accessibility notification of `pid` about the element `subject`.
    void notifyAX(std::int32_t pid, const QString& name, std::uint64_t subject);
    void notifyFocusIfChanged(std::int32_t pid, std::uint32_t before);

    // Whole operations, taking the lock themselves.
    bool activate(std::int32_t pid, unsigned options);
    bool hide(std::int32_t pid);
    bool unhide(std::int32_t pid);
    bool terminate(std::int32_t pid, bool force);
    void endProcess(std::int32_t pid);
    std::int32_t launch(App app);  // under no lock
    void setWindowMinimized(std::uint32_t number, bool minimized);
    void focusWithinApp(std::uint32_t number);
    void setWindowFrame(std::uint32_t number, const QRectF& frame);
    void selectTab(std::uint32_t window, std::uint32_t tab);

    QImage renderIcon(const App& app) const;
};

}  // namespace ovinta
