#pragma once
// The simulated Mac's desktop: screens, running applications, their windows and browser tabs,
// the Dock and its badges, permissions, the pointer and the display options, with the operations
// that change them. It is the ground of the simulation: every simulated service (SimWorkspace,
// SimAccessibility, SimWindowServer, SimScreenCapture, SimScreens, SimDisplayOptions, ...) is a
// file of its own over this one state, so they always agree. SimMac owns the desktop and them.
//
// Reading (any thread; every getter returns a copy taken under the state's lock):
//     SimDesktop& desktop = mac.desktop();
//     for (const SimDesktop::Screen& s : desktop.screens()) ...  // first = main; frames in window-list
//                                            // space (top left of the main display, y down)
//     for (const SimDesktop::App& a : desktop.applications()) ... // launch order, running ones
//     desktop.frontPid();                    // the active application (0 when none)
//     for (const SimDesktop::Window& w : desktop.windows()) ...   // front to back, every layer; draw
//                                            // those with isOnScreen(w) and layer 0 (the Dock's,
//                                            // menu bar's and desktop's have other layers)
//     for (const SimDesktop::DockItem& d : desktop.dockItems()) ... // Dock order; `badge` = label text
//     desktop.pointerLocation();             // event space (lower left of the main display, y up)
//
// Acting (any thread): activate(), hide(), terminate(), focusWindow(), addWindow(), ... change the
// state at once; the notifications they cause reach the listeners on the main executor in the
// order macOS posts them. Faults on demand: an application that answers Accessibility late or
// never (setResponseDelay), that refuses or ignores quitting or activation, an attribute that
// cannot be read, permissions revoked at any moment, captures that fail or arrive late.
//
// A service keeps to two rules: it reads and changes `state` only while holding `mutex`, and
// nothing that blocks or calls out runs while the lock is held; what it tells the program goes
// through post(), which runs on the main executor while the desktop's owner still holds it.
#include "platform/accessibility.h"
#include "platform/display_options.h"
#include "platform/running_application.h"
#include "platform/screens.h"
#include "platform/window_server.h"
#include "platform/workspace.h"
#include "runtime/clock.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace ovinta {

// An observer's registrations and callback, shared between the observer and the desktop.
struct SimObserverCore {
    std::int32_t pid = 0;
    AXObserver::Callback callback;
    std::set<std::pair<std::uint64_t, QString>> registrations;  // under SimDesktop::mutex
    std::atomic<bool> scheduled{false};
    std::atomic<bool> alive{true};
};

class SimDesktop : public std::enable_shared_from_this<SimDesktop> {
public:
    // How an application answers a request to quit or to come forward.
    enum class Answer { accept, refuse, ignore };  // refuse: the call answers false; ignore: true, nothing happens

    struct Screen {
        std::uint32_t displayID = 0;
        QString name;
        QRectF frame;         // window-list space
        QRectF visibleFrame;  // window-list space: below the menu bar, above the Dock
        double scale = 2.0;
        bool builtIn = false;
        bool active = true;
        bool mirrored = false;
        double maximumFramesPerSecond = 60;
    };
    struct Tab {
        std::uint32_t id = 0;  // stable within its window
        QString title;
        bool selected = false;
        bool pressFails = false;  // "AXPress" fails; "AXSelected" still works
    };
    struct Window {
        std::uint32_t number = 0;  // window-server number, unique
        std::int32_t pid = 0;
        QString title;
        QRectF frame;              // window-list space
        bool minimized = false;
        std::int32_t layer = 0;    // window level
        double alpha = 1.0;
        QString subrole = QStringLiteral("AXStandardWindow");
        bool onCurrentSpace = true;
        std::vector<Tab> tabs;     // browser tabs: an "AXTabGroup" of "AXRadioButton"s
        bool tabsAttribute = false;  // the tab group also answers "AXTabs"
    };
    struct App {
        std::int32_t pid = 0;
        QString bundleIdentifier;  // empty: none
        QString name;              // empty: no localized name
        QString bundlePath;        // "/Applications/Safari.app"; empty: none
        // The path the scenario gave, where a disk laid the bundle out under its own folder.
        QString scenarioPath;
        QColor colour;
        QString letter;            // drawn on the generated icon
        QString iconName;          // freedesktop icon name, may be empty
        QImage icon;
        ActivationPolicy policy = ActivationPolicy::regular;
        bool hidden = false;
        bool running = true;       // false: installed, not running (openable)
        bool inDock = true;        // has a Dock item (regular applications)
        QString badge;             // the Dock badge text; empty for none
        double responseDelay = 0;  // seconds until it answers Accessibility; infinity: never
        Answer quit = Answer::accept;
        Answer activation = Answer::accept;
        bool forceQuitRefused = false;
    };
    struct DockItem {
        QString title;
        QString subrole;     // "AXApplicationDockItem", "AXFolderDockItem", "AXTrashDockItem", ...
        std::int32_t pid = 0;  // the running application, 0 for none
        QString path;        // file path the item stands for
        QString badge;       // "AXStatusLabel"; empty for none
        bool running = false;
    };
    // One of the user's Apple Shortcuts, as the shortcuts tool knows it.
    struct Shortcut {
        QString name;
        bool hangs = false;  // a run never ends by itself
        bool operator==(const Shortcut&) const = default;
    };
    // A folder kept in the Dock after the applications.
    struct DockFolder {
        QString title;
        QString path;
        QString subrole = QStringLiteral("AXFolderDockItem");
    };

    static constexpr double never = std::numeric_limits<double>::infinity();
    // What a scenario or a script may give: coordinates within this many points of the origin,
    // and answers late by at most this many seconds short of never. Beyond any real desktop and
    // any messaging timeout, and far inside what the conversions made from them can hold.
    static constexpr double farthest = 100000;
    static constexpr double latestAnswer = 600;
    static constexpr double menuBarHeight = 24;
    static constexpr double dockHeight = 70;
    static constexpr std::int32_t windowServerPid = 150;

    // What the desktop tells on the main executor, in the order its operations caused it.
    class Listener {
    public:
        virtual void desktopChanged() {}  // anything visible; coalesced, once per pass
        // A notification of the workspace's center, about the process `pid` (0: none).
        virtual void workspaceNotice(const QString& /*name*/, std::int32_t /*pid*/) {}
        // A notification of the distributed center.
        virtual void distributedNotice(const QString& /*name*/) {}

    protected:
        ~Listener() = default;
    };

    // Made with std::make_shared: the handles it gives out hold it weakly. It starts empty (no
    // screens, no processes); SimScenario::applyTo() fills it.
    SimDesktop() = default;
    SimDesktop(const SimDesktop&) = delete;
    SimDesktop& operator=(const SimDesktop&) = delete;

    // Main thread. A listener stays registered until it is removed.
    void addListener(Listener& listener);
    void removeListener(Listener& listener);
    // Main thread: the owner lets go; nothing posted runs any more.
    void detach();

    // --- Reading ---
    std::vector<Screen> screens() const;
    std::vector<App> applications() const;  // running ones, launch order
    std::optional<App> application(std::int32_t pid) const;  // also terminated / not running
    std::optional<App> application(const QString& bundleIdentifier) const;  // running first
    std::int32_t frontPid() const;
    std::int32_t ownPid() const;
    std::vector<Window> windows() const;  // front to back
    std::optional<Window> window(std::uint32_t number) const;
    bool isOnScreen(const Window& window) const;
    // The application's windows of layer 0 front to back; its focused window is the first that is
    // not minimized.
    std::vector<Window> windows(std::int32_t pid) const;
    std::vector<DockItem> dockItems() const;
    QPointF pointerLocation() const;  // event space

    // --- Applications ---
    bool activate(std::int32_t pid, unsigned options = 0);
    bool hide(std::int32_t pid);
    bool unhide(std::int32_t pid);
    bool terminate(std::int32_t pid, bool force = false);
    // Starts an installed application (or a new one given here); answers its process identifier.
    std::int32_t launch(const QString& bundleIdentifier);
    std::int32_t launch(App app);
    void setBadge(std::int32_t pid, const QString& badge);
    void setResponseDelay(std::int32_t pid, double seconds);
    void setQuitAnswer(std::int32_t pid, Answer answer);
    void setActivationAnswer(std::int32_t pid, Answer answer);
    void setForceQuitRefused(std::int32_t pid, bool refused);
    // Every element of the application answers `error` for that attribute (none: clears it).
    void setAttributeError(std::int32_t pid, const QString& attribute, std::optional<AXError> error);

    // --- Windows ---
    std::uint32_t addWindow(Window window);  // number 0: one is given; in front of its layer
    void closeWindow(std::uint32_t number);
    // Raises the window in front of its application's windows and activates the application.
    void focusWindow(std::uint32_t number);
    void raiseWindow(std::uint32_t number);  // without activating
    void setWindowTitle(std::uint32_t number, const QString& title);
    void setWindowFrame(std::uint32_t number, const QRectF& frame);
    void setWindowMinimized(std::uint32_t number, bool minimized);
    void setWindowOnCurrentSpace(std::uint32_t number, bool on);
    std::uint32_t addTab(std::uint32_t window, const QString& title, bool select = true);
    void selectTab(std::uint32_t window, std::uint32_t tab);
    void closeTab(std::uint32_t window, std::uint32_t tab);

    // --- System events (notifications posted in macOS's order) ---
    void switchSpace();
    void sleepSystem();    // screens sleep, then the system will sleep
    void wakeSystem();     // the system wakes, then the screens
    void sleepDisplays();
    void wakeDisplays();
    void lockScreen();
    void unlockScreen();
    void resignSession();  // fast user switching away
    void activateSession();
    // The system's own Command-Tab overlay: a second full-display Dock window on that display.
    void showSystemSwitcher(std::uint32_t displayID);
    void hideSystemSwitcher();

    // --- This process's own windows, listed as the window server lists them ---
    // Lists the window `number` of this process with that title, frame (window-list space) and
    // level, or updates it; a new window, or one whose level changed, goes in front of its level.
    // Number 0 (or one another process holds): one is given. Answers the number. Nothing is
    // told: the program draws its own windows itself, so the desktop's picture stays as it is.
    std::uint32_t placeOwnWindow(std::uint32_t number, const QString& title, const QRectF& frame, std::int32_t level);
    void removeOwnWindow(std::uint32_t number);

    // --- Pointer ---
    void setPointerLocation(QPointF eventPoint);

    // --- Permissions ("accessibility", "screenRecording", "automation", "audioCapture", ...) ---
    bool permission(const QString& name) const;  // unknown names: false
    void setPermission(const QString& name, bool granted);  // takes effect at once
    void setAccessibilityTrusted(bool trusted) { setPermission(QStringLiteral("accessibility"), trusted); }
    void setScreenRecordingGranted(bool granted) { setPermission(QStringLiteral("screenRecording"), granted); }
    int accessibilityPromptCount() const;
    int screenRecordingPromptCount() const;

    // --- Capture faults ---
    void setCaptureDelay(Duration delay);      // before each completion, virtual time
    void setCaptureFails(bool fails);          // every image capture fails
    void setWindowCaptureFails(std::uint32_t number, bool fails);
    int captureCount() const;                  // image captures asked for

    // --- This process ---
    void setArguments(const QStringList& arguments);
    QStringList arguments() const;
    void setLaunchEvent(std::optional<WorkspaceLaunchEvent> event);
    std::optional<WorkspaceLaunchEvent> launchEvent() const;
    int beepCount() const;
    std::vector<QUrl> openedURLs() const;
    void setOpenFails(bool fails);             // open() and openApplication() fail
    // The files the file viewer was asked to show selected, in order.
    std::vector<QUrl> revealedURLs() const;
    // The user's Apple Shortcuts, in the shortcuts tool's order.
    std::vector<Shortcut> shortcuts() const;
    void setShortcuts(std::vector<Shortcut> shortcuts);

    // --- For the simulated services ---------------------------------------------------------

    // Accessibility element tokens: kind in the top byte, a window number (or pid) in bits
    // 16..47, a sub-id below.
    enum Kind : std::uint64_t { appKind = 1, windowKind, toolbarKind, tabGroupKind, tabKind, scrollKind,
                                webKind, dockListKind, dockItemKind };
    static std::uint64_t token(Kind kind, std::uint32_t number = 0, std::uint16_t sub = 0) {
        return (std::uint64_t(kind) << 56) | (std::uint64_t(number) << 16) | sub;
    }
    static Kind kindOf(std::uint64_t t) { return Kind(t >> 56); }
    static std::uint32_t numberOf(std::uint64_t t) { return std::uint32_t((t >> 16) & 0xffffffffu); }
    static std::uint16_t subOf(std::uint64_t t) { return std::uint16_t(t & 0xffffu); }

    // The desktop's data. Its helpers only look things up and reorder; they post nothing.
    struct State {
        std::vector<Screen> screens;
        std::vector<App> apps;           // every record, launch order; running == false: ended or installed
        std::set<std::int32_t> ended;    // processes that have terminated
        std::vector<Window> windows;     // front to back
        std::int32_t front = 0;
        std::int32_t own = 0;
        std::vector<DockFolder> dockFolders;
        std::map<std::int32_t, std::map<QString, AXError>> attributeErrors;
        std::map<QString, bool> permissions;
        int accessibilityPrompts = 0;
        int screenPrompts = 0;
        bool reduceMotion = false, reduceTransparency = false, increaseContrast = false;
        // Follow sleepDisplays(), lockScreen() and resignSession() and their counterparts.
        bool displaysAsleep = false, screenLocked = false, sessionOnConsole = true;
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
        std::vector<QUrl> revealed;
        std::vector<Shortcut> shortcuts;
        std::uint32_t nextWindow = 2000;
        std::int32_t nextPid = 700;
        std::uint32_t switcherWindow = 0;
        bool changePending = false;
        std::map<std::int32_t, RunningApplicationPtr> handles;
        std::vector<std::weak_ptr<SimObserverCore>> observers;

        App* app(std::int32_t pid);
        const App* app(std::int32_t pid) const;
        bool isRunning(std::int32_t pid) const;
        Window* window(std::uint32_t number);
        const Window* window(std::uint32_t number) const;
        bool onScreen(const Window& w) const;
        bool granted(const QString& permission) const;
        std::vector<const Window*> appWindows(std::int32_t pid) const;  // layer 0, front to back
        std::uint32_t focusedWindow(std::int32_t pid) const;            // 0 when none
        std::vector<DockItem> dockItems() const;
        std::int32_t nextFront(std::int32_t leaving) const;
        void sortWindows();
        void raise(std::uint32_t number);
        // Visible frames left empty become the frame below the menu bar (and above the Dock on
        // the main screen).
        static void fillVisibleFrames(std::vector<Screen>& screens);
    };

    mutable std::mutex mutex;
    State state;  // under `mutex`
    // Accessibility's default messaging timeout; read without the lock.
    std::atomic<Duration::rep> defaultTimeout{std::chrono::duration_cast<Duration>(std::chrono::seconds(6)).count()};

    // Under the lock: queued on the main executor in call order.
    void markChanged();
    void postWorkspace(const char* name, std::int32_t pid = 0);
    void postDistributed(const char* name);
    // Accessibility notification of `pid` about the element `subject`.
    void notifyAX(std::int32_t pid, const QString& name, std::uint64_t subject);
    void notifyFocusIfChanged(std::int32_t pid, std::uint32_t before);

    // Any thread: runs `job` on the main executor while the owner holds the desktop.
    void post(std::function<void()> job) const;

    // Whole operations for the services, taking the lock themselves.
    void endProcess(std::int32_t pid);
    void focusWithinApp(std::uint32_t number);

    // The icon an application without one of its own is drawn with.
    static QImage renderIcon(const App& app);

private:
    template <typename F>
    auto read(F f) const;
    template <typename F>
    void edit(F f);
    template <typename F>
    void editApp(std::int32_t pid, F f);
    // Main thread: tells every listener, also when one goes meanwhile.
    void tell(const std::function<void(Listener&)>& notice) const;

    std::vector<Listener*> listeners_;  // main thread
    bool attached_ = true;              // main thread
};

}  // namespace ovinta
