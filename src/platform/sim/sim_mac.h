#pragma once
// The simulated Mac's desktop: screens, running applications, their windows and browser tabs,
// the Dock and its badges, permissions and the display options. Every platform service of the
// simulation (SimWorkspace, SimAccessibility, SimWindowServer, SimScreenCapture, SimScreens,
// SimDisplayOptions, all owned here) answers from this one state, so they always agree.
//
// Reading (any thread; every getter returns a copy taken under the state's lock):
//     SimMac mac;
//     mac.loadFile(path);                    // a JSON scenario (SimScenario); error text or none
//     for (const SimMac::Screen& s : mac.screens()) ...   // first = main; frames in window-list
//                                            // space (top left of the main display, y down)
//     for (const SimMac::App& a : mac.applications()) ... // launch order, running ones
//     mac.frontPid();                        // the active application (0 when none)
//     for (const SimMac::Window& w : mac.windows()) ...   // front to back, every layer; draw
//                                            // those with mac.isOnScreen(w) and layer 0 (the
//                                            // Dock's, menu bar's and desktop's have other layers)
//     for (const SimMac::DockItem& d : mac.dockItems()) ... // Dock order; `badge` = label text
//     mac.pointerLocation();                 // event space (lower left of the main display, y up)
// connect(&mac, &SimMac::changed, ...) fires on the main thread (coalesced, once per pass of the
// main executor) after anything visible changed.
//
// Acting (any thread): activate(), hide(), terminate(), focusWindow(), addWindow(), ... change the
// state at once; the workspace notifications they cause are posted to the main executor in the
// order macOS posts them. Faults on demand: an application that answers Accessibility late or
// never (setResponseDelay), that refuses or ignores quitting or activation, an attribute that
// cannot be read, permissions revoked at any moment, captures that fail or arrive late.
#include "platform/accessibility.h"
#include "platform/display_options.h"
#include "platform/running_application.h"
#include "platform/screen_capture.h"
#include "platform/screens.h"
#include "platform/window_server.h"
#include "platform/workspace.h"
#include "runtime/clock.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

struct SimScenario;
class SimWorkspace;
class SimAccessibility;
class SimWindowServer;
class SimScreenCapture;
class SimScreens;
class SimDisplayOptions;

class SimMac : public QObject {
    Q_OBJECT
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

    static constexpr double never = std::numeric_limits<double>::infinity();

    explicit SimMac(QObject* parent = nullptr);
    ~SimMac() override;

    // Replaces the whole desktop. Main thread.
    void load(const SimScenario& scenario);
    // Reads and loads a scenario file; the error text when it could not be read (nothing changes).
    std::optional<QString> loadFile(const QString& path);
    // resources/scenarios/default.json of the bundle, or of the source tree when run from a build.
    static QString defaultScenarioPath();

    // The services.
    Workspace& workspace();
    Accessibility& accessibility();
    WindowServer& windowServer();
    ScreenCapture& screenCapture();
    Screens& screenService();
    DisplayOptions& displayOptions();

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

    // --- Screens, pointer, display options ---
    void setScreens(std::vector<Screen> screens);
    void setPointerLocation(QPointF eventPoint);
    void setReduceMotion(bool on);
    void setReduceTransparency(bool on);
    void setIncreaseContrast(bool on);
    void setAppearance(SystemAppearance appearance);
    bool reduceMotion() const;
    bool reduceTransparency() const;
    bool increaseContrast() const;
    SystemAppearance appearance() const;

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

    // The state behind the services; for the sim's own classes.
    struct Core;
    std::shared_ptr<Core> core() const { return core_; }

signals:
    void changed();

private:
    friend struct Core;
    std::shared_ptr<Core> core_;
    std::unique_ptr<SimWorkspace> workspace_;
    std::unique_ptr<SimAccessibility> accessibility_;
    std::unique_ptr<SimWindowServer> windowServer_;
    std::unique_ptr<SimScreenCapture> screenCapture_;
    std::unique_ptr<SimScreens> screens_;
    std::unique_ptr<SimDisplayOptions> displayOptions_;
};

}  // namespace ovinta
