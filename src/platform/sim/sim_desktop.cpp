/*
 * Keeps a simulated Mac desktop in one mutex-guarded `state` and changes it the way user actions,
 * applications and the system would. An operation takes the lock, edits the state through State's
 * helpers, which expect the lock to be held, and queues the resulting notices; these run later on
 * the main executor, where listeners and observers may call back in. Getters copy data out under
 * the same lock. The mutex is not recursive, so operations built from other locking operations,
 * such as focusing a window or adding a tab, call them only after letting go of it.
 */
#include "platform/sim/sim_desktop.h"

#include "runtime/main_executor.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ovinta {

// ---------------------------------------------------------------- State, under the lock

SimDesktop::App* SimDesktop::State::app(std::int32_t pid) {
    // 0 stands for "no process" throughout the state, so it matches nothing here, even if a record
    // still carries pid 0.
    for (auto& a : apps)
        if (a.pid == pid && pid != 0) return &a;
    return nullptr;
}
// The lookup writes nothing, so the const form can borrow the mutable one and hand the result back
// as const.
const SimDesktop::App* SimDesktop::State::app(std::int32_t pid) const { return const_cast<State*>(this)->app(pid); }

bool SimDesktop::State::isRunning(std::int32_t pid) const {
    auto a = app(pid);
    return a && a->running;
}

// The pointer goes into the `windows` vector: any insert, erase or sort makes it stale, so callers
// copy the pid or number they need before reordering.
SimDesktop::Window* SimDesktop::State::window(std::uint32_t number) {
    for (auto& w : windows)
        if (w.number == number) return &w;
    return nullptr;
}
const SimDesktop::Window* SimDesktop::State::window(std::uint32_t number) const {
    return const_cast<State*>(this)->window(number);
}

bool SimDesktop::State::onScreen(const Window& w) const {
    if (w.minimized || !w.onCurrentSpace) return false;
    // The window server's own windows need no application record, so they skip the running and
    // hidden tests below.
    if (w.pid == windowServerPid) return true;
    auto a = app(w.pid);
    return a && a->running && !a->hidden;
}

bool SimDesktop::State::granted(const QString& permission) const {
    // A lookup with find() rather than operator[] keeps this const; a permission that was never
    // set counts as denied.
    auto it = permissions.find(permission);
    return it != permissions.end() && it->second;
}

// Order follows `windows`, front to back. The pointers hold only until that vector changes.
std::vector<const SimDesktop::Window*> SimDesktop::State::appWindows(std::int32_t pid) const {
    std::vector<const Window*> result;
    for (auto& w : windows)
        if (w.pid == pid && w.layer == 0) result.push_back(&w);
    return result;
}

// Focus is derived from the stacking order, not stored. That is why callers compare its value
// before and after a change, and why a reordering can move the focus.
std::uint32_t SimDesktop::State::focusedWindow(std::int32_t pid) const {
    for (auto w : appWindows(pid))
        if (!w->minimized) return w->number;
    return 0;
}

std::vector<SimDesktop::DockItem> SimDesktop::State::dockItems() const {
    std::vector<DockItem> items;
    // Adds an item, or merges the record into one with the same bundle path. An application that
    // went in as not running takes pid and badge from a running record met later, and keeps its
    // place in the Dock.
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
    // `ended` tells two kinds of non-running record apart: an installed application that never ran
    // stays pinned, while the leftover record of a finished process is passed over.
    for (auto& a : apps)
        if (a.inDock && a.policy == ActivationPolicy::regular && (a.running || !ended.count(a.pid)) && a.pid != own)
            add(a);
    // Pinned applications come up again in this pass; the merge by bundle path keeps those with a
    // bundle identifier from getting a second item.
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

// Picks who becomes active when `leaving` steps back: the owner of the frontmost visible layer 0
// window that is a regular application, else a running Finder, else 0 for nobody.
std::int32_t SimDesktop::State::nextFront(std::int32_t leaving) const {
    for (auto& w : windows) {
        if (w.layer != 0 || w.pid == leaving || !onScreen(w)) continue;
        auto a = app(w.pid);
        if (a && a->policy == ActivationPolicy::regular) return w.pid;
    }
    for (auto& a : apps)
        if (a.running && a.pid != leaving && a.bundleIdentifier == QLatin1String("com.apple.finder")) return a.pid;
    return 0;
}

// Higher layers come first. The sort must be stable, because the order within a layer is the
// front-to-back order that focus and activation rely on.
void SimDesktop::State::sortWindows() {
    std::stable_sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.layer > b.layer; });
}

// Puts the window at the very front and lets the stable sort sink it to its layer. With a layer 20
// window, then A and B on layer 0, raising B gives B, 20, A and after sorting 20, B, A.
void SimDesktop::State::raise(std::uint32_t number) {
    auto it = std::find_if(windows.begin(), windows.end(), [&](const Window& w) { return w.number == number; });
    if (it == windows.end()) return;
    Window w = *it;
    windows.erase(it);
    windows.insert(windows.begin(), w);
    sortWindows();
}

// Frames have y pointing down, so the menu bar moves the top edge and the Dock pulls up the bottom
// one. A 1440 x 900 main screen at the origin gets y 24 and height 806; a second screen of that
// size keeps 876, as just the first has a Dock.
void SimDesktop::State::fillVisibleFrames(std::vector<Screen>& screens) {
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].visibleFrame.isEmpty())
            screens[i].visibleFrame = screens[i].frame.adjusted(0, menuBarHeight, 0, i == 0 ? -dockHeight : 0);
}

// ---------------------------------------------------------------- Posting

void SimDesktop::addListener(Listener& listener) { listeners_.push_back(&listener); }
// Listeners are held as plain pointers and not owned, so one has to be removed before it is
// destroyed.
void SimDesktop::removeListener(Listener& listener) { std::erase(listeners_, &listener); }
void SimDesktop::detach() { attached_ = false; }

// The job holds the desktop weakly while queued and strongly while it runs, which keeps a `this`
// captured by the caller valid. For an object not owned by a shared_ptr, weak_from_this() is empty
// and the job would never run.
void SimDesktop::post(std::function<void()> job) const {
    std::weak_ptr<const SimDesktop> self = weak_from_this();
    mainExecutor().post([self, job = std::move(job)] {
        auto desktop = self.lock();
        if (desktop && desktop->attached_) job();
    });
}

void SimDesktop::tell(const std::function<void(Listener&)>& notice) const {
    // Iterates over a copy, since a notice may add or remove listeners. The search in the live
    // list skips one removed meanwhile; one added meanwhile waits for the next notice.
    const auto listeners = listeners_;
    for (auto* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) notice(*l);
}

// Needs the lock held. Ten changes before the main executor gets to the job queue one
// desktopChanged(), because `changePending` stays set until then.
void SimDesktop::markChanged() {
    if (state.changePending) return;
    state.changePending = true;
    post([this] {
        {
            // The flag is cleared before listeners are told, so a change made from inside
            // desktopChanged() queues another pass instead of being lost. The lock is released
            // first because listeners call getters that take it.
            std::lock_guard lock(mutex);
            state.changePending = false;
        }
        tell([](Listener& l) { l.desktopChanged(); });
    });
}

void SimDesktop::postWorkspace(const char* name, std::int32_t pid) {
    // The name is copied into a QString now, so the queued job does not depend on the caller's
    // pointer.
    post([this, n = QString::fromLatin1(name), pid] { tell([&](Listener& l) { l.workspaceNotice(n, pid); }); });
}

void SimDesktop::postDistributed(const char* name) {
    post([this, n = QString::fromLatin1(name)] { tell([&](Listener& l) { l.distributedNotice(n); }); });
}

// Chooses the receivers now, while the lock guards the registrations, and calls them later without
// it. An observer matches when it watches `pid` and registered `name` on the application element
// or on the subject itself.
void SimDesktop::notifyAX(std::int32_t pid, const QString& name, std::uint64_t subject) {
    std::vector<std::shared_ptr<SimObserverCore>> targets;
    const auto appToken = token(appKind);
    auto& observers = state.observers;
    // Observers are held weakly; entries whose core is gone are dropped here, on the way to the
    // next notification.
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
        // Checked again at delivery, because an observer may have been stopped or unscheduled
        // after the notification was queued. The shared pointers in `targets` keep the cores in
        // existence until then.
        for (auto& o : targets)
            if (o->alive && o->scheduled && o->callback) o->callback(AXElement(pid, subject), name);
    });
}

// `before` must be read before the change that may move the focus. With no unminimized window
// left, the application element stands in as the subject.
void SimDesktop::notifyFocusIfChanged(std::int32_t pid, std::uint32_t before) {
    auto after = state.focusedWindow(pid);
    if (after == before) return;
    auto subject = after ? token(windowKind, after) : token(appKind);
    notifyAX(pid, QString::fromLatin1(ax::focusedWindowChanged), subject);
    notifyAX(pid, QString::fromLatin1(ax::mainWindowChanged), subject);
}

// ---------------------------------------------------------------- Reading

template <typename F>
auto SimDesktop::read(F f) const {
    // The deduced return type is a plain value, so nothing refers into `state` once the lock is
    // gone. `f` must use State's helpers and not the public getters, which would lock again.
    std::lock_guard lock(mutex);
    return f(state);
}

// Changes data without telling listeners; operations with a visible effect call markChanged()
// themselves or go through editApp().
template <typename F>
void SimDesktop::edit(F f) {
    std::lock_guard lock(mutex);
    f(state);
}

std::vector<SimDesktop::Screen> SimDesktop::screens() const {
    return read([](const State& s) { return s.screens; });
}

std::vector<SimDesktop::App> SimDesktop::applications() const {
    return read([](const State& s) {
        std::vector<App> result;
        for (auto& a : s.apps)
            if (a.running) result.push_back(a);
        return result;
    });
}

std::optional<SimDesktop::App> SimDesktop::application(std::int32_t pid) const {
    return read([&](const State& s) -> std::optional<App> {
        if (auto a = s.app(pid)) return *a;
        return std::nullopt;
    });
}

std::optional<SimDesktop::App> SimDesktop::application(const QString& bundleIdentifier) const {
    return read([&](const State& s) -> std::optional<App> {
        // Relaunching leaves the ended record in the list, so one identifier can have several. The
        // first running record wins; without one, the first record of all is returned.
        const App* found = nullptr;
        for (auto& a : s.apps)
            if (a.bundleIdentifier == bundleIdentifier && (!found || (a.running && !found->running))) found = &a;
        if (found) return *found;
        return std::nullopt;
    });
}

std::int32_t SimDesktop::frontPid() const {
    return read([](const State& s) { return s.front; });
}
std::int32_t SimDesktop::ownPid() const {
    return read([](const State& s) { return s.own; });
}
std::vector<SimDesktop::Window> SimDesktop::windows() const {
    return read([](const State& s) { return s.windows; });
}

std::optional<SimDesktop::Window> SimDesktop::window(std::uint32_t number) const {
    return read([&](const State& s) -> std::optional<Window> {
        if (auto w = s.window(number)) return *w;
        return std::nullopt;
    });
}

// The minimized and space flags come from the caller's copy, but whether the owner runs or is
// hidden is looked up in the current state.
bool SimDesktop::isOnScreen(const Window& window) const {
    return read([&](const State& s) { return s.onScreen(window); });
}

std::vector<SimDesktop::Window> SimDesktop::windows(std::int32_t pid) const {
    return read([&](const State& s) {
        std::vector<Window> result;
        for (auto w : s.appWindows(pid)) result.push_back(*w);
        return result;
    });
}

std::vector<SimDesktop::DockItem> SimDesktop::dockItems() const {
    return read([](const State& s) { return s.dockItems(); });
}
QPointF SimDesktop::pointerLocation() const {
    return read([](const State& s) { return s.pointer; });
}

// ---------------------------------------------------------------- Applications

bool SimDesktop::activate(std::int32_t pid, unsigned options) {
    std::lock_guard lock(mutex);
    auto a = state.app(pid);
    if (!a || !a->running || a->activation == Answer::refuse) return false;
    // Here the caller hears success although nothing changes, so a true result does not prove that
    // the application came forward.
    if (a->activation == Answer::ignore || a->policy == ActivationPolicy::prohibited) return true;
    bool wasHidden = a->hidden;
    a->hidden = false;
    // Its windows come forward: the focused one, or all of them with the option.
    auto mine = state.appWindows(pid);
    // Numbers are collected first because each raise() reorders `windows` and would leave the
    // pointers in `mine` dangling.
    std::vector<std::uint32_t> numbers;
    for (auto w : mine)
        if (!w->minimized) numbers.push_back(w->number);
    // The list runs front to back without minimized windows, so the one entry kept is the focused
    // window.
    if (!(options & activateAllWindows) && numbers.size() > 1) numbers.resize(1);
    // Raising from back to front keeps the order: for A, B, C the calls are C, B, A, and A ends up
    // in front again.
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) state.raise(*it);
    if (wasHidden) postWorkspace(WorkspaceNotification::didUnhideApplication, pid);
    // Activating the application that is already in front still raises its windows, but posts no
    // activation notices.
    if (state.front != pid) {
        auto old = state.front;
        state.front = pid;
        if (old) postWorkspace(WorkspaceNotification::didDeactivateApplication, old);
        postWorkspace(WorkspaceNotification::didActivateApplication, pid);
    }
    markChanged();
    return true;
}

bool SimDesktop::hide(std::int32_t pid) {
    std::lock_guard lock(mutex);
    auto a = state.app(pid);
    if (!a || !a->running) return false;
    if (a->hidden) return true;
    a->hidden = true;
    postWorkspace(WorkspaceNotification::didHideApplication, pid);
    if (state.front == pid) {
        // With no candidate the front becomes 0, and the deactivation is then posted without a
        // matching activation.
        state.front = state.nextFront(pid);
        postWorkspace(WorkspaceNotification::didDeactivateApplication, pid);
        if (state.front) postWorkspace(WorkspaceNotification::didActivateApplication, state.front);
    }
    markChanged();
    return true;
}

bool SimDesktop::unhide(std::int32_t pid) {
    std::lock_guard lock(mutex);
    auto a = state.app(pid);
    if (!a || !a->running) return false;
    if (!a->hidden) return true;
    a->hidden = false;
    postWorkspace(WorkspaceNotification::didUnhideApplication, pid);
    markChanged();
    return true;
}

bool SimDesktop::terminate(std::int32_t pid, bool force) {
    {
        std::lock_guard lock(mutex);
        auto a = state.app(pid);
        if (!a || !a->running) return false;
        // A forced quit looks at `forceQuitRefused` alone; the `quit` answer matters just for the
        // polite request.
        if (force ? a->forceQuitRefused : a->quit == Answer::refuse) return false;
        if (!force && a->quit == Answer::ignore) return true;
    }
    // The process ends a moment later, as a real one does.
    post([this, pid] { endProcess(pid); });
    return true;
}

void SimDesktop::endProcess(std::int32_t pid) {
    std::lock_guard lock(mutex);
    auto a = state.app(pid);
    // Two terminate() calls can both queue a job before the first one runs; the second ends here
    // and posts nothing.
    if (!a || !a->running) return;
    a->running = false;
    // The record stays in `apps` with its pid, so it can still be looked up. Its entry in `ended`
    // marks that pid as used up, which launch() and dockItems() check.
    state.ended.insert(pid);
    std::erase_if(state.windows, [&](const Window& w) { return w.pid == pid; });
    state.attributeErrors.erase(pid);
    bool wasFront = state.front == pid;
    if (wasFront) {
        // The successor is chosen after the windows are gone, but its activation is posted last:
        // deactivated, terminated, then the next one activated.
        state.front = state.nextFront(pid);
        postWorkspace(WorkspaceNotification::didDeactivateApplication, pid);
    }
    postWorkspace(WorkspaceNotification::didTerminateApplication, pid);
    if (wasFront && state.front) postWorkspace(WorkspaceNotification::didActivateApplication, state.front);
    markChanged();
}

std::int32_t SimDesktop::launch(const QString& bundleIdentifier) {
    std::optional<App> record;
    {
        std::lock_guard lock(mutex);
        for (auto& a : state.apps) {
            if (a.bundleIdentifier != bundleIdentifier) continue;
            // A running application is not started twice; its pid is returned and nothing is
            // posted.
            if (a.running) return a.pid;
            record = a;
        }
        if (!record) return 0;
        // An installed application that never ran takes its own record.
        if (!state.ended.count(record->pid)) {
            auto a = state.app(record->pid);
            a->running = true;
            a->hidden = false;
            postWorkspace(WorkspaceNotification::didLaunchApplication, a->pid);
            markChanged();
            return a->pid;
        }
    }
    // A finished process does not get its pid back. The copy goes in as a new record under a fresh
    // pid, say 501 ended and 700 started, while the old record remains. launch(App) takes the lock
    // itself, so the block above had to release it.
    record->pid = 0;
    return launch(*record);
}

std::int32_t SimDesktop::launch(App record) {
    std::lock_guard lock(mutex);
    // A given pid is kept if no record has it, counting ended and installed ones; otherwise the
    // counter supplies one. Launching does not activate: `front` is untouched.
    if (record.pid == 0 || state.app(record.pid)) record.pid = state.nextPid++;
    record.running = true;
    record.hidden = false;
    if (record.icon.isNull()) record.icon = renderIcon(record);
    state.apps.push_back(record);
    postWorkspace(WorkspaceNotification::didLaunchApplication, record.pid);
    markChanged();
    return record.pid;
}

// `f` runs under the lock and may also get a record that is not running. For an unknown pid
// nothing is called and no change is announced.
template <typename F>
void SimDesktop::editApp(std::int32_t pid, F f) {
    std::lock_guard lock(mutex);
    if (auto a = state.app(pid)) {
        f(*a);
        markChanged();
    }
}

void SimDesktop::setBadge(std::int32_t pid, const QString& badge) {
    editApp(pid, [&](App& a) { a.badge = badge; });
}
void SimDesktop::setResponseDelay(std::int32_t pid, double seconds) {
    editApp(pid, [&](App& a) { a.responseDelay = seconds; });
}
void SimDesktop::setQuitAnswer(std::int32_t pid, Answer answer) {
    editApp(pid, [&](App& a) { a.quit = answer; });
}
void SimDesktop::setActivationAnswer(std::int32_t pid, Answer answer) {
    editApp(pid, [&](App& a) { a.activation = answer; });
}
void SimDesktop::setForceQuitRefused(std::int32_t pid, bool refused) {
    editApp(pid, [&](App& a) { a.forceQuitRefused = refused; });
}

void SimDesktop::setAttributeError(std::int32_t pid, const QString& attribute, std::optional<AXError> error) {
    // The error is stored even when no application has this pid yet, and endProcess() drops
    // whatever is stored for a process.
    edit([&](State& s) {
        if (error)
            s.attributeErrors[pid][attribute] = *error;
        else
            s.attributeErrors[pid].erase(attribute);
    });
}

// ---------------------------------------------------------------- Windows

std::uint32_t SimDesktop::addWindow(Window w) {
    std::lock_guard lock(mutex);
    // A number already in use is replaced, so the caller has to go by the returned one.
    if (!w.number || state.window(w.number)) w.number = state.nextWindow++;
    // Moves the counter past a number chosen by the caller: with the counter at 2000, adding
    // window 2500 makes the next free one 2501.
    state.nextWindow = std::max(state.nextWindow, w.number + 1);
    auto before = state.focusedWindow(w.pid);
    state.windows.insert(state.windows.begin(), w);
    state.sortWindows();
    // Windows on other layers do not take part in focus, so they are listed without accessibility
    // notifications.
    if (w.layer == 0) {
        notifyAX(w.pid, QString::fromLatin1(ax::windowCreated), token(windowKind, w.number));
        notifyFocusIfChanged(w.pid, before);
    }
    markChanged();
    return w.number;
}

void SimDesktop::closeWindow(std::uint32_t number) {
    std::lock_guard lock(mutex);
    auto w = state.window(number);
    if (!w) return;
    // Copied because the erase below invalidates `w`; the focus must likewise be read while the
    // window is still listed.
    auto pid = w->pid;
    auto before = state.focusedWindow(pid);
    std::erase_if(state.windows, [&](const Window& x) { return x.number == number; });
    notifyAX(pid, QString::fromLatin1(ax::uiElementDestroyed), token(windowKind, number));
    notifyFocusIfChanged(pid, before);
    markChanged();
}

void SimDesktop::focusWindow(std::uint32_t number) {
    auto w = window(number);
    if (!w) return;
    // The order matters: restore first, then move in front of its siblings. activate() without
    // options raises the application's first unminimized window, which by then is this one. Each
    // step locks for itself, so no lock is held here.
    if (w->minimized) setWindowMinimized(number, false);
    focusWithinApp(number);
    activate(w->pid, 0);
}

void SimDesktop::raiseWindow(std::uint32_t number) { focusWithinApp(number); }

void SimDesktop::focusWithinApp(std::uint32_t number) {
    std::lock_guard lock(mutex);
    auto w = state.window(number);
    if (!w) return;
    auto pid = w->pid;
    auto before = state.focusedWindow(pid);
    // In front of its application's other windows; in front of everything when it is active.
    if (state.front == pid) {
        state.raise(number);
    } else {
        auto mine = state.appWindows(pid);
        // Moves the window just ahead of its application's frontmost one and leaves other
        // applications' windows where they are. With X1, A1, X2, A2 from front to back, raising A2
        // gives X1, A2, A1, X2.
        if (!mine.empty() && mine.front()->number != number) {
            // The target's number and a copy of the window are taken first, because the erase
            // invalidates `w` and the pointers in `mine`.
            auto target = mine.front()->number;
            Window moved = *w;
            auto& windows = state.windows;
            std::erase_if(windows, [&](const Window& x) { return x.number == number; });
            auto at = std::find_if(windows.begin(), windows.end(), [&](const Window& x) { return x.number == target; });
            windows.insert(at, moved);
        }
    }
    notifyFocusIfChanged(pid, before);
    markChanged();
}

void SimDesktop::setWindowTitle(std::uint32_t number, const QString& title) {
    std::lock_guard lock(mutex);
    if (auto w = state.window(number)) {
        w->title = title;
        notifyAX(w->pid, QString::fromLatin1(ax::titleChanged), token(windowKind, number));
        markChanged();
    }
}

void SimDesktop::setWindowFrame(std::uint32_t number, const QRectF& frame) {
    std::lock_guard lock(mutex);
    if (auto w = state.window(number)) {
        w->frame = frame;
        markChanged();
    }
}

void SimDesktop::setWindowMinimized(std::uint32_t number, bool minimized) {
    std::lock_guard lock(mutex);
    auto w = state.window(number);
    if (!w || w->minimized == minimized) return;
    auto pid = w->pid;
    auto before = state.focusedWindow(pid);
    w->minimized = minimized;
    // A restored window comes to the front of its layer, which makes a layer 0 window its
    // application's focused one. `w` is stale after this call, hence the `pid` copied above.
    if (!minimized) state.raise(number);
    notifyAX(pid, QString::fromLatin1(minimized ? ax::windowMiniaturized : ax::windowDeminiaturized),
             token(windowKind, number));
    notifyFocusIfChanged(pid, before);
    markChanged();
}

void SimDesktop::setWindowOnCurrentSpace(std::uint32_t number, bool on) {
    std::lock_guard lock(mutex);
    if (auto w = state.window(number)) {
        w->onCurrentSpace = on;
        markChanged();
    }
}

std::uint32_t SimDesktop::addTab(std::uint32_t number, const QString& title, bool select) {
    std::uint32_t id = 0;
    {
        std::lock_guard lock(mutex);
        auto w = state.window(number);
        if (!w) return 0;
        // The new id is one above the highest present, so tabs 1 and 3 are followed by 4, and an
        // empty window starts with 1.
        for (auto& t : w->tabs) id = std::max(id, t.id);
        ++id;
        w->tabs.push_back({id, title, false, false});
        markChanged();
    }
    // A window's first tab is selected even if the caller asked not to, so that the window has a
    // current tab. selectTab() locks again, so it has to be called outside the block.
    if (select || id == 1) selectTab(number, id);
    return id;
}

void SimDesktop::selectTab(std::uint32_t number, std::uint32_t tab) {
    std::lock_guard lock(mutex);
    auto w = state.window(number);
    if (!w) return;
    bool found = false;
    // Looks for the tab before touching anything; otherwise an unknown id would clear the
    // selection and leave none.
    for (auto& t : w->tabs) found |= t.id == tab;
    if (!found) return;
    for (auto& t : w->tabs) {
        t.selected = t.id == tab;
        // The window is titled after its selected tab, so switching tabs is also a title change
        // for observers.
        if (t.selected) w->title = t.title;
    }
    notifyAX(w->pid, QString::fromLatin1(ax::titleChanged), token(windowKind, number));
    markChanged();
}

void SimDesktop::closeTab(std::uint32_t number, std::uint32_t tab) {
    std::uint32_t next = 0;
    {
        std::lock_guard lock(mutex);
        auto w = state.window(number);
        if (!w) return;
        auto it = std::find_if(w->tabs.begin(), w->tabs.end(), [&](const Tab& t) { return t.id == tab; });
        if (it == w->tabs.end()) return;
        bool wasSelected = it->selected;
        it = w->tabs.erase(it);
        // After the erase `it` points to the right-hand neighbour, which takes over, or the last
        // tab if there is none. Closing selected tab 2 of 1, 2, 3 selects 3; closing selected 3
        // selects 2. Ids start at 1, so 0 can mean that no selection is needed.
        if (wasSelected && !w->tabs.empty()) next = (it == w->tabs.end() ? w->tabs.back() : *it).id;
        markChanged();
    }
    if (next) selectTab(number, next);
}

// ---------------------------------------------------------------- System events

void SimDesktop::switchSpace() {
    // Posts just the notice. Which windows belong to the current space is set separately with
    // setWindowOnCurrentSpace().
    std::lock_guard lock(mutex);
    postWorkspace(WorkspaceNotification::activeSpaceDidChange);
}
void SimDesktop::sleepSystem() {
    // The lock covers the flag and both posts, so notices from another thread's operation cannot
    // slip in between and break the order.
    std::lock_guard lock(mutex);
    state.displaysAsleep = true;
    postWorkspace(WorkspaceNotification::screensDidSleep);
    postWorkspace(WorkspaceNotification::willSleep);
}
void SimDesktop::wakeSystem() {
    std::lock_guard lock(mutex);
    state.displaysAsleep = false;
    postWorkspace(WorkspaceNotification::didWake);
    postWorkspace(WorkspaceNotification::screensDidWake);
}
void SimDesktop::sleepDisplays() {
    std::lock_guard lock(mutex);
    state.displaysAsleep = true;
    postWorkspace(WorkspaceNotification::screensDidSleep);
}
void SimDesktop::wakeDisplays() {
    std::lock_guard lock(mutex);
    state.displaysAsleep = false;
    postWorkspace(WorkspaceNotification::screensDidWake);
}
void SimDesktop::lockScreen() {
    std::lock_guard lock(mutex);
    state.screenLocked = true;
    // Locking and unlocking go out through the distributed center, so listeners get them in
    // distributedNotice() and not in workspaceNotice().
    postDistributed(WorkspaceNotification::screenIsLocked);
}
void SimDesktop::unlockScreen() {
    std::lock_guard lock(mutex);
    state.screenLocked = false;
    postDistributed(WorkspaceNotification::screenIsUnlocked);
}
void SimDesktop::resignSession() {
    std::lock_guard lock(mutex);
    state.sessionOnConsole = false;
    postWorkspace(WorkspaceNotification::sessionDidResignActive);
}
void SimDesktop::activateSession() {
    std::lock_guard lock(mutex);
    state.sessionOnConsole = true;
    postWorkspace(WorkspaceNotification::sessionDidBecomeActive);
}

void SimDesktop::showSystemSwitcher(std::uint32_t displayID) {
    std::lock_guard lock(mutex);
    auto& c = state;
    // One overlay at a time: a call while it is up does nothing, even for a different display.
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
    // Inserted first and then sorted, the overlay lands ahead of the Dock's other windows on the
    // same layer.
    c.windows.insert(c.windows.begin(), w);
    c.sortWindows();
    c.switcherWindow = w.number;
    markChanged();
}

void SimDesktop::hideSystemSwitcher() {
    std::lock_guard lock(mutex);
    // Takes the number and resets it in one step, so a second call finds 0 and announces no
    // change.
    auto n = std::exchange(state.switcherWindow, 0);
    if (!n) return;
    std::erase_if(state.windows, [&](const Window& w) { return w.number == n; });
    markChanged();
}

// ---------------------------------------------------------------- This process's own windows

std::uint32_t SimDesktop::placeOwnWindow(std::uint32_t number, const QString& title, const QRectF& frame,
                                         std::int32_t level) {
    std::lock_guard lock(mutex);
    auto& c = state;
    Window* w = number ? c.window(number) : nullptr;
    // A number held by another process is treated as not given: that window stays as it is and a
    // new number is assigned below.
    if (w && w->pid != c.own) w = nullptr, number = 0;
    // On the same level the window is updated in place and keeps its position in the stack. A
    // changed level falls through, where it is removed and listed again under the same number in
    // front of the new level.
    if (w && w->layer == level) {
        w->title = title;
        w->frame = frame;
        return number;
    }
    if (w) std::erase_if(c.windows, [&](const Window& x) { return x.number == number; });
    Window placed;
    placed.number = number ? number : c.nextWindow++;
    placed.pid = c.own;
    placed.title = title;
    placed.frame = frame;
    placed.layer = level;
    placed.subrole.clear();
    c.nextWindow = std::max(c.nextWindow, placed.number + 1);
    c.windows.insert(c.windows.begin(), placed);
    c.sortWindows();
    return placed.number;
}

void SimDesktop::removeOwnWindow(std::uint32_t number) {
    std::lock_guard lock(mutex);
    // The pid test keeps a wrong number from removing another application's window.
    std::erase_if(state.windows, [&](const Window& w) { return w.number == number && w.pid == state.own; });
}

// ---------------------------------------------------------------- Pointer, permissions, faults, process

void SimDesktop::setPointerLocation(QPointF eventPoint) {
    edit([&](State& s) { s.pointer = eventPoint; });
}

bool SimDesktop::permission(const QString& name) const {
    return read([&](const State& s) { return s.granted(name); });
}
void SimDesktop::setPermission(const QString& name, bool granted) {
    std::lock_guard lock(mutex);
    state.permissions[name] = granted;
    // A permission change counts as a visible one, so listeners hear of it through
    // desktopChanged().
    markChanged();
}
int SimDesktop::accessibilityPromptCount() const {
    return read([](const State& s) { return s.accessibilityPrompts; });
}
int SimDesktop::screenRecordingPromptCount() const {
    return read([](const State& s) { return s.screenPrompts; });
}

void SimDesktop::setCaptureDelay(Duration delay) {
    edit([&](State& s) { s.captureDelay = delay; });
}
void SimDesktop::setCaptureFails(bool fails) {
    edit([&](State& s) { s.captureFails = fails; });
}
void SimDesktop::setWindowCaptureFails(std::uint32_t number, bool fails) {
    edit([&](State& s) {
        if (fails)
            s.failingWindows.insert(number);
        else
            s.failingWindows.erase(number);
    });
}
int SimDesktop::captureCount() const {
    return read([](const State& s) { return s.captures; });
}

void SimDesktop::setArguments(const QStringList& arguments) {
    edit([&](State& s) { s.arguments = arguments; });
}
QStringList SimDesktop::arguments() const {
    return read([](const State& s) { return s.arguments; });
}
void SimDesktop::setLaunchEvent(std::optional<WorkspaceLaunchEvent> event) {
    edit([&](State& s) { s.launchEvent = std::move(event); });
}
std::optional<WorkspaceLaunchEvent> SimDesktop::launchEvent() const {
    return read([](const State& s) { return s.launchEvent; });
}
int SimDesktop::beepCount() const {
    return read([](const State& s) { return s.beeps; });
}
std::vector<QUrl> SimDesktop::openedURLs() const {
    return read([](const State& s) { return s.opened; });
}
void SimDesktop::setOpenFails(bool fails) {
    edit([&](State& s) { s.openFails = fails; });
}
std::vector<QUrl> SimDesktop::revealedURLs() const {
    return read([](const State& s) { return s.revealed; });
}
std::vector<SimDesktop::Shortcut> SimDesktop::shortcuts() const {
    return read([](const State& s) { return s.shortcuts; });
}
void SimDesktop::setShortcuts(std::vector<Shortcut> shortcuts) {
    edit([&](State& s) { s.shortcuts = std::move(shortcuts); });
}

// Paints a rounded tile with a vertical gradient and one letter. An invalid colour falls back to
// grey, and with neither `letter` nor `name` the tile stays blank.
QImage SimDesktop::renderIcon(const App& a) {
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the area outside the tile must be cleared.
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
    // Light tiles get dark text, judged by the base colour. The fallback grey has a lightness of
    // 144, below the limit, so its letter is white; a white tile has 255 and gets a dark one.
    p.setPen(base.lightness() > 170 ? QColor(40, 40, 40) : Qt::white);
    p.drawText(QRectF(8, 8, 112, 112), Qt::AlignCenter, letter);
    return image;
}

}  // namespace ovinta
