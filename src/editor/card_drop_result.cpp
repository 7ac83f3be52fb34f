/*
 * Turns the outcome of a drop into one localized line, with the module deciding only how a refusal
 * is worded.
 */
#include "editor/card_drop_result.h"

#include "runtime/localization.h"

namespace ovinta {

QString CardDropResult::message(std::optional<GalleryModule> module) const {
    switch (kind_) {
    case Kind::added:
        // The name appears for a single item only; three added items show just the number.
        return count_ == 1 ? L(QStringLiteral("La til %@"), name_) : L(QStringLiteral("%lld lagt til"), count_);
    case Kind::selected: return L(QStringLiteral("Viser %@"), name_);
    case Kind::duplicate: return L("Finnes allerede på kortet");
    case Kind::invalid: return module == GalleryModule::shortcuts ? L("Velg en app") : L("Velg en fil eller mappe");
    }
    return {};
}

}  // namespace ovinta
