// The "Temaer" page: a tile marks the finish equal in all its fields and applying one keeps the
// rest of the style; the saved layouts apply whole, carry their check mark by full equality and
// are deleted only after the confirmation. The tiles' miniatures are sampled where their look is
// decided.
#include "model/style_book.h"
#include "platform/sim/memory_defaults.h"
#include "settings/views/glass_button.h"
#include "settings/views/settings_alert.h"
#include "settings/views/theme_library_view.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Layout = GalleryStyle::Layout;

// Everything but the layout and the icon size keeps its default, so two calls with the same
// arguments give equal styles. The test with the twin layouts depends on that.
GalleryStyle styleOf(Layout layout, double iconSize) {
    GalleryStyle s;
    s.layout = layout;
    s.setIconSize(iconSize);
    return s;
}

// `defaults` must stay declared before `book`: members are built in this order and destroyed in
// reverse, and the book is constructed from the defaults.
struct Book {
    MemoryDefaults defaults;
    StyleBook book{defaults};
    // The list is read, extended and written back whole, so layouts saved earlier stay in front
    // and the rows keep the order of the calls. The returned copy carries the new id, which
    // `applySaved` needs.
    SavedStyle save(const QString& name, const GalleryStyle& style) {
        SavedStyle s{QUuid::createUuid(), name, style};
        QList<SavedStyle> list = book.saved();
        list.append(s);
        book.setSaved(list);
        return s;
    }
    // The tiles are asked for again on each call, so the marks reflect the book as it is now and
    // not as it was when the library was made.
    std::vector<bool> marks(const ThemeLibrary& library) const {
        std::vector<bool> out;
        for (const auto& t : library.tiles()) out.push_back(t.selected);
        return out;
    }
};

TEST(ThemeLibraryTest, TheSixTilesAndTheMarkOfTheFinishEqualInEveryField) {
    Book b;
    ThemeLibrary library(b.book);
    std::vector<QString> names;
    for (const auto& t : library.tiles()) names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<QString>{"Klar", "System", "Isblå", "Nordlys", "Glød", "Grafitt"}));

    // The built-in finishes and the tiles share one order, so index 3 is "Nordlys" in both. The
    // rest of the test relies on that.
    library.apply(PanelFinish::builtins()[3].finish);
    EXPECT_EQ(b.marks(library), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(library.tiles()[3].accessibilityLabel(), "Nordlys");

    // One field changed on another page removes the mark; matching again brings it back.
    struct Change {
        const char* field;
        std::function<void(PanelFinish&)> apply;
    };
    // A hundredth more transparency or red is enough to lose the mark, so the comparison is not a
    // rounded one. The other three changes work only while they give a value different from the
    // one "Nordlys" already has.
    const Change changes[] = {
        {"transparency", [](PanelFinish& f) { f.setTransparency(f.transparency() + 0.01); }},
        {"tint", [](PanelFinish& f) { f.tint.setRed(f.tint.red() + 0.01); }},
        {"selection amount", [](PanelFinish& f) { f.setSelectionAmount(0.9); }},
        {"shadow", [](PanelFinish& f) { f.shadow = !f.shadow; }},
        {"scheme", [](PanelFinish& f) { f.scheme = PanelFinish::Scheme::light; }},
    };
    // Each round changes one field, expects all six marks gone and then puts the finish back. The
    // changes therefore do not add up, and a failure points at the field named in the trace.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.field);
        GalleryStyle s = b.book.current();
        c.apply(s.finish);
        b.book.setCurrent(s);
        EXPECT_EQ(b.marks(library), std::vector<bool>(6, false));
        s.finish = PanelFinish::builtins()[3].finish;
        b.book.setCurrent(s);
        EXPECT_TRUE(library.tiles()[3].selected);
    }
}

// The starting style differs from the defaults in layout, sizes, names and focus options.
// `expected` is a copy with the finish alone replaced, so one comparison of the whole style
// catches anything that `apply` resets.
TEST(ThemeLibraryTest, ApplyingAFinishKeepsLayoutFokusOptionsAndSizes) {
    Book b;
    GalleryStyle fokus = styleOf(Layout::focus, 104);
    FocusOptions options;
    options.setClearance(80);
    options.perWindow = true;
    fokus.setFocus(options);
    fokus.setGap(18);
    fokus.focusNames = GalleryStyle::Names::all;
    b.book.setCurrent(fokus);
    ThemeLibrary library(b.book);
    const PanelFinish glod = PanelFinish::builtins()[4].finish;
    library.apply(glod);
    GalleryStyle expected = fokus;
    expected.finish = glod;
    EXPECT_EQ(b.book.current(), expected);

    // The selected tile tapped again stores the same style again.
    b.defaults.remove("gallery.style");
    // The style is already the right one, so the comparison alone could not show that anything was
    // written; the return of the removed key does. The layout and sizes still match afterwards, so
    // they are taken from the book and not read back from the missing key.
    library.apply(glod);
    EXPECT_EQ(b.book.current(), expected);
    EXPECT_TRUE(b.defaults.value("gallery.style"));
}

// The tile's style depends on the finish alone. Its sizes and texts are fixed, so the six
// miniatures differ in nothing but their finish.
TEST(ThemeLibraryTest, TheTileStyleIsTheSmallCompactRow) {
    const PanelFinish isbla = PanelFinish::builtins()[2].finish;
    const GalleryStyle s = ThemeLibrary::tileStyle(isbla);
    EXPECT_EQ(s.layout, Layout::row);
    EXPECT_EQ(s.finish, isbla);
    EXPECT_EQ(s.iconSize(), 76);
    EXPECT_EQ(s.gap(), 6);
    EXPECT_EQ(s.inset(), 12);
    EXPECT_EQ(s.radius(), 14);
    // With automatic corners off, the panel takes the set radius as it stands, 14.
    EXPECT_FALSE(s.automaticCorners());
    EXPECT_EQ(s.panelRadius(), 14);
    EXPECT_EQ(s.names, GalleryStyle::Names::selected);
    EXPECT_EQ(s.textSize(), 12);
    EXPECT_FALSE(s.details || s.showCounter || s.showShortcuts);
    // The optional fields must be unset, not merely set to their defaults, since a set field makes
    // a style unequal to one without it.
    EXPECT_FALSE(s.savedAutomaticCorners || s.centeredRow || s.focusOptions || s.storedIconInset() ||
                 s.savedMarkRadius() || s.settingsButton || s.gridNames);
}

// The mark goes by the style and not by the id: "Arbeid" and "Kopi" have equal styles, so applying
// one marks both, while "Hjemme" stays unmarked.
TEST(ThemeLibraryTest, SavedLayoutsApplyWholeAndCarryTheMarkByFullEquality) {
    Book b;
    const SavedStyle a = b.save("Arbeid", styleOf(Layout::grid, 90));
    const SavedStyle twin = b.save("Kopi", styleOf(Layout::grid, 90));
    const SavedStyle other = b.save("Hjemme", styleOf(Layout::gallery, 64));
    ThemeLibrary library(b.book);
    library.applySaved(a.id);
    EXPECT_EQ(b.book.current(), a.style);
    const auto rows = library.savedRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].current);
    EXPECT_TRUE(rows[1].current);
    EXPECT_FALSE(rows[2].current);
    EXPECT_EQ(rows[0].layoutTitle, "Rutenett");
    EXPECT_EQ(rows[2].symbol, "rectangle.3.group");
    EXPECT_EQ(rows[0].deleteLabel, "Slett Arbeid");

    // An optional field set to its default value is a different style.
    GalleryStyle s = b.book.current();
    s.settingsButton = true;
    b.book.setCurrent(s);
    EXPECT_FALSE(library.savedRows()[0].current);
    (void)other;
}

// Written out one by one because the names are plain strings, and a misspelt one would still
// compile.
TEST(ThemeLibraryTest, TheFourLayoutSymbols) {
    EXPECT_EQ(ThemeLibrary::symbol(Layout::row), "rectangle.split.3x1");
    EXPECT_EQ(ThemeLibrary::symbol(Layout::grid), "square.grid.2x2");
    EXPECT_EQ(ThemeLibrary::symbol(Layout::gallery), "rectangle.3.group");
    EXPECT_EQ(ThemeLibrary::symbol(Layout::focus), "rectangle.center.inset.filled");
}

// The current style is the book's own copy and not a reference into the saved list. Removing the
// entry therefore leaves the panel as it was.
TEST(ThemeLibraryTest, DeletingAsksFirstAndRemovesEvenTheCurrentLayout) {
    Book b;
    const SavedStyle a = b.save("Arbeid", styleOf(Layout::grid, 90));
    ThemeLibraryView view(b.book, nullptr);
    view.model().applySaved(a.id);
    ASSERT_EQ(view.savedRows().size(), 1u);
    // The view is not shown in this test, so `isVisible()` would be false for all its children.
    // `isVisibleTo` asks instead whether the check mark would appear if the view did.
    EXPECT_TRUE(view.savedRows()[0].checkmark->isVisibleTo(&view));
    EXPECT_EQ(view.savedRows()[0].trash->text(), "Slett Arbeid");
    EXPECT_FALSE(view.divider()->isHidden());

    view.savedRows()[0].trash->click();
    ASSERT_TRUE(view.removalAlert());
    EXPECT_EQ(view.removalAlert()->title(), "Slett «Arbeid»?");
    EXPECT_EQ(view.removalAlert()->cancelButton()->text(), "Avbryt");
    EXPECT_EQ(view.removalAlert()->confirmButton()->text(), "Slett");
    // Cancelling must both keep the layout and clear the pending removal, so that the next click
    // on the trash starts a new question. The events are processed first to let queued work finish
    // before the state is read.
    view.removalAlert()->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(b.book.saved().size(), 1);
    EXPECT_FALSE(view.model().removal());

    // The row is looked up again instead of being kept from before, as the rows may have been
    // rebuilt meanwhile.
    view.savedRows()[0].trash->click();
    view.removalAlert()->confirmButton()->click();
    QApplication::processEvents();
    EXPECT_TRUE(b.book.saved().isEmpty());
    EXPECT_EQ(b.book.current(), a.style);
    // With the last saved layout gone, the divider and the heading go too, so no empty section is
    // left behind.
    EXPECT_TRUE(view.divider()->isHidden());
    EXPECT_TRUE(view.savedHeading()->isHidden());
    EXPECT_TRUE(view.savedRows().empty());
}

// The pixels can be read only after the view has a size and its layout has run, hence the resize,
// the show and the processed events before the first check.
TEST(ThemeLibraryTest, TheTilesDrawTheirFinishAndTheSelectionOutline) {
    Book b;
    ThemeLibraryView view(b.book, nullptr);
    view.resize(640, 600);
    view.show();
    QApplication::processEvents();
    ASSERT_EQ(view.tiles().size(), 6u);
    ThemeTileButton* klar = view.tiles()[0];
    ThemeTileButton* nordlys = view.tiles()[3];
    // Nothing has been applied yet, so a fresh book's finish equals the first built-in one.
    EXPECT_TRUE(klar->isSelectedTrait());
    EXPECT_TRUE(klar->checkmark()->isVisibleTo(klar));
    EXPECT_FALSE(nordlys->checkmark()->isVisibleTo(nordlys));
    EXPECT_EQ(klar->miniatureView()->height(), 82);
    EXPECT_EQ(nordlys->nameLabel()->font().weight(), QFont::Normal);

    nordlys->click();
    EXPECT_EQ(b.book.current().finish, PanelFinish::builtins()[3].finish);
    EXPECT_TRUE(nordlys->isSelectedTrait());
    EXPECT_FALSE(klar->isSelectedTrait());
    EXPECT_EQ(nordlys->nameLabel()->font().weight(), QFont::DemiBold);

    // The selected outline is the accent, 3 points inside the edge; the others a faint line.
    QApplication::processEvents();
    // The point is used directly as a pixel of the grabbed picture, so it fits as long as the
    // miniature lies unscaled in the corner of its view.
    const auto sample = [](ThemeTileButton* tile, QPointF at) {
        return tile->miniatureView()->grab().toImage().pixelColor(at.toPoint());
    };
    // The middle of the top edge, one point down, lies on the outline and clear of the rounded
    // corners. Bounds are used instead of an exact colour, so a small difference in the drawing
    // does not fail the test.
    const QColor edge = sample(nordlys, {nordlys->miniature()->boundingRect().center().x(), 1});
    EXPECT_GT(edge.blue(), 200);
    EXPECT_LT(edge.red(), 60);
    // The plate behind the second icon has the finish's selection colour over the row.
    const QColor plate = sample(nordlys, nordlys->miniature()->iconFrame(1).center());
    const QColor beside = sample(nordlys, nordlys->miniature()->iconFrame(0).center());
    EXPECT_NE(plate, beside);
    EXPECT_GT(plate.green(), beside.green());
}

}  // namespace
}  // namespace ovinta::test
