// The composition root: chooses the platform implementations, builds the program on them and
// runs the loop. The program runs on the simulated Mac; with a display its desktop opens in a
// window whose keys and pointer feed it, without one a script of input is played and screenshots
// are written (OVINTA_SCENARIO, OVINTA_SCRIPT, OVINTA_SCREENSHOTS configure the simulation; the
// program's own command line is untouched).
#include "app/program.h"
#include "app/switcher.h"
#include "app/views/qt_file_chooser.h"
#include "appearance/views/preview_backdrop.h"
#include "panel/system_font.h"
#include "runtime/checked_geometry.h"
#include "windows/views/force_quit_alert.h"
#include "windows/views/quit_menu_view.h"
#include "boards/views/gallery_board_factory.h"
#include "editor/views/card_drop_target_item.h"
#include "editor/views/card_inspector_overlay.h"
#include "editor/views/editor_backdrop.h"
#include "editor/views/board_edit_tools.h"
#include "launcher/launcher_panel.h"
#include "launcher/views/launcher_panel_view.h"
#include "platform/workspace.h"
#include "platform/workspace_notification.h"
#include "panel/views/gallery_panel.h"
#include "lid/views/lid_overlay_view.h"
#include "panel/views/symbol_icon.h"
#include "panel/gallery_items.h"
#include "settings/views/panel_preview_view.h"
#include "settings/local_key_monitors.h"
#include "settings/views/settings_window_view.h"
#include "music/music_widget_model.h"
#include "music/views/music_widget.h"
#include "platform/host/app_bundle.h"
#include "platform/host/image_memory.h"
#include "platform/host/file_defaults.h"
#include "platform/host/font_configuration.h"
#include "platform/host/host_child_processes.h"
#include "platform/host/host_folder_watch.h"
#include "platform/host/host_http_fetcher.h"
#include "platform/host/host_pasteboard.h"
#include "platform/host/info_plist_bundles.h"
#include "platform/host/host_log.h"
#include "platform/host/instance_workspace.h"
#include "platform/host/media_module.h"
#include "platform/host/single_instance.h"
#include "platform/screen_space.h"
#include "platform/sim/host_input.h"
#include "platform/sim/host_key_map.h"
#include "platform/sim/script_player.h"
#include "platform/sim/sim_child_processes.h"
#include "platform/sim/sim_cover_server.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_hot_keys.h"
#include "platform/sim/sim_login_item_service.h"
#include "platform/sim/sim_updater.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_own_window_mirror.h"
#include "platform/sim/sim_scenario.h"
#include "platform/sim/sim_status_bar.h"
#include "platform/sim/views/sim_desktop_source.h"
#include "platform/sim/views/sim_desktop_view.h"
#include "platform/sim/views/sim_menu_bar_clock.h"
#include "platform/sim/views/sim_screenshot.h"
#include "platform/sim/views/sim_tray_mirror.h"
#include "platform/status_item.h"
#include "runtime/clock.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"
#include "runtime/qt_main_executor.h"
#include "runtime/strings_table.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QKeyEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <semaphore>
#include <thread>

namespace ovinta {
namespace {

void installFonts() {
    SystemFont::ensureLoaded();
    QFont font(SystemFont::family());
    font.setPixelSize(13);
    QApplication::setFont(font);
}

// Headless, Qt's screens are the simulated ones at one pixel per point, with the desktop's top
// left at Qt's origin, so menus and the program's windows are placed (and clamped) as on the Mac.
// The offscreen platform reads them from a configuration file given with the platform name.
// Answers the configuration file, which may go once the application object exists.
QString configureOffscreenScreens(const SimScenario& scenario) {
    if (scenario.screens.empty()) return {};
    QRectF desktop;
    for (const auto& s : scenario.screens)
        desktop = desktop.isNull() ? s.frame : desktop.united(s.frame);
    QJsonArray screens;
    for (const auto& s : scenario.screens) {
        QRectF r = s.frame.translated(-desktop.topLeft());
        screens.append(QJsonObject{{"name", s.name.isEmpty() ? QStringLiteral("Skjerm") : s.name},
                                   {"x", checkedCast<int>(r.x())},
                                   {"y", checkedCast<int>(r.y())},
                                   {"width", checkedCast<int>(r.width())},
                                   {"height", checkedCast<int>(r.height())},
                                   {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96},
                                   {"dpr", 1}});
    }
    QJsonObject config{{"synchronousWindowSystemEvents", false},
                       {"windowFrameMargins", false},
                       {"screens", screens}};
    QString path = QDir::temp().filePath(
        QStringLiteral("ovinta-offscreen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write(QJsonDocument(config).toJson());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(path));
    return path;
}

// Keys typed on the host into one of the program's own windows go into the simulated Mac's input
// stream, as the desktop window's keys do, so taps see them; what passes comes back to the key
// window as the Mac's key events. Menus keep their own keys.
class ProgramKeys final : public QObject {
public:
    ProgramKeys(HostInput& input, QWidget& desktop) : input_(input), desktop_(desktop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        if (!event->spontaneous()) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() == &desktop_ || widget->window()->windowType() == Qt::Popup) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool pressed = event->type() == QEvent::KeyPress;
        // X11 sends a release before each repeated press; the Mac has no such releases.
        if (!pressed && key->isAutoRepeat()) return true;
        input_.hostKey(key->nativeScanCode(), pressed, key->isAutoRepeat());
        return true;
    }

private:
    HostInput& input_;
    QWidget& desktop_;
};

// The desktop window's own keys for the simulated lid, kept from the Mac: Ctrl+Alt+Page Down
// closes it by 10 degrees, Ctrl+Alt+Page Up opens it, each over a third of a second.
class LidKeys final : public QObject {
public:
    LidKeys(SimMac& mac, QWidget& desktop) : mac_(mac), desktop_(desktop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &desktop_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
        const int step = key->key() == Qt::Key_PageDown ? -10 : key->key() == Qt::Key_PageUp ? 10 : 0;
        if (!step || mods != (Qt::ControlModifier | Qt::AltModifier)) return false;
        SimLidSensor* lid = mac_.lid();
        if (lid && event->type() == QEvent::KeyPress)
            lid->moveTo(std::clamp(lid->angle() + step, 0.0, 180.0), std::chrono::milliseconds(330));
        return true;
    }

private:
    SimMac& mac_;
    QWidget& desktop_;
};

// The system's fonts are read on a thread of their own from the start of main: fontconfig's
// configuration and caches while the application object is made, then Qt's font list once it
// exists, while the start goes on with what draws no text. Nothing draws text before `join`.
class FontWarmUp {
public:
    FontWarmUp()
        : thread_([this] {
              loadFontConfiguration();
              go_.acquire();
              if (application_) SystemFont::ensureLoaded();
          }) {}
    ~FontWarmUp() { join(); }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The application object exists: Qt's font list may be read.
    void applicationMade() {
        application_ = true;
        release();
    }
    void join() {
        release();
        if (thread_.joinable()) thread_.join();
    }

private:
    void release() {
        if (released_) return;
        released_ = true;
        go_.release();
    }

    std::binary_semaphore go_{0};
    bool application_ = false;  // written before go_ is released
    bool released_ = false;
    std::thread thread_;
};

bool hasDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return qgetenv("QT_QPA_PLATFORM") != "offscreen" && qgetenv("QT_QPA_PLATFORM") != "minimal";
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace
}  // namespace ovinta

int main(int argc, char** argv) {
    using namespace ovinta;
    keepFreedImagesForReuse();
    FontWarmUp fonts;
    const bool display = hasDisplay();
    // The bundle around the executable; read before the application object exists, since the
    // scenario decides the headless screens.
    const QString bundlePath =
        QDir::cleanPath(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath() +
                        QStringLiteral("/../../.."));
    AppBundle bundle(bundlePath);
    QString scenarioPath = qEnvironmentVariable("OVINTA_SCENARIO");
    if (scenarioPath.isEmpty())
        scenarioPath =
            bundle.resourcePath(QStringLiteral("scenarios/default"), QStringLiteral("json"))
                .value_or(
                    QDir(bundlePath)
                        .filePath(QStringLiteral("Contents/Resources/scenarios/default.json")));
    // A scenario that cannot be read ends the run before anything starts, with the file and the
    // place of its first fault in one line.
    auto read = SimScenario::fromFile(scenarioPath);
    if (auto problem = std::get_if<QString>(&read)) {
        std::fprintf(stderr, "ovinta: scenario %s\n", qPrintable(*problem));
        return 2;
    }
    const SimScenario scenario = std::get<SimScenario>(std::move(read));
    const QString screensFile = display ? QString() : configureOffscreenScreens(scenario);
    QApplication app(argc, argv);
    if (!screensFile.isEmpty()) QFile::remove(screensFile);
    QApplication::setApplicationName(QStringLiteral("Ovinta"));
    QApplication::setQuitOnLastWindowClosed(false);
    fonts.applicationMade();

    HostContinuousClock clock;
    QtMainExecutor executor(clock);
    HostWallClock wall;
    RuntimeScope runtime(executor, wall);

    StringsTable::install(bundle.strings());
    // The music card's sample cover.
    const auto cover = bundle.resourcePath(QStringLiteral("Etterglod"), QStringLiteral("jpg"));
    MusicWidgetModel::setExampleImagePath(
        cover.value_or(bundle.resourcePath(QStringLiteral("artwork/Etterglod"), QStringLiteral("jpg")).value_or(QString())));
    // One copy per user: taken before any setting is read. A later copy learns here that another
    // runs, and its coordinator hands over at start-up.
    SingleInstance instance(QFileInfo(FileDefaults::standardPath()).absolutePath());
    FileDefaults defaults;
    HostLog log;

    // Everything from here on may draw text.
    fonts.join();
    installFonts();
    SimMac mac;
    // The simulated startup disk lies beside the bundle, fresh for every run.
    QTemporaryDir disk(QDir(bundlePath).absoluteFilePath(QStringLiteral("../disk-XXXXXX")));
    if (disk.isValid()) mac.setDisk(disk.path());
    mac.load(scenario);
    mac.desktop().setArguments(app.arguments());
    SimEventSystem events;
    SimHotKeys hotKeys(events);
    if (scenario.symbolicHotKeys)
        hotKeys.setSymbolicTable(*scenario.symbolicHotKeys,
                                 *scenario.symbolicHotKeys ? HotKeyService::noErr : HotKeyService::paramErr);
    InfoPlistBundles bundleResources;
    SimStatusBar statusBar;
    HostInput input(events);
    input.setPointerListener([&mac](QPointF point) { mac.desktop().setPointerLocation(point); });

    SimDesktopView desktop(statusBar, [&mac, &wall] {
        return SimDesktopSource::picture(mac.desktop(), wall.now().toLocalTime());
    });
    desktop.setInput(&input);
    desktop.setWindowClickListener([&mac](std::uint32_t number) { mac.desktop().focusWindow(number); });
    QObject::connect(&mac, &SimMac::changed, &desktop, &SimDesktopView::refresh);
    ProgramKeys programKeys(input, desktop);
    app.installEventFilter(&programKeys);
    // Installed last, so it sees the keys first.
    LidKeys lidKeys(mac, desktop);
    app.installEventFilter(&lidKeys);
    SimMenuBarClock menuBarClock(desktop, executor, wall);

    SimLoginItemService loginItems;
    SimUpdater updater;
    // Audio, movies and the local files' tags come from the bundle's media module, loaded when
    // first used.
    MediaModule media(QDir(bundle.bundlePath()).filePath(QLatin1String(mediaModuleInBundle)));
    QtFileChooser chooser;
    // The clipboard, child processes and folders are the host's; the shortcuts tool is the
    // simulated Mac's helper beside the bundle.
    HostPasteboard pasteboard;
    HostChildProcesses hostProcesses;
    SimChildProcesses processes(hostProcesses, mac.desktop(), SimChildProcesses::toolBeside(bundle.bundlePath()));
    HostFolderWatch folders;
    SymbolIcon::setResourceFolder(QDir(bundle.bundlePath()).filePath(QStringLiteral("Contents/Resources/symbols")));
    InstanceWorkspace workspace(mac.workspace(), instance, bundle);
    PlatformServices platform{defaults, bundle, workspace, mac.accessibility(), mac.windowServer(),
                              mac.screenCapture(), mac.screenService(), mac.displayOptions(), events, statusBar,
                              loginItems, updater, log, wall, media.audio(), chooser, pasteboard, processes, folders};
    // The players answer Apple Events on the simulated Mac, which also serves Spotify's covers;
    // other addresses and the local files' tags are the host's.
    HostHttpFetcher hostHttp;
    SimCoverServer http(mac.players(), hostHttp);
    mac.audioTaps().setAutomaticDelivery(true);
    platform.appleEvents = &mac.appleEvents();
    platform.http = &http;
    platform.audioMetadata = &media.metadata();
    platform.audioTaps = &mac.audioTaps();
    platform.applicationFolders = &mac.applicationFolders();
    platform.bundleResources = &bundleResources;
    platform.hotKeys = &hotKeys;
    platform.applicationURL = [&mac](const QString& id) -> std::optional<QUrl> {
        auto app = mac.desktop().application(id);
        if (!app || app->bundlePath.isEmpty()) return std::nullopt;
        return QUrl::fromLocalFile(app->bundlePath);
    };
    auto folder = [](QStandardPaths::StandardLocation where) {
        return [where]() -> std::optional<QUrl> {
            QString path = QStandardPaths::writableLocation(where);
            if (path.isEmpty()) return std::nullopt;
            return QUrl::fromLocalFile(path);
        };
    };
    platform.downloadsFolder = folder(QStandardPaths::DownloadLocation);
    platform.documentsFolder = folder(QStandardPaths::DocumentsLocation);
    platform.media = &media.movies();
    platform.hid = &mac.hid();
    platform.pointerMonitors = &mac.pointerMonitors();
    ProgramWindows windows;
    // The panel meets Qt's windows here: event space to the desktop's global space and back.
    QPointer<GalleryPanel> panelWindow;
    QPointer<SimOwnWindowMirror> panelListing;
    // The boards of the "Galleri" layout, built by the panel on every prepare.
    GalleryBoardFactory::Services boardServices;
    boardServices.board.modules.workspace = &platform.workspace;
    // The music widget plays through the coordinator's music controller, made with the program.
    MusicController* musicController = nullptr;
    boardServices.board.modules.musicWidget = [&musicController, &platform](const ModuleView::MusicWidgetRequest& request,
                                                                           QGraphicsItem* parent) {
        return MusicWidget::factory({musicController, &platform.workspace, platform.applicationURL,
                                     platform.audioTaps})(request, parent);
    };
    boardServices.board.defaults = &platform.defaults;
    boardServices.board.cardInspectorOverlay = [&platform](BoardEditor& editor,
                                                           QGraphicsItem* parent) -> QGraphicsObject* {
        const CardInspectorOverlay::Services services{&platform.chooser, platform.applicationURL, &platform.workspace,
                                                      platform.displayOptions.reduceMotion()};
        return CardInspectorOverlay::over(editor, services, parent);
    };
    boardServices.board.cardFileDrop = [&platform](BoardEditor& editor, const GalleryArrangement::Block& id,
                                                   double radius, QGraphicsObject* tile, QSizeF size) {
        cardFileDrop(dynamic_cast<GalleryEditor*>(&editor), id, radius, tile, size,
                     platform.displayOptions.reduceMotion());
    };
    boardServices.defaults = &platform.defaults;
    boardServices.display = &platform.displayOptions;
    // The editor's grid cards take dropped files themselves.
    BoardEditTools::Services editTools;
    editTools.cardFileDrop = [&platform](GalleryEditor& editor, GalleryEditorCard& card,
                                         const GalleryArrangement::Block& id, double radius) {
        cardFileDrop(&editor, id, radius, &card, card.frame().size(), platform.displayOptions.reduceMotion());
    };
    boardServices.board.editTools = BoardEditTools::maker(false, editTools);
    boardServices.focusEditTools = BoardEditTools::maker(true, editTools);
    GalleryBoardFactory boards(boardServices);
    windows.makePanel = [&platform, &desktop, &mac, &panelWindow, &panelListing,
                         &boards]() -> std::unique_ptr<SwitcherPanel> {
        QPointer<SimDesktopView> view(&desktop);
        PanelServices panel = PanelServices::of(platform);
        panel.toGlobal = [view](const QRectF& r) {
            return view ? view->globalSpace().convert(r, CoordinateSpace::event, CoordinateSpace::view) : r;
        };
        panel.fromGlobal = [view](QPointF p) {
            return view ? view->globalSpace().convert(p, CoordinateSpace::view, CoordinateSpace::event) : p;
        };
        auto made = std::make_unique<GalleryPanel>(panel);
        made->setBoardFactory(&boards);
        made->setBackdropMaker([](QWidget& behind, const QRect& screen, PanelDimming& dimming) {
            return std::make_unique<EditorBackdrop>(behind, screen, dimming);
        });
        panelWindow = made.get();
        // The window server lists the panel's window, so the system's switcher can stand above it.
        GalleryPanel* shown = made.get();
        panelListing = new SimOwnWindowMirror(mac.desktop(), *shown, [shown, &desktop] {
            const QRectF frame =
                desktop.globalSpace().convert(shown->frame(), CoordinateSpace::event, CoordinateSpace::windowList);
            return SimOwnWindowMirror::Placement{shown->windowTitle(), frame, shown->level()};
        });
        return made;
    };
    // The lid overlay covers the built-in screen of the desktop view, listed at its level.
    windows.makeLidWindow = [&desktop, &mac]() -> std::unique_ptr<LidOverlayWindow> {
        QPointer<SimDesktopView> view(&desktop);
        auto made = std::make_unique<LidOverlayView>(mainExecutor(), [view](const QRectF& r) {
            return view ? view->globalSpace().convert(r, CoordinateSpace::event, CoordinateSpace::view) : r;
        });
        LidOverlayView* shown = made.get();
        new SimOwnWindowMirror(mac.desktop(), *shown, [shown, &desktop] {
            const QRectF frame = desktop.globalSpace().convert(QRectF(shown->geometry()), CoordinateSpace::view,
                                                               CoordinateSpace::windowList);
            return SimOwnWindowMirror::Placement{shown->windowTitle(), frame, LidOverlayView::level};
        });
        return made;
    };
    // The settings window meets Qt's windows here too, and is listed as the panel is.
    QPointer<SettingsWindowView> settingsWindow;
    windows.makeSettingsWindow = [&platform, &desktop, &mac, &settingsWindow](const SettingsContext& context)
        -> std::unique_ptr<SettingsWindow> {
        SettingsWindowView::Options options;
        options.toGlobal = [&desktop](const QRectF& r) {
            return desktop.globalSpace().convert(r, CoordinateSpace::event, CoordinateSpace::view);
        };
        options.fromGlobal = [&desktop](const QRectF& r) {
            return desktop.globalSpace().convert(r, CoordinateSpace::view, CoordinateSpace::event);
        };
        options.screens = &platform.screens;
        options.applicationActive = [&mac] { return mac.desktop().frontPid() == mac.desktop().ownPid(); };
        options.parts.detail.preview = PanelPreviewView::factory(&platform.workspace);
        auto made = std::make_unique<SettingsWindowView>(context, std::move(options));
        settingsWindow = made.get();
        SettingsWindowView* shown = made.get();
        new SimOwnWindowMirror(mac.desktop(), *shown, [shown, &desktop] {
            const QRectF frame =
                desktop.globalSpace().convert(shown->frame(), CoordinateSpace::event, CoordinateSpace::windowList);
            return SimOwnWindowMirror::Placement{shown->windowTitle(), frame, 0};
        });
        return made;
    };
    // The launcher's panel, listed at the floating level; its window meets Qt's here.
    QPointer<LauncherPanel> launcherPanel;
    QPointer<LauncherPanelView> launcherWindow;
    windows.makeLauncherPanel = [&platform, &desktop, &mac, &launcherPanel,
                                 &launcherWindow]() -> std::unique_ptr<LauncherPanel> {
        LauncherPanelView::Options options;
        options.view = {&platform.defaults, &platform.displayOptions, &platform.workspace};
        options.pointerMonitors = &mac.pointerMonitors();
        options.toGlobal = [&desktop](const QRectF& r) {
            return desktop.globalSpace().convert(r, CoordinateSpace::event, CoordinateSpace::view);
        };
        options.fromGlobal = [&desktop](QPointF p) {
            return desktop.globalSpace().convert(p, CoordinateSpace::view, CoordinateSpace::event);
        };
        auto view = std::make_unique<LauncherPanelView>(std::move(options));
        LauncherPanelView* shown = view.get();
        launcherWindow = shown;
        new SimOwnWindowMirror(mac.desktop(), *shown, [shown, &desktop] {
            const QRectF frame =
                desktop.globalSpace().convert(shown->frame(), CoordinateSpace::event, CoordinateSpace::windowList);
            return SimOwnWindowMirror::Placement{shown->windowTitle(), frame, 3};
        });
        auto made = std::make_unique<LauncherPanel>(
            LauncherPanel::Services{&platform.screens, &mac.pointerMonitors()}, std::move(view));
        launcherPanel = made.get();
        return made;
    };
    // Another application coming forward takes the key window from the launcher's panel.
    QObject::connect(&platform.workspace, &Workspace::notified, &desktop,
                     [&launcherWindow](const WorkspaceNotification& n) {
                         if (n.name == QLatin1String(WorkspaceNotification::didActivateApplication) && launcherWindow)
                             launcherWindow->resignKey();
                     });
    // The revealed panel is the key window: keys that no tap swallowed reach it, while another
    // application stays active; so is the launcher's shown panel. Otherwise, while the program
    // is in front, its settings window takes them when it is key. The pointer's moves reach the
    // global pointer monitors; a click outside the launcher's panel takes its key status.
    events.setFrontApplicationListener([&executor, &mac, &panelWindow, &settingsWindow, &launcherPanel,
                                        &launcherWindow](const InputEvent& event) {
        if (event.type == InputEventType::mouseMoved || event.type == InputEventType::leftMouseDragged) {
            const QPointF at = event.location;
            executor.post([&mac, at] { mac.pointerMonitors().inputMoved(at); });
            return;
        }
        if (event.type == InputEventType::leftMouseDown || event.type == InputEventType::rightMouseDown) {
            const QPointF at = event.location;
            executor.post([&launcherWindow, at] {
                if (launcherWindow && launcherWindow->isVisible() && !launcherWindow->frame().contains(at))
                    launcherWindow->resignKey();
            });
            return;
        }
        if (event.type != InputEventType::keyDown && event.type != InputEventType::keyUp) return;
        const auto code = std::uint16_t(event.keyCode);
        PanelKeyEvent key;
        key.keyDown = event.type == InputEventType::keyDown;
        key.keyCode = int(event.keyCode);
        key.flags = event.flags;
        key.isRepeat = event.autorepeat;
        key.charactersIgnoringModifiers = HostKeyMap::charactersIgnoringModifiers(code);
        const KeyEvent windowKey{key.keyDown, event.keyCode, event.flags, HostKeyMap::characters(code, event.flags),
                                 key.charactersIgnoringModifiers, event.autorepeat};
        executor.post([&panelWindow, &settingsWindow, &launcherPanel, &launcherWindow, key, windowKey] {
            // The local monitors of a key recorder see every key-down before any window.
            if (settingsWindow && settingsWindow->keyMonitors().dispatch(windowKey)) return;
            if (panelWindow && panelWindow->isRevealed())
                panelWindow->sendKey(key);
            else if (launcherPanel && launcherWindow && launcherWindow->isVisible())
                launcherPanel->sendKey(windowKey);
            else if (settingsWindow && settingsWindow->isKey())
                settingsWindow->sendKey(windowKey);
        });
    });
    windows.panelWindow = [&panelListing](const SwitcherPanel& panel) -> std::optional<PanelWindowState> {
        auto* window = dynamic_cast<const GalleryPanel*>(&panel);
        if (!window) return std::nullopt;
        PanelWindowState state;
        state.window = panelListing ? panelListing->number() : 0;
        state.display = window->screen() ? window->screen()->displayID : 0;
        state.onScreen = window->isVisible();
        state.key = window->isActiveWindow();
        state.onActiveSpace = window->isVisible();
        return state;
    };
    // Headless the pointer is the simulated Mac's alone; Qt's cursor never moves.
    windows.popUpQuitMenu = [display, &mac, &desktop](QuitMenu& menu, const RunningApplication& application) {
        QuitMenuView view(menu, menu.makeMenu(application));
        const QPointF pointer = desktop.globalSpace().convert(mac.desktop().pointerLocation(),
                                                              CoordinateSpace::event, CoordinateSpace::view);
        const QPoint at = checkedPoint(pointer);
        view.exec(display ? QCursor::pos() : at);
        return menu.choice().has_value();
    };
    windows.beginQuitSheet = [](const ForceQuitConfirmation& confirmation, std::function<void(int)> answered) {
        auto* alert = new ForceQuitAlert(confirmation);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(alert, &QMessageBox::finished, alert,
                         [alert, answered = std::move(answered)](int) { answered(alert->response()); });
        alert->open();
    };
    windows.symbols = [](const QString& symbol, double points) {
        return SymbolIcon::image(symbol, points, Qt::black, 2);
    };
    PreviewBackdrop::install(&platform.bundle);
    auto program = buildProgram(platform, [] { QCoreApplication::quit(); }, windows);
    musicController = &program->switcher().music();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&program] {
        if (program) program->switcher().applicationWillTerminate();
    });
    executor.post([&program] { program->launch(); });
    // A later copy only hands over and quits: no script, no desktop window.
    if (!instance.first()) {
        const int code = app.exec();
        program.reset();
        return code;
    }
    // A later copy asked this one to come forward: its application on the simulated Mac, and the
    // desktop's window on the host.
    QObject::connect(&instance, &SingleInstance::activationRequested, &desktop, [&mac, &desktop, display](unsigned options) {
        if (auto self = mac.workspace().application(mac.workspace().processIdentifier())) self->activate(options);
        if (display) {
            desktop.setWindowState(desktop.windowState() & ~Qt::WindowMinimized);
            desktop.raise();
            desktop.activateWindow();
        }
    });

    std::unique_ptr<ScriptPlayer> player;
    const QString scriptPath =
        qEnvironmentVariableIsEmpty("OVINTA_SCRIPT")
            ? (display
                   ? QString()
                   : bundle.resourcePath(QStringLiteral("scripts/default"), QStringLiteral("json"))
                         .value_or(QString()))
            : qEnvironmentVariable("OVINTA_SCRIPT");
    if (!display && scriptPath.isEmpty()) {
        std::fprintf(stderr, "ovinta: no display and no script (OVINTA_SCRIPT)\n");
        return 2;
    }
    if (!scriptPath.isEmpty()) {
        QString error;
        auto script = SimScript::load(scriptPath, &error);
        if (!script) {
            std::fprintf(stderr, "ovinta: script %s\n", qPrintable(error));
            return 2;
        }
        QString folder = qEnvironmentVariable("OVINTA_SCREENSHOTS");
        if (folder.isEmpty())
            folder = QDir(bundle.bundlePath()).absoluteFilePath(QStringLiteral("../screenshots"));
        folder = QDir::cleanPath(QDir(folder).absolutePath());
        auto shoot = [&desktop, folder](const QString& name) -> std::optional<QString> {
            auto problem = SimScreenshot::write(desktop, folder, name);
            if (problem)
                std::fprintf(stderr, "ovinta: screenshot %s\n", qPrintable(*problem));
            else
                std::printf("screenshot %s/%s.png\n", qPrintable(folder), qPrintable(name));
            std::fflush(stdout);
            return problem;
        };
        ScreenSpace space(desktop.layout().mainScreen.height(), desktop.layout().desktop);
        player = std::make_unique<ScriptPlayer>(*script, input, events, mac.desktop(), space, shoot, executor);
        player->setHid(&mac.hid());
        player->setPointerMonitors(&mac.pointerMonitors());
        QObject::connect(player.get(), &ScriptPlayer::stepFailed, &app, [](const QString& message) {
            std::fprintf(stderr, "ovinta: script %s\n", qPrintable(message));
        });
        QObject::connect(player.get(), &ScriptPlayer::finished, &app, [folder](int code) {
            std::printf("screenshots in %s\n", qPrintable(folder));
            std::fflush(stdout);
            QCoreApplication::exit(code);
        });
    }

    std::unique_ptr<SimTrayMirror> tray;
    if (display) {
        // The whole desktop at its own proportions, as large as the host's screen allows.
        QSize room = QGuiApplication::primaryScreen()->availableGeometry().size() * 0.92;
        QSize natural = desktop.sizeHint();
        desktop.resize(natural.width() > room.width() || natural.height() > room.height()
                           ? natural.scaled(room, Qt::KeepAspectRatio)
                           : natural);
        desktop.show();
        QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
        if (SimTrayMirror::available()) tray = std::make_unique<SimTrayMirror>(statusBar);
    } else {
        // Headless the desktop is one pixel per point at the origin, so the program's windows
        // land on it where their frames say.
        desktop.setGeometry(QRect(QPoint(0, 0), desktop.desktopSize()));
        desktop.setRoutesClicksToWindows(true);
        desktop.show();
        QObject::connect(&mac, &SimMac::changed, &desktop, [&desktop] {
            if (desktop.size() != desktop.desktopSize()) desktop.resize(desktop.desktopSize());
        });
    }
    if (player) player->start();
    int code = app.exec();
    events.setFrontApplicationListener(nullptr);
    app.removeEventFilter(&programKeys);
    player.reset();
    program.reset();
    return code;
}
