#pragma once
// The choice for one lid direction: a style, and the adjustments the user made to each style.
// Only styles whose adjustments differ from their defaults have an entry, so switching styles
// and back restores them.
#include "lid/lid_controls.h"
#include "lid/lid_style.h"
#include "runtime/json_coding.h"

#include <QString>

#include <map>

namespace ovinta {

struct LidProfile {
    LidStyle style = LidStyle::shade;
    // Keyed by a style's stored name.
    std::map<QString, LidControls> adjustments;

    // The current style's entry, or its defaults.
    LidControls controls() const;
    // Defaults remove the current style's entry; anything else stores it. Other entries stay.
    void setControls(const LidControls& value);

    friend bool operator==(const LidProfile&, const LidProfile&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("style", self.style);
        visit("adjustments", self.adjustments);
    }
    // A key that names no style makes the value unreadable.
    void validate(JsonReader& r) const;
};

}  // namespace ovinta
