#pragma once
// The settings pages' stored texts: each page is stored under "settings.lastPage" by its
// Norwegian title, so these texts are part of a stored format.
#include "panel/panel_host.h"
#include "runtime/enum_text.h"

namespace ovinta {

template <>
struct EnumText<PanelHost::Page> {
    static constexpr EnumCase<PanelHost::Page> cases[] = {
        {PanelHost::Page::behavior, u"Oppførsel"},
        {PanelHost::Page::keys, u"Snarveier"},
        {PanelHost::Page::rules, u"Automatiseringer"},
        {PanelHost::Page::launcher, u"Søk og appstarter"},
        {PanelHost::Page::gallery, u"Galleri"},
        {PanelHost::Page::music, u"Musikk"},
        {PanelHost::Page::lid, u"Skjermlokk"},
        {PanelHost::Page::layout, u"Oppsett"},
        {PanelHost::Page::themes, u"Temaer"},
        {PanelHost::Page::theme, u"Glass og farger"},
        {PanelHost::Page::edge, u"Markering og kant"},
        {PanelHost::Page::labels, u"Tekst og detaljer"},
        {PanelHost::Page::updates, u"Oppdateringer"},
        {PanelHost::Page::about, u"Om Ovinta"},
    };
};

}  // namespace ovinta
