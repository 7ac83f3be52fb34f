/*
 * Words the demonstration's position, counting from one: selection 2 reads "Vindu 3 av 10".
 */
#include "settings/strip_comparison.h"

#include "runtime/localization.h"

namespace ovinta {

QString StripComparison::counter() const {
    return L(QStringLiteral("Vindu %lld av %lld"), {selection + 1, total});
}

}  // namespace ovinta
