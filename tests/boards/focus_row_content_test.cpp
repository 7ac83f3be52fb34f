/*
 * Checks what the row of a focus board shows: which items it lists, which selection it draws and
 * whether it accepts a choice. The shared apps and catalog go through FocusRowContent together
 * with a style. Its perWindow option decides between one item per application and one per catalog
 * entry, and savedRowTitle between names and window titles.
 */
#include "boards/focus_row_content.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

GalleryItem app(const char* name, std::optional<QString> detail = std::nullopt) {
    return {QImage(), QString::fromUtf8(name), std::move(detail), std::nullopt};
}

GalleryEntry entry(int app, const char* name, int number, std::optional<const char*> window) {
    GalleryEntry e;
    e.appIndex = app;
    e.name = QString::fromUtf8(name);
    e.number = number;
    if (window) {
        WindowRef w;
        w.title = QString::fromUtf8(*window);
        e.window = w;
    }
    return e;
}

GalleryStyle style(bool perWindow, bool titles) {
    GalleryStyle s;
    s.layout = GalleryStyle::Layout::focus;
    FocusOptions o;
    o.perWindow = perWindow;
    s.setFocus(o);
    s.savedRowTitle = titles;
    return s;
}

std::vector<QString> names(const std::vector<GalleryItem>& items) {
    std::vector<QString> n;
    for (const auto& i : items) n.push_back(i.name);
    return n;
}

const std::vector<GalleryItem> apps = {app("Safari", QStringLiteral("Aktiv nå")), app("Mail"), app("Notes")};
// The entries cover the title cases: a real title, an empty one, no window at all, and an
// application index of 5 although apps holds three.
const std::vector<GalleryEntry> catalog = {
    entry(0, "Safari", 0, "Start"), entry(0, "Safari", 1, ""), entry(1, "Mail", 0, std::nullopt),
    entry(2, "Notes", 0, ""),       entry(5, "Gone", 0, "Far"),
};

TEST(FocusRowContent, Items) {
    struct Case {
        const char* name;
        bool perWindow, titles, preview;
        std::vector<GalleryEntry> entries;
        std::vector<QString> names;
    };
    // In a window row an empty title falls back to the name and the number plus one, so number 1
    // gives "Safari · 2", while an entry without a window keeps the plain name. In an application
    // row an empty title leaves the name alone, hence "Notes" and not "Notes · 1".
    const Case cases[] = {
        {"apps without titles", false, false, false, catalog, {"Safari", "Mail", "Notes"}},
        {"apps named by their first window", false, true, false, catalog, {"Start", "Mail", "Notes"}},
        {"windows with titles", true, true, false, catalog, {"Start", "Safari · 2", "Mail", "Notes · 1", "Far"}},
        {"windows without titles", true, false, false, catalog, {"Safari", "Safari", "Mail", "Notes", "Gone"}},
        {"empty catalog shows apps", true, true, false, {}, {"Safari", "Mail", "Notes"}},
        {"preview shows apps", true, true, true, catalog, {"Safari", "Mail", "Notes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(FocusRowContent::items(apps, c.entries, style(c.perWindow, c.titles), c.preview)), c.names);
    }
}

TEST(FocusRowContent, WindowRowsKeepTheirAppAndDropTheDetail) {
    const auto rows = FocusRowContent::items(apps, catalog, style(true, true), false);
    // The loop reads both lists by the same index, so differing lengths have to stop the test
    // here.
    ASSERT_EQ(rows.size(), catalog.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].appIndex, catalog[i].appIndex);
        EXPECT_FALSE(rows[i].detail);
    }
    // Renaming an app keeps the rest of its item.
    const auto named = FocusRowContent::items(apps, catalog, style(false, true), false);
    EXPECT_EQ(named[0].detail, apps[0].detail);
    EXPECT_EQ(named[0].appIndex, std::nullopt);
}

TEST(FocusRowContent, Selection) {
    GallerySelection live;
    live.index = 4;
    live.hovered = 2;
    live.isRepeating = true;
    live.unwrappedIndex = 9;
    EXPECT_EQ(FocusRowContent::selection(8, false, live), live);
    // With the flag set the live selection is ignored and the second item is selected if there is
    // one: two or seven items give 1, one or none gives 0. unwrappedIndex is 1 even where index is
    // held to 0, so the two can differ.
    for (auto [count, index] : {std::pair{0, 0}, {1, 0}, {2, 1}, {7, 1}}) {
        const GallerySelection s = FocusRowContent::selection(count, true, live);
        EXPECT_EQ(s.index, index);
        EXPECT_EQ(s.hovered, std::nullopt);
        EXPECT_FALSE(s.isRepeating);
        EXPECT_EQ(s.lastInputLocation, QPointF(0, 0));
        EXPECT_EQ(s.unwrappedIndex, 1);
    }
}

// An app item's index is no window index: a window-switching row answers only once its catalog
// has published.
TEST(FocusRowContent, TakesChoices) {
    EXPECT_TRUE(FocusRowContent::takesChoices(catalog, style(true, false)));
    EXPECT_FALSE(FocusRowContent::takesChoices({}, style(true, false)));
    EXPECT_TRUE(FocusRowContent::takesChoices({}, style(false, false)));
    EXPECT_TRUE(FocusRowContent::takesChoices(catalog, style(false, true)));
}

}  // namespace
}  // namespace ovinta
