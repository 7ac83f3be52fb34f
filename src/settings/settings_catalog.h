#pragma once
// The page catalogue: what the sidebar and the search know of each settings page, written once.
// A page is stored under "settings.lastPage" by its Norwegian title, so the titles are part of a
// stored format; the page's EnumText is read from here. The keywords are constant data: nothing
// adds to them at run time.
#include "runtime/enum_text.h"
#include "settings/settings_page.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace ovinta {

// The sidebar's three sections; the last has no header.
enum class SettingsSection { ovinta, customization, system };

struct SettingsCatalog {
    struct Entry {
        SettingsPage page;
        std::u16string_view title;   // the stored title, localised when shown
        std::u16string_view symbol;  // the sidebar row's system symbol
        SettingsSection section;
        int position;  // within its section, from 1
        bool visual;   // the live panel preview and the look's toolbar group are offered
        std::initializer_list<std::u16string_view> keywords;
    };

    // Every page, in the order of SettingsPage (the order of search results).
    static constexpr Entry pages[] = {
        {SettingsPage::behavior, u"Oppførsel", u"cursorarrow.motionlines", SettingsSection::ovinta, 1, false,
         {u"peker hover mus markering minusknapp avslutt apper",
          u"toning uttoning inntoning varighet forsinkelse raske bytter blink moduler løft",
          u"piltaster piler hold automatisk blaing bakover fremover",
          u"hold tab automatisk blaing gjentakelse repetisjon forsinkelse hastighet fart",
          u"ikonbevegelse forstørrelse varighet kompakt start venstre midten",
          u"slipp ⌘ ventemodus bekreft",
          u"tilgang tilgjengelighet ⌘Tab cmd tab overstyr appbytter oppstart start innlogging login",
          u"karusell navigering sentrer raden rulle begrenset uendelig sirkulær"}},
        {SettingsPage::keys, u"Snarveier", u"keyboard", SettingsSection::ovinta, 2, false,
         {u"taster tastatur snarvei tast bakover", u"retur enter ⌘ bekreft velg", u"tilbake tab shift",
          u"avslutt markert app cmd q ⌘Q quit"}},
        {SettingsPage::rules, u"Automatiseringer", u"bolt.circle", SettingsSection::ovinta, 3, false,
         {u"regel regler automasjon automatiseringer global hurtigtast egne snarveier",
          u"finder vindu samme nytt mappe",
          u"ny fil i mappe kopier filbane skjermbilde utklippstavle Apple Snarveier"}},
        {SettingsPage::launcher, u"Søk og appstarter", u"magnifyingglass", SettingsSection::ovinta, 5, false,
         {u"søk apper appstarter launcher spotlight matte regn kalkulator tastatursnarvei",
          u"hurtigvalg filtre fest mappe automatisering peker glass dråper todelt bånd animasjon varighet"}},
        {SettingsPage::gallery, u"Galleri", u"rectangle.3.group", SettingsSection::ovinta, 4, true,
         {u"rekkefølge sortering sist brukte vinduer apper historikk gruppert ⌘Tab",
          u"vinduer vindustittel appnavn vindusbilder miniatyrbilder skjermopptak personvern gjenbruk "
          u"mellomlagring cache",
          u"apper snarveier mapper filer samtaler faner moduler",
          u"avslutt apper tving avslutning svarer ikke force quit",
          u"rediger plassering bredde størrelse flytt rutenett dra slipp",
          u"kort dupliser del tilpass innhold fellesliste enkeltikon kolonner rader overskrift widget"}},
        {SettingsPage::music, u"Musikk", u"music.note", SettingsSection::ovinta, 6, false,
         {u"musikk musikkspiller spotify apple music album omslag artwork artist låt avspilling sang waveform "
          u"bølger fremdrift automatikk lydfiler"}},
        {SettingsPage::lid, u"Skjermlokk", u"laptopcomputer", SettingsSection::customization, 6, false,
         {u"lokk vinkel hengsel effekt MacBook åpne lukke dybde slør lys skygge duo animasjon",
          u"blur uskarphet retning flytt translasjon rotasjon zoom bevegelse",
          u"dither raster rgb glitch noise støy filmkorn stjernestøv bølge piksler mosaikk linse",
          u"formørkelse nordlys origami terreng 3d", u"varighet pause sekunder holde åpen lokkvinkel",
          u"iris fløyel fosfor prisme malstrøm bokside uten skjermopptak"}},
        {SettingsPage::layout, u"Oppsett", u"rectangle.grid.2x2", SettingsSection::customization, 1, true,
         {u"kompakt rad rutenett grid macOS Apple symmetri vertikal sentrering midtstilt",
          u"Fokus rediger moduler midtraden innhold modulstørrelse glassflater separate samlet",
          u"ikon størrelse luft avstand mellomrom padding indre marg hjørneradius zoom topp bunn tett "
          u"balansert luftig forhåndsvalg"}},
        {SettingsPage::themes, u"Temaer", u"swatchpalette", SettingsSection::customization, 2, true,
         {u"forhåndsvalg preset lagre favoritter mine oppsett", u"klar system isblå nordlys glød grafitt"}},
        {SettingsPage::theme, u"Glass og farger", u"drop.halffull", SettingsSection::customization, 3, true,
         {u"materiale glass frostet klar gjennomsiktighet transparens",
          u"fargetone fargestyrke lyst mørkt fargemodus"}},
        {SettingsPage::edge, u"Markering og kant", u"square.dashed.inset.filled", SettingsSection::customization, 4,
         true,
         {u"ramme markering farge styrke", u"kantfarge kantbredde kantstyrke skygge",
          u"form automatiske hjørner hjørneradius panel ikon squircle"}},
        {SettingsPage::labels, u"Tekst og detaljer", u"textformat.size", SettingsSection::customization, 5, true,
         {u"appnavn navn vindustittel etiketter tekststørrelse",
          u"varsler varselmerker Dock prikk notifikasjoner",
          u"teller antall snarveier posisjon tannhjul vis oppsett"}},
        {SettingsPage::updates, u"Oppdateringer", u"arrow.triangle.2.circlepath", SettingsSection::system, 1, false,
         {u"oppdateringer oppgradering automatisk versjoner endringslogg updates release notes changelog"}},
        {SettingsPage::about, u"Om Ovinta", u"info.circle", SettingsSection::system, 2, false,
         {u"om ovinta versjon ember flare"}},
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

// The page's sidebar symbol.
QString symbol(SettingsPage page);
// Whether the page offers the live panel preview and the look's toolbar group.
constexpr bool visual(SettingsPage page) { return SettingsCatalog::entry(page).visual; }
// The settings search: every word of `query` (split at Unicode whitespace) is contained, case and
// diacritics ignored, in the page's title, localised title, keywords and localised keywords. A
// query without words matches every page.
bool matches(SettingsPage page, QStringView query);

}  // namespace ovinta
