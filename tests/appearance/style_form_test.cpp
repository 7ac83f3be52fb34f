// The appearance form's model: which sections and rows each page shows for a style, how the
// rows read and write it, the badge setting, Reduce Transparency and the presets' memory.
#include "appearance/style_form.h"
#include "model/style_book.h"
#include "platform/display_options.h"
#include "platform/sim/memory_defaults.h"
#include "settings/measure.h"
#include "windows/badge_mode.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using F = StyleForm::Field;
using K = StyleForm::Kind;
using Page = StyleForm::Page;
using Layout = GalleryStyle::Layout;
using Names = GalleryStyle::Names;

// A display whose transparency setting can be switched while a form is listening. The other
// answers are fixed, so they cannot influence a test.
class FakeDisplay final : public DisplayOptions {
public:
    bool reduceMotion() const override { return false; }
    bool reduceTransparency() const override { return opaque; }
    bool increaseContrast() const override { return false; }
    SystemAppearance appearance() const override { return SystemAppearance::light; }
    void setOpaque(bool on) {
        // The value is stored before the signal goes out, because a listener that asks
        // reduceTransparency() while handling it must get the new answer.
        opaque = on;
        emit reduceTransparencyChanged(on);
    }
    bool opaque = false;
};

// Holds a form together with what it works on. Members are built in the order they are declared
// and destroyed in reverse, so the defaults and the display must stay above the book and the form
// that refer to them.
struct Form {
    explicit Form(Page page, GalleryStyle style = GalleryStyle()) : book(defaults) {
        book.setCurrent(std::move(style));
        // Setting the initial style may write to the defaults. Clearing the counter afterwards
        // makes a later count cover the form's own writes only.
        defaults.resetWriteCount();
        form = std::make_unique<StyleForm>(book, page, defaults, &display);
        // A fixed locale makes the expected texts, such as "25,9 pt", independent of the machine
        // the tests run on.
        form->setLocale(QLocale(QStringLiteral("nb_NO")));
    }
    std::optional<StyleForm::Row> row(F field) const { return form->row(field); }
    // A section without a header contributes an empty string, so the lists compared below show the
    // place of those sections as well.
    QStringList headers() const {
        QStringList out;
        for (const auto& s : form->sections()) out << s.header;
        return out;
    }
    // The MeasureControl that a number row makes.
    Measure measure(F field) const {
        // The field must be a number row that the page currently shows, since its limits, step and
        // unit are read from that row.
        const auto r = form->row(field);
        EXPECT_TRUE(r && r->kind == K::measure);
        return Measure{form->number(field), r->lower, r->upper, r->step, r->percentage, r->unit,
                       QLocale(QStringLiteral("nb_NO"))};
    }
    // As the control writes: snapped and held first.
    void type(F field, const char* text) {
        // Text that commit() cannot turn into a number gives no value, and then nothing is
        // written.
        if (auto v = measure(field).commit(QString::fromUtf8(text))) form->setNumber(field, *v);
    }
    const GalleryStyle& style() const { return book.current(); }

    MemoryDefaults defaults;
    FakeDisplay display;
    StyleBook book;
    std::unique_ptr<StyleForm> form;
};

GalleryStyle withLayout(Layout layout) {
    GalleryStyle s;
    s.layout = layout;
    return s;
}

// --- The form and glass and colours ---

TEST(StyleForm, EachPageShowsItsOwnSections) {
    // The theme page is listed with transparency allowed, and the layout page with the default
    // style, whose sections are those of the row layout.
    struct Case {
        Page page;
        QStringList headers;
    } cases[] = {
        {Page::theme, {"Bakgrunn", "Farge"}},
        {Page::edge, {"Form", "Valgt app", "Ytterkant"}},
        {Page::labels, {"", "Appnavn", "I appbytteren"}},
        {Page::layout, {"", "", "Ferdige avstander", "Ikoner", "Panel"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Form(c.page).headers(), c.headers) << int(c.page);
}

// One switch of the setting must give exactly one change signal, and the rows must already be the
// new ones when it has been delivered. The section "Farge" gives way to one without a header that
// holds the note. Switching back restores the rows, so they are not lost for the life of the form.
TEST(StyleForm, ReduceTransparencySwapsTheColourSectionForTheNoteAtOnce) {
    Form f(Page::theme);
    int changes = 0;
    QObject::connect(f.form.get(), &StyleForm::changed, [&] { ++changes; });
    f.display.setOpaque(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.headers(), (QStringList{"Bakgrunn", ""}));
    ASSERT_TRUE(f.row(F::opaqueNote));
    EXPECT_EQ(f.row(F::opaqueNote)->text,
              "Redusert gjennomsiktighet er på i macOS. Panelet vises med tett bakgrunn.");
    for (F hidden : {F::transparency, F::tint, F::tintAmount}) EXPECT_FALSE(f.row(hidden));
    f.display.setOpaque(false);
    EXPECT_TRUE(f.row(F::transparency));
    EXPECT_FALSE(f.row(F::opaqueNote));
}

TEST(StyleForm, TheGlassFooterShowsOnlyForTheGlassMaterials) {
    const QString footer = "Gjennomsiktighet toner ned fargelaget. macOS styrer lysbrytningen i glasset.";
    const std::pair<int, QString> cases[] = {{0, footer}, {1, footer}, {2, ""}, {3, ""}};
    Form f(Page::theme);
    EXPECT_EQ(f.row(F::material)->choices,
              (QStringList{"Klart glass", "Vanlig glass", "Frostet", "Uten glass"}));
    EXPECT_EQ(f.row(F::scheme)->choices, (QStringList{"Automatisk", "Lys", "Mørk"}));
    EXPECT_EQ(f.row(F::scheme)->kind, K::segmented);
    // The choices are indices into the list above: 0 and 1 are the two glass materials, 2 and 3
    // are not. The footer belongs to the last section and must follow the choice in both
    // directions.
    for (const auto& [material, text] : cases) {
        f.form->choose(F::material, material);
        EXPECT_EQ(f.row(F::material)->choice, material);
        EXPECT_EQ(f.form->sections().back().footer, text) << material;
    }
}

// The style stores a fraction while the control shows a percentage, so 0.35 reads "35". Typing 95
// means 0.95, which is held to the upper limit of 0.9. One step down from there is 0.01 and gives
// 0.89.
TEST(StyleForm, TransparencyIsAPercentageSnappedAndHeldToItsRange) {
    GalleryStyle s;
    s.finish.setTransparency(0.35);
    Form f(Page::theme, s);
    EXPECT_EQ(f.measure(F::transparency).display(), "35");
    EXPECT_EQ(f.measure(F::transparency).unitText(), "%");
    f.type(F::transparency, "95");
    EXPECT_DOUBLE_EQ(f.style().finish.transparency(), 0.9);
    f.form->setNumber(F::transparency, *f.measure(F::transparency).stepped(-1));
    EXPECT_DOUBLE_EQ(f.style().finish.transparency(), 0.89);
    EXPECT_EQ(f.measure(F::tintAmount).upper, 1);
}

TEST(StyleForm, APickedColourStoresOnlyItsRedGreenAndBlue) {
    Form f(Page::theme);
    for (F well : {F::tint}) EXPECT_EQ(f.row(well)->kind, K::color);
    // The alpha of 0.3 is dropped: the colour read back is fully opaque. The channels are compared
    // with a small tolerance because they pass through single-precision floats.
    f.form->setColor(F::tint, QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.3f));
    const Swatch tint = f.style().finish.tint;
    EXPECT_NEAR(tint.red(), 0.2, 1e-6);
    EXPECT_NEAR(tint.green(), 0.4, 1e-6);
    EXPECT_NEAR(tint.blue(), 0.6, 1e-6);
    EXPECT_EQ(f.form->color(F::tint).alpha(), 255);
    // An invalid colour changes nothing.
    f.form->setColor(F::tint, QColor());
    EXPECT_EQ(f.style().finish.tint, tint);
}

// --- Selection and border ---

TEST(StyleForm, AutomaticCornersShowTheUsedRadiiInTheLocale) {
    GalleryStyle s;
    s.setAutomaticCorners(true);
    s.setIconSize(76);
    s.setIconInset(5);
    s.setIconZoom(1);
    s.setInset(14);
    Form f(Page::edge, s);
    EXPECT_EQ(f.row(F::markCorner)->kind, K::value);
    EXPECT_EQ(f.row(F::markCorner)->text, "25,9 pt");
    EXPECT_EQ(f.row(F::panelCorner)->text, "37,6 pt");
    // The own radius can be written while automatic corners are on, but the row goes on showing
    // the computed radius. The stored number takes over only when the switch is turned off.
    f.form->setNumber(F::markCorner, 50);  // the own radius is kept apart
    EXPECT_EQ(f.row(F::markCorner)->text, "25,9 pt");

    // The first form received a copy of the style, so changing s here does not affect it. The
    // gallery needs a form of its own.
    s.layout = Layout::gallery;
    s.setInset(16);
    Form gallery(Page::edge, s);
    EXPECT_EQ(gallery.row(F::panelCorner)->text, "37,3 pt");
    EXPECT_EQ(StyleForm::cornerText(14, QLocale(QStringLiteral("nb_NO"))), "14 pt");
    EXPECT_EQ(StyleForm::cornerText(14.5, QLocale(QStringLiteral("en_US"))), "14.5 pt");
}

// With automatic corners off and no radius stored, the slider starts at 16.64, which is 0.26 of
// the icon size of 64. That value is shown unrounded although the step is 1. Showing it must not
// store it, or the radius would stop following the icon size.
TEST(StyleForm, OwnCornersAreOnePointSlidersAndTheMarkRadiusFallsBackUnstored) {
    GalleryStyle s;
    s.setAutomaticCorners(true);
    s.setIconSize(64);
    Form f(Page::edge, s);
    f.form->setOn(F::automaticCorners, false);
    const Measure mark = f.measure(F::markCorner);
    EXPECT_DOUBLE_EQ(mark.value, 16.64);
    EXPECT_EQ(mark.display(), "16,64");
    EXPECT_EQ(mark.upper, 52);
    EXPECT_EQ(mark.step, 1);
    EXPECT_EQ(mark.unitText(), "pt");
    EXPECT_FALSE(f.style().savedMarkRadius());
    EXPECT_EQ(f.measure(F::panelCorner).upper, 90);
}

// Walking through all layouts means that a new one is tested as well, and it is expected to show
// the mark's corner and stroke unless this rule is changed.
TEST(StyleForm, TheGalleryLayoutHidesTheMarkCornerAndStroke) {
    for (Layout l : allCases<Layout>()) {
        Form f(Page::edge, withLayout(l));
        const bool shown = l != Layout::gallery;
        EXPECT_EQ(bool(f.row(F::markCorner)), shown);
        EXPECT_EQ(bool(f.row(F::markWidth)), shown);
        EXPECT_TRUE(f.row(F::panelCorner) && f.row(F::selection) && f.row(F::selectionAmount));
    }
}

TEST(StyleForm, BorderStrengthIsDimmedOnlyAtWidthZeroAndKeepsItsValue) {
    GalleryStyle s;
    s.finish.setBorderWidth(0);
    s.finish.setBorderOpacity(0.4);
    Form f(Page::edge, s);
    // At width 0 the strength row is disabled, not removed, and its number is left alone. The
    // smallest step, 0.25, is enough to enable it again with the old 0.4.
    EXPECT_FALSE(f.row(F::borderOpacity)->enabled);
    f.form->setNumber(F::borderWidth, 0.25);
    EXPECT_TRUE(f.row(F::borderOpacity)->enabled);
    EXPECT_DOUBLE_EQ(f.style().finish.borderOpacity(), 0.4);
    EXPECT_EQ(f.measure(F::borderWidth).step, 0.25);
}

TEST(StyleForm, SelectionStrengthStopsAt85Percent) {
    GalleryStyle s;
    s.finish.setSelectionAmount(0.85);
    Form f(Page::edge, s);
    const Measure m = f.measure(F::selectionAmount);
    EXPECT_EQ(m.display() + " " + m.unitText(), "85 %");
    // A step beyond the limit returns the limit itself, not an empty result, so the dereference is
    // valid here.
    EXPECT_EQ(*m.stepped(1), 0.85);
}

// --- Text and details ---

TEST(StyleForm, NamesFollowTheCurrentLayoutWithTheirFallbacks) {
    // The grid, gallery and focus layouts each have an optional names setting that falls back to
    // the one in names. The row has no field of its own, marked by the null member pointer, and
    // writes to names directly.
    struct Case {
        Layout layout;
        Names shown;  // row names "Alle", nothing else stored
        std::optional<Names> GalleryStyle::*field;
    } cases[] = {
        {Layout::row, Names::all, nullptr},
        {Layout::grid, Names::all, &GalleryStyle::gridNames},
        {Layout::gallery, Names::all, &GalleryStyle::galleryNames},
        {Layout::focus, Names::all, &GalleryStyle::focusNames},
    };
    for (const Case& c : cases) {
        GalleryStyle s = withLayout(c.layout);
        s.names = Names::all;
        Form f(Page::labels, s);
        EXPECT_EQ(f.row(F::names)->choice, int(c.shown));
        f.form->choose(F::names, int(Names::none));
        // Choosing "none" in the grid fills gridNames and leaves names at "all". If the choice
        // went to names, it would also change the other layouts that still fall back to it.
        if (c.field) {
            EXPECT_EQ(f.style().*(c.field), Names::none);
            EXPECT_EQ(f.style().names, Names::all);  // the row's own stays
        } else {
            EXPECT_EQ(f.style().names, Names::none);
        }
    }
    // The fallback carries the value "none" as well, so an unset focus setting is not simply
    // treated as "all".
    GalleryStyle s = withLayout(Layout::focus);
    s.names = Names::none;
    EXPECT_EQ(Form(Page::labels, s).row(F::names)->choice, int(Names::none));
}

TEST(StyleForm, NoNamesHidesTheirRowsWhichComeBackWithTheirValues) {
    GalleryStyle s = withLayout(Layout::grid);
    s.setTextSize(17);
    s.details = true;
    Form f(Page::labels, s);
    EXPECT_TRUE(f.row(F::textSize) && f.row(F::details));
    f.form->choose(F::names, int(Names::none));
    // Index 1 is the section "Appnavn", which follows one without a header. The names choice
    // itself has to remain as its single row, since it is the way to get the others back.
    EXPECT_EQ(f.form->sections()[1].rows.size(), 1u);
    f.form->choose(F::names, int(Names::selected));
    EXPECT_DOUBLE_EQ(f.form->number(F::textSize), 17);
    EXPECT_TRUE(f.row(F::details)->on);
}

// The counter speaks of windows when the layout steps through them, which is the gallery and also
// focus when it shows one tile per window. The button's title depends on the layout alone, so
// focus keeps "Oppsett" in both variants.
TEST(StyleForm, LabelRowsAndToggleTitlesFollowTheLayout) {
    struct Case {
        Layout layout;
        bool perWindow;
        bool rowTitle, details;
        const char* counter;
        const char* settings;
    } cases[] = {
        {Layout::row, false, true, false, "Vis posisjon og antall apper", "Vis Oppsett-knappen"},
        {Layout::grid, false, false, true, "Vis posisjon og antall apper", "Vis Oppsett-knappen"},
        {Layout::gallery, false, false, false, "Vis posisjon og antall vinduer", "Vis Tilpass-knappen"},
        {Layout::focus, false, true, false, "Vis posisjon og antall apper", "Vis Oppsett-knappen"},
        {Layout::focus, true, true, false, "Vis posisjon og antall vinduer", "Vis Oppsett-knappen"},
    };
    for (const Case& c : cases) {
        GalleryStyle s = withLayout(c.layout);
        FocusOptions o;
        o.perWindow = c.perWindow;
        s.setFocus(o);
        Form f(Page::labels, s);
        EXPECT_EQ(bool(f.row(F::rowTitle)), c.rowTitle) << int(c.layout);
        EXPECT_EQ(bool(f.row(F::details)), c.details) << int(c.layout);
        EXPECT_EQ(f.row(F::counter)->title, c.counter) << int(c.layout);
        EXPECT_EQ(f.row(F::settingsButton)->title, c.settings) << int(c.layout);
    }
}

TEST(StyleForm, TheSettingsButtonReadsOnUntilSwitchedOff) {
    Form f(Page::labels);
    ASSERT_FALSE(f.style().settingsButton);
    EXPECT_TRUE(f.row(F::settingsButton)->on);
    f.form->setOn(F::settingsButton, false);
    // The setting is optional, and an unset value does not compare equal to false. This therefore
    // checks that an explicit false was stored, as unset reads as on.
    EXPECT_EQ(f.style().settingsButton, false);
}

// The badge mode lives outside the style, under its own key. One write in total and unchanged
// bytes under gallery.style show that the choice did not save the style along the way.
TEST(StyleForm, ABadgeChoiceWritesOnlyItsOwnKey) {
    Form f(Page::labels);
    EXPECT_EQ(f.row(F::badges)->choices, (QStringList{"Fra Dock", "Prikk", "Av"}));
    EXPECT_EQ(f.row(F::badges)->choice, 0);
    const GalleryStyle before = f.style();
    const auto stored = f.defaults.data(QStringLiteral("gallery.style"));
    f.form->choose(F::badges, 1);
    EXPECT_EQ(f.defaults.writeCount(), 1);
    EXPECT_EQ(f.defaults.data(QStringLiteral("gallery.style")), stored);
    EXPECT_EQ(storedBadgeMode(f.defaults), BadgeMode::dot);
    EXPECT_EQ(f.style(), before);
    EXPECT_EQ(f.row(F::badges)->choice, 1);
}

// --- Arrangement ---

TEST(StyleForm, ArrangementSectionsFollowTheLayout) {
    // The order of the sections is part of the expectation. Focus puts its own section near the
    // top, and the row is the one layout with two sections without a header before the spacing
    // presets.
    struct Case {
        Layout layout;
        QStringList headers;
        bool focusRows;
    } cases[] = {
        {Layout::row, {"", "", "Ferdige avstander", "Ikoner", "Panel"}, false},
        {Layout::grid, {"", "Ferdige avstander", "Ikoner", "Panel"}, false},
        {Layout::gallery, {"", "Ferdige avstander", "Ikoner", "Panel"}, false},
        {Layout::focus, {"", "Fokus", "", "Ferdige avstander", "Ikoner", "Panel"}, true},
    };
    for (const Case& c : cases) {
        Form f(Page::layout, withLayout(c.layout));
        EXPECT_EQ(f.headers(), c.headers) << int(c.layout);
        for (F row : {F::perWindow, F::unified, F::editFocus}) EXPECT_EQ(bool(f.row(row)), c.focusRows);
        // The macOS preset is offered exactly where usesRow() holds, so a layout that starts or
        // stops using the row takes this row along.
        EXPECT_EQ(bool(f.row(F::macOS)), usesRow(c.layout));
    }
}

TEST(StyleForm, FocusSizesShowTheDefaultsAndOneChangeStoresTheWholeRecord) {
    Form f(Page::layout, withLayout(Layout::focus));
    const std::pair<F, QString> shown[] = {{F::clearance, "64 pt"},
                                           {F::rowScale, "112 %"},
                                           {F::widgetScale, "80 %"},
                                           {F::contentSize, "100 %"},
                                           {F::widgetGap, "14 pt"}};
    for (const auto& [field, text] : shown) {
        const Measure m = f.measure(field);
        EXPECT_EQ(m.display() + " " + m.unitText(), text);
    }
    // Reading the sizes above must not have stored anything. The first change then writes a
    // complete record, with the defaults for the sizes that were not touched, so later changes to
    // those defaults no longer reach this style.
    ASSERT_FALSE(f.style().focusOptions);
    f.form->setNumber(F::widgetGap, 20);
    FocusOptions expected;
    expected.setWidgetGap(20);
    EXPECT_EQ(f.style().focusOptions, expected);
}

TEST(StyleForm, TheSharedContentSizeOfOneIsStoredOnlyBesideOverrides) {
    Form f(Page::layout, withLayout(Layout::focus));
    f.form->setNumber(F::contentSize, 1.2);
    ASSERT_TRUE(f.style().focus().savedContentSize());
    // A shared size of 1.0 without overrides says nothing beyond the default, so the saved record
    // is removed instead of being kept with a neutral value.
    f.form->setNumber(F::contentSize, 1.0);
    EXPECT_FALSE(f.style().focus().savedContentSize());

    GalleryStyle s = withLayout(Layout::focus);
    FocusOptions o;
    // With an override for music, the record has to survive even at a shared size of 1.0, because
    // removing it would lose the 1.5 as well.
    o.setSavedContentSize(FocusContentSize(1.3, {{GalleryModule::music, 1.5}}));
    s.setFocus(o);
    Form kept(Page::layout, s);
    kept.form->setNumber(F::contentSize, 1.0);
    ASSERT_TRUE(kept.style().focus().savedContentSize());
    EXPECT_EQ(kept.style().focus().savedContentSize()->shared(), 1.0);
    EXPECT_EQ(kept.style().focus().savedContentSize()->override(GalleryModule::music), 1.5);
}

// The note needs one tile per window and no place for a title: either the row title is off or
// names are set to none. With selected names, turning the row title on is enough to hide it.
// Without windows it stays hidden, as the first case shows.
TEST(StyleForm, TheWindowTitleNoteShowsWhenWindowsWouldGoUntitled) {
    struct Case {
        bool perWindow, rowTitle;
        Names names;
        bool note;
    } cases[] = {
        {false, false, Names::selected, false},
        {true, false, Names::selected, true},
        {true, true, Names::selected, false},
        {true, true, Names::none, true},
    };
    for (const Case& c : cases) {
        GalleryStyle s = withLayout(Layout::focus);
        FocusOptions o;
        o.perWindow = c.perWindow;
        s.setFocus(o);
        s.setShowRowTitle(c.rowTitle);
        s.focusNames = c.names;
        EXPECT_EQ(bool(Form(Page::layout, s).row(F::windowTitleNote)), c.note);
    }
}

// The first preset remembers the style in front of it, and a second preset does not replace that
// memory. Undo therefore goes back past both presets and the gap set by hand between them, to the
// icon size of 99. It uses the memory up, so it is disabled afterwards.
TEST(StyleForm, UndoReturnsTheStyleFromBeforeTheFirstPreset) {
    GalleryStyle s;
    s.setIconSize(99);
    s.finish.material = PanelFinish::Material::frosted;
    Form f(Page::layout, s);
    EXPECT_FALSE(f.row(F::presets)->undoEnabled);
    f.form->applyPreset(SpacingPreset::airy);
    f.form->setNumber(F::gap, 3);
    f.form->applyPreset(SpacingPreset::compact);
    EXPECT_TRUE(f.row(F::presets)->undoEnabled);
    f.form->undo();
    EXPECT_EQ(f.style(), s);
    EXPECT_FALSE(f.row(F::presets)->undoEnabled);
}

// After a change of layout the remembered style would bring the old layout back, so it is dropped.
// The preset's icon size of 82 stays in the style, and calling undo() with nothing remembered
// changes nothing.
TEST(StyleForm, ALayoutChangeForgetsThePriorStyleButKeepsThePreset) {
    Form f(Page::layout);
    f.form->applyPreset(SpacingPreset::airy);
    f.form->choose(F::layout, int(Layout::grid));
    EXPECT_FALSE(f.form->priorDimensions());
    EXPECT_FALSE(f.row(F::presets)->undoEnabled);
    EXPECT_DOUBLE_EQ(f.style().iconSize(), 82);
    f.form->undo();
    EXPECT_EQ(f.style().layout, Layout::grid);
}

TEST(StyleForm, ThePriorStyleIsSharedAcrossTheFormsPages) {
    MemoryDefaults defaults;
    StyleBook book(defaults);
    // The memory is owned jointly and outlives the single forms. The one that applied the preset
    // is gone before the next is made, and undo still works from a third form.
    auto memory = std::make_shared<StyleForm::Memory>();
    const GalleryStyle before = book.current();
    {
        StyleForm layout(book, Page::layout, defaults, nullptr, memory);
        layout.applyPreset(SpacingPreset::large);
    }
    StyleForm theme(book, Page::theme, defaults, nullptr, memory);
    // This edit on another page must not clear the memory. Undo takes it back too, since the
    // entire earlier style is restored and not only the spacing.
    theme.choose(F::material, 2);
    StyleForm again(book, Page::layout, defaults, nullptr, memory);
    again.undo();
    EXPECT_EQ(book.current(), before);
}

// The tint comes from comparing the current style with what the preset would make of it, not from
// remembering which button was pressed. Scheme and tint are outside the preset and do not matter.
// The icon size does: going from 82 to 90 removes the mark.
TEST(StyleForm, APresetIsTintedWhileTheStyleEqualsItsResult) {
    Form f(Page::layout);
    const int airy = int(SpacingPreset::airy);
    f.form->applyPreset(SpacingPreset::airy);
    EXPECT_EQ(f.row(F::presets)->tinted, (std::vector<bool>{false, false, true, false}));
    f.form->choose(F::scheme, 2);  // not set by the preset (edited here through the same model)
    f.form->setColor(F::tint, Qt::red);
    EXPECT_TRUE(f.row(F::presets)->tinted[std::size_t(airy)]);
    f.form->setNumber(F::iconSize, 90);
    EXPECT_FALSE(f.row(F::presets)->tinted[std::size_t(airy)]);

    // Every value of "Luftig" but zoom and inset never stored: no tint.
    GalleryStyle loose = applied(SpacingPreset::airy, GalleryStyle());
    loose.setSavedIconZoom(std::nullopt);
    EXPECT_FALSE(Form(Page::layout, loose).row(F::presets)->tinted[std::size_t(airy)]);
    // The style is built afresh, so the stored icon inset is the single difference this time and
    // the zoom from the check above is present again.
    loose = applied(SpacingPreset::airy, GalleryStyle());
    loose.setStoredIconInset(std::nullopt);
    EXPECT_FALSE(Form(Page::layout, loose).row(F::presets)->tinted[std::size_t(airy)]);
}

// The same preset gives 8 in the grid and 2 in the row, so it has to be applied with the layout
// already set.
TEST(StyleForm, TheCompactPresetsCaptionGapDependsOnTheLayout) {
    const std::pair<Layout, double> cases[] = {{Layout::grid, 8}, {Layout::row, 2}};
    for (const auto& [layout, gap] : cases) {
        Form f(Page::layout, withLayout(layout));
        f.form->applyPreset(SpacingPreset::compact);
        EXPECT_DOUBLE_EQ(f.form->number(F::captionGap), gap);
    }
}

TEST(StyleForm, TheMacOSPresetSetsTheLargeRowAndKeepsFocus) {
    GalleryStyle s;
    // Starting with automatic corners off shows that the preset turns them on: afterwards the
    // corner note is visible and the radius row is gone. Undo must bring the switch back as well,
    // which the comparison with s checks.
    s.setAutomaticCorners(false);
    Form f(Page::layout, s);
    f.form->applyMacOS();
    EXPECT_EQ(f.measure(F::iconSize).display(), "152");
    EXPECT_EQ(f.row(F::centersIcons)->choice, 0);
    EXPECT_EQ(f.row(F::centersIcons)->choices[0], "Kun ikon");
    EXPECT_TRUE(f.row(F::linkedMargins)->on);
    EXPECT_DOUBLE_EQ(f.form->number(F::inset), 36);
    EXPECT_TRUE(f.row(F::cornerNote));
    EXPECT_FALSE(f.row(F::radius));
    f.form->undo();
    EXPECT_EQ(f.style(), s);

    // A style in the focus layout takes over the row's measures without leaving that layout, and
    // its own clearance of 90 is not reset.
    GalleryStyle focus = withLayout(Layout::focus);
    FocusOptions o;
    o.setClearance(90);
    focus.setFocus(o);
    Form g(Page::layout, focus);
    g.form->applyMacOS();
    EXPECT_EQ(g.style().layout, Layout::focus);
    EXPECT_DOUBLE_EQ(g.form->number(F::clearance), 90);
}

TEST(StyleForm, MarginsAndCornerRowsFollowTheirSwitches) {
    GalleryStyle s;
    s.setAutomaticCorners(false);
    s.setInset(20);
    Form f(Page::layout, s);
    EXPECT_EQ(f.row(F::inset)->title, "Marg rundt innholdet");
    EXPECT_FALSE(f.row(F::verticalInset));
    // Separating the margins starts the vertical one at the shared value of 20, so the panel does
    // not jump. Linking them again removes the separate value instead of hiding it, and the
    // horizontal row gets its common title back.
    f.form->setOn(F::linkedMargins, false);
    EXPECT_EQ(f.row(F::inset)->title, "Venstre og høyre");
    EXPECT_DOUBLE_EQ(f.form->number(F::verticalInset), 20);
    EXPECT_TRUE(f.row(F::radius));
    f.form->setOn(F::linkedMargins, true);
    EXPECT_FALSE(f.row(F::verticalInset));
    EXPECT_FALSE(f.style().separateVerticalInset());
}

// Typed values go through the control's limits before they are stored: 150 percent is 1.5 and is
// held to 1.2, and an icon size of 10 is raised to 32.
TEST(StyleForm, TypedNumbersAreHeldToTheirRanges) {
    Form f(Page::layout);
    f.type(F::iconZoom, "150");
    EXPECT_DOUBLE_EQ(f.style().iconZoom(), 1.2);
    f.type(F::iconSize, "10");
    EXPECT_DOUBLE_EQ(f.style().iconSize(), 32);
    // Without names there is no caption to keep a distance from, so the gap's row is hidden.
    GalleryStyle none;
    none.names = Names::none;
    EXPECT_FALSE(Form(Page::layout, none).row(F::captionGap));
}

}  // namespace
}  // namespace ovinta
