#include "lid/lid_controls.h"

#include "runtime/localization.h"

namespace ovinta {

QString title(LidEdge edge) {
    switch (edge) {
    case LidEdge::top: return L(QStringLiteral("Ovenfra"));
    case LidEdge::bottom: return L(QStringLiteral("Nedenfra"));
    case LidEdge::left: return L(QStringLiteral("Fra venstre"));
    case LidEdge::right: return L(QStringLiteral("Fra høyre"));
    }
    return {};
}

QJsonValue JsonCoding<LidEdge>::encode(LidEdge value, JsonContext& c) {
    const int raw = int(value);
    if (raw < 0 || raw > 3) c.fail(QStringLiteral("value outside its enumeration"));
    return raw;
}

bool JsonCoding<LidEdge>::decode(const QJsonValue& json, LidEdge& out, JsonContext& c) {
    int raw = 0;
    if (!JsonCoding<int>::decode(json, raw, c)) return false;
    if (raw < 0 || raw > 3) {
        c.fail(QStringLiteral("no edge numbered %1").arg(raw));
        return false;
    }
    out = LidEdge(raw);
    return true;
}

}  // namespace ovinta
