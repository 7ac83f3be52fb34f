/*
 * Turns a JSON description of a simulated Mac into a SimScenario, and puts a scenario into a
 * SimDesktop. fromFile() passes the bytes to fromJson(), where read() goes through the top object
 * with one small reader per kind of entry. All of them share one JsonContext: a failure is noted
 * there, gets its key and index added on the way out, and comes back as text in place of the
 * scenario. applyTo() then replaces the desktop's state under its lock, handing out the process
 * and window numbers that are still open and adding the system's own windows.
 */
#include "platform/sim/sim_scenario.h"

#include "runtime/json_coding.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <set>

namespace ovinta {

namespace {

using App = SimDesktop::App;
using Window = SimDesktop::Window;

// The scenario's own forms of single values, read through JsonCoding.
struct Frame {
    QRectF rect;  // [x, y, width, height], the size not negative; each within SimDesktop::farthest
};
struct Point {
    QPointF point;  // [x, y], each within SimDesktop::farthest
};
struct Colour {
    QColor colour;  // "#1E90FF", or a colour name
};
struct Delay {
    double seconds = 0;  // 0 to SimDesktop::latestAnswer, or "never"
};
// An English name of a case.
template <typename E>
struct Named {
    E value{};
};
// The elements of a list, read one by one by the caller.
struct List {
    QJsonArray items;
};

// Each specialisation pairs the texts accepted in JSON with the values of one enum. A value
// without an entry here cannot be named in a scenario.
template <typename E>
struct NamedCases;
template <>
struct NamedCases<SimDesktop::Answer> {
    static constexpr std::pair<const char*, SimDesktop::Answer> cases[] = {
        {"accept", SimDesktop::Answer::accept}, {"refuse", SimDesktop::Answer::refuse}, {"ignore", SimDesktop::Answer::ignore}};
};
template <>
struct NamedCases<ActivationPolicy> {
    static constexpr std::pair<const char*, ActivationPolicy> cases[] = {{"regular", ActivationPolicy::regular},
                                                                         {"accessory", ActivationPolicy::accessory},
                                                                         {"prohibited", ActivationPolicy::prohibited}};
};
template <>
struct NamedCases<SystemAppearance> {
    static constexpr std::pair<const char*, SystemAppearance> cases[] = {{"light", SystemAppearance::light},
                                                                         {"dark", SystemAppearance::dark}};
};

template <>
struct NamedCases<SimPlayers::State> {
    static constexpr std::pair<const char*, SimPlayers::State> cases[] = {
        {"playing", SimPlayers::State::playing}, {"paused", SimPlayers::State::paused},
        {"stopped", SimPlayers::State::stopped}};
};
template <>
struct NamedCases<SimAppleEvents::Consent> {
    static constexpr std::pair<const char*, SimAppleEvents::Consent> cases[] = {
        {"granted", SimAppleEvents::Consent::granted}, {"denied", SimAppleEvents::Consent::denied},
        {"undetermined", SimAppleEvents::Consent::undetermined}};
};

// Appends to `out`, which the caller passes in empty; after a failure it may hold some of the
// numbers. The message knows only the counts 2 and 4, so another count needs its own text. [0, 25,
// 1440] read as a frame fails with "four numbers".
bool numbers(const QJsonValue& json, qsizetype count, std::vector<double>& out, JsonContext& c) {
    const char* expected = count == 4 ? "four numbers" : "two numbers";
    if (!json.isArray() || json.toArray().size() != count) {
        detail::failType(expected, c);
        return false;
    }
    for (const auto& n : json.toArray()) {
        if (!n.isDouble() || !std::isfinite(n.toDouble())) {
            detail::failType(expected, c);
            return false;
        }
        if (std::abs(n.toDouble()) > SimDesktop::farthest) {
            c.fail(QStringLiteral("number out of range"));
            return false;
        }
        out.push_back(n.toDouble());
    }
    return true;
}

}  // namespace

template <>
struct JsonCoding<Frame> {
    static bool decode(const QJsonValue& json, Frame& out, JsonContext& c) {
        std::vector<double> n;
        if (!numbers(json, 4, n, c)) return false;
        // A size of zero passes here, so a window may be empty; readScreen() refuses an empty
        // frame itself.
        if (n[2] < 0 || n[3] < 0) {
            c.fail(QStringLiteral("expected a non-negative size"));
            return false;
        }
        out.rect = QRectF(n[0], n[1], n[2], n[3]);
        return true;
    }
};

template <>
struct JsonCoding<Point> {
    static bool decode(const QJsonValue& json, Point& out, JsonContext& c) {
        std::vector<double> n;
        if (!numbers(json, 2, n, c)) return false;
        out.point = QPointF(n[0], n[1]);
        return true;
    }
};

template <>
struct JsonCoding<Colour> {
    static bool decode(const QJsonValue& json, Colour& out, JsonContext& c) {
        // A value that is not a string becomes an invalid colour, so a wrong kind and an unknown
        // name end in the same failure.
        out.colour = json.isString() ? QColor(json.toString()) : QColor();
        if (out.colour.isValid()) return true;
        c.fail(QStringLiteral("expected a colour such as \"#1E90FF\""));
        return false;
    }
};

template <>
struct JsonCoding<Delay> {
    static bool decode(const QJsonValue& json, Delay& out, JsonContext& c) {
        // Handled before the numbers, since SimDesktop::never is not held to the latestAnswer
        // limit.
        if (json.isString() && json.toString() == QLatin1String("never")) {
            out.seconds = SimDesktop::never;
            return true;
        }
        if (json.isDouble()) {
            out.seconds = json.toDouble();
            if (out.seconds >= 0 && out.seconds <= SimDesktop::latestAnswer) return true;
            c.fail(QStringLiteral("number out of range"));
            return false;
        }
        c.fail(QStringLiteral("expected seconds or \"never\""));
        return false;
    }
};

template <typename E>
struct JsonCoding<Named<E>> {
    static bool decode(const QJsonValue& json, Named<E>& out, JsonContext& c) {
        if (!json.isString()) {
            detail::failType("a string", c);
            return false;
        }
        // The match is exact, case included: "playing" is found, "Playing" is an unknown text.
        for (const auto& [name, value] : NamedCases<E>::cases)
            if (json.toString() == QLatin1String(name)) {
                out.value = value;
                return true;
            }
        detail::failUnknownText(json.toString(), c);
        return false;
    }
};

// Checks only that the value is an array. The elements are left unread so that readObjects() can
// name the one that fails.
template <>
struct JsonCoding<List> {
    static bool decode(const QJsonValue& json, List& out, JsonContext& c) {
        if (!json.isArray()) {
            detail::failType("an array", c);
            return false;
        }
        out.items = json.toArray();
        return true;
    }
};

namespace {

// Fails the value at `key` of the object `r` reads.
void failAt(JsonReader& r, const char* key, QString message) {
    r.fail(std::move(message));
    // The key is added once the failure exists. Callers further out put their own index and key
    // before it, so a bad pid in the third application gets "pid", then index 2, then
    // "applications".
    r.context().prefixKey(QString::fromLatin1(key));
}

template <typename T>
T readOr(JsonReader& r, const char* key, T fallback) {
    // The fallback alone does not tell a missing key from a failed one, so callers test r.failed()
    // before they build on the value.
    return r.optional<T>(key).value_or(std::move(fallback));
}

// The objects of the list at `key` (a missing list: none, or a failure when required), each read
// by `readOne(JsonReader&, index)`; a failure inside names the element.
template <typename F>
void readObjects(JsonReader& r, const char* key, bool required, F readOne) {
    const std::optional<List> list = required ? std::optional(r.required<List>(key)) : r.optional<List>(key);
    if (r.failed() || !list) return;
    // The element readers work on this same context, which is how a failure deep inside is seen
    // after readOne() returns.
    JsonContext& c = r.context();
    for (qsizetype i = 0; i < list->items.size(); ++i) {
        const QJsonValue item = list->items.at(i);
        if (!item.isObject())
            detail::failType("an object", c);
        else {
            JsonReader element(item.toObject(), c);
            readOne(element, int(i));
        }
        if (c.failed()) {
            // Index first, then key, because each is put in front of what is there. The list ends
            // at the first bad element, which keeps later ones from adding to its path.
            c.prefixIndex(i);
            c.prefixKey(QString::fromLatin1(key));
            return;
        }
    }
}

// The object at `key`, when present, read by `readOne(JsonReader&)`.
template <typename F>
void readObject(JsonReader& r, const char* key, F readOne) {
    // A missing object is no failure: readOne() is not called and the scenario keeps its defaults.
    if (r.failed() || !r.contains(key)) return;
    JsonContext& c = r.context();
    const QJsonValue value = r.object().value(QString::fromLatin1(key));
    if (!value.isObject())
        detail::failType("an object", c);
    else {
        JsonReader inner(value.toObject(), c);
        readOne(inner);
    }
    if (c.failed()) c.prefixKey(QString::fromLatin1(key));
}

// Used for both "self" and the entries of "applications". A pid of 0 means none was given; read()
// finds one for applications and applyTo() for the program itself.
App readApp(JsonReader& r) {
    App a;
    a.pid = readOr<std::int32_t>(r, "pid", 0);
    // Tested only while nothing has failed, so that an earlier failure is not replaced or given
    // the wrong key.
    if (!r.failed() && a.pid < 0) failAt(r, "pid", QStringLiteral("number out of range"));
    a.bundleIdentifier = readOr<QString>(r, "bundleIdentifier", {});
    r.read("name", a.name);
    a.bundlePath = readOr<QString>(r, "bundlePath", {});
    if (auto colour = r.optional<Colour>("colour")) a.colour = colour->colour;
    a.letter = readOr<QString>(r, "letter", {});
    a.iconName = readOr<QString>(r, "iconName", {});
    a.policy = readOr(r, "policy", Named<ActivationPolicy>{ActivationPolicy::regular}).value;
    a.hidden = readOr(r, "hidden", false);
    a.running = readOr(r, "running", true);
    // The default depends on the policy, which therefore has to be read first: regular
    // applications are in the Dock, others only when the scenario says so.
    a.inDock = readOr(r, "inDock", a.policy == ActivationPolicy::regular);
    a.badge = readOr<QString>(r, "badge", {});
    a.responseDelay = readOr(r, "responseDelay", Delay{}).seconds;
    a.quit = readOr(r, "quit", Named<SimDesktop::Answer>{SimDesktop::Answer::accept}).value;
    a.activation = readOr(r, "activation", Named<SimDesktop::Answer>{SimDesktop::Answer::accept}).value;
    a.forceQuitRefused = readOr(r, "forceQuitRefused", false);
    return a;
}

SimPlayers::Setup readPlayer(JsonReader& r, const QString& bundleIdentifier) {
    using Consent = SimAppleEvents::Consent;
    SimPlayers::Setup p;
    p.bundleIdentifier = bundleIdentifier;
    p.state = readOr(r, "state", Named<SimPlayers::State>{SimPlayers::State::paused}).value;
    p.position = readOr(r, "position", 0.0);
    // Kept optional for now, because its default depends on the tracks read further down.
    const auto track = r.optional<std::int32_t>("track");
    p.consent = readOr(r, "consent", Named<Consent>{Consent::granted}).value;
    p.promptAnswer = readOr(r, "promptAnswer", Named<Consent>{Consent::granted}).value;
    p.responseDelay = readOr(r, "responseDelay", Delay{}).seconds;
    p.loudness = float(readOr(r, "loudness", 0.3));
    // Asks for the good range and negates it, so that a NaN would be refused too.
    if (!r.failed() && !(p.position >= 0 && p.position <= SimDesktop::farthest))
        failAt(r, "position", QStringLiteral("number out of range"));
    if (!r.failed() && !(p.loudness >= 0 && p.loudness <= 1)) failAt(r, "loudness", QStringLiteral("number out of range"));
    readObjects(r, "tracks", false, [&](JsonReader& t, int) {
        SimPlayers::Track track;
        t.read("name", track.name);
        track.artist = readOr<QString>(t, "artist", {});
        track.album = readOr<QString>(t, "album", {});
        track.duration = readOr(t, "duration", 0.0);
        if (!t.failed() && !(track.duration >= 0 && track.duration <= SimDesktop::farthest))
            return failAt(t, "duration", QStringLiteral("number out of range"));
        if (auto colour = t.optional<Colour>("cover")) track.cover = colour->colour;
        track.artworkURL = readOr<QString>(t, "artworkURL", {});
        p.tracks.push_back(track);
    });
    // Without a "track", the first one is current, or -1 when the list is empty. With three
    // tracks, -1 to 2 are accepted.
    p.track = track.value_or(p.tracks.empty() ? -1 : 0);
    if (!r.failed() && (p.track < -1 || p.track >= std::int32_t(p.tracks.size())))
        failAt(r, "track", QStringLiteral("no such track"));
    return p;
}

Window readWindow(JsonReader& r) {
    Window w;
    // 0 stands for no number given; applyTo() hands one out.
    w.number = readOr<std::uint32_t>(r, "number", 0);
    w.title = readOr<QString>(r, "title", {});
    // The frame is the only value a window must have.
    w.frame = r.required<Frame>("frame").rect;
    w.minimized = readOr(r, "minimized", false);
    w.layer = readOr<std::int32_t>(r, "layer", 0);
    w.alpha = readOr(r, "alpha", 1.0);
    w.subrole = readOr(r, "subrole", QStringLiteral("AXStandardWindow"));
    w.onCurrentSpace = readOr(r, "onCurrentSpace", true);
    w.tabsAttribute = readOr(r, "tabsAttribute", false);
    bool anySelected = false;
    readObjects(r, "tabs", false, [&](JsonReader& t, int i) {
        SimDesktop::Tab tab;
        // Tab ids start at 1: the first tab in the list gets 1, the second 2.
        tab.id = std::uint32_t(i + 1);
        tab.title = readOr<QString>(t, "title", {});
        // At most one tab is selected: the first that asks wins and later ones are cleared.
        tab.selected = readOr(t, "selected", false) && !anySelected;
        tab.pressFails = readOr(t, "pressFails", false);
        anySelected |= tab.selected;
        w.tabs.push_back(tab);
    });
    // A window with tabs always has one selected, the first when none asked for it.
    if (!w.tabs.empty() && !anySelected) w.tabs.front().selected = true;
    return w;
}

void readScreen(JsonReader& r, int index, SimDesktop::Screen& screen, std::set<std::uint32_t>& displays) {
    // The default is the place in the list, counted from 1. It can meet a given id: a first screen
    // with id 2 and a second without one both come to 2, and the second fails.
    screen.displayID = readOr<std::uint32_t>(r, "id", std::uint32_t(index + 1));
    // Leaves before the id enters `displays`, as after a failure it may be only the fallback.
    if (r.failed()) return;
    if (screen.displayID == 0) return failAt(r, "id", QStringLiteral("number out of range"));
    if (!displays.insert(screen.displayID).second)
        return failAt(r, "id", QStringLiteral("the same display identifier twice"));
    screen.name = readOr(r, "name", QStringLiteral("Skjerm %1").arg(index + 1));
    screen.frame = r.required<Frame>("frame").rect;
    if (r.failed()) return;
    if (screen.frame.isEmpty()) return failAt(r, "frame", QStringLiteral("expected a non-empty frame"));
    // The first screen in the list is the main one, and its top left corner is the origin of the
    // coordinates the other screens and windows use.
    if (index == 0 && screen.frame.topLeft() != QPointF(0, 0))
        return failAt(r, "frame", QStringLiteral("the main screen must start at 0, 0"));
    // Left as it is when not given; applyTo() runs fillVisibleFrames() over the screens.
    if (auto visible = r.optional<Frame>("visibleFrame")) screen.visibleFrame = visible->rect;
    screen.scale = readOr(r, "scale", 2.0);
    screen.builtIn = readOr(r, "builtIn", false);
    screen.active = readOr(r, "active", true);
    screen.mirrored = readOr(r, "mirrored", false);
    screen.maximumFramesPerSecond = readOr(r, "maximumFramesPerSecond", 60.0);
}

// A JSON value as the property-list kinds it stands for: whole numbers are integers.
DefaultsValue typedValue(const QJsonValue& json) {
    switch (json.type()) {
    case QJsonValue::Bool: return json.toBool();
    case QJsonValue::Double: {
        const double d = json.toDouble();
        // Below 9e15, which is under 2^53, a double holds every whole number exactly, so the
        // conversion loses nothing. 3 and 3.0 both become the integer 3, while 2.5 and 1e16 stay
        // doubles.
        if (d == std::floor(d) && std::fabs(d) < 9e15) return qint64(d);
        return d;
    }
    case QJsonValue::String: return json.toString();
    case QJsonValue::Array: {
        DefaultsArray items;
        // Lists and dictionaries are converted by calling this again for each value, to any depth.
        for (const QJsonValue& v : json.toArray()) items.push_back(typedValue(v));
        return items;
    }
    case QJsonValue::Object: {
        DefaultsDictionary entries;
        const QJsonObject object = json.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) entries.emplace(it.key(), typedValue(it.value()));
        return entries;
    }
    // Null has no kind of its own here and becomes an empty string.
    default: return QString();
    }
}

// Fills `s` section by section. Checks that span sections, such as unique pids and the front
// application, come where everything they compare has been read.
void read(JsonReader& r, SimScenario& s) {
    std::set<std::uint32_t> displays;
    readObjects(r, "screens", true, [&](JsonReader& e, int i) { readScreen(e, i, s.screens.emplace_back(), displays); });
    if (!r.failed() && s.screens.empty()) failAt(r, "screens", QStringLiteral("expected at least one screen"));
    readObject(r, "self", [&](JsonReader& e) {
        auto self = readApp(e);
        // readApp() falls back to regular, but the program itself is an accessory unless the
        // scenario gives a policy. It is kept out of the Dock whatever "inDock" says.
        if (!e.contains("policy")) self.policy = ActivationPolicy::accessory;
        self.inDock = false;
        s.self = self;
    });
    // Read here but checked only after the applications, which it has to match.
    const auto front = r.optional<QString>("front");
    if (auto pointer = r.optional<Point>("pointer")) s.pointer = pointer->point;
    s.permissions = readOr(r, "permissions", std::map<QString, bool>{});
    readObject(r, "displayOptions", [&](JsonReader& d) {
        s.reduceMotion = readOr(d, "reduceMotion", false);
        s.reduceTransparency = readOr(d, "reduceTransparency", false);
        s.increaseContrast = readOr(d, "increaseContrast", false);
        s.appearance = readOr(d, "appearance", Named<SystemAppearance>{SystemAppearance::light}).value;
    });
    readObjects(r, "dockFolders", false, [&](JsonReader& f, int) {
        SimDesktop::DockFolder folder;
        f.read("title", folder.title);
        f.read("path", folder.path);
        folder.subrole = readOr(f, "subrole", folder.subrole);
        s.dockFolders.push_back(folder);
    });
    readObject(r, "lid", [&](JsonReader& l) {
        SimScenario::Lid lid;
        // The fallbacks are the values a new Lid starts with, so a "lid" object may give just some
        // of them.
        lid.angle = readOr(l, "angle", lid.angle);
        lid.fine = readOr(l, "fine", lid.fine);
        lid.coarseOffset = readOr(l, "coarseOffset", lid.coarseOffset);
        if (!l.failed() && (lid.angle < 0 || lid.angle > 180)) return failAt(l, "angle", QStringLiteral("expected 0 to 180 degrees"));
        // Set only after the angle has passed; without a "lid" object s.lid is not touched.
        s.lid = lid;
    });
    readObjects(r, "shortcuts", false, [&](JsonReader& e, int) {
        SimDesktop::Shortcut shortcut;
        e.read("name", shortcut.name);
        shortcut.hangs = readOr(e, "hangs", false);
        s.shortcuts.push_back(shortcut);
    });
    readObject(r, "disk", [&](JsonReader& d) {
        s.disk.user = readOr(d, "user", s.disk.user);
        if (d.failed()) return;
        // Keeps the name a single plain path component: an empty one, "a/b" and ".." are all
        // refused.
        if (s.disk.user.isEmpty() || s.disk.user.contains(u'/') || s.disk.user.startsWith(u'.'))
            return failAt(d, "user", QStringLiteral("expected a user name"));
        const QJsonValue indexed = d.object().value(QStringLiteral("indexed"));
        // The text "fails" empties the optional, which is different from an empty list. A missing
        // key gives the empty list.
        if (indexed.isString() && indexed.toString() == QStringLiteral("fails"))
            s.disk.indexed.reset();
        else {
            const auto paths = readOr(d, "indexed", std::vector<QString>{});
            s.disk.indexed = QStringList(paths.begin(), paths.end());
        }
    });
    // Read by hand because the value may be of any kind. A missing key leaves the scenario's value
    // alone, and the text "fails" stores an empty optional instead of a string.
    if (!r.failed() && r.contains("symbolicHotKeys")) {
        const QJsonValue table = r.object().value(QStringLiteral("symbolicHotKeys"));
        if (table.isString() && table.toString() == QStringLiteral("fails"))
            s.symbolicHotKeys = std::optional<DefaultsValue>();
        else
            s.symbolicHotKeys = std::optional<DefaultsValue>(typedValue(table));
    }
    std::set<std::int32_t> pids;
    std::set<std::uint32_t> numbers;
    // The program's own pid is taken first, so that an application claiming the same one is
    // reported.
    if (s.self && s.self->pid) pids.insert(s.self->pid);
    readObjects(r, "applications", true, [&](JsonReader& e, int i) {
        auto app = readApp(e);
        if (e.failed()) return;
        // Only given pids are compared; any number of applications may leave theirs out.
        if (app.pid && !pids.insert(app.pid).second)
            return failAt(e, "pid", QStringLiteral("the same process identifier twice"));
        s.applications.push_back(app);
        readObject(e, "player", [&](JsonReader& pe) {
            // The bundle identifier is the key under which SimPlayers finds a player and registers
            // its responder.
            if (app.bundleIdentifier.isEmpty()) return pe.fail(QStringLiteral("a player needs a bundle identifier"));
            s.players.push_back(readPlayer(pe, app.bundleIdentifier));
        });
        if (e.failed()) return;
        readObjects(e, "windows", false, [&](JsonReader& we, int) {
            if (!app.running) return we.fail(QStringLiteral("an application that is not running has no windows"));
            auto w = readWindow(we);
            if (we.failed()) return;
            // Window numbers are unique across all applications, since `numbers` is shared by the
            // whole list; windows without one are not compared.
            if (w.number && !numbers.insert(w.number).second)
                return failAt(we, "number", QStringLiteral("the same window number twice"));
            // Windows of applications without a fixed pid are tied up after the pids are given.
            w.pid = app.pid ? app.pid : -(i + 1);
            s.windows.push_back(w);
        });
    });
    // What follows joins the lists together and needs them complete.
    if (r.failed()) return;
    // An empty "front" counts as none given. Otherwise it must name a running application in the
    // list; the program itself is not searched.
    if (front && !front->isEmpty()) {
        const bool found = std::any_of(s.applications.begin(), s.applications.end(),
                                       [&](const App& a) { return a.running && a.bundleIdentifier == *front; });
        if (!found) return failAt(r, "front", QStringLiteral("no running application \"%1\"").arg(*front));
        s.front = *front;
    }
    // Give every application its pid now, so windows can name their owner.
    std::int32_t next = 500;
    for (std::size_t i = 0; i < s.applications.size(); ++i) {
        auto& a = s.applications[i];
        if (a.pid) continue;
        while (pids.count(next)) ++next;
        // All given pids are already in the set, so a new one cannot meet a later entry. With 500
        // and 501 given, the first application without a pid gets 502.
        a.pid = next;
        pids.insert(next);
        // Replaces the placeholder owners: windows of the third application, index 2, were marked
        // -3 and now get its pid. Real pids are positive, so the two cannot be mixed up.
        for (auto& w : s.windows)
            if (w.pid == -std::int32_t(i + 1)) w.pid = a.pid;
    }
}

}  // namespace

std::variant<SimScenario, QString> SimScenario::fromJson(const QByteArray& json) {
    QJsonParseError error{};
    auto document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset);
    if (!document.isObject()) return QStringLiteral("not JSON: expected an object at the top");
    JsonContext context;
    JsonReader reader(document.object(), context);
    SimScenario scenario;
    read(reader, scenario);
    // The scenario may be half filled at this point, so a failure returns the text alone.
    if (context.failed()) return context.error().text();
    return scenario;
}

// Starts the desktop over from this scenario, which stays unchanged and can be applied again. The
// players, lid, disk and symbolic hot keys are not applied here.
void SimScenario::applyTo(SimDesktop& desktop) const {
    const SimScenario& s = *this;
    // Held to the end, so that no other thread holding this mutex sees a half-built state.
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
    // Collects the given pids before any new one is handed out. After read() every application has
    // one, but a scenario put together in code may not.
    std::set<std::int32_t> pids;
    for (auto& a : s.applications)
        if (a.pid) pids.insert(a.pid);
    auto freshPid = [&] {
        while (pids.count(c.nextPid)) ++c.nextPid;
        // With 700 already taken this hands out 701 and leaves nextPid at 702, ready for processes
        // started later.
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
    // The program gives way when an application has the same pid, and is given a fresh one.
    if (!self.pid || pids.count(self.pid)) self.pid = freshPid();
    pids.insert(self.pid);
    // The program is running whatever its entry says.
    self.running = true;
    c.own = self.pid;
    for (auto a : s.applications) {
        if (!a.pid) a.pid = freshPid();
        // An icon that came with the application is kept; only a missing one is drawn.
        if (a.icon.isNull()) a.icon = SimDesktop::renderIcon(a);
        c.apps.push_back(a);
    }
    if (self.icon.isNull()) self.icon = SimDesktop::renderIcon(self);
    c.apps.push_back(self);
    std::uint32_t highest = 0;
    for (auto& w : s.windows) highest = std::max(highest, w.number);
    // New numbers start above every given one, and not below 2000: a highest of 12 gives 2000, a
    // highest of 2400 gives 2401.
    c.nextWindow = std::max<std::uint32_t>(2000, highest + 1);
    for (auto w : s.windows) {
        if (!w.number) w.number = c.nextWindow++;
        c.windows.push_back(w);
    }
    // The front application.
    c.front = 0;
    // The loop does not stop at a match, so of several running processes with this bundle
    // identifier the last one is in front.
    for (auto& a : c.apps)
        if (a.running && !s.front.isEmpty() && a.bundleIdentifier == s.front) c.front = a.pid;
    // No match, or no front named: nextFront() chooses.
    if (!c.front) c.front = c.nextFront(0);
    // The front application's windows lead.
    std::stable_sort(c.windows.begin(), c.windows.end(), [&](const Window& a, const Window& b) {
        // True is greater than false, so windows of the front application come first. The sort is
        // stable, which keeps the scenario's front-to-back order within both groups.
        return (a.pid == c.front) > (b.pid == c.front);
    });
    // The system's own windows: menu bars, the Dock, desktop pictures and icons.
    auto dock = std::find_if(c.apps.begin(), c.apps.end(), [](const App& a) {
        return a.running && a.bundleIdentifier == QLatin1String("com.apple.dock");
    });
    auto finder = std::find_if(c.apps.begin(), c.apps.end(), [](const App& a) {
        return a.running && a.bundleIdentifier == QLatin1String("com.apple.finder");
    });
    // These windows take their numbers after the scenario's own, one set for each screen.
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
        add(SimDesktop::windowServerPid, QStringLiteral("Menubar"), QRectF(f.x(), f.y(), f.width(), SimDesktop::menuBarHeight),
            windowLevel(WindowLevelKey::mainMenu), 1);
        // The Dock's and the Finder's windows need their process to be running in the scenario;
        // the menu bars do not.
        if (dock != c.apps.end()) {
            // Only the main screen gets the bar itself. On a screen 1440 wide starting at 0 it
            // runs from 216 to 1224, centred.
            if (i == 0)
                add(dock->pid, QStringLiteral("Dock"),
                    QRectF(f.x() + f.width() * 0.15, f.bottom() - SimDesktop::dockHeight, f.width() * 0.7, SimDesktop::dockHeight),
                    windowLevel(WindowLevelKey::dock), 1);
            // This one has no title and covers the whole screen at the Dock's own level, so only
            // its title and frame tell it from the bar.
            add(dock->pid, QString(), f, windowLevel(WindowLevelKey::dock), 1);
            add(dock->pid, QStringLiteral("Desktop Picture"), f, windowLevel(WindowLevelKey::desktop), 1);
        }
        if (finder != c.apps.end())
            add(finder->pid, QString(), f, windowLevel(WindowLevelKey::desktopIcon), 1);
    }
    // The system windows were added at the end whatever their level, so the list has to be ordered
    // again.
    c.sortWindows();
    c.dockFolders = s.dockFolders;
    c.shortcuts = s.shortcuts;
    c.permissions = s.permissions;
    c.accessibilityPrompts = 0;
    c.screenPrompts = 0;
    c.reduceMotion = s.reduceMotion;
    c.reduceTransparency = s.reduceTransparency;
    c.increaseContrast = s.increaseContrast;
    c.appearance = s.appearance;
    // Without a given position the pointer rests in the middle of the main screen: 720, 450 on one
    // of 1440 by 900. Half the height is enough, since that screen starts at 0.
    c.pointer = s.pointer.value_or(c.screens.empty() ? QPointF()
                                                     : QPointF(c.screens[0].frame.center().x(),
                                                               c.screens[0].frame.height() / 2));
    // Comes last, once the new state is complete.
    desktop.markChanged();
}

std::variant<SimScenario, QString> SimScenario::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("%1: %2").arg(path, file.errorString());
    auto result = fromJson(file.readAll());
    // Text in the result means failure, and the path is put before it; a scenario passes through
    // unchanged.
    if (auto e = std::get_if<QString>(&result)) return QStringLiteral("%1: %2").arg(path, *e);
    return result;
}

}  // namespace ovinta
