/*
 * Turns a JSON script into a list of typed steps, checking the whole script before any step is
 * handed out. Control runs from load through parse to stepFrom, which finds the one action in a
 * step, rejects fields that action does not allow and passes the object to the reader for its
 * kind. Readers fill a SimScriptStep and, on bad input, put a message in `why` and return false.
 * The first bad step ends the parse; parse puts the step's number before the message, and load the
 * file's path.
 */
#include "platform/sim/sim_script.h"

#include "platform/sim/host_key_map.h"
#include "platform/sim/sim_desktop.h"
#include "runtime/checked_cast.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ovinta {
namespace {

struct Failure {
    QString message;
};

// Accepts exactly two finite numbers and rounds nothing, so [10.5, 20] keeps its fraction. The
// range is left to reachable(), which lets callers report a malformed point and a distant one with
// different messages.
std::optional<QPointF> pointFrom(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    QJsonArray a = value.toArray();
    if (a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) return std::nullopt;
    double x = a[0].toDouble(), y = a[1].toDouble();
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return QPointF(x, y);
}

// Points of the desktop lie within SimDesktop::farthest of the origin.
bool reachable(QPointF p) {
    return std::abs(p.x()) <= SimDesktop::farthest && std::abs(p.y()) <= SimDesktop::farthest;
}

QString outOfRange(const QString& field) {
    return QStringLiteral("\"%1\" has a number out of range (%2 to %3)")
        .arg(field)
        .arg(-SimDesktop::farthest)
        .arg(SimDesktop::farthest);
}

// The action names, in the order a step lacking one lists them, and the fields each allows.
struct Action {
    const char* name;
    SimScriptStep::Kind kind;
    // The fields allowed beside the action's own name; stepFrom refuses any other key.
    QStringList fields;
};
const std::vector<Action>& actions() {
    using K = SimScriptStep::Kind;
    // Built once, on first use. stepFrom holds a pointer to an entry while it reads a step, which
    // works because the list is static and never changes.
    static const std::vector<Action> list{
        {"key", K::key, {"down", "repeat"}},
        {"type", K::type, {}},
        {"wait", K::wait, {}},
        {"screenshot", K::screenshot, {}},
        {"pointer", K::pointer, {}},
        {"click", K::click, {"button"}},
        {"drag", K::drag, {"hold"}},
        {"drop", K::drop, {"at"}},
        {"permission", K::permission, {"granted"}},
        {"systemSwitcher", K::systemSwitcher, {"display"}},
        {"launch", K::launch, {}},
        {"activate", K::activate, {}},
        {"hide", K::hide, {}},
        {"terminate", K::terminate, {"force"}},
        {"system", K::system, {}},
        {"tap", K::tap, {}},
        {"answers", K::answers, {"after"}},
        {"capture", K::capture, {"window"}},
        {"lid", K::lid, {"ms"}},
        {"pointerMonitors", K::pointerMonitors, {}},
    };
    return list;
}

const QStringList permissions{"accessibility", "screenRecording", "automation", "audioCapture",
                              "loginItems"};
const QStringList systemEvents{"sleep",  "wake",          "displaySleep",   "displayWake", "lock",
                               "unlock", "switchUserOut", "switchUserBack", "spaceChange"};

// Quotes the names and puts `last` before the final one: a, b and c with "or" become "a", "b" or
// "c". A single name comes back quoted without the joining word, and an empty list gives an empty
// text.
QString quotedList(const QStringList& names, const QString& last) {
    QStringList quoted;
    for (const auto& n : names) quoted << QStringLiteral("\"%1\"").arg(n);
    if (quoted.size() < 2) return quoted.join(QString());
    QString tail = quoted.takeLast();
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(" %1 ").arg(last) + tail;
}

// An empty result has two meanings: the field is absent and `why` is untouched, or it is not a
// boolean and `why` says so. Callers tell them apart by asking contains() first or by looking at
// whether `why` is still empty.
std::optional<bool> boolField(const QJsonObject& o, const char* name, QString& why) {
    if (!o.contains(QLatin1String(name))) return std::nullopt;
    if (!o[QLatin1String(name)].isBool()) {
        why = QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(name));
        return std::nullopt;
    }
    return o[QLatin1String(name)].toBool();
}

// A whole number from 1 to 2^32 - 1 (display and window numbers).
std::optional<std::uint32_t> numberFrom(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    double n = value.toDouble();
    // The upper bound is exact as a double, so whatever passes fits the cast below. 1.5 fails the
    // floor test and 0 the lower bound.
    if (n != std::floor(n) || n < 1 || n > 4294967295.0) return std::nullopt;
    return std::uint32_t(n);
}

// Appends one key code per name in the order written, so "cmd+tab" stores two codes, the
// modifier's first. Without "down" the step keeps its default, a tap.
bool keyStep(const QJsonObject& o, SimScriptStep& step, QString& why) {
    if (!o["key"].isString() || o["key"].toString().trimmed().isEmpty()) {
        why = QStringLiteral("\"key\" must be a text such as \"cmd+tab\"");
        return false;
    }
    const QString combo = o["key"].toString();
    // Keys are named and joined by "+", modifiers first.
    for (const QString& part : combo.split('+')) {
        auto code = HostKeyMap::keyCodeNamed(part);
        if (!code) {
            why = QStringLiteral("unknown key \"%1\" in \"%2\"").arg(part.trimmed(), combo);
            return false;
        }
        // Codes are compared, not names, so two spellings of the same key also count as a
        // repetition.
        if (std::find(step.keys.begin(), step.keys.end(), *code) != step.keys.end()) {
            why = QStringLiteral("key \"%1\" named twice in \"%2\"").arg(part.trimmed(), combo);
            return false;
        }
        step.keys.push_back(*code);
    }
    if (o.contains("down")) {
        auto down = boolField(o, "down", why);
        if (!down) return false;
        step.press = *down ? SimScriptStep::Press::down : SimScriptStep::Press::up;
    }
    if (o.contains("repeat")) {
        auto repeat = boolField(o, "repeat", why);
        if (!repeat) return false;
        step.repeat = *repeat;
        // This reads step.press, so "down" has to be handled before "repeat". A step with
        // "repeat": true alone is still a tap here and is refused, while "repeat": false goes with
        // any press.
        if (step.repeat && step.press != SimScriptStep::Press::down) {
            why = QStringLiteral("\"repeat\" needs \"down\": true");
            return false;
        }
    }
    return true;
}

// Looks up each character separately and stores its key code with the Shift state. One character
// without a key fails the whole step, so a script never types part of a text.
bool typeStep(const QJsonObject& o, SimScriptStep& step, QString& why) {
    const QString text = o["type"].toString();
    if (!o["type"].isString() || text.isEmpty()) {
        why = QStringLiteral("\"type\" must be a text that is not empty");
        return false;
    }
    for (QChar c : text) {
        auto key = HostKeyMap::typing(c);
        if (!key) {
            why = QStringLiteral("no key types \"%1\" in \"%2\"").arg(c).arg(text);
            return false;
        }
        step.typed.emplace_back(key->keyCode, key->shift);
    }
    return true;
}

bool dragStep(const QJsonObject& o, SimScriptStep& step, QString& why) {
    const QJsonArray list = o["drag"].toArray();
    // Reading stops at the first bad point, which leaves step.points shorter than the list; the
    // size comparison below turns that into the error. For [[0, 0], [5], [9, 9]] it is one point
    // against three.
    for (const auto& p : list) {
        auto point = pointFrom(p);
        if (!point) break;
        step.points.push_back(*point);
    }
    if (!o["drag"].isArray() || list.isEmpty() || step.points.size() != std::size_t(list.size())) {
        why = QStringLiteral("\"drag\" must be a list of points [x, y], at least one");
        return false;
    }
    if (!std::all_of(step.points.begin(), step.points.end(), reachable)) {
        why = outOfRange(QStringLiteral("drag"));
        return false;
    }
    if (o.contains("hold")) {
        auto hold = boolField(o, "hold", why);
        if (!hold) return false;
        step.hold = *hold;
    }
    return true;
}

bool dropStep(const QJsonObject& o, SimScriptStep& step, QString& why) {
    // A value that is not an array becomes an empty one here. Entries that are not absolute paths
    // are left out of step.paths, so the sizes differ below: ["/a", "b"] gives one path for two
    // entries.
    const QJsonArray list = o["drop"].toArray();
    for (const auto& p : list)
        if (p.isString() && p.toString().startsWith('/')) step.paths << p.toString();
    if (!o["drop"].isArray() || list.isEmpty() || step.paths.size() != list.size()) {
        why = QStringLiteral("\"drop\" must be a list of absolute file paths, at least one");
        return false;
    }
    // A missing "at" reads as an undefined value, which pointFrom refuses like any malformed
    // point, so one message covers both cases.
    auto at = pointFrom(o["at"]);
    if (!at) {
        why = QStringLiteral("\"drop\" needs \"at\": [x, y] with two numbers");
        return false;
    }
    if (!reachable(*at)) {
        why = outOfRange(QStringLiteral("at"));
        return false;
    }
    step.point = *at;
    return true;
}

// The application steps name one by bundle identifier or name; which one is decided when the
// step plays, since applications come and go.
bool applicationStep(const QString& kind, const QJsonObject& o, SimScriptStep& step, QString& why) {
    if (!o[kind].isString() || o[kind].toString().trimmed().isEmpty()) {
        why = QStringLiteral("\"%1\" must name an application by bundle identifier or name").arg(kind);
        return false;
    }
    step.target = o[kind].toString().trimmed();
    // Of the actions read here, the table allows "force" for "terminate" alone; stepFrom has
    // already refused it on the others.
    if (o.contains("force")) {
        auto force = boolField(o, "force", why);
        if (!force) return false;
        step.on = *force;
    }
    return true;
}

// Expects stepFrom to have set step.kind and found `kind` in the object. The step's general fields
// change meaning with the kind: `on` is granted, shown or failing, and `target` holds a
// permission, an event or an application.
bool desktopStep(const QString& kind, const QJsonObject& o, SimScriptStep& step, QString& why) {
    using K = SimScriptStep::Kind;
    const QJsonValue value = o[kind];
    switch (step.kind) {
        case K::permission: {
            // A value that is not a text converts to an empty string, which is not in the list, so
            // no separate type check is needed.
            if (!permissions.contains(value.toString())) {
                why = QStringLiteral("\"permission\" must be one of %1").arg(quotedList(permissions, "or"));
                return false;
            }
            step.target = value.toString();
            auto granted = boolField(o, "granted", why);
            if (!granted) {
                // An empty `why` means "granted" is missing; boolField has already reported a
                // value of the wrong type.
                if (why.isEmpty()) why = QStringLiteral("\"permission\" needs \"granted\": true or false");
                return false;
            }
            step.on = *granted;
            return true;
        }
        case K::systemSwitcher:
            if (!value.isBool()) {
                why = QStringLiteral("\"systemSwitcher\" must be true (shown) or false (hidden)");
                return false;
            }
            step.on = value.toBool();
            if (o.contains("display")) {
                step.number = numberFrom(o["display"]);
                // A display is refused with false even when its number is valid. step.on then
                // picks the message, since with the switcher shown only the number can be at
                // fault.
                if (!step.number || !step.on) {
                    why = step.on ? QStringLiteral("\"display\" must be a display number")
                                  : QStringLiteral("\"display\" goes only with \"systemSwitcher\": true");
                    return false;
                }
            }
            return true;
        case K::system:
            if (!systemEvents.contains(value.toString())) {
                why = QStringLiteral("\"system\" must be one of %1").arg(quotedList(systemEvents, "or"));
                return false;
            }
            step.target = value.toString();
            return true;
        case K::tap:
            if (value.toString() != "timeout" && value.toString() != "userInput") {
                why = QStringLiteral("\"tap\" must be \"timeout\" or \"userInput\"");
                return false;
            }
            step.target = value.toString();
            return true;
        case K::answers: {
            if (!applicationStep(kind, o, step, why)) return false;
            const QJsonValue after = o["after"];
            // The fallback of -1 makes a value that is not a number fail the range test. A missing
            // "after" skips that test and gives a delay of 0, which restores prompt answers. The
            // script counts in milliseconds and the step in seconds, so 8000 is stored as 8, and
            // "never" as infinity.
            const double ms = after.toDouble(-1);
            if (after.isString() && after.toString() == "never") {
                step.seconds = std::numeric_limits<double>::infinity();
            } else if (o.contains("after") &&
                       (!after.isDouble() || ms < 0 || ms != std::floor(ms) || ms > SimDesktop::latestAnswer * 1000)) {
                why = QStringLiteral(
                    "\"after\" must be a whole number of milliseconds from 0 to 600000, or \"never\"");
                return false;
            } else {
                step.seconds = o.contains("after") ? ms / 1000 : 0;
            }
            return true;
        }
        case K::pointerMonitors:
            if (!QStringList{"local", "global", "both", "none"}.contains(value.toString())) {
                why = QStringLiteral("\"pointerMonitors\" must be \"local\", \"global\", \"both\" or \"none\"");
                return false;
            }
            step.target = value.toString();
            return true;
        case K::capture:
            if (value.toString() != "fails" && value.toString() != "works") {
                why = QStringLiteral("\"capture\" must be \"fails\" or \"works\"");
                return false;
            }
            // True stands for failing, so "works" clears it. Without "window" the number stays
            // empty and the step is not tied to one window.
            step.on = value.toString() == "fails";
            if (o.contains("window")) {
                step.number = numberFrom(o["window"]);
                if (!step.number) {
                    why = QStringLiteral("\"window\" must be a window number");
                    return false;
                }
            }
            return true;
        case K::lid: {
            const double ms = o["ms"].toDouble(-1);
            if (!value.isDouble() || value.toDouble() < 0 || value.toDouble() > 180) {
                why = QStringLiteral("\"lid\" must be an angle from 0 to 180 degrees");
                return false;
            }
            if (o.contains("ms") && (!o["ms"].isDouble() || ms < 0 || ms != std::floor(ms) || ms > 600000)) {
                why = QStringLiteral("\"ms\" must be a whole number of milliseconds from 0 to 600000");
                return false;
            }
            // For this kind `seconds` carries the angle, not a time, and the duration goes into
            // waitMs. {"lid": 40, "ms": 800} stores 40 and 800; without "ms" the duration is 0 and
            // the lid moves at once.
            step.seconds = value.toDouble();
            step.waitMs = o.contains("ms") ? int(ms) : 0;
            return true;
        }
        default:
            // Launch, activate, hide and terminate end up here. A new kind without a case of its
            // own, here or in stepFrom, would also be read as naming an application.
            return applicationStep(kind, o, step, why);
    }
}

std::optional<SimScriptStep> stepFrom(const QJsonValue& value, QString& why) {
    if (!value.isObject()) {
        why = QStringLiteral("a step must be an object");
        return std::nullopt;
    }
    QJsonObject o = value.toObject();
    QStringList names, present;
    const Action* action = nullptr;
    // Goes through the whole table instead of stopping at the first match, so that a second action
    // in the same step is noticed and `names` is complete for the message about a missing one.
    for (const auto& a : actions()) {
        names << QString::fromLatin1(a.name);
        if (o.contains(QLatin1String(a.name))) {
            present << QString::fromLatin1(a.name);
            action = &a;
        }
    }
    if (present.size() != 1) {
        why = present.isEmpty()
                  ? QStringLiteral("a step needs one of \"%1\"").arg(names.join("\", \""))
                  : QStringLiteral("a step has more than one action (%1)").arg(present.join(", "));
        return std::nullopt;
    }
    const QString kind = present[0];
    // From here on exactly one action is present and `action` points to its entry. Fields are
    // checked against that entry alone, so "button" passes in a "click" step but not in a
    // "pointer" step.
    for (const auto& k : o.keys())
        if (k != kind && !action->fields.contains(k)) {
            why = QStringLiteral("unknown field \"%1\" in a \"%2\" step").arg(k, kind);
            return std::nullopt;
        }

    using K = SimScriptStep::Kind;
    SimScriptStep step;
    step.kind = action->kind;
    bool read = true;
    switch (step.kind) {
        case K::key:
            read = keyStep(o, step, why);
            break;
        case K::type:
            read = typeStep(o, step, why);
            break;
        case K::wait: {
            double ms = o["wait"].toDouble(-1);
            if (!o["wait"].isDouble() || ms < 0 || ms != std::floor(ms) || ms > 600000) {
                why = QStringLiteral(
                    "\"wait\" must be a whole number of milliseconds from 0 to 600000");
                return std::nullopt;
            }
            // The test above has limited the value to whole numbers from 0 to 600000, which fit an
            // int.
            step.waitMs = checkedCast<int>(ms);
            break;
        }
        case K::screenshot: {
            // The name becomes a file name in the screenshot folder: no paths.
            static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
            QString name = o["screenshot"].toString();
            // The pattern wants a letter or digit first, so ".hidden" fails. It would let "a..b"
            // through, which is why two dots in a row are refused separately.
            if (!o["screenshot"].isString() || !safe.match(name).hasMatch() || name.contains("..")) {
                why = QStringLiteral(
                    "\"screenshot\" must be a file name of letters, digits, \".\", \"_\" and \"-\"");
                return std::nullopt;
            }
            // "shot.PNG" and "shot" both store "shot". The name cannot become empty, since its
            // first character is a letter or digit and not the dot of the suffix.
            if (name.endsWith(".png", Qt::CaseInsensitive)) name.chop(4);
            step.screenshot = name;
            break;
        }
        case K::pointer:
        case K::click: {
            auto p = pointFrom(o[kind]);
            if (!p) {
                why = QStringLiteral("\"%1\" must be [x, y] with two numbers").arg(kind);
                return std::nullopt;
            }
            if (!reachable(*p)) {
                why = outOfRange(kind);
                return std::nullopt;
            }
            step.point = *p;
            // Pointer and click share this case, but the field check above lets "button" through
            // for a click alone.
            if (o.contains("button")) {
                QString b = o["button"].toString();
                if (b != "left" && b != "right") {
                    why = QStringLiteral("\"button\" must be \"left\" or \"right\"");
                    return std::nullopt;
                }
                step.rightButton = b == "right";
            }
            break;
        }
        case K::drag:
            read = dragStep(o, step, why);
            break;
        case K::drop:
            read = dropStep(o, step, why);
            break;
        default:
            read = desktopStep(kind, o, step, why);
            break;
    }
    if (!read) return std::nullopt;
    return step;
}

}  // namespace

std::optional<SimScript> SimScript::parse(const QByteArray& json, QString* error) {
    auto fail = [&](const QString& message) -> std::optional<SimScript> {
        if (error) *error = message;
        return std::nullopt;
    };
    QJsonParseError parseError;
    QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull())
        return fail(QStringLiteral("not JSON: %1 at offset %2")
                        .arg(parseError.errorString())
                        .arg(parseError.offset));
    // Both accepted shapes come down to one array. An empty array gives a script without steps,
    // not an error, and other keys beside "steps" are ignored.
    QJsonArray steps;
    if (doc.isArray()) {
        steps = doc.array();
    } else if (doc.object().value("steps").isArray()) {
        steps = doc.object().value("steps").toArray();
    } else {
        return fail(QStringLiteral("a script is an array of steps, or an object with \"steps\""));
    }
    SimScript script;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // Each step needs a fresh `why`, because the permission case takes an empty one to mean
        // that nothing has been reported yet.
        QString why;
        auto step = stepFrom(steps[i], why);
        if (!step) return fail(QStringLiteral("step %1: %2").arg(i + 1).arg(why));
        script.steps.push_back(*step);
    }
    return script;
}

std::optional<SimScript> SimScript::load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // A local text receives the reason, so the path can be put before it and a caller may pass no
    // `error` at all.
    QString why;
    auto script = parse(file.readAll(), &why);
    // Both values go in with one arg() call, so a "%2" inside the path is not replaced by the
    // reason.
    if (!script && error) *error = QStringLiteral("%1: %2").arg(path, why);
    return script;
}

}  // namespace ovinta
