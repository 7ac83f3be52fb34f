/*
 * Gives each edge its localized display text, and an empty string for a number that matches no
 * enumerator.
 */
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

}  // namespace ovinta
