#include "platform/sim/sim_mac.h"

#include "platform/sim/sim_accessibility.h"
#include "platform/sim/sim_display_options.h"
#include "platform/sim/sim_mac_core.h"
#include "platform/sim/sim_scenario.h"
#include "platform/sim/sim_screen_capture.h"
#include "platform/sim/sim_screens.h"
#include "platform/sim/sim_window_server.h"
#include "platform/sim/sim_workspace.h"
#include "runtime/main_executor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ovinta {

namespace {
constexpr double menuBarHeight = 24;
constexpr double dockHeight = 70;
}  // namespace

// ---------------------------------------------------------------- Core, under the lock

SimMac::App* SimMac::Core::app(std::int32_t pid) {
    for (auto& a : apps)
        if (a.pid == pid && pid != 0) return &a;
    return nullptr;
}
const SimMac::App* SimMac::Core::app(std::int32_t pid) const { return const_cast<Core*>(this)->app(pid); }

bool SimMac::Core::isRunning(std::int32_t pid) const {
    auto a = app(pid);
    return a && a->running;
}

SimMac::Window* SimMac::Core::window(std::uint32_t number) {
    for (auto& w : windows)
        if (w.number == number) return &w;
    return nullptr;
}

bool SimMac::Core::onScreen(const Window& w) const {
    if (w.minimized || !w.onCurrentSpace) return false;
    if (w.pid == windowServerPid) return true;
    auto a = app(w.pid);
    return a && a->running && !a->hidden;
}

std::vector<const SimMac::Window*> SimMac::Core::appWindows(std::int32_t pid) const {
    std::vector<const Window*> result;
    for (auto& w : windows)
        if (w.pid == pid && w.layer == 0) result.push_back(&w);
    return result;
}

std::uint32_t SimMac::Core::focusedWindow(std::int32_t pid) const {
    for (auto w : appWindows(pid))
        if (!w->minimized) return w->number;
    return 0;
}

std::vector<SimMac::DockItem> SimMac::Core::dockItems() const {
    std::vector<DockItem> items;
    auto add = [&](const App& a) {
        for (auto& i : items)
            if (!a.bundleIdentifier.isEmpty() && i.path == a.bundlePath) {
                if (a.running && !i.running) i.pid = a.pid, i.running = true, i.badge = a.badge;
                return;
            }
        DockItem item;
        item.title = a.name;
        item.subrole = QStringLiteral("AXApplicationDockItem");
        item.pid = a.running ? a.pid : 0;
        item.path = a.bundlePath;
        item.badge = a.running ? a.badge : QString();
        item.running = a.running;
        items.push_back(item);
    };
    // Pinned applications first (Finder always leads), then other running regular ones.
    for (auto& a : apps)
        if (a.bundleIdentifier == QLatin1String("com.apple.finder") && (a.running || !ended.count(a.pid))) add(a);
    for (auto& a : apps)
        if (a.inDock && a.policy == ActivationPolicy::regular && (a.running || !ended.count(a.pid)) && a.pid != own)
            add(a);
    for (auto& a : apps)
        if (a.running && a.policy == ActivationPolicy::regular && a.pid != own) add(a);
    for (auto& f : dockFolders) {
        DockItem item;
        item.title = f.title;
        item.subrole = f.subrole;
        item.path = f.path;
        items.push_back(item);
    }
    return items;
}

std::int32_t SimMac::Core::nextFront(std::int32_t leaving) const {
    for (auto& w : windows) {
        if (w.layer != 0 || w.pid == leaving || !onScreen(w)) continue;
        auto a = app(w.pid);
        if (a && a->policy == ActivationPolicy::regular) return w.pid;
    }
    for (auto& a : apps)
        if (a.running && a.pid != leaving && a.bundleIdentifier == QLatin1String("com.apple.finder")) return a.pid;
    return 0;
}

void SimMac::Core::sortWindows() {
    std::stable_sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.layer > b.layer; });
}

void SimMac::Core::raise(std::uint32_t number) {
    auto it = std::find_if(windows.begin(), windows.end(), [&](const Window& w) { return w.number == number; });
    if (it == windows.end()) return;
    Window w = *it;
    windows.erase(it);
    windows.insert(windows.begin(), w);
    sortWindows();
}

void SimMac::Core::markChanged() {
    if (changePending) return;
    changePending = true;
    post([](SimMac& mac) {
        {
            std::lock_guard lock(mac.core_->mutex);
            mac.core_->changePending = false;
        }
        emit mac.changed();
    });
}

void SimMac::Core::post(std::function<void(SimMac&)> job) const {
    QPointer<SimMac> target = owner;
    mainExecutor().post([target, job = std::move(job)] {
        if (target) job(*target);
    });
}

void SimMac::Core::postWorkspace(const char* name, std::int32_t pid) {
    QString n = QString::fromLatin1(name);
    post([n, pid](SimMac& mac) { static_cast<SimWorkspace&>(mac.workspace()).deliver(n, pid); });
}

void SimMac::Core::postDistributed(const char* name) {
    QString n = QString::fromLatin1(name);
    post([n](SimMac& mac) { emit mac.workspace().distributedNotified(n); });
}

void SimMac::Core::notifyAX(std::int32_t pid, const QString& name, std::uint64_t subject) {
    std::vector<std::shared_ptr<SimObserverCore>> targets;
    const auto appToken = token(appKind);
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [](const std::weak_ptr<SimObserverCore>& w) { return w.expired(); }),
                    observers.end());
    for (auto& weak : observers) {
        auto o = weak.lock();
        if (!o || o->pid != pid) continue;
        if (o->registrations.count({appToken, name}) || o->registrations.count({subject, name})) targets.push_back(o);
    }
    if (targets.empty()) return;
    mainExecutor().post([targets, pid, name, subject] {
        for (auto& o : targets)
            if (o->alive && o->scheduled && o->callback) o->callback(AXElement(pid, subject), name);
    });
}

void SimMac::Core::notifyFocusIfChanged(std::int32_t pid, std::uint32_t before) {
    auto after = focusedWindow(pid);
    if (after == before) return;
    auto subject = after ? token(windowKind, after) : token(appKind);
    notifyAX(pid, QString::fromLatin1(ax::focusedWindowChanged), subject);
    notifyAX(pid, QString::fromLatin1(ax::mainWindowChanged), subject);
}

// ---------------------------------------------------------------- Core operations

bool SimMac::Core::activate(std::int32_t pid, unsigned options) {
    std::lock_guard lock(mutex);
    auto a = app(pid);
    if (!a || !a->running || a->activation == Answer::refuse) return false;
    if (a->activation == Answer::ignore || a->policy == ActivationPolicy::prohibited) return true;
    bool wasHidden = a->hidden;
    a->hidden = false;
    // Its windows come forward: the focused one, or all of them with the option.
    auto mine = appWindows(pid);
    std::vector<std::uint32_t> numbers;
    for (auto w : mine)
        if (!w->minimized) numbers.push_back(w->number);
    if (!(options & activateAllWindows) && numbers.size() > 1) numbers.resize(1);
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) raise(*it);
    if (wasHidden) postWorkspace(WorkspaceNotification::didUnhideApplication, pid);
    if (front != pid) {
        auto old = front;
        front = pid;
        if (old) postWorkspace(WorkspaceNotification::didDeactivateApplication, old);
        postWorkspace(WorkspaceNotification::didActivateApplication, pid);
    }
    markChanged();
    return true;
}

bool SimMac::Core::hide(std::int32_t pid) {
    std::lock_guard lock(mutex);
    auto a = app(pid);
    if (!a || !a->running) return false;
    if (a->hidden) return true;
    a->hidden = true;
    postWorkspace(WorkspaceNotification::didHideApplication, pid);
    if (front == pid) {
        front = nextFront(pid);
        postWorkspace(WorkspaceNotification::didDeactivateApplication, pid);
        if (front) postWorkspace(WorkspaceNotification::didActivateApplication, front);
    }
    markChanged();
    return true;
}

bool SimMac::Core::unhide(std::int32_t pid) {
    std::lock_guard lock(mutex);
    auto a = app(pid);
    if (!a || !a->running) return false;
    if (!a->hidden) return true;
    a->hidden = false;
    postWorkspace(WorkspaceNotification::didUnhideApplication, pid);
    markChanged();
    return true;
}

bool SimMac::Core::terminate(std::int32_t pid, bool force) {
    {
        std::lock_guard lock(mutex);
        auto a = app(pid);
        if (!a || !a->running) return false;
        if (force ? a->forceQuitRefused : a->quit == Answer::refuse) return false;
        if (!force && a->quit == Answer::ignore) return true;
    }
    // The process ends a moment later, as a real one does.
    post([pid](SimMac& mac) { mac.core_->endProcess(pid); });
    return true;
}

void SimMac::Core::endProcess(std::int32_t pid) {
    std::lock_guard lock(mutex);
    auto a = app(pid);
    if (!a || !a->running) return;
    a->running = false;
    ended.insert(pid);
    std::vector<std::uint32_t> closed;
    for (auto& w : windows)
        if (w.pid == pid) closed.push_back(w.number);
    std::erase_if(windows, [&](const Window& w) { return w.pid == pid; });
    attributeErrors.erase(pid);
    bool wasFront = front == pid;
    if (wasFront) {
        front = nextFront(pid);
        postWorkspace(WorkspaceNotification::didDeactivateApplication, pid);
    }
    postWorkspace(WorkspaceNotification::didTerminateApplication, pid);
    if (wasFront && front) postWorkspace(WorkspaceNotification::didActivateApplication, front);
    markChanged();
}

std::int32_t SimMac::Core::launch(App record) {
    std::lock_guard lock(mutex);
    if (record.pid == 0 || app(record.pid)) record.pid = nextPid++;
    record.running = true;
    record.hidden = false;
    if (record.icon.isNull()) record.icon = renderIcon(record);
    apps.push_back(record);
    postWorkspace(WorkspaceNotification::didLaunchApplication, record.pid);
    markChanged();
    return record.pid;
}

void SimMac::Core::setWindowMinimized(std::uint32_t number, bool minimized) {
    std::lock_guard lock(mutex);
    auto w = window(number);
    if (!w || w->minimized == minimized) return;
    auto pid = w->pid;
    auto before = focusedWindow(pid);
    w->minimized = minimized;
    if (!minimized) raise(number);
    notifyAX(pid, QString::fromLatin1(minimized ? ax::windowMiniaturized : ax::windowDeminiaturized),
             token(windowKind, number));
    notifyFocusIfChanged(pid, before);
    markChanged();
}

void SimMac::Core::focusWithinApp(std::uint32_t number) {
    std::lock_guard lock(mutex);
    auto w = window(number);
    if (!w) return;
    auto pid = w->pid;
    auto before = focusedWindow(pid);
    // In front of its application's other windows; in front of everything when it is active.
    if (front == pid) {
        raise(number);
    } else {
        auto mine = appWindows(pid);
        if (!mine.empty() && mine.front()->number != number) {
            auto target = mine.front()->number;
            Window moved = *w;
            std::erase_if(windows, [&](const Window& x) { return x.number == number; });
            auto at = std::find_if(windows.begin(), windows.end(), [&](const Window& x) { return x.number == target; });
            windows.insert(at, moved);
        }
    }
    notifyFocusIfChanged(pid, before);
    markChanged();
}

void SimMac::Core::setWindowFrame(std::uint32_t number, const QRectF& frame) {
    std::lock_guard lock(mutex);
    if (auto w = window(number)) {
        w->frame = frame;
        markChanged();
    }
}

void SimMac::Core::selectTab(std::uint32_t number, std::uint32_t tab) {
    std::lock_guard lock(mutex);
    auto w = window(number);
    if (!w) return;
    bool found = false;
    for (auto& t : w->tabs) found |= t.id == tab;
    if (!found) return;
    for (auto& t : w->tabs) {
        t.selected = t.id == tab;
        if (t.selected) w->title = t.title;
    }
    notifyAX(w->pid, QString::fromLatin1(ax::titleChanged), token(windowKind, number));
    markChanged();
}

QImage SimMac::Core::renderIcon(const App& a) const {
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor base = a.colour.isValid() ? a.colour : QColor(0x8e, 0x8e, 0x93);
    QLinearGradient g(0, 0, 0, 128);
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(1, base.darker(115));
    QPainterPath path;
    path.addRoundedRect(QRectF(8, 8, 112, 112), 26, 26);
    p.fillPath(path, g);
    QString letter = a.letter.isEmpty() ? a.name.left(1) : a.letter;
    QFont font;
    font.setPixelSize(64);
    font.setBold(true);
    p.setFont(font);
    p.setPen(base.lightness() > 170 ? QColor(40, 40, 40) : Qt::white);
    p.drawText(QRectF(8, 8, 112, 112), Qt::AlignCenter, letter);
    return image;
}

// ---------------------------------------------------------------- SimMac

SimMac::SimMac(QObject* parent)
    : QObject(parent),
      core_(std::make_shared<Core>(this)),
      workspace_(std::make_unique<SimWorkspace>(*this)),
      accessibility_(std::make_unique<SimAccessibility>(*this)),
      windowServer_(std::make_unique<SimWindowServer>(*this)),
      screenCapture_(std::make_unique<SimScreenCapture>(*this)),
      screens_(std::make_unique<SimScreens>(*this)),
      displayOptions_(std::make_unique<SimDisplayOptions>(*this)) {
    SimScenario empty;
    empty.screens.push_back({1, QStringLiteral("Innebygd skjerm"), QRectF(0, 0, 1512, 982), {}, 2.0, true});
    load(empty);
}

SimMac::~SimMac() {
    std::lock_guard lock(core_->mutex);
    core_->owner = nullptr;
}

Workspace& SimMac::workspace() { return *workspace_; }
Accessibility& SimMac::accessibility() { return *accessibility_; }
WindowServer& SimMac::windowServer() { return *windowServer_; }
ScreenCapture& SimMac::screenCapture() { return *screenCapture_; }
Screens& SimMac::screenService() { return *screens_; }
DisplayOptions& SimMac::displayOptions() { return *displayOptions_; }

void SimMac::load(const SimScenario& s) {
    std::lock_guard lock(core_->mutex);
    auto& c = *core_;
    c.screens = s.screens;
    for (std::size_t i = 0; i < c.screens.size(); ++i) {
        auto& screen = c.screens[i];
        if (!screen.visibleFrame.isEmpty()) continue;
        screen.visibleFrame = screen.frame.adjusted(0, menuBarHeight, 0, i == 0 ? -dockHeight : 0);
    }
    c.apps.clear();
    c.ended.clear();
    c.windows.clear();
    c.attributeErrors.clear();
    c.handles.clear();
    c.nextPid = 700;
    c.nextWindow = 2000;
    c.switcherWindow = 0;
    std::set<std::int32_t> pids;
    for (auto& a : s.applications)
        if (a.pid) pids.insert(a.pid);
    auto freshPid = [&] {
        while (pids.count(c.nextPid)) ++c.nextPid;
        pids.insert(c.nextPid);
        return c.nextPid++;
    };
    App self = s.self.value_or(App{});
    if (!s.self) {
        self.name = QStringLiteral("Ovinta");
        self.bundleIdentifier = QStringLiteral("no.ovinta.Ovinta");
        self.bundlePath = QStringLiteral("/Applications/Ovinta.app");
        self.colour = QColor(0x3a, 0x5b, 0xa0);
        self.letter = QStringLiteral("O");
        self.policy = ActivationPolicy::accessory;
        self.inDock = false;
    }
    if (!self.pid || pids.count(self.pid)) self.pid = freshPid();
    pids.insert(self.pid);
    self.running = true;
    c.own = self.pid;
    for (auto a : s.applications) {
        if (!a.pid) a.pid = freshPid();
        if (a.icon.isNull()) a.icon = c.renderIcon(a);
        c.apps.push_back(a);
    }
    if (self.icon.isNull()) self.icon = c.renderIcon(self);
    c.apps.push_back(self);
    std::uint32_t highest = 0;
    for (auto& w : s.windows) highest = std::max(highest, w.number);
    c.nextWindow = std::max<std::uint32_t>(2000, highest + 1);
    for (auto w : s.windows) {
        if (!w.number) w.number = c.nextWindow++;
        c.windows.push_back(w);
    }
    // The front application.
    c.front = 0;
    for (auto& a : c.apps)
        if (a.running && !s.front.isEmpty() && a.bundleIdentifier == s.front) c.front = a.pid;
    if (!c.front) c.front = c.nextFront(0);
    // The front application's windows lead.
    std::stable_sort(c.windows.begin(), c.windows.end(), [&](const Window& a, const Window& b) {
        return (a.pid == c.front) > (b.pid == c.front);
    });
    // The system's own windows: menu bars, the Dock, desktop pictures and icons.
    auto dock = std::find_if(c.apps.begin(), c.apps.end(), [](const App& a) {
        return a.running && a.bundleIdentifier == QLatin1String("com.apple.dock");
    });
    auto finder = std::find_if(c.apps.begin(), c.apps.end(), [](const App& a) {
        return a.running && a.bundleIdentifier == QLatin1String("com.apple.finder");
    });
    for (std::size_t i = 0; i < c.screens.size(); ++i) {
        auto f = c.screens[i].frame;
        auto add = [&](std::int32_t pid, QString title, QRectF frame, std::int32_t layer, double alpha) {
            Window w;
            w.number = c.nextWindow++;
            w.pid = pid;
            w.title = std::move(title);
            w.frame = frame;
            w.layer = layer;
            w.alpha = alpha;
            w.subrole.clear();
            c.windows.push_back(w);
        };
        add(Core::windowServerPid, QStringLiteral("Menubar"), QRectF(f.x(), f.y(), f.width(), menuBarHeight),
            windowLevel(WindowLevelKey::mainMenu), 1);
        if (dock != c.apps.end()) {
            if (i == 0)
                add(dock->pid, QStringLiteral("Dock"),
                    QRectF(f.x() + f.width() * 0.15, f.bottom() - dockHeight, f.width() * 0.7, dockHeight),
                    windowLevel(WindowLevelKey::dock), 1);
            add(dock->pid, QString(), f, windowLevel(WindowLevelKey::dock), 1);
            add(dock->pid, QStringLiteral("Desktop Picture"), f, windowLevel(WindowLevelKey::desktop), 1);
        }
        if (finder != c.apps.end())
            add(finder->pid, QString(), f, windowLevel(WindowLevelKey::desktopIcon), 1);
    }
    c.sortWindows();
    c.dockFolders = s.dockFolders;
    c.permissions = s.permissions;
    c.accessibilityPrompts = 0;
    c.screenPrompts = 0;
    c.reduceMotion = s.reduceMotion;
    c.reduceTransparency = s.reduceTransparency;
    c.increaseContrast = s.increaseContrast;
    c.appearance = s.appearance;
    c.pointer = s.pointer.value_or(c.screens.empty() ? QPointF()
                                                     : QPointF(c.screens[0].frame.center().x(),
                                                               c.screens[0].frame.height() / 2));
    c.markChanged();
}

std::optional<QString> SimMac::loadFile(const QString& path) {
    auto result = SimScenario::fromFile(path);
    if (auto error = std::get_if<QString>(&result)) return *error;
    load(std::get<SimScenario>(result));
    return std::nullopt;
}

QString SimMac::defaultScenarioPath() {
    const QString relative = QStringLiteral("scenarios/default.json");
    QDir dir(QCoreApplication::applicationDirPath());
    // Ovinta.app/Contents/MacOS → Contents/Resources
    QString inBundle = dir.filePath(QStringLiteral("../Resources/") + relative);
    if (QFileInfo::exists(inBundle)) return QFileInfo(inBundle).canonicalFilePath();
#ifdef OVINTA_SOURCE_DIR
    return QStringLiteral(OVINTA_SOURCE_DIR "/resources/") + relative;
#else
    return QStringLiteral("resources/") + relative;
#endif
}

std::vector<SimMac::Screen> SimMac::screens() const {
    std::lock_guard lock(core_->mutex);
    return core_->screens;
}

std::vector<SimMac::App> SimMac::applications() const {
    std::lock_guard lock(core_->mutex);
    std::vector<App> result;
    for (auto& a : core_->apps)
        if (a.running) result.push_back(a);
    return result;
}

std::optional<SimMac::App> SimMac::application(std::int32_t pid) const {
    std::lock_guard lock(core_->mutex);
    if (auto a = core_->app(pid)) return *a;
    return std::nullopt;
}

std::optional<SimMac::App> SimMac::application(const QString& bundleIdentifier) const {
    std::lock_guard lock(core_->mutex);
    const App* found = nullptr;
    for (auto& a : core_->apps)
        if (a.bundleIdentifier == bundleIdentifier && (!found || (a.running && !found->running))) found = &a;
    if (found) return *found;
    return std::nullopt;
}

std::int32_t SimMac::frontPid() const {
    std::lock_guard lock(core_->mutex);
    return core_->front;
}

std::int32_t SimMac::ownPid() const {
    std::lock_guard lock(core_->mutex);
    return core_->own;
}

std::vector<SimMac::Window> SimMac::windows() const {
    std::lock_guard lock(core_->mutex);
    return core_->windows;
}

std::optional<SimMac::Window> SimMac::window(std::uint32_t number) const {
    std::lock_guard lock(core_->mutex);
    if (auto w = core_->window(number)) return *w;
    return std::nullopt;
}

bool SimMac::isOnScreen(const Window& window) const {
    std::lock_guard lock(core_->mutex);
    return core_->onScreen(window);
}

std::vector<SimMac::Window> SimMac::windows(std::int32_t pid) const {
    std::lock_guard lock(core_->mutex);
    std::vector<Window> result;
    for (auto w : core_->appWindows(pid)) result.push_back(*w);
    return result;
}

std::vector<SimMac::DockItem> SimMac::dockItems() const {
    std::lock_guard lock(core_->mutex);
    return core_->dockItems();
}

QPointF SimMac::pointerLocation() const {
    std::lock_guard lock(core_->mutex);
    return core_->pointer;
}

bool SimMac::activate(std::int32_t pid, unsigned options) { return core_->activate(pid, options); }
bool SimMac::hide(std::int32_t pid) { return core_->hide(pid); }
bool SimMac::unhide(std::int32_t pid) { return core_->unhide(pid); }
bool SimMac::terminate(std::int32_t pid, bool force) { return core_->terminate(pid, force); }

std::int32_t SimMac::launch(const QString& bundleIdentifier) {
    std::optional<App> record;
    {
        std::lock_guard lock(core_->mutex);
        for (auto& a : core_->apps) {
            if (a.bundleIdentifier != bundleIdentifier) continue;
            if (a.running) return a.pid;
            record = a;
        }
        if (!record) return 0;
        // An installed application that never ran takes its own record.
        if (!core_->ended.count(record->pid)) {
            auto a = core_->app(record->pid);
            a->running = true;
            a->hidden = false;
            core_->postWorkspace(WorkspaceNotification::didLaunchApplication, a->pid);
            core_->markChanged();
            return a->pid;
        }
    }
    record->pid = 0;
    return core_->launch(*record);
}

std::int32_t SimMac::launch(App app) { return core_->launch(std::move(app)); }

template <typename F>
static void editApp(SimMac::Core& c, std::int32_t pid, F f) {
    std::lock_guard lock(c.mutex);
    if (auto a = c.app(pid)) {
        f(*a);
        c.markChanged();
    }
}

void SimMac::setBadge(std::int32_t pid, const QString& badge) { editApp(*core_, pid, [&](App& a) { a.badge = badge; }); }
void SimMac::setResponseDelay(std::int32_t pid, double seconds) {
    editApp(*core_, pid, [&](App& a) { a.responseDelay = seconds; });
}
void SimMac::setQuitAnswer(std::int32_t pid, Answer answer) { editApp(*core_, pid, [&](App& a) { a.quit = answer; }); }
void SimMac::setActivationAnswer(std::int32_t pid, Answer answer) {
    editApp(*core_, pid, [&](App& a) { a.activation = answer; });
}
void SimMac::setForceQuitRefused(std::int32_t pid, bool refused) {
    editApp(*core_, pid, [&](App& a) { a.forceQuitRefused = refused; });
}

void SimMac::setAttributeError(std::int32_t pid, const QString& attribute, std::optional<AXError> error) {
    std::lock_guard lock(core_->mutex);
    if (error)
        core_->attributeErrors[pid][attribute] = *error;
    else
        core_->attributeErrors[pid].erase(attribute);
}

std::uint32_t SimMac::addWindow(Window w) {
    std::lock_guard lock(core_->mutex);
    auto& c = *core_;
    if (!w.number || c.window(w.number)) w.number = c.nextWindow++;
    c.nextWindow = std::max(c.nextWindow, w.number + 1);
    auto before = c.focusedWindow(w.pid);
    c.windows.insert(c.windows.begin(), w);
    c.sortWindows();
    if (w.layer == 0) {
        c.notifyAX(w.pid, QString::fromLatin1(ax::windowCreated), Core::token(Core::windowKind, w.number));
        c.notifyFocusIfChanged(w.pid, before);
    }
    c.markChanged();
    return w.number;
}

void SimMac::closeWindow(std::uint32_t number) {
    std::lock_guard lock(core_->mutex);
    auto& c = *core_;
    auto w = c.window(number);
    if (!w) return;
    auto pid = w->pid;
    auto before = c.focusedWindow(pid);
    std::erase_if(c.windows, [&](const Window& x) { return x.number == number; });
    c.notifyAX(pid, QString::fromLatin1(ax::uiElementDestroyed), Core::token(Core::windowKind, number));
    c.notifyFocusIfChanged(pid, before);
    c.markChanged();
}

void SimMac::focusWindow(std::uint32_t number) {
    auto w = window(number);
    if (!w) return;
    if (w->minimized) core_->setWindowMinimized(number, false);
    core_->focusWithinApp(number);
    core_->activate(w->pid, 0);
}

void SimMac::raiseWindow(std::uint32_t number) { core_->focusWithinApp(number); }

void SimMac::setWindowTitle(std::uint32_t number, const QString& title) {
    std::lock_guard lock(core_->mutex);
    if (auto w = core_->window(number)) {
        w->title = title;
        core_->notifyAX(w->pid, QString::fromLatin1(ax::titleChanged), Core::token(Core::windowKind, number));
        core_->markChanged();
    }
}

void SimMac::setWindowFrame(std::uint32_t number, const QRectF& frame) { core_->setWindowFrame(number, frame); }
void SimMac::setWindowMinimized(std::uint32_t number, bool minimized) { core_->setWindowMinimized(number, minimized); }

void SimMac::setWindowOnCurrentSpace(std::uint32_t number, bool on) {
    std::lock_guard lock(core_->mutex);
    if (auto w = core_->window(number)) {
        w->onCurrentSpace = on;
        core_->markChanged();
    }
}

std::uint32_t SimMac::addTab(std::uint32_t number, const QString& title, bool select) {
    std::uint32_t id = 0;
    {
        std::lock_guard lock(core_->mutex);
        auto w = core_->window(number);
        if (!w) return 0;
        for (auto& t : w->tabs) id = std::max(id, t.id);
        ++id;
        w->tabs.push_back({id, title, false, false});
        core_->markChanged();
    }
    if (select || id == 1) core_->selectTab(number, id);
    return id;
}

void SimMac::selectTab(std::uint32_t window, std::uint32_t tab) { core_->selectTab(window, tab); }

void SimMac::closeTab(std::uint32_t number, std::uint32_t tab) {
    std::uint32_t next = 0;
    {
        std::lock_guard lock(core_->mutex);
        auto w = core_->window(number);
        if (!w) return;
        auto it = std::find_if(w->tabs.begin(), w->tabs.end(), [&](const Tab& t) { return t.id == tab; });
        if (it == w->tabs.end()) return;
        bool wasSelected = it->selected;
        it = w->tabs.erase(it);
        if (wasSelected && !w->tabs.empty()) next = (it == w->tabs.end() ? w->tabs.back() : *it).id;
        core_->markChanged();
    }
    if (next) core_->selectTab(number, next);
}

void SimMac::switchSpace() {
    std::lock_guard lock(core_->mutex);
    core_->postWorkspace(WorkspaceNotification::activeSpaceDidChange);
}
void SimMac::sleepSystem() {
    std::lock_guard lock(core_->mutex);
    core_->postWorkspace(WorkspaceNotification::screensDidSleep);
    core_->postWorkspace(WorkspaceNotification::willSleep);
}
void SimMac::wakeSystem() {
    std::lock_guard lock(core_->mutex);
    core_->postWorkspace(WorkspaceNotification::didWake);
    core_->postWorkspace(WorkspaceNotification::screensDidWake);
}
void SimMac::sleepDisplays() {
    std::lock_guard lock(core_->mutex);
    core_->postWorkspace(WorkspaceNotification::screensDidSleep);
}
void SimMac::wakeDisplays() {
    std::lock_guard lock(core_->mutex);
    core_->postWorkspace(WorkspaceNotification::screensDidWake);
}
void SimMac::lockScreen() {
    std::lock_guard lock(core_->mutex);
    core_->postDistributed(WorkspaceNotification::screenIsLocked);
}
void SimMac::unlockScreen() {
    std::lock_guard lock(core_->mutex);
    core_->postDistributed(WorkspaceNotification::screenIsUnlocked);
}
void SimMac::resignSession() {
    std::lock_guard lock(core_->mutex);
    core_->postWorkspace(WorkspaceNotification::sessionDidResignActive);
}
void SimMac::activateSession() {
    std::lock_guard lock(core_->mutex);
    core_->postWorkspace(WorkspaceNotification::sessionDidBecomeActive);
}

void SimMac::showSystemSwitcher(std::uint32_t displayID) {
    std::lock_guard lock(core_->mutex);
    auto& c = *core_;
    if (c.switcherWindow) return;
    const Screen* screen = nullptr;
    for (auto& s : c.screens)
        if (s.displayID == displayID) screen = &s;
    const App* dock = nullptr;
    for (auto& a : c.apps)
        if (a.running && a.bundleIdentifier == QLatin1String("com.apple.dock")) dock = &a;
    if (!screen || !dock) return;
    Window w;
    w.number = c.nextWindow++;
    w.pid = dock->pid;
    w.frame = screen->frame;
    w.layer = windowLevel(WindowLevelKey::dock);
    w.subrole.clear();
    c.windows.insert(c.windows.begin(), w);
    c.sortWindows();
    c.switcherWindow = w.number;
    c.markChanged();
}

void SimMac::hideSystemSwitcher() {
    std::lock_guard lock(core_->mutex);
    auto n = std::exchange(core_->switcherWindow, 0);
    if (!n) return;
    std::erase_if(core_->windows, [&](const Window& w) { return w.number == n; });
    core_->markChanged();
}

void SimMac::setScreens(std::vector<Screen> screens) {
    {
        std::lock_guard lock(core_->mutex);
        for (std::size_t i = 0; i < screens.size(); ++i)
            if (screens[i].visibleFrame.isEmpty())
                screens[i].visibleFrame = screens[i].frame.adjusted(0, menuBarHeight, 0, i == 0 ? -dockHeight : 0);
        core_->screens = std::move(screens);
        core_->markChanged();
    }
    core_->post([](SimMac& mac) { mac.screens_->notifyChanged(); });
}

void SimMac::setPointerLocation(QPointF eventPoint) {
    std::lock_guard lock(core_->mutex);
    core_->pointer = eventPoint;
}

void SimMac::setReduceMotion(bool on) {
    std::lock_guard lock(core_->mutex);
    if (std::exchange(core_->reduceMotion, on) == on) return;
    core_->post([on](SimMac& mac) { mac.displayOptions_->notifyReduceMotion(on); });
    core_->markChanged();
}
void SimMac::setReduceTransparency(bool on) {
    std::lock_guard lock(core_->mutex);
    if (std::exchange(core_->reduceTransparency, on) == on) return;
    core_->post([on](SimMac& mac) { mac.displayOptions_->notifyReduceTransparency(on); });
    core_->markChanged();
}
void SimMac::setIncreaseContrast(bool on) {
    std::lock_guard lock(core_->mutex);
    if (std::exchange(core_->increaseContrast, on) == on) return;
    core_->post([on](SimMac& mac) { mac.displayOptions_->notifyIncreaseContrast(on); });
    core_->markChanged();
}
void SimMac::setAppearance(SystemAppearance appearance) {
    std::lock_guard lock(core_->mutex);
    if (std::exchange(core_->appearance, appearance) == appearance) return;
    core_->post([appearance](SimMac& mac) { mac.displayOptions_->notifyAppearance(appearance); });
    core_->markChanged();
}
bool SimMac::reduceMotion() const {
    std::lock_guard lock(core_->mutex);
    return core_->reduceMotion;
}
bool SimMac::reduceTransparency() const {
    std::lock_guard lock(core_->mutex);
    return core_->reduceTransparency;
}
bool SimMac::increaseContrast() const {
    std::lock_guard lock(core_->mutex);
    return core_->increaseContrast;
}
SystemAppearance SimMac::appearance() const {
    std::lock_guard lock(core_->mutex);
    return core_->appearance;
}

bool SimMac::permission(const QString& name) const {
    std::lock_guard lock(core_->mutex);
    auto it = core_->permissions.find(name);
    return it != core_->permissions.end() && it->second;
}
void SimMac::setPermission(const QString& name, bool granted) {
    std::lock_guard lock(core_->mutex);
    core_->permissions[name] = granted;
    core_->markChanged();
}
int SimMac::accessibilityPromptCount() const {
    std::lock_guard lock(core_->mutex);
    return core_->accessibilityPrompts;
}
int SimMac::screenRecordingPromptCount() const {
    std::lock_guard lock(core_->mutex);
    return core_->screenPrompts;
}

void SimMac::setCaptureDelay(Duration delay) {
    std::lock_guard lock(core_->mutex);
    core_->captureDelay = delay;
}
void SimMac::setCaptureFails(bool fails) {
    std::lock_guard lock(core_->mutex);
    core_->captureFails = fails;
}
void SimMac::setWindowCaptureFails(std::uint32_t number, bool fails) {
    std::lock_guard lock(core_->mutex);
    if (fails)
        core_->failingWindows.insert(number);
    else
        core_->failingWindows.erase(number);
}
int SimMac::captureCount() const {
    std::lock_guard lock(core_->mutex);
    return core_->captures;
}

void SimMac::setArguments(const QStringList& arguments) {
    std::lock_guard lock(core_->mutex);
    core_->arguments = arguments;
}
QStringList SimMac::arguments() const {
    std::lock_guard lock(core_->mutex);
    return core_->arguments;
}
void SimMac::setLaunchEvent(std::optional<WorkspaceLaunchEvent> event) {
    std::lock_guard lock(core_->mutex);
    core_->launchEvent = std::move(event);
}
std::optional<WorkspaceLaunchEvent> SimMac::launchEvent() const {
    std::lock_guard lock(core_->mutex);
    return core_->launchEvent;
}
int SimMac::beepCount() const {
    std::lock_guard lock(core_->mutex);
    return core_->beeps;
}
std::vector<QUrl> SimMac::openedURLs() const {
    std::lock_guard lock(core_->mutex);
    return core_->opened;
}
void SimMac::setOpenFails(bool fails) {
    std::lock_guard lock(core_->mutex);
    core_->openFails = fails;
}

}  // namespace ovinta
