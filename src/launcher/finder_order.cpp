/*
 * Configures the collator once, so each comparison only has to use it.
 */
#include "launcher/finder_order.h"

namespace ovinta {

FinderOrder::FinderOrder(const QLocale& locale) : collator_(locale) {
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

}  // namespace ovinta
