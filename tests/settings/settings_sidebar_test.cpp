// The settings sidebar as a model: sections, search results, choosing and submitting, the scroll
// target and Command-F.
#include "app/switcher_fixture.h"
#include "settings/settings_sidebar.h"

namespace ovinta::test {
namespace {

using Page = SettingsPage;

// Checks what the settings sidebar lists, chooses and scrolls to, without drawing anything. The
// fixture makes the switcher before the sidebar, because the sidebar is built on the switcher's
// navigation: what one side changes is read back through the other. Rows are flattened to titles,
// with headers marked "# ", so one comparison covers content, order and sections. Scroll requests
// collect in a list that also fills up during earlier steps, so tests either clear it first or
// look only at its last entry.
class SettingsSidebarTest : public SwitcherTest {
protected:
    SettingsSidebarTest() {
        make();
        sidebar = std::make_unique<SettingsSidebar>(switcher->navigation());
        QObject::connect(sidebar.get(), &SettingsSidebar::scrollRequested,
                         [this](SettingsSidebar::ScrollTarget t) { scrolls.push_back(t); });
    }
    SettingsNavigation& navigation() { return switcher->navigation(); }
    std::vector<QString> titles() const {
        std::vector<QString> out;
        for (const auto& r : sidebar->rows()) out.push_back((r.header ? "# " : "") + r.title);
        return out;
    }
    std::unique_ptr<SettingsSidebar> sidebar;
    std::vector<SettingsSidebar::ScrollTarget> scrolls;
};

TEST_F(SettingsSidebarTest, ThreeFixedSectionsWhileNotSearching) {
    EXPECT_FALSE(sidebar->searching());
    EXPECT_EQ(titles(), (std::vector<QString>{"# Ovinta", "Oppførsel", "Snarveier", "Automatiseringer", "Galleri",
                                              "Søk og appstarter", "Musikk", "# Tilpasning", "Oppsett", "Temaer",
                                              "Glass og farger", "Markering og kant", "Tekst og detaljer",
                                              "Skjermlokk", "Oppdateringer", "Om Ovinta"}));
    const auto rows = sidebar->rows();
    // Indexes count header rows too. Header 0 and six pages put this header at 7; it and its six
    // pages put the third section at 14.
    EXPECT_TRUE(rows[7].sectionStart);   // Tilpasning
    EXPECT_TRUE(rows[14].sectionStart);  // the section without header
    EXPECT_FALSE(rows[1].sectionStart);
    EXPECT_EQ(rows[1].symbol, "cursorarrow.motionlines");
    EXPECT_FALSE(sidebar->showsEmptyState());
}

TEST_F(SettingsSidebarTest, SearchShowsOneSectionOfResults) {
    sidebar->setSearch(QStringLiteral("snarvei"));
    EXPECT_EQ(titles(), (std::vector<QString>{"# Søkeresultater", "Snarveier", "Automatiseringer",
                                              "Søk og appstarter", "Galleri", "Tekst og detaljer"}));
    sidebar->setSearch(QStringLiteral("xyz"));
    EXPECT_EQ(titles(), (std::vector<QString>{"# Søkeresultater"}));
    EXPECT_TRUE(sidebar->showsEmptyState());
    // Return does nothing without a result.
    EXPECT_FALSE(sidebar->submit());
    EXPECT_EQ(navigation().search(), "xyz");
}

TEST_F(SettingsSidebarTest, ASearchOfSpacesListsEveryPageAndReturnChoosesBehaviour) {
    navigation().setPage(Page::themes);
    sidebar->setSearch(QStringLiteral("   "));
    EXPECT_TRUE(sidebar->searching());
    // Spaces count as a search but filter nothing out, so all 14 pages match; the results header
    // makes 15 rows.
    EXPECT_EQ(sidebar->results().size(), 14u);
    EXPECT_EQ(sidebar->rows().size(), 15u);
    EXPECT_TRUE(sidebar->submit());
    // Return takes the first result, which replaces Themes as the page. The stored value is the
    // page's Norwegian title.
    EXPECT_EQ(navigation().page(), Page::behavior);
    EXPECT_EQ(navigation().search(), "");
    EXPECT_EQ(defaults.text("settings.lastPage"), "Oppførsel");
}

TEST_F(SettingsSidebarTest, ChoosingDuringASearchClearsItAndScrollsToTheRow) {
    sidebar->setSearchFocused(true);
    sidebar->setSearch(QStringLiteral("tema"));
    // Drops the targets recorded so far, so the last entry below can only come from select().
    scrolls.clear();
    sidebar->select(Page::themes);
    EXPECT_FALSE(sidebar->searchFocused());
    EXPECT_FALSE(sidebar->searching());
    EXPECT_EQ(titles().front(), "# Ovinta");
    EXPECT_EQ(navigation().page(), Page::themes);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.back(), (SettingsSidebar::ScrollTarget{Page::themes, false}));
    // Submitting when not searching chooses nothing.
    EXPECT_FALSE(sidebar->submit());
}

TEST_F(SettingsSidebarTest, ScrollsOnlyWhileNotSearchingCentringBehaviour) {
    navigation().setPage(Page::behavior);
    EXPECT_EQ(scrolls.back(), (SettingsSidebar::ScrollTarget{Page::behavior, true}));
    EXPECT_EQ(sidebar->scrollTarget(), (SettingsSidebar::ScrollTarget{Page::behavior, true}));
    sidebar->setSearch(QStringLiteral("a"));
    scrolls.clear();
    navigation().setPage(Page::about);
    // The page did change, but while results are listed there is no scroll target, so nothing is
    // requested.
    EXPECT_TRUE(scrolls.empty());
    EXPECT_FALSE(sidebar->scrollTarget());
    // Clearing the search scrolls to the current page.
    sidebar->setSearch(QString());
    EXPECT_EQ(scrolls, (std::vector<SettingsSidebar::ScrollTarget>{{Page::about, false}}));
}

TEST_F(SettingsSidebarTest, CommandFBringsTheSidebarBackAndFocusesTheSearch) {
    // Starts from a hidden sidebar, since otherwise the find request could leave it shown without
    // having done anything.
    sidebar->setSidebarShown(false);
    navigation().requestFind();
    EXPECT_TRUE(sidebar->sidebarShown());
    EXPECT_TRUE(sidebar->searchFocused());
}

}  // namespace
}  // namespace ovinta::test
