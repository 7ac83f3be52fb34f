#include "platform/sim/sim_accessibility.h"

#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_mac_core.h"
#include "runtime/main_executor.h"

#include <QFileInfo>

#include <cmath>

namespace ovinta {

namespace {

using Core = SimMac::Core;
using Kind = Core::Kind;

const QString s(const char* text) { return QString::fromLatin1(text); }

class SimAXObserver final : public AXObserver {
public:
    SimAXObserver(SimAccessibility& ax, std::shared_ptr<Core> core, std::shared_ptr<SimObserverCore> state)
        : ax_(ax), core_(std::move(core)), state_(std::move(state)) {}
    ~SimAXObserver() override { state_->alive = false; }

    std::int32_t pid() const override { return state_->pid; }
    AXError addNotification(const AXElement& element, const QString& notification) override {
        if (element.pid() != state_->pid) return AXError::illegalArgument;
        if (auto e = ax_.awaitAnswer(element); e != AXError::success) return e;
        std::lock_guard lock(core_->mutex);
        if (!state_->registrations.insert({element.token(), notification}).second)
            return AXError::notificationAlreadyRegistered;
        return AXError::success;
    }
    AXError removeNotification(const AXElement& element, const QString& notification) override {
        std::lock_guard lock(core_->mutex);
        return state_->registrations.erase({element.token(), notification}) ? AXError::success
                                                                              : AXError::notificationNotRegistered;
    }
    void schedule() override { state_->scheduled = true; }
    void unschedule() override { state_->scheduled = false; }

private:
    SimAccessibility& ax_;
    std::shared_ptr<Core> core_;
    std::shared_ptr<SimObserverCore> state_;
};

// Everything below runs under the state's lock.

struct Node {
    Kind kind{};
    const SimMac::App* app = nullptr;
    const SimMac::Window* window = nullptr;
    const SimMac::Tab* tab = nullptr;
    std::optional<SimMac::DockItem> dockItem;
};

bool isDock(const SimMac::App& a) { return a.bundleIdentifier == QLatin1String("com.apple.dock"); }

std::uint16_t dockItemSub(const SimMac::DockItem& item) { return std::uint16_t(qHash(item.path) & 0xffff); }
std::uint32_t dockItemNumber(const SimMac::DockItem& item) { return std::uint32_t(qHash(item.path) >> 16); }

// The node an element names, or none when it no longer exists.
std::optional<Node> resolve(const Core& c, const AXElement& e) {
    auto a = c.app(e.pid());
    if (!a || !a->running) return std::nullopt;
    Node n;
    n.app = a;
    n.kind = Core::kindOf(e.token());
    auto number = Core::numberOf(e.token());
    auto sub = Core::subOf(e.token());
    switch (n.kind) {
    case Core::appKind:
        return n;
    case Core::dockListKind:
        return isDock(*a) ? std::optional(n) : std::nullopt;
    case Core::dockItemKind:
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
    for (auto& w : c.windows)
        if (w.number == number && w.pid == e.pid() && w.layer == 0) n.window = &w;
    if (!n.window) return std::nullopt;
    switch (n.kind) {
    case Core::windowKind:
    case Core::scrollKind:
    case Core::webKind:
        return n;
    case Core::toolbarKind:
    case Core::tabGroupKind:
        return n.window->tabs.empty() ? std::nullopt : std::optional(n);
    case Core::tabKind:
        for (auto& t : n.window->tabs)
            if (t.id == sub) n.tab = &t;
        return n.tab ? std::optional(n) : std::nullopt;
    default:
        return std::nullopt;
    }
}

AXElement make(std::int32_t pid, Kind kind, std::uint32_t number = 0, std::uint16_t sub = 0) {
    return AXElement(pid, Core::token(kind, number, sub));
}

QStringList attributesOf(const Node& n) {
    switch (n.kind) {
    case Core::appKind:
        return {s(ax::role), s(ax::title), s(ax::children), s(ax::windows), s(ax::focusedWindow), s(ax::mainWindow),
                s(ax::frontmost), s(ax::hidden)};
    case Core::windowKind:
        return {s(ax::role), s(ax::subrole), s(ax::title), s(ax::parent), s(ax::children), s(ax::position),
                s(ax::size), s(ax::frame), s(ax::minimized), s(ax::main), s(ax::focused)};
    case Core::tabGroupKind:
        return n.window->tabsAttribute ? QStringList{s(ax::role), s(ax::children), s(ax::parent), s(ax::tabs)}
                                       : QStringList{s(ax::role), s(ax::children), s(ax::parent)};
    case Core::tabKind:
        return {s(ax::role), s(ax::subrole), s(ax::title), s(ax::value), s(ax::selected), s(ax::parent)};
    case Core::dockItemKind:
        return {s(ax::role), s(ax::subrole), s(ax::title), s(ax::url), s(ax::statusLabel), s(ax::parent),
                QStringLiteral("AXIsApplicationRunning")};
    default:
        return {s(ax::role), s(ax::children), s(ax::parent)};
    }
}

std::vector<AXElement> windowElements(const Core& c, std::int32_t pid) {
    std::vector<AXElement> result;
    for (auto w : c.appWindows(pid)) result.push_back(make(pid, Core::windowKind, w->number));
    return result;
}

AXReply read(const Core& c, const Node& n, std::int32_t pid, const QString& name) {
    auto ok = [](AXValue v) { return AXReply{AXError::success, std::move(v)}; };
    const AXReply none{AXError::noValue, {}};
    if (!attributesOf(n).contains(name)) return {AXError::attributeUnsupported, {}};
    switch (n.kind) {
    case Core::appKind: {
        if (name == s(ax::role)) return ok(s("AXApplication"));
        if (name == s(ax::title)) return n.app->name.isEmpty() ? none : ok(n.app->name);
        if (name == s(ax::frontmost)) return ok(c.front == pid);
        if (name == s(ax::hidden)) return ok(n.app->hidden);
        if (name == s(ax::windows)) return ok(isDock(*n.app) ? std::vector<AXElement>{} : windowElements(c, pid));
        if (name == s(ax::children))
            return ok(isDock(*n.app) ? std::vector<AXElement>{make(pid, Core::dockListKind)} : windowElements(c, pid));
        if (name == s(ax::focusedWindow) || name == s(ax::mainWindow)) {
            auto f = isDock(*n.app) ? 0 : c.focusedWindow(pid);
            return f ? ok(make(pid, Core::windowKind, f)) : none;
        }
        break;
    }
    case Core::windowKind: {
        auto& w = *n.window;
        bool focused = c.focusedWindow(pid) == w.number;
        if (name == s(ax::role)) return ok(s("AXWindow"));
        if (name == s(ax::subrole)) return w.subrole.isEmpty() ? none : ok(w.subrole);
        if (name == s(ax::title)) return ok(w.title);
        if (name == s(ax::parent)) return ok(make(pid, Core::appKind));
        if (name == s(ax::position)) return ok(w.frame.topLeft());
        if (name == s(ax::size)) return ok(w.frame.size());
        if (name == s(ax::frame)) return ok(w.frame);
        if (name == s(ax::minimized)) return ok(w.minimized);
        if (name == s(ax::main) || name == s(ax::focused)) return ok(focused);
        if (name == s(ax::children)) {
            std::vector<AXElement> kids;
            if (!w.tabs.empty()) kids.push_back(make(pid, Core::toolbarKind, w.number));
            kids.push_back(make(pid, Core::scrollKind, w.number));
            return ok(kids);
        }
        break;
    }
    case Core::toolbarKind:
        if (name == s(ax::role)) return ok(s("AXGroup"));
        if (name == s(ax::parent)) return ok(make(pid, Core::windowKind, n.window->number));
        if (name == s(ax::children)) return ok(std::vector<AXElement>{make(pid, Core::tabGroupKind, n.window->number)});
        break;
    case Core::tabGroupKind:
        if (name == s(ax::role)) return ok(s("AXTabGroup"));
        if (name == s(ax::parent)) return ok(make(pid, Core::toolbarKind, n.window->number));
        if (name == s(ax::children) || name == s(ax::tabs)) {
            std::vector<AXElement> tabs;
            for (auto& t : n.window->tabs) tabs.push_back(make(pid, Core::tabKind, n.window->number, std::uint16_t(t.id)));
            return ok(tabs);
        }
        break;
    case Core::tabKind:
        if (name == s(ax::role)) return ok(s("AXRadioButton"));
        if (name == s(ax::subrole)) return ok(s("AXTabButton"));
        if (name == s(ax::title)) return ok(n.tab->title);
        if (name == s(ax::value)) return ok(n.tab->selected ? 1 : 0);
        if (name == s(ax::selected)) return ok(n.tab->selected);
        if (name == s(ax::parent)) return ok(make(pid, Core::tabGroupKind, n.window->number));
        break;
    case Core::scrollKind:
        if (name == s(ax::role)) return ok(s("AXScrollArea"));
        if (name == s(ax::parent)) return ok(make(pid, Core::windowKind, n.window->number));
        if (name == s(ax::children)) return ok(std::vector<AXElement>{make(pid, Core::webKind, n.window->number)});
        break;
    case Core::webKind:
        if (name == s(ax::role)) return ok(s("AXWebArea"));
        if (name == s(ax::parent)) return ok(make(pid, Core::scrollKind, n.window->number));
        if (name == s(ax::children)) return ok(std::vector<AXElement>{});
        break;
    case Core::dockListKind:
        if (name == s(ax::role)) return ok(s("AXList"));
        if (name == s(ax::parent)) return ok(make(pid, Core::appKind));
        if (name == s(ax::children)) {
            std::vector<AXElement> items;
            for (auto& item : c.dockItems())
                items.push_back(make(pid, Core::dockItemKind, dockItemNumber(item), dockItemSub(item)));
            return ok(items);
        }
        break;
    case Core::dockItemKind: {
        auto& item = *n.dockItem;
        if (name == s(ax::role)) return ok(s("AXDockItem"));
        if (name == s(ax::subrole)) return ok(item.subrole);
        if (name == s(ax::title)) return ok(item.title);
        if (name == s(ax::parent)) return ok(make(pid, Core::dockListKind));
        if (name == s(ax::url)) {
            if (item.path.isEmpty()) return none;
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

bool isSettable(const Node& n, const QString& name) {
    switch (n.kind) {
    case Core::appKind:
        return name == s(ax::frontmost) || name == s(ax::hidden);
    case Core::windowKind:
        return name == s(ax::minimized) || name == s(ax::main) || name == s(ax::focused) || name == s(ax::position) ||
               name == s(ax::size);
    case Core::tabKind:
        return name == s(ax::selected);
    default:
        return false;
    }
}

QStringList actionsOf(const Node& n) {
    switch (n.kind) {
    case Core::windowKind: return {s(ax::raise)};
    case Core::tabKind:
    case Core::dockItemKind: return {s(ax::press)};
    default: return {};
    }
}

std::optional<AXError> injected(const Core& c, std::int32_t pid, const QString& attribute) {
    auto it = c.attributeErrors.find(pid);
    if (it == c.attributeErrors.end()) return std::nullopt;
    auto e = it->second.find(attribute);
    if (e == it->second.end()) return std::nullopt;
    return e->second;
}

bool trusted(const Core& c) {
    auto it = c.permissions.find(QStringLiteral("accessibility"));
    return it != c.permissions.end() && it->second;
}

}  // namespace

SimAccessibility::SimAccessibility(SimMac& mac) : mac_(mac) {}

bool SimAccessibility::isProcessTrusted(bool prompt) {
    auto core = mac_.core();
    std::lock_guard lock(core->mutex);
    bool ok = trusted(*core);
    if (!ok && prompt) ++core->accessibilityPrompts;
    return ok;
}

AXElement SimAccessibility::applicationElement(std::int32_t pid) { return make(pid, Core::appKind); }

AXError SimAccessibility::setMessagingTimeout(const AXElement& element, double seconds) {
    if (element.isNull() || !(seconds >= 0) || !std::isfinite(seconds)) return AXError::illegalArgument;
    element.storeMessagingTimeout(fromSeconds(seconds));
    return AXError::success;
}

void SimAccessibility::setDefaultMessagingTimeout(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) mac_.core()->defaultTimeout = fromSeconds(seconds).count();
}

AXError SimAccessibility::awaitAnswer(const AXElement& element) {
    auto core = mac_.core();
    double delay = 0;
    {
        std::lock_guard lock(core->mutex);
        if (element.isNull()) return AXError::illegalArgument;
        if (!trusted(*core)) return AXError::apiDisabled;
        if (!core->isRunning(element.pid())) return AXError::invalidUIElement;
        delay = core->app(element.pid())->responseDelay;
    }
    if (!(delay > 0)) return AXError::success;
    Duration timeout = element.messagingTimeout();
    if (timeout <= Duration::zero()) timeout = Duration(core->defaultTimeout.load());
    bool late = !std::isfinite(delay) || fromSeconds(delay) > timeout;
    Duration wait = late ? timeout : fromSeconds(delay);
    auto& main = mainExecutor();
    // The main thread must never wait on its own clock; there the answer is immediate.
    if (!main.isMainThread()) main.blockUntil(main.now() + wait);
    return late ? AXError::cannotComplete : AXError::success;
}

AXReply SimAccessibility::copyAttribute(const AXElement& element, const QString& attribute) {
    if (auto e = awaitAnswer(element); e != AXError::success) return {e, {}};
    auto core = mac_.core();
    std::lock_guard lock(core->mutex);
    if (!trusted(*core)) return {AXError::apiDisabled, {}};
    auto node = resolve(*core, element);
    if (!node) return {AXError::invalidUIElement, {}};
    if (auto e = injected(*core, element.pid(), attribute)) return {*e, {}};
    return read(*core, *node, element.pid(), attribute);
}

AXMultiReply SimAccessibility::copyAttributes(const AXElement& element, const QStringList& attributes) {
    if (auto e = awaitAnswer(element); e != AXError::success) return {e, {}};
    auto core = mac_.core();
    std::lock_guard lock(core->mutex);
    if (!trusted(*core)) return {AXError::apiDisabled, {}};
    auto node = resolve(*core, element);
    if (!node) return {AXError::invalidUIElement, {}};
    AXMultiReply reply{AXError::success, {}};
    for (auto& name : attributes) {
        if (auto e = injected(*core, element.pid(), name)) {
            if (*e == AXError::cannotComplete) return {*e, {}};
            reply.values.emplace_back(*e);
            continue;
        }
        auto r = read(*core, *node, element.pid(), name);
        reply.values.push_back(r.ok() ? r.value : AXValue(r.error));
    }
    return reply;
}

AXError SimAccessibility::isAttributeSettable(const AXElement& element, const QString& attribute, bool& settable) {
    if (auto e = awaitAnswer(element); e != AXError::success) return e;
    auto core = mac_.core();
    std::lock_guard lock(core->mutex);
    auto node = resolve(*core, element);
    if (!node) return AXError::invalidUIElement;
    if (!attributesOf(*node).contains(attribute)) return AXError::attributeUnsupported;
    settable = isSettable(*node, attribute);
    return AXError::success;
}

AXError SimAccessibility::attributeNames(const AXElement& element, QStringList& names) {
    if (auto e = awaitAnswer(element); e != AXError::success) return e;
    auto core = mac_.core();
    std::lock_guard lock(core->mutex);
    auto node = resolve(*core, element);
    if (!node) return AXError::invalidUIElement;
    names = attributesOf(*node);
    return AXError::success;
}

AXError SimAccessibility::actionNames(const AXElement& element, QStringList& names) {
    if (auto e = awaitAnswer(element); e != AXError::success) return e;
    auto core = mac_.core();
    std::lock_guard lock(core->mutex);
    auto node = resolve(*core, element);
    if (!node) return AXError::invalidUIElement;
    names = actionsOf(*node);
    return AXError::success;
}

AXError SimAccessibility::setAttribute(const AXElement& element, const QString& attribute, const AXValue& value) {
    if (auto e = awaitAnswer(element); e != AXError::success) return e;
    auto core = mac_.core();
    Kind kind;
    std::uint32_t number = 0;
    std::uint32_t tab = 0;
    {
        std::lock_guard lock(core->mutex);
        if (!trusted(*core)) return AXError::apiDisabled;
        auto node = resolve(*core, element);
        if (!node) return AXError::invalidUIElement;
        if (auto e = injected(*core, element.pid(), attribute)) return *e;
        if (!attributesOf(*node).contains(attribute)) return AXError::attributeUnsupported;
        if (!isSettable(*node, attribute)) return AXError::attributeUnsupported;
        kind = node->kind;
        if (node->window) number = node->window->number;
        if (node->tab) tab = node->tab->id;
    }
    auto pid = element.pid();
    auto flag = value.boolean();
    if (attribute == s(ax::position) || attribute == s(ax::size)) {
        auto w = mac_.window(number);
        if (!w) return AXError::invalidUIElement;
        QRectF frame = w->frame;
        if (attribute == s(ax::position)) {
            auto p = value.point();
            if (!p) return AXError::illegalArgument;
            frame.moveTopLeft(*p);
        } else {
            auto sz = value.size();
            if (!sz) return AXError::illegalArgument;
            frame.setSize(*sz);
        }
        core->setWindowFrame(number, frame);
        return AXError::success;
    }
    if (!flag) return AXError::illegalArgument;
    switch (kind) {
    case Core::appKind:
        if (attribute == s(ax::frontmost)) {
            if (*flag) core->activate(pid, 0);
        } else {
            *flag ? core->hide(pid) : core->unhide(pid);
        }
        return AXError::success;
    case Core::windowKind:
        if (attribute == s(ax::minimized))
            core->setWindowMinimized(number, *flag);
        else if (*flag)
            core->focusWithinApp(number);
        return AXError::success;
    case Core::tabKind:
        if (*flag) core->selectTab(number, tab);
        return AXError::success;
    default:
        return AXError::attributeUnsupported;
    }
}

AXError SimAccessibility::performAction(const AXElement& element, const QString& action) {
    if (auto e = awaitAnswer(element); e != AXError::success) return e;
    auto core = mac_.core();
    Kind kind;
    std::uint32_t number = 0, tab = 0;
    std::int32_t itemPid = 0;
    QString itemPath;
    {
        std::lock_guard lock(core->mutex);
        if (!trusted(*core)) return AXError::apiDisabled;
        auto node = resolve(*core, element);
        if (!node) return AXError::invalidUIElement;
        if (!actionsOf(*node).contains(action)) return AXError::actionUnsupported;
        kind = node->kind;
        if (node->window) number = node->window->number;
        if (node->tab) {
            if (node->tab->pressFails) return AXError::cannotComplete;
            tab = node->tab->id;
        }
        if (node->dockItem) itemPid = node->dockItem->pid, itemPath = node->dockItem->path;
    }
    switch (kind) {
    case Core::windowKind:
        core->focusWithinApp(number);
        return AXError::success;
    case Core::tabKind:
        core->selectTab(number, tab);
        return AXError::success;
    case Core::dockItemKind:
        if (itemPid) {
            core->activate(itemPid, 0);
        } else {
            QString id;
            {
                std::lock_guard lock(core->mutex);
                for (auto& a : core->apps)
                    if (a.bundlePath == itemPath) id = a.bundleIdentifier;
            }
            if (!id.isEmpty())
                if (auto pid = mac_.launch(id)) core->activate(pid, 0);
        }
        return AXError::success;
    default:
        return AXError::actionUnsupported;
    }
}

std::unique_ptr<AXObserver> SimAccessibility::createObserver(std::int32_t pid, AXObserver::Callback callback,
                                                             AXError* error) {
    auto core = mac_.core();
    std::lock_guard lock(core->mutex);
    if (!core->isRunning(pid) || !callback) {
        if (error) *error = AXError::illegalArgument;
        return nullptr;
    }
    auto state = std::make_shared<SimObserverCore>();
    state->pid = pid;
    state->callback = std::move(callback);
    core->observers.push_back(state);
    if (error) *error = AXError::success;
    return std::make_unique<SimAXObserver>(*this, core, state);
}

}  // namespace ovinta
