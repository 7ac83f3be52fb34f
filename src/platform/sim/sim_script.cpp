#include "platform/sim/sim_script.h"

#include "platform/sim/host_key_map.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace ovinta {
namespace {

struct Failure {
    QString message;
};

std::optional<QPointF> pointFrom(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    QJsonArray a = value.toArray();
    if (a.size() != 2 || !a[0].isDouble() || !a[1].isDouble()) return std::nullopt;
    double x = a[0].toDouble(), y = a[1].toDouble();
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return QPointF(x, y);
}

std::optional<SimScriptStep> stepFrom(const QJsonValue& value, QString& why) {
    if (!value.isObject()) {
        why = QStringLiteral("a step must be an object");
        return std::nullopt;
    }
    QJsonObject o = value.toObject();
    static const QStringList kinds{"key", "wait", "screenshot", "pointer", "click"};
    QStringList present;
    for (const auto& k : kinds)
        if (o.contains(k)) present << k;
    if (present.size() != 1) {
        why = present.isEmpty()
                  ? QStringLiteral(
                        "a step needs one of \"key\", \"wait\", \"screenshot\", \"pointer\", "
                        "\"click\"")
                  : QStringLiteral("a step has more than one action (%1)").arg(present.join(", "));
        return std::nullopt;
    }
    static const QHash<QString, QStringList> allowed{{"key", {"key", "down", "repeat"}},
                                                     {"wait", {"wait"}},
                                                     {"screenshot", {"screenshot"}},
                                                     {"pointer", {"pointer"}},
                                                     {"click", {"click", "button"}}};
    for (const auto& k : o.keys())
        if (!allowed.value(present[0]).contains(k)) {
            why = QStringLiteral("unknown field \"%1\" in a \"%2\" step").arg(k, present[0]);
            return std::nullopt;
        }

    SimScriptStep step;
    const QString kind = present[0];
    if (kind == "key") {
        step.kind = SimScriptStep::Kind::key;
        if (!o["key"].isString() || o["key"].toString().trimmed().isEmpty()) {
            why = QStringLiteral("\"key\" must be a text such as \"cmd+tab\"");
            return std::nullopt;
        }
        const QString combo = o["key"].toString();
        // Keys are named and joined by "+", modifiers first.
        for (const QString& part : combo.split('+')) {
            auto code = HostKeyMap::keyCodeNamed(part);
            if (!code) {
                why = QStringLiteral("unknown key \"%1\" in \"%2\"").arg(part.trimmed(), combo);
                return std::nullopt;
            }
            if (std::find(step.keys.begin(), step.keys.end(), *code) != step.keys.end()) {
                why = QStringLiteral("key \"%1\" named twice in \"%2\"").arg(part.trimmed(), combo);
                return std::nullopt;
            }
            step.keys.push_back(*code);
        }
        if (o.contains("down")) {
            if (!o["down"].isBool()) {
                why = QStringLiteral("\"down\" must be true or false");
                return std::nullopt;
            }
            step.press = o["down"].toBool() ? SimScriptStep::Press::down : SimScriptStep::Press::up;
        }
        if (o.contains("repeat")) {
            if (!o["repeat"].isBool()) {
                why = QStringLiteral("\"repeat\" must be true or false");
                return std::nullopt;
            }
            step.repeat = o["repeat"].toBool();
            if (step.repeat && step.press != SimScriptStep::Press::down) {
                why = QStringLiteral("\"repeat\" needs \"down\": true");
                return std::nullopt;
            }
        }
    } else if (kind == "wait") {
        step.kind = SimScriptStep::Kind::wait;
        double ms = o["wait"].toDouble(-1);
        if (!o["wait"].isDouble() || ms < 0 || ms != std::floor(ms) || ms > 600000) {
            why =
                QStringLiteral("\"wait\" must be a whole number of milliseconds from 0 to 600000");
            return std::nullopt;
        }
        step.waitMs = int(ms);
    } else if (kind == "screenshot") {
        step.kind = SimScriptStep::Kind::screenshot;
        // The name becomes a file name in the screenshot folder: no paths.
        static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
        QString name = o["screenshot"].toString();
        if (!o["screenshot"].isString() || !safe.match(name).hasMatch() || name.contains("..")) {
            why = QStringLiteral(
                "\"screenshot\" must be a file name of letters, digits, \".\", \"_\" and \"-\"");
            return std::nullopt;
        }
        if (name.endsWith(".png", Qt::CaseInsensitive)) name.chop(4);
        step.screenshot = name;
    } else {
        step.kind = kind == "pointer" ? SimScriptStep::Kind::pointer : SimScriptStep::Kind::click;
        auto p = pointFrom(o[kind]);
        if (!p) {
            why = QStringLiteral("\"%1\" must be [x, y] with two numbers").arg(kind);
            return std::nullopt;
        }
        step.point = *p;
        if (o.contains("button")) {
            QString b = o["button"].toString();
            if (b != "left" && b != "right") {
                why = QStringLiteral("\"button\" must be \"left\" or \"right\"");
                return std::nullopt;
            }
            step.rightButton = b == "right";
        }
    }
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
    QString why;
    auto script = parse(file.readAll(), &why);
    if (!script && error) *error = QStringLiteral("%1: %2").arg(path, why);
    return script;
}

}  // namespace ovinta
