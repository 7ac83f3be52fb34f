#include "platform/sim/sim_scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>
#include <stdexcept>

namespace ovinta {

namespace {

// A reading failure: where, and what was expected.
struct Problem : std::runtime_error {
    explicit Problem(const QString& text) : std::runtime_error(text.toStdString()) {}
};

class Reader {
public:
    Reader(QJsonObject object, QString path) : o_(std::move(object)), path_(std::move(path)) {}

    bool has(const char* key) const { return o_.contains(QLatin1String(key)) && !o_.value(QLatin1String(key)).isNull(); }
    QString at(const char* key) const { return path_.isEmpty() ? QString::fromLatin1(key) : path_ + '.' + key; }
    [[noreturn]] void fail(const char* key, const char* expected) const {
        throw Problem(QStringLiteral("%1: %2").arg(at(key), QString::fromLatin1(expected)));
    }
    QJsonValue value(const char* key) const { return o_.value(QLatin1String(key)); }

    QString text(const char* key, QString fallback = {}) const {
        if (!has(key)) return fallback;
        if (!value(key).isString()) fail(key, "expected a text");
        return value(key).toString();
    }
    QString requiredText(const char* key) const {
        if (!has(key)) fail(key, "missing");
        return text(key);
    }
    bool boolean(const char* key, bool fallback) const {
        if (!has(key)) return fallback;
        if (!value(key).isBool()) fail(key, "expected true or false");
        return value(key).toBool();
    }
    double number(const char* key, double fallback) const {
        if (!has(key)) return fallback;
        if (!value(key).isDouble()) fail(key, "expected a number");
        return value(key).toDouble();
    }
    qint64 integer(const char* key, qint64 fallback, qint64 low, qint64 high) const {
        if (!has(key)) return fallback;
        double d = number(key, 0);
        if (d != double(qint64(d)) || d < double(low) || d > double(high)) fail(key, "expected a whole number in range");
        return qint64(d);
    }
    std::vector<double> numbers(const char* key, int count) const {
        auto v = value(key);
        if (!v.isArray() || v.toArray().size() != count) fail(key, count == 4 ? "expected four numbers" : "expected two numbers");
        std::vector<double> out;
        for (auto n : v.toArray()) {
            if (!n.isDouble()) fail(key, count == 4 ? "expected four numbers" : "expected two numbers");
            out.push_back(n.toDouble());
        }
        return out;
    }
    QRectF rect(const char* key) const {
        auto n = numbers(key, 4);
        if (n[2] < 0 || n[3] < 0) fail(key, "expected a non-negative size");
        return QRectF(n[0], n[1], n[2], n[3]);
    }
    QJsonArray array(const char* key, bool required) const {
        if (!has(key)) {
            if (required) fail(key, "missing");
            return {};
        }
        if (!value(key).isArray()) fail(key, "expected a list");
        return value(key).toArray();
    }
    Reader object(const char* key) const {
        if (!value(key).isObject()) fail(key, "expected an object");
        return Reader(value(key).toObject(), at(key));
    }
    Reader element(const char* key, const QJsonArray& list, int i) const {
        auto where = QStringLiteral("%1[%2]").arg(at(key)).arg(i);
        if (!list.at(i).isObject()) throw Problem(where + QStringLiteral(": expected an object"));
        return Reader(list.at(i).toObject(), where);
    }
    template <typename E>
    E choice(const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> cases) const {
        if (!has(key)) return fallback;
        auto t = text(key);
        for (auto& [name, e] : cases)
            if (t == QLatin1String(name)) return e;
        throw Problem(QStringLiteral("%1: unknown value \"%2\"").arg(at(key), t));
    }
    const QJsonObject& raw() const { return o_; }
    const QString& path() const { return path_; }

private:
    QJsonObject o_;
    QString path_;
};

SimDesktop::Answer answer(const Reader& r, const char* key) {
    using A = SimDesktop::Answer;
    return r.choice<A>(key, A::accept, {{"accept", A::accept}, {"refuse", A::refuse}, {"ignore", A::ignore}});
}

SimDesktop::App readApp(const Reader& r) {
    SimDesktop::App a;
    a.pid = std::int32_t(r.integer("pid", 0, 0, INT32_MAX));
    a.bundleIdentifier = r.text("bundleIdentifier");
    a.name = r.requiredText("name");
    a.bundlePath = r.text("bundlePath");
    if (r.has("colour")) {
        a.colour = QColor(r.text("colour"));
        if (!a.colour.isValid()) r.fail("colour", "expected a colour such as \"#1E90FF\"");
    }
    a.letter = r.text("letter");
    a.iconName = r.text("iconName");
    a.policy = r.choice<ActivationPolicy>("policy", ActivationPolicy::regular,
                                          {{"regular", ActivationPolicy::regular},
                                           {"accessory", ActivationPolicy::accessory},
                                           {"prohibited", ActivationPolicy::prohibited}});
    a.hidden = r.boolean("hidden", false);
    a.running = r.boolean("running", true);
    a.inDock = r.boolean("inDock", a.policy == ActivationPolicy::regular);
    a.badge = r.text("badge");
    if (r.has("responseDelay")) {
        auto v = r.value("responseDelay");
        if (v.isString() && v.toString() == QLatin1String("never"))
            a.responseDelay = SimDesktop::never;
        else if (v.isDouble() && v.toDouble() >= 0)
            a.responseDelay = v.toDouble();
        else
            r.fail("responseDelay", "expected seconds or \"never\"");
    }
    a.quit = answer(r, "quit");
    a.activation = answer(r, "activation");
    a.forceQuitRefused = r.boolean("forceQuitRefused", false);
    return a;
}

SimDesktop::Window readWindow(const Reader& r, std::int32_t pid) {
    SimDesktop::Window w;
    w.pid = pid;
    w.number = std::uint32_t(r.integer("number", 0, 0, UINT32_MAX));
    w.title = r.text("title");
    if (!r.has("frame")) r.fail("frame", "missing");
    w.frame = r.rect("frame");
    w.minimized = r.boolean("minimized", false);
    w.layer = std::int32_t(r.integer("layer", 0, INT32_MIN, INT32_MAX));
    w.alpha = r.number("alpha", 1.0);
    w.subrole = r.text("subrole", QStringLiteral("AXStandardWindow"));
    w.onCurrentSpace = r.boolean("onCurrentSpace", true);
    w.tabsAttribute = r.boolean("tabsAttribute", false);
    auto tabs = r.array("tabs", false);
    bool anySelected = false;
    for (int i = 0; i < tabs.size(); ++i) {
        auto t = r.element("tabs", tabs, i);
        SimDesktop::Tab tab;
        tab.id = std::uint32_t(i + 1);
        tab.title = t.text("title");
        tab.selected = t.boolean("selected", false) && !anySelected;
        tab.pressFails = t.boolean("pressFails", false);
        anySelected |= tab.selected;
        w.tabs.push_back(tab);
    }
    if (!w.tabs.empty() && !anySelected) w.tabs.front().selected = true;
    return w;
}

SimScenario read(const QJsonObject& root) {
    Reader r(root, {});
    SimScenario s;
    auto screens = r.array("screens", true);
    if (screens.isEmpty()) throw Problem(QStringLiteral("screens: expected at least one screen"));
    std::set<std::uint32_t> displays;
    for (int i = 0; i < screens.size(); ++i) {
        auto e = r.element("screens", screens, i);
        SimDesktop::Screen screen;
        screen.displayID = std::uint32_t(e.integer("id", i + 1, 1, UINT32_MAX));
        if (!displays.insert(screen.displayID).second) e.fail("id", "the same display identifier twice");
        screen.name = e.text("name", QStringLiteral("Skjerm %1").arg(i + 1));
        if (!e.has("frame")) e.fail("frame", "missing");
        screen.frame = e.rect("frame");
        if (screen.frame.isEmpty()) e.fail("frame", "expected a non-empty frame");
        if (i == 0 && screen.frame.topLeft() != QPointF(0, 0)) e.fail("frame", "the main screen must start at 0, 0");
        if (e.has("visibleFrame")) screen.visibleFrame = e.rect("visibleFrame");
        screen.scale = e.number("scale", 2.0);
        screen.builtIn = e.boolean("builtIn", false);
        s.screens.push_back(screen);
    }
    if (r.has("self")) {
        auto self = readApp(r.object("self"));
        if (!r.object("self").has("policy")) self.policy = ActivationPolicy::accessory;
        self.inDock = false;
        s.self = self;
    }
    s.front = r.text("front");
    if (r.has("pointer")) {
        auto p = r.numbers("pointer", 2);
        s.pointer = QPointF(p[0], p[1]);
    }
    if (r.has("permissions")) {
        auto p = r.object("permissions");
        for (auto it = p.raw().begin(); it != p.raw().end(); ++it)
            s.permissions[it.key()] = p.boolean(it.key().toUtf8().constData(), false);
    }
    if (r.has("displayOptions")) {
        auto d = r.object("displayOptions");
        s.reduceMotion = d.boolean("reduceMotion", false);
        s.reduceTransparency = d.boolean("reduceTransparency", false);
        s.increaseContrast = d.boolean("increaseContrast", false);
        s.appearance = d.choice<SystemAppearance>("appearance", SystemAppearance::light,
                                                  {{"light", SystemAppearance::light}, {"dark", SystemAppearance::dark}});
    }
    auto folders = r.array("dockFolders", false);
    for (int i = 0; i < folders.size(); ++i) {
        auto f = r.element("dockFolders", folders, i);
        s.dockFolders.push_back({f.requiredText("title"), f.requiredText("path"),
                                 f.text("subrole", QStringLiteral("AXFolderDockItem"))});
    }
    auto apps = r.array("applications", true);
    std::set<std::int32_t> pids;
    std::set<std::uint32_t> numbers;
    if (s.self && s.self->pid) pids.insert(s.self->pid);
    for (int i = 0; i < apps.size(); ++i) {
        auto e = r.element("applications", apps, i);
        auto app = readApp(e);
        if (app.pid && !pids.insert(app.pid).second) e.fail("pid", "the same process identifier twice");
        s.applications.push_back(app);
        auto windows = e.array("windows", false);
        if (!windows.isEmpty() && !app.running) e.fail("windows", "an application that is not running has no windows");
        for (int j = 0; j < windows.size(); ++j) {
            auto we = e.element("windows", windows, j);
            auto w = readWindow(we, app.pid);
            if (w.number && !numbers.insert(w.number).second) we.fail("number", "the same window number twice");
            // Windows of applications without a fixed pid are tied up after the pids are given.
            w.pid = app.pid ? app.pid : -(i + 1);
            s.windows.push_back(w);
        }
    }
    if (!s.front.isEmpty()) {
        bool found = false;
        for (auto& a : s.applications) found |= a.running && a.bundleIdentifier == s.front;
        if (!found) throw Problem(QStringLiteral("front: no running application \"%1\"").arg(s.front));
    }
    // Give every application its pid now, so windows can name their owner.
    std::int32_t next = 500;
    for (std::size_t i = 0; i < s.applications.size(); ++i) {
        auto& a = s.applications[i];
        if (a.pid) continue;
        while (pids.count(next)) ++next;
        a.pid = next;
        pids.insert(next);
        for (auto& w : s.windows)
            if (w.pid == -std::int32_t(i + 1)) w.pid = a.pid;
    }
    return s;
}

}  // namespace

std::variant<SimScenario, QString> SimScenario::fromJson(const QByteArray& json) {
    QJsonParseError error{};
    auto document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset);
    if (!document.isObject()) return QStringLiteral("not JSON: expected an object at the top");
    try {
        return read(document.object());
    } catch (const Problem& p) {
        return QString::fromStdString(p.what());
    }
}

void SimScenario::applyTo(SimDesktop& desktop) const {
    const SimScenario& s = *this;
    std::lock_guard lock(desktop.mutex);
    auto& c = desktop.state;
    c.screens = s.screens;
    SimDesktop::State::fillVisibleFrames(c.screens);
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
    SimDesktop::App self = s.self.value_or(SimDesktop::App{});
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
        if (a.icon.isNull()) a.icon = SimDesktop::renderIcon(a);
        c.apps.push_back(a);
    }
    if (self.icon.isNull()) self.icon = SimDesktop::renderIcon(self);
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
    std::stable_sort(c.windows.begin(), c.windows.end(), [&](const SimDesktop::Window& a, const SimDesktop::Window& b) {
        return (a.pid == c.front) > (b.pid == c.front);
    });
    // The system's own windows: menu bars, the Dock, desktop pictures and icons.
    auto dock = std::find_if(c.apps.begin(), c.apps.end(), [](const SimDesktop::App& a) {
        return a.running && a.bundleIdentifier == QLatin1String("com.apple.dock");
    });
    auto finder = std::find_if(c.apps.begin(), c.apps.end(), [](const SimDesktop::App& a) {
        return a.running && a.bundleIdentifier == QLatin1String("com.apple.finder");
    });
    for (std::size_t i = 0; i < c.screens.size(); ++i) {
        auto f = c.screens[i].frame;
        auto add = [&](std::int32_t pid, QString title, QRectF frame, std::int32_t layer, double alpha) {
            SimDesktop::Window w;
            w.number = c.nextWindow++;
            w.pid = pid;
            w.title = std::move(title);
            w.frame = frame;
            w.layer = layer;
            w.alpha = alpha;
            w.subrole.clear();
            c.windows.push_back(w);
        };
        add(SimDesktop::windowServerPid, QStringLiteral("Menubar"), QRectF(f.x(), f.y(), f.width(), SimDesktop::menuBarHeight),
            windowLevel(WindowLevelKey::mainMenu), 1);
        if (dock != c.apps.end()) {
            if (i == 0)
                add(dock->pid, QStringLiteral("Dock"),
                    QRectF(f.x() + f.width() * 0.15, f.bottom() - SimDesktop::dockHeight, f.width() * 0.7, SimDesktop::dockHeight),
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
    desktop.markChanged();
}

std::variant<SimScenario, QString> SimScenario::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("%1: %2").arg(path, file.errorString());
    auto result = fromJson(file.readAll());
    if (auto e = std::get_if<QString>(&result)) return QStringLiteral("%1: %2").arg(path, *e);
    return result;
}

}  // namespace ovinta
