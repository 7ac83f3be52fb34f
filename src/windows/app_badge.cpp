/*
 * Builds the badge's accessibility text, including the Dock's text when there is one.
 */
#include "windows/app_badge.h"

#include "runtime/localization.h"

namespace ovinta {

QString AppBadge::accessibilityValue() const {
    if (text_) return L(QStringLiteral("Varselmerke, %@"), *text_);
    return L(QStringLiteral("Varselmerke"));
}

}  // namespace ovinta
