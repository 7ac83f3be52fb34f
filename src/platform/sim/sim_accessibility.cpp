/*
 * Answers accessibility calls from the desktop's state instead of from real applications. An
 * element is just a pid and a token packing a kind, a number and a sub-number, so each call looks
 * its target up again and reports invalidUIElement once it is gone. Calls on an element first wait
 * in awaitAnswer without holding the lock, then take the desktop's mutex, resolve the element to a
 * Node and read from it. Changes copy what they need out of the Node, drop the lock and go through
 * SimDesktop's own methods. Observers share a core with the desktop's state, where their
 * registrations are kept.
 */
#include "platform/sim/sim_accessibility.h"

#include "runtime/main_executor.h"

#include <QFileInfo>

#include <cmath>

namespace ovinta {

namespace {

using State = SimDesktop::State;
using Kind = SimDesktop::Kind;

const QString s(const char* text) { return QString::fromLatin1(text); }

// The caller's handle on an observer. The core it shares also sits in the desktop's observer list,
// so the core can outlive this object.
class SimAXObserver final : public AXObserver {
public:
    SimAXObserver(SimAccessibility& ax, std::shared_ptr<SimDesktop> desktop, std::shared_ptr<SimObserverCore> state)
        : ax_(ax), desktop_(std::move(desktop)), state_(std::move(state)) {}
    // The desktop's list may still hold the core, so the flag tells it that the handle is gone.
    ~SimAXObserver() override { state_->alive = false; }

    std::int32_t pid() const override { return state_->pid; }
    AXError addNotification(const AXElement& element, const QString& notification) override {
        // An observer is bound to one process; elements of another are refused before any waiting.
        if (element.pid() != state_->pid) return AXError::illegalArgument;
        // This comes before the lock because awaitAnswer takes the same mutex and may block for
        // the application's whole delay.
        if (auto e = ax_.awaitAnswer(element); e != AXError::success) return e;
        std::lock_guard lock(desktop_->mutex);
        // Registrations are a set of token and notification pairs, so the same pair added twice is
        // refused, while one element may have several notifications.
        if (!state_->registrations.insert({element.token(), notification}).second)
            return AXError::notificationAlreadyRegistered;
        return AXError::success;
    }
    // Unlike adding, this neither waits for the application nor checks the pid; a pair that was
    // not registered answers notificationNotRegistered.
    AXError removeNotification(const AXElement& element, const QString& notification) override {
        std::lock_guard lock(desktop_->mutex);
        return state_->registrations.erase({element.token(), notification}) ? AXError::success
                                                                              : AXError::notificationNotRegistered;
    }
    void schedule() override { state_->scheduled = true; }
    void unschedule() override { state_->scheduled = false; }

private:
    // A plain reference, so the SimAccessibility must outlive its observers; the desktop is kept
    // alive by the shared pointer instead.
    SimAccessibility& ax_;
    std::shared_ptr<SimDesktop> desktop_;
    std::shared_ptr<SimObserverCore> state_;
};

// Everything below runs under the state's lock.

struct Node {
    Kind kind{};
    // These pointers lead into the desktop's state and hold only while its lock is held; copy
    // numbers out before releasing it. Which ones are set depends on the kind: an application node
    // has no window, and only a tab node has a tab.
    const SimDesktop::App* app = nullptr;
    const SimDesktop::Window* window = nullptr;
    const SimDesktop::Tab* tab = nullptr;
    // Held by value, so it does not depend on the list that resolve walks.
    std::optional<SimDesktop::DockItem> dockItem;
};

bool isDock(const SimDesktop::App& a) { return a.bundleIdentifier == QLatin1String("com.apple.dock"); }

// A Dock item has no number of its own, so its path's hash is split over the token's two fields: a
// hash of 0x123456789abc gives sub 0x9abc and number 0x12345678. Both halves must match in
// resolve, and the element stays the same as long as the path does.
std::uint16_t dockItemSub(const SimDesktop::DockItem& item) { return std::uint16_t(qHash(item.path) & 0xffff); }
std::uint32_t dockItemNumber(const SimDesktop::DockItem& item) { return std::uint32_t(qHash(item.path) >> 16); }

// The node an element names, or none when it no longer exists.
std::optional<Node> resolve(const State& c, const AXElement& e) {
    auto a = c.app(e.pid());
    if (!a || !a->running) return std::nullopt;
    Node n;
    n.app = a;
    n.kind = SimDesktop::kindOf(e.token());
    auto number = SimDesktop::numberOf(e.token());
    auto sub = SimDesktop::subOf(e.token());
    // Application and Dock kinds are settled here, since they have no window; the other kinds go
    // on to the window lookup below.
    switch (n.kind) {
    case SimDesktop::appKind:
        return n;
    case SimDesktop::dockListKind:
        return isDock(*a) ? std::optional(n) : std::nullopt;
    case SimDesktop::dockItemKind:
        if (!isDock(*a)) return std::nullopt;
        for (auto& item : c.dockItems())
            if (dockItemNumber(item) == number && dockItemSub(item) == sub) {
                n.dockItem = item;
                return n;
            }
        return std::nullopt;
    default:
        break;
    }
    // Number and pid must both match, so a token paired with another application's pid names
    // nothing. Windows outside layer 0 have no elements.
    for (auto& w : c.windows)
        if (w.number == number && w.pid == e.pid() && w.layer == 0) n.window = &w;
    if (!n.window) return std::nullopt;
    switch (n.kind) {
    case SimDesktop::windowKind:
    case SimDesktop::scrollKind:
    case SimDesktop::webKind:
        return n;
    // The toolbar and tab group exist only while the window has tabs, which matches the children
    // that read lists for the window.
    case SimDesktop::toolbarKind:
    case SimDesktop::tabGroupKind:
        return n.window->tabs.empty() ? std::nullopt : std::optional(n);
    case SimDesktop::tabKind:
        for (auto& t : n.window->tabs)
            if (t.id == sub) n.tab = &t;
        return n.tab ? std::optional(n) : std::nullopt;
    default:
        return std::nullopt;
    }
}

AXElement make(std::int32_t pid, Kind kind, std::uint32_t number = 0, std::uint16_t sub = 0) {
    return AXElement(pid, SimDesktop::token(kind, number, sub));
}

// This list decides what an element supports: read, setAttribute and isAttributeSettable refuse a
// name missing from it. A new attribute needs an entry here and a branch in read; with the entry
// alone, read falls through to noValue.
QStringList attributesOf(const Node& n) {
    switch (n.kind) {
    case SimDesktop::appKind:
        return {s(ax::role), s(ax::title), s(ax::children), s(ax::windows), s(ax::focusedWindow), s(ax::mainWindow),
                s(ax::frontmost), s(ax::hidden)};
    case SimDesktop::windowKind:
        return {s(ax::role), s(ax::subrole), s(ax::title), s(ax::parent), s(ax::children), s(ax::position),
                s(ax::size), s(ax::frame), s(ax::minimized), s(ax::main), s(ax::focused)};
    case SimDesktop::tabGroupKind:
        // Without tabsAttribute a client still finds the tabs, but through the children.
        return n.window->tabsAttribute ? QStringList{s(ax::role), s(ax::children), s(ax::parent), s(ax::tabs)}
                                       : QStringList{s(ax::role), s(ax::children), s(ax::parent)};
    case SimDesktop::tabKind:
        return {s(ax::role), s(ax::subrole), s(ax::title), s(ax::value), s(ax::selected), s(ax::parent)};
    case SimDesktop::dockItemKind:
        return {s(ax::role), s(ax::subrole), s(ax::title), s(ax::url), s(ax::statusLabel), s(ax::parent),
                QStringLiteral("AXIsApplicationRunning")};
    default:
        return {s(ax::role), s(ax::children), s(ax::parent)};
    }
}

std::vector<AXElement> windowElements(const State& c, std::int32_t pid) {
    std::vector<AXElement> result;
    for (auto w : c.appWindows(pid)) result.push_back(make(pid, SimDesktop::windowKind, w->number));
    return result;
}

// Tells two kinds of absence apart: a name the element does not have gives attributeUnsupported,
// one it has without a value gives noValue. A window with an empty subrole answers noValue for it,
// while a scroll area asked for a title answers attributeUnsupported.
AXReply read(const State& c, const Node& n, std::int32_t pid, const QString& name) {
    auto ok = [](AXValue v) { return AXReply{AXError::success, std::move(v)}; };
    const AXReply none{AXError::noValue, {}};
    if (!attributesOf(n).contains(name)) return {AXError::attributeUnsupported, {}};
    switch (n.kind) {
    case SimDesktop::appKind: {
        if (name == s(ax::role)) return ok(s("AXApplication"));
        if (name == s(ax::title)) return n.app->name.isEmpty() ? none : ok(n.app->name);
        if (name == s(ax::frontmost)) return ok(c.front == pid);
        if (name == s(ax::hidden)) return ok(n.app->hidden);
        // The Dock reports no windows; its one child is the list that holds its items.
        if (name == s(ax::windows)) return ok(isDock(*n.app) ? std::vector<AXElement>{} : windowElements(c, pid));
        if (name == s(ax::children))
            return ok(isDock(*n.app) ? std::vector<AXElement>{make(pid, SimDesktop::dockListKind)} : windowElements(c, pid));
        if (name == s(ax::focusedWindow) || name == s(ax::mainWindow)) {
            // Zero stands for no focused window and becomes noValue, as it does for the Dock.
            auto f = isDock(*n.app) ? 0 : c.focusedWindow(pid);
            return f ? ok(make(pid, SimDesktop::windowKind, f)) : none;
        }
        break;
    }
    case SimDesktop::windowKind: {
        auto& w = *n.window;
        // One focus per application serves both the main and the focused attribute, so the two
        // always agree.
        bool focused = c.focusedWindow(pid) == w.number;
        if (name == s(ax::role)) return ok(s("AXWindow"));
        if (name == s(ax::subrole)) return w.subrole.isEmpty() ? none : ok(w.subrole);
        if (name == s(ax::title)) return ok(w.title);
        if (name == s(ax::parent)) return ok(make(pid, SimDesktop::appKind));
        if (name == s(ax::position)) return ok(w.frame.topLeft());
        if (name == s(ax::size)) return ok(w.frame.size());
        if (name == s(ax::frame)) return ok(w.frame);
        if (name == s(ax::minimized)) return ok(w.minimized);
        if (name == s(ax::main) || name == s(ax::focused)) return ok(focused);
        if (name == s(ax::children)) {
            std::vector<AXElement> kids;
            // The toolbar comes before the scroll area, and a window without tabs has the scroll
            // area alone.
            if (!w.tabs.empty()) kids.push_back(make(pid, SimDesktop::toolbarKind, w.number));
            kids.push_back(make(pid, SimDesktop::scrollKind, w.number));
            return ok(kids);
        }
        break;
    }
    case SimDesktop::toolbarKind:
        if (name == s(ax::role)) return ok(s("AXGroup"));
        if (name == s(ax::parent)) return ok(make(pid, SimDesktop::windowKind, n.window->number));
        if (name == s(ax::children)) return ok(std::vector<AXElement>{make(pid, SimDesktop::tabGroupKind, n.window->number)});
        break;
    case SimDesktop::tabGroupKind:
        if (name == s(ax::role)) return ok(s("AXTabGroup"));
        if (name == s(ax::parent)) return ok(make(pid, SimDesktop::toolbarKind, n.window->number));
        if (name == s(ax::children) || name == s(ax::tabs)) {
            std::vector<AXElement> tabs;
            // The token carries 16 bits of the tab id, so ids must stay below 65536: 65537 would
            // be packed as 1, and resolve would not find the tab again.
            for (auto& t : n.window->tabs) tabs.push_back(make(pid, SimDesktop::tabKind, n.window->number, std::uint16_t(t.id)));
            return ok(tabs);
        }
        break;
    case SimDesktop::tabKind:
        if (name == s(ax::role)) return ok(s("AXRadioButton"));
        if (name == s(ax::subrole)) return ok(s("AXTabButton"));
        if (name == s(ax::title)) return ok(n.tab->title);
        // The value is a number, 1 or 0, while the selected attribute gives the same fact as a
        // boolean.
        if (name == s(ax::value)) return ok(n.tab->selected ? 1 : 0);
        if (name == s(ax::selected)) return ok(n.tab->selected);
        if (name == s(ax::parent)) return ok(make(pid, SimDesktop::tabGroupKind, n.window->number));
        break;
    case SimDesktop::scrollKind:
        if (name == s(ax::role)) return ok(s("AXScrollArea"));
        if (name == s(ax::parent)) return ok(make(pid, SimDesktop::windowKind, n.window->number));
        if (name == s(ax::children)) return ok(std::vector<AXElement>{make(pid, SimDesktop::webKind, n.window->number)});
        break;
    case SimDesktop::webKind:
        if (name == s(ax::role)) return ok(s("AXWebArea"));
        if (name == s(ax::parent)) return ok(make(pid, SimDesktop::scrollKind, n.window->number));
        if (name == s(ax::children)) return ok(std::vector<AXElement>{});
        break;
    case SimDesktop::dockListKind:
        if (name == s(ax::role)) return ok(s("AXList"));
        if (name == s(ax::parent)) return ok(make(pid, SimDesktop::appKind));
        if (name == s(ax::children)) {
            std::vector<AXElement> items;
            for (auto& item : c.dockItems())
                items.push_back(make(pid, SimDesktop::dockItemKind, dockItemNumber(item), dockItemSub(item)));
            return ok(items);
        }
        break;
    case SimDesktop::dockItemKind: {
        auto& item = *n.dockItem;
        if (name == s(ax::role)) return ok(s("AXDockItem"));
        if (name == s(ax::subrole)) return ok(item.subrole);
        if (name == s(ax::title)) return ok(item.title);
        if (name == s(ax::parent)) return ok(make(pid, SimDesktop::dockListKind));
        if (name == s(ax::url)) {
            if (item.path.isEmpty()) return none;
            // The slash is added when missing, so "/Applications/A.app" and "/Applications/A.app/"
            // give the same directory URL.
            QUrl url = QUrl::fromLocalFile(item.path.endsWith(QLatin1Char('/')) ? item.path : item.path + QLatin1Char('/'));
            return ok(url);
        }
        if (name == s(ax::statusLabel)) return item.badge.isEmpty() ? none : ok(item.badge);
        if (name == QLatin1String("AXIsApplicationRunning")) return ok(item.running);
        break;
    }
    }
    return none;
}

// Keep this in step with setAttribute, which acts on these names alone. A window's frame can be
// read but is changed through position and size.
bool isSettable(const Node& n, const QString& name) {
    switch (n.kind) {
    case SimDesktop::appKind:
        return name == s(ax::frontmost) || name == s(ax::hidden);
    case SimDesktop::windowKind:
        return name == s(ax::minimized) || name == s(ax::main) || name == s(ax::focused) || name == s(ax::position) ||
               name == s(ax::size);
    case SimDesktop::tabKind:
        return name == s(ax::selected);
    default:
        return false;
    }
}

// performAction refuses an action missing from this list, so a new one needs an entry here as well
// as a case there.
QStringList actionsOf(const Node& n) {
    switch (n.kind) {
    case SimDesktop::windowKind: return {s(ax::raise)};
    case SimDesktop::tabKind:
    case SimDesktop::dockItemKind: return {s(ax::press)};
    default: return {};
    }
}

// An error planted for a process and attribute name applies to all elements of that process,
// whatever their kind. No value means that the call goes on normally.
std::optional<AXError> injected(const State& c, std::int32_t pid, const QString& attribute) {
    auto it = c.attributeErrors.find(pid);
    if (it == c.attributeErrors.end()) return std::nullopt;
    auto e = it->second.find(attribute);
    if (e == it->second.end()) return std::nullopt;
    return e->second;
}

bool trusted(const State& c) { return c.granted(QStringLiteral("accessibility")); }

// Waits for the application's answer, then runs `f` on the element's node under the lock.
template <typename F>
AXError withNode(SimAccessibility& ax, SimDesktop& desktop, const AXElement& element, F f) {
    // Waiting has to finish before the lock is taken. The node passed to the function is valid
    // only during that call, so results must be copied out.
    if (auto e = ax.awaitAnswer(element); e != AXError::success) return e;
    std::lock_guard lock(desktop.mutex);
    auto node = resolve(desktop.state, element);
    if (!node) return AXError::invalidUIElement;
    return f(*node);
}

}  // namespace

SimAccessibility::SimAccessibility(SimDesktop& desktop) : desktop_(desktop) {}

bool SimAccessibility::isProcessTrusted(bool prompt) {
    std::lock_guard lock(desktop_.mutex);
    bool ok = trusted(desktop_.state);
    // Counts the prompts that would have been shown; a granted process adds none.
    if (!ok && prompt) ++desktop_.state.accessibilityPrompts;
    return ok;
}

// Does not check that the process runs; a dead pid shows up as invalidUIElement in the first call
// that uses the element.
AXElement SimAccessibility::applicationElement(std::int32_t pid) { return make(pid, SimDesktop::appKind); }

AXError SimAccessibility::setMessagingTimeout(const AXElement& element, double seconds) {
    // Written as a negated comparison so that NaN is refused too. Zero is accepted and makes
    // awaitAnswer use the default timeout.
    if (element.isNull() || !(seconds >= 0) || !std::isfinite(seconds)) return AXError::illegalArgument;
    element.storeMessagingTimeout(fromSeconds(seconds));
    return AXError::success;
}

void SimAccessibility::setDefaultMessagingTimeout(double seconds) {
    // Zero, negative and non-finite values are ignored and leave the former default in place.
    if (seconds > 0 && std::isfinite(seconds)) desktop_.defaultTimeout = fromSeconds(seconds).count();
}

// Checks the element, the permission and the process in that order, then waits. The lock is
// released before blocking, so other threads can use the desktop meanwhile, and callers must
// resolve the element afterwards because it may have vanished during the wait.
AXError SimAccessibility::awaitAnswer(const AXElement& element) {
    double delay = 0;
    {
        std::lock_guard lock(desktop_.mutex);
        const auto& state = desktop_.state;
        if (element.isNull()) return AXError::illegalArgument;
        if (!trusted(state)) return AXError::apiDisabled;
        if (!state.isRunning(element.pid())) return AXError::invalidUIElement;
        delay = state.app(element.pid())->responseDelay;
    }
    if (!(delay > 0)) return AXError::success;
    Duration timeout = element.messagingTimeout();
    if (timeout <= Duration::zero()) timeout = Duration(desktop_.defaultTimeout.load());
    // With a timeout of 0.5 s, a delay of 2 s waits 0.5 s and fails, a delay of 0.2 s waits 0.2 s
    // and succeeds, and a delay of exactly 0.5 s still succeeds. An infinite delay is tested
    // first, so it is never converted to a duration.
    bool late = !std::isfinite(delay) || fromSeconds(delay) > timeout;
    Duration wait = late ? timeout : fromSeconds(delay);
    auto& main = mainExecutor();
    // The main thread must never wait on its own clock; there the answer is immediate.
    if (!main.isMainThread()) main.blockUntil(main.now() + wait);
    return late ? AXError::cannotComplete : AXError::success;
}

AXReply SimAccessibility::copyAttribute(const AXElement& element, const QString& attribute) {
    if (auto e = awaitAnswer(element); e != AXError::success) return {e, {}};
    std::lock_guard lock(desktop_.mutex);
    const auto& state = desktop_.state;
    // Checked again because the permission may have been withdrawn while the call waited without
    // the lock.
    if (!trusted(state)) return {AXError::apiDisabled, {}};
    auto node = resolve(state, element);
    if (!node) return {AXError::invalidUIElement, {}};
    // A planted error comes before the lookup, so it wins even over attributeUnsupported.
    if (auto e = injected(state, element.pid(), attribute)) return {*e, {}};
    return read(state, *node, element.pid(), attribute);
}

// Waits once for the whole batch and answers one value per name, in the order asked. A failing
// attribute puts its error in its slot and the call still succeeds: title and an empty subrole
// give the title, then a noValue error.
AXMultiReply SimAccessibility::copyAttributes(const AXElement& element, const QStringList& attributes) {
    if (auto e = awaitAnswer(element); e != AXError::success) return {e, {}};
    std::lock_guard lock(desktop_.mutex);
    const auto& state = desktop_.state;
    if (!trusted(state)) return {AXError::apiDisabled, {}};
    auto node = resolve(state, element);
    if (!node) return {AXError::invalidUIElement, {}};
    AXMultiReply reply{AXError::success, {}};
    for (auto& name : attributes) {
        if (auto e = injected(state, element.pid(), name)) {
            // This error means the application did not answer, so it fails the whole call and
            // drops the values gathered so far.
            if (*e == AXError::cannotComplete) return {*e, {}};
            reply.values.emplace_back(*e);
            continue;
        }
        auto r = read(state, *node, element.pid(), name);
        reply.values.push_back(r.ok() ? r.value : AXValue(r.error));
    }
    return reply;
}

// The output is written on success alone, and planted errors are not consulted here.
AXError SimAccessibility::isAttributeSettable(const AXElement& element, const QString& attribute, bool& settable) {
    return withNode(*this, desktop_, element, [&](const Node& node) {
        if (!attributesOf(node).contains(attribute)) return AXError::attributeUnsupported;
        settable = isSettable(node, attribute);
        return AXError::success;
    });
}

AXError SimAccessibility::attributeNames(const AXElement& element, QStringList& names) {
    return withNode(*this, desktop_, element, [&](const Node& node) {
        names = attributesOf(node);
        return AXError::success;
    });
}

AXError SimAccessibility::actionNames(const AXElement& element, QStringList& names) {
    return withNode(*this, desktop_, element, [&](const Node& node) {
        names = actionsOf(node);
        return AXError::success;
    });
}

// Works in two stages: the checks run under the lock and note what the element names, then the
// change is made through the desktop with the lock released.
AXError SimAccessibility::setAttribute(const AXElement& element, const QString& attribute, const AXValue& value) {
    if (auto e = awaitAnswer(element); e != AXError::success) return e;
    // Copies of what the node says, since the node itself must not be used once the lock is gone.
    Kind kind;
    std::uint32_t number = 0;
    std::uint32_t tab = 0;
    {
        std::lock_guard lock(desktop_.mutex);
        const auto& state = desktop_.state;
        if (!trusted(state)) return AXError::apiDisabled;
        auto node = resolve(state, element);
        if (!node) return AXError::invalidUIElement;
        if (auto e = injected(state, element.pid(), attribute)) return *e;
        if (!attributesOf(*node).contains(attribute)) return AXError::attributeUnsupported;
        if (!isSettable(*node, attribute)) return AXError::attributeUnsupported;
        kind = node->kind;
        if (node->window) number = node->window->number;
        if (node->tab) tab = node->tab->id;
    }
    auto pid = element.pid();
    auto flag = value.boolean();
    // Only windows have these two settable, so the number was filled in above.
    if (attribute == s(ax::position) || attribute == s(ax::size)) {
        // Looked up again, as the window may have closed since the lock was released.
        auto w = desktop_.window(number);
        if (!w) return AXError::invalidUIElement;
        QRectF frame = w->frame;
        if (attribute == s(ax::position)) {
            auto p = value.point();
            if (!p) return AXError::illegalArgument;
            // Moving keeps the size and resizing keeps the top left corner: a 100 by 50 frame at
            // (10, 20) moved to (30, 40) is still 100 by 50.
            frame.moveTopLeft(*p);
        } else {
            auto sz = value.size();
            if (!sz) return AXError::illegalArgument;
            frame.setSize(*sz);
        }
        desktop_.setWindowFrame(number, frame);
        return AXError::success;
    }
    // The remaining settable attributes are all switches, so a value that is not a boolean is
    // refused here.
    if (!flag) return AXError::illegalArgument;
    switch (kind) {
    case SimDesktop::appKind:
        if (attribute == s(ax::frontmost)) {
            // Setting this to false succeeds without doing anything; hidden, below, acts on both
            // values.
            if (*flag) desktop_.activate(pid, 0);
        } else {
            *flag ? desktop_.hide(pid) : desktop_.unhide(pid);
        }
        return AXError::success;
    case SimDesktop::windowKind:
        // Minimizing works in both directions, while main and focused act on true alone and ignore
        // false.
        if (attribute == s(ax::minimized))
            desktop_.setWindowMinimized(number, *flag);
        else if (*flag)
            desktop_.focusWithinApp(number);
        return AXError::success;
    case SimDesktop::tabKind:
        if (*flag) desktop_.selectTab(number, tab);
        return AXError::success;
    default:
        return AXError::attributeUnsupported;
    }
}

// Follows the two stages of setAttribute: check and copy under the lock, act after releasing it.
AXError SimAccessibility::performAction(const AXElement& element, const QString& action) {
    if (auto e = awaitAnswer(element); e != AXError::success) return e;
    Kind kind;
    std::uint32_t number = 0, tab = 0;
    std::int32_t itemPid = 0;
    QString itemPath;
    {
        std::lock_guard lock(desktop_.mutex);
        if (!trusted(desktop_.state)) return AXError::apiDisabled;
        auto node = resolve(desktop_.state, element);
        if (!node) return AXError::invalidUIElement;
        if (!actionsOf(*node).contains(action)) return AXError::actionUnsupported;
        kind = node->kind;
        if (node->window) number = node->window->number;
        if (node->tab) {
            // A tab marked this way fails the press before anything has changed.
            if (node->tab->pressFails) return AXError::cannotComplete;
            tab = node->tab->id;
        }
        // The path is kept for an item without a process, which has to be launched.
        if (node->dockItem) itemPid = node->dockItem->pid, itemPath = node->dockItem->path;
    }
    switch (kind) {
    case SimDesktop::windowKind:
        desktop_.focusWithinApp(number);
        return AXError::success;
    case SimDesktop::tabKind:
        desktop_.selectTab(number, tab);
        return AXError::success;
    case SimDesktop::dockItemKind:
        if (itemPid) {
            desktop_.activate(itemPid, 0);
        } else {
            QString id;
            {
                std::lock_guard lock(desktop_.mutex);
                // Finds the application to launch by its bundle path, since launch takes an
                // identifier. With no match the press still answers success and nothing starts.
                for (auto& a : desktop_.state.apps)
                    if (a.bundlePath == itemPath) id = a.bundleIdentifier;
            }
            if (!id.isEmpty())
                if (auto pid = desktop_.launch(id)) desktop_.activate(pid, 0);
        }
        return AXError::success;
    default:
        return AXError::actionUnsupported;
    }
}

// Needs a running process and a callback, otherwise it returns null with illegalArgument. The
// error pointer may be null. The new observer has no registrations until addNotification is
// called.
std::unique_ptr<AXObserver> SimAccessibility::createObserver(std::int32_t pid, AXObserver::Callback callback,
                                                             AXError* error) {
    std::lock_guard lock(desktop_.mutex);
    if (!desktop_.state.isRunning(pid) || !callback) {
        if (error) *error = AXError::illegalArgument;
        return nullptr;
    }
    auto state = std::make_shared<SimObserverCore>();
    state->pid = pid;
    state->callback = std::move(callback);
    // The state shares the core, which is how the desktop knows of the observer.
    desktop_.state.observers.push_back(state);
    if (error) *error = AXError::success;
    // shared_from_this requires the desktop to be owned by a shared_ptr already; one created on
    // the stack would throw here.
    return std::make_unique<SimAXObserver>(*this, desktop_.shared_from_this(), state);
}

}  // namespace ovinta
