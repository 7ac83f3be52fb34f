#pragma once
// One active keyboard rule as the keyboard tap sees it: the rule's identifier, carried back in
// the automation action, and its key binding.
#include "shortcuts/key_binding.h"

#include <QUuid>

namespace ovinta {

struct RuleShortcut {
    QUuid id;
    KeyBinding binding;
    bool operator==(const RuleShortcut&) const = default;
};

}  // namespace ovinta
