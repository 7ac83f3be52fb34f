// The settings pages' stored titles ("settings.lastPage" holds them, so they must not change),
// their sidebar constants and the settings search.
#include "runtime/strings_table.h"
#include "settings/settings_catalog.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Page = SettingsPage;

// Pins down the fixed data of the settings pages and the search over it. Each page must survive
// the trip from enum to stored title and back, and keep its symbol, sidebar place and preview
// flag. The search tests go through found(), which asks matches() about every page in enum order.
// The last test swaps the shared strings table and has to put an empty one back before it ends.
TEST(SettingsCatalogTest, FourteenPagesWithTheirStoredTitles) {
    const QStringList titles = {"Oppførsel", "Snarveier", "Automatiseringer", "Søk og appstarter", "Galleri",
                                "Musikk", "Skjermlokk", "Oppsett", "Temaer", "Glass og farger",
                                "Markering og kant", "Tekst og detaljer", "Oppdateringer", "Om Ovinta"};
    auto pages = allCases<SettingsPage>();
    // Stops the test on a wrong count, since the loop indexes both lists up to 13.
    ASSERT_EQ(pages.size(), 14u);
    for (int i = 0; i < 14; ++i) {
        // The enum value is also the index into `titles`, so moving a page in the enum breaks this
        // check even when its title is unchanged.
        EXPECT_EQ(int(pages[i]), i);
        EXPECT_EQ(rawValue(pages[i]), titles[i]);
        EXPECT_EQ(fromRaw<SettingsPage>(titles[i]), pages[i]);
    }
    EXPECT_EQ(fromRaw<SettingsPage>(QStringLiteral("Oppsett")), Page::layout);
    // Reading a stored title is exact: another case, a trailing space or an empty string gives no
    // page instead of a near match.
    for (const char* other : {"oppsett", "Oppsett ", ""}) EXPECT_FALSE(fromRaw<SettingsPage>(QString::fromUtf8(other)));
}

TEST(SettingsCatalogTest, SymbolsSectionsPlacesAndPreview) {
    struct Row {
        Page page;
        const char* symbol;
        SettingsSection section;
        int position;
        bool visual;
    };
    using S = SettingsSection;
    // Positions count from 1 within each section and do not follow the enum: gallery stands at 4,
    // ahead of launcher at 5, and lid comes last in customization although layout follows it in
    // the enum.
    const Row rows[] = {
        {Page::behavior, "cursorarrow.motionlines", S::ovinta, 1, false},
        {Page::keys, "keyboard", S::ovinta, 2, false},
        {Page::rules, "bolt.circle", S::ovinta, 3, false},
        {Page::launcher, "magnifyingglass", S::ovinta, 5, false},
        {Page::gallery, "rectangle.3.group", S::ovinta, 4, true},
        {Page::music, "music.note", S::ovinta, 6, false},
        {Page::lid, "laptopcomputer", S::customization, 6, false},
        {Page::layout, "rectangle.grid.2x2", S::customization, 1, true},
        {Page::themes, "swatchpalette", S::customization, 2, true},
        {Page::theme, "drop.halffull", S::customization, 3, true},
        {Page::edge, "square.dashed.inset.filled", S::customization, 4, true},
        {Page::labels, "textformat.size", S::customization, 5, true},
        {Page::updates, "arrow.triangle.2.circlepath", S::system, 1, false},
        {Page::about, "info.circle", S::system, 2, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(rawValue(r.page).toStdString());
        const auto& e = SettingsCatalog::entry(r.page);
        EXPECT_EQ(symbol(r.page), QString::fromUtf8(r.symbol));
        EXPECT_EQ(e.section, r.section);
        EXPECT_EQ(e.position, r.position);
        EXPECT_EQ(visual(r.page), r.visual);
    }
}

// Returns the matches in enum order. The vectors are compared element by element, so expected
// lists must be written in that order too.
std::vector<Page> found(const QString& query) {
    std::vector<Page> out;
    for (Page p : allCases<Page>())
        if (matches(p, query)) out.push_back(p);
    return out;
}

TEST(SettingsCatalogTest, SearchFindsWordsInTitlesAndKeywords) {
    const std::vector<Page> all = allCases<Page>();
    struct Case {
        const char* query;
        std::vector<Page> pages;
    };
    // A query of nothing but white space, the no-break space included, finds every page. Otherwise
    // each word must occur somewhere in the page's words, in any case and also inside a longer
    // word. "glass farger" finds "Glass og farger" although the two words are not adjacent there.
    const Case cases[] = {
        {"", all},
        {"   ", all},
        {" \t\n\u00A0", all},
        {"snarvei", {Page::keys, Page::rules, Page::launcher, Page::gallery, Page::labels}},
        {"GALLERI", {Page::gallery}},
        {"glass farger", {Page::theme}},
        {"cache", {Page::gallery}},
        {"ovinta", {Page::about}},
        {"versjon", {Page::updates, Page::about}},
        {"xyz", {}},
        // "innhold" holds "hold", "⌘Tab" holds "tab".
        {"hold tab", {Page::behavior, Page::gallery}},
        // Diacritics are ignored, "ø" stays a letter of its own.
        {"lat avspilling", {Page::music}},
        {"  stjernestøv  ", {Page::lid}},
        {"stjernestov", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(found(QString::fromUtf8(c.query)), c.pages);
    }
}

TEST(SettingsCatalogTest, TranslatedTitlesAndKeywordsAreSearched) {
    // The table is keyed by the whole Norwegian string. The second key is the About page's full
    // keyword list, so editing those keywords in the catalog means editing it here as well.
    StringsTable::install(StringsTable({{QStringLiteral("Snarveier"), QStringLiteral("Shortcuts")},
                                        {QStringLiteral("om ovinta versjon ember flare"),
                                         QStringLiteral("about version credits")}}));
    EXPECT_EQ(found(QStringLiteral("shortcuts")), std::vector<Page>{Page::keys});
    EXPECT_EQ(found(QStringLiteral("credits")), std::vector<Page>{Page::about});
    // The Norwegian words still count.
    EXPECT_EQ(found(QStringLiteral("ember")), std::vector<Page>{Page::about});
    // The installed table is shared by the whole process, so leaving it would let later tests
    // match translated words. The checks above are EXPECTs, which do not leave the function, so
    // this line runs even when one fails.
    StringsTable::install(StringsTable());
    EXPECT_TRUE(found(QStringLiteral("credits")).empty());
}

}  // namespace
}  // namespace ovinta
