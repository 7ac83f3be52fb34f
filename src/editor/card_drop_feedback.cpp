/*
 * Picks the badge's colour, symbol and wording from one optional result, where an empty one stands
 * for a drag still hovering. The colour is derived from the tint, while symbol and text read the
 * result themselves, so a new result kind needs a case in both switches here.
 */
#include "editor/card_drop_feedback.h"

#include "runtime/localization.h"

namespace ovinta {

using Kind = CardDropResult::Kind;

CardDropFeedback::Tint CardDropFeedback::tint() const {
    if (!result) return Tint::green;
    switch (result->kind()) {
    case Kind::added:
    case Kind::selected: return Tint::green;
    case Kind::duplicate: return Tint::cyan;
    case Kind::invalid: return Tint::orange;
    }
    return Tint::green;
}

QColor CardDropFeedback::color() const {
    switch (tint()) {
    case Tint::green: return QColor(52, 199, 89);
    case Tint::cyan: return QColor(50, 173, 230);
    case Tint::orange: return QColor(255, 149, 0);
    }
    return {};
}

QString CardDropFeedback::symbol() const {
    if (!result) return QStringLiteral("plus.circle.fill");
    switch (result->kind()) {
    case Kind::added:
    case Kind::selected: return QStringLiteral("checkmark.circle.fill");
    case Kind::duplicate: return QStringLiteral("info.circle.fill");
    case Kind::invalid: return QStringLiteral("exclamationmark.triangle.fill");
    }
    return {};
}

QString CardDropFeedback::text() const {
    if (result) return result->message(module);
    // An empty module compares unequal to shortcuts, so it gets the general wording.
    return module == GalleryModule::shortcuts ? L("Slipp apper her") : L("Slipp her");
}

}  // namespace ovinta
