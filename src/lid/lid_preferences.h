#pragma once
// The stored pair of lid profiles under "lid.effects.v1", with the older single style under
// "lid.style" read (never written) when the pair is missing or unreadable.
#include "lid/lid_profile.h"
#include "model/stored_json.h"

#include <optional>

namespace ovinta {

class LidPreferencesStore;

struct LidPreferences {
    LidProfile closing;
    std::optional<LidProfile> opening;
    bool separate = false;

    // The stored pair, or closing with the legacy style (shade when none) and nothing else.
    // Writes nothing; the store remembers an unreadable value for the next save.
    static LidPreferences load(LidPreferencesStore& from);
    // An unreadable value is first kept under the key + ".unreadable".
    void save(LidPreferencesStore& to) const;

    friend bool operator==(const LidPreferences&, const LidPreferences&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("closing", self.closing);
        visit("opening", self.opening);
        visit("separate", self.separate);
    }
};

// Where the pair is kept in the user's defaults.
class LidPreferencesStore {
public:
    static constexpr auto key = "lid.effects.v1";
    static constexpr auto legacyKey = "lid.style";

    explicit LidPreferencesStore(UserDefaults& defaults)
        : defaults_(&defaults), json_(defaults, QString::fromLatin1(key)) {}

private:
    friend struct LidPreferences;
    UserDefaults* defaults_;
    StoredJson<LidPreferences> json_;
};

}  // namespace ovinta
