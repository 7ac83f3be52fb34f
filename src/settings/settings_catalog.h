#pragma once
// The page catalogue: what the sidebar and the search know of each settings page, written once.
// A page is stored under "settings.lastPage" by its Norwegian title, so the titles are part of a
// stored format; the page's EnumText is read from here.
#include "runtime/enum_text.h"
#include "settings/settings_page.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace ovinta {

struct SettingsCatalog {
    struct Entry {
        SettingsPage page;
        std::u16string_view title;  // the stored title, localised when shown
    };

    // Every page, in the order of SettingsPage.
    static constexpr Entry pages[] = {
        {SettingsPage::behavior, u"Oppførsel"},
        {SettingsPage::keys, u"Snarveier"},
        {SettingsPage::rules, u"Automatiseringer"},
        {SettingsPage::launcher, u"Søk og appstarter"},
        {SettingsPage::gallery, u"Galleri"},
        {SettingsPage::music, u"Musikk"},
        {SettingsPage::lid, u"Skjermlokk"},
        {SettingsPage::layout, u"Oppsett"},
        {SettingsPage::themes, u"Temaer"},
        {SettingsPage::theme, u"Glass og farger"},
        {SettingsPage::edge, u"Markering og kant"},
        {SettingsPage::labels, u"Tekst og detaljer"},
        {SettingsPage::updates, u"Oppdateringer"},
        {SettingsPage::about, u"Om Ovinta"},
    };

    static constexpr const Entry& entry(SettingsPage page) { return pages[std::size_t(page)]; }
};

template <>
struct EnumText<SettingsPage> {
    static constexpr auto cases = [] {
        std::array<EnumCase<SettingsPage>, std::size(SettingsCatalog::pages)> cases{};
        for (std::size_t i = 0; i < cases.size(); ++i)
            cases[i] = {SettingsCatalog::pages[i].page, SettingsCatalog::pages[i].title};
        return cases;
    }();
};

// entry() indexes by the page's number.
static_assert([] {
    for (std::size_t i = 0; i < std::size(SettingsCatalog::pages); ++i)
        if (std::size_t(SettingsCatalog::pages[i].page) != i) return false;
    return true;
}());

}  // namespace ovinta
