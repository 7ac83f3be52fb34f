// The "Galleri" page over the coordinator's library and style book: the layout section, the
// order and its footer, the five windows footers and the permission hint, the module rows and
// the shared lists that follow both boards, the closing text and the full-grid alert.
#include "app/switcher_fixture.h"
#include "editor/gallery_editor.h"
#include "model/gallery_library.h"
#include "model/style_book.h"
#include "settings/settings_navigation.h"
#include "settings/views/disclosure_group.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/gallery_settings_view.h"
#include "settings/views/glass_button.h"
#include "settings/views/module_visibility_view.h"
#include "settings/views/pop_up_picker.h"
#include "settings/views/settings_alert.h"
#include "settings/views/switch_control.h"
#include "settings/views/symbol_label.h"

#include "../model/arrangement_support.h"

#include <QApplication>
#include <QLabel>

namespace ovinta::test {
namespace {

using Layout = GalleryStyle::Layout;
using Retention = GalleryConfiguration::Retention;

// Fixture that opens one settings page over the switcher from the base class. Both are made on
// first use, so a test can prepare the configuration or style before the page exists, or change it
// while the page is open.
class GallerySettingsTest : public SwitcherTest {
protected:
    // Builds the page on the first call and returns the same one afterwards, so references taken
    // from it stay good for the whole test. The context is kept in a member so that it outlives
    // the page built from it.
    GallerySettingsView& view() {
        if (!switcher) make();
        if (!page) {
            context = std::make_unique<SettingsContext>(switcher->settingsContext());
            page = std::make_unique<GallerySettingsView>(*context);
        }
        return *page;
    }
    GallerySettings& model() { return view().model(); }
    GalleryLibrary& library() { return switcher->library(); }
    // Copies the current configuration, lets the callback edit the copy and stores it with one
    // setConfig call. Fields that belong together, such as modules and arrangement, therefore
    // change in one step, and fields the callback leaves alone keep their values.
    void configure(const std::function<void(GalleryConfiguration&)>& change) {
        if (!switcher) make();
        GalleryConfiguration c = library().config();
        change(c);
        library().setConfig(c);
    }
    // Changes the layout alone; the rest of the current style is read first and written back as it
    // was.
    void setLayout(Layout layout) {
        if (!switcher) make();
        GalleryStyle s = switcher->looks().current();
        s.layout = layout;
        switcher->looks().setCurrent(s);
    }
    // isVisibleTo tells whether the widget would show if the page were shown, so the tests never
    // need to open a window. Call view() first, because the page is the ancestor it is measured
    // against.
    bool shown(QWidget* w) { return w->isVisibleTo(page.get()); }
    // The page goes first, while its context and the base class's switcher still exist. The base
    // class is destroyed after the members of this one.
    ~GallerySettingsTest() override { page.reset(); }

    std::unique_ptr<SettingsContext> context;
    std::unique_ptr<GallerySettingsView> page;
};

TEST_F(GallerySettingsTest, TheLayoutSectionFollowsTheStyle) {
    // The style is set before the page is built, so this block checks the opening state. The later
    // setLayout calls reach a page that is already open.
    setLayout(Layout::gallery);
    GallerySettingsView& v = view();
    EXPECT_FALSE(shown(v.layoutSection()));
    EXPECT_FALSE(shown(v.focusSection()));
    EXPECT_TRUE(shown(v.editorSection()));
    EXPECT_EQ(v.editorLabel()->text(), "Plassering og størrelse");
    EXPECT_EQ(v.editGalleryButton()->text(), "Rediger Galleri …");

    // Fokus brings up its own section but not the layout section, which appears for grid and row.
    setLayout(Layout::focus);
    EXPECT_TRUE(shown(v.focusSection()));
    EXPECT_FALSE(shown(v.layoutSection()));
    EXPECT_EQ(v.focusNote()->text(), "Kort i Fokus og Galleri kan følge felleslisten eller ha eget innhold.");

    struct Case {
        Layout layout;
        const char* title;
    };
    for (const Case& c : {Case{Layout::grid, "Appbytteren bruker rutenett"},
                          Case{Layout::row, "Appbytteren bruker kompakt rad"}}) {
        SCOPED_TRACE(c.title);
        setLayout(c.layout);
        EXPECT_TRUE(shown(v.layoutSection()));
        EXPECT_FALSE(shown(v.focusSection()));
        EXPECT_EQ(v.usesRow()->title(), c.title);
    }
    // The loop ends on the row layout, so this copy holds row. Setting its layout to gallery by
    // hand and comparing whole styles shows that the button changed nothing else.
    GalleryStyle before = switcher->looks().current();
    v.useGalleryButton()->click();
    before.layout = Layout::gallery;
    EXPECT_EQ(switcher->looks().current(), before);
    // The choice must also reach the stored defaults, not just the style in memory.
    EXPECT_TRUE(defaults.value("gallery.style"));
    EXPECT_FALSE(shown(v.layoutSection()));
}

TEST_F(GallerySettingsTest, TheEditorButtonsOpenTheirBoards) {
    GallerySettingsView& v = view();
    v.editGalleryButton()->click();
    // galleryEditor() has to be cast to reach source() and focus(). The assertion stops the test
    // before a null editor is used.
    auto* editor = dynamic_cast<GalleryEditor*>(switcher->galleryEditor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->source(), GalleryEditor::Source::settings);
    EXPECT_FALSE(editor->focus());
    // The first edit is ended before the other board is opened, so the next galleryEditor() call
    // returns the Fokus editor and not this one.
    switcher->finishGalleryEdit(false);
    setLayout(Layout::focus);
    v.editFocusButton()->click();
    editor = dynamic_cast<GalleryEditor*>(switcher->galleryEditor());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->focus());
    switcher->finishGalleryEdit(false);
}

TEST_F(GallerySettingsTest, TheOrderShowsItsExplanationAndStoresTheChoice) {
    GallerySettingsView& v = view();
    // Nothing is saved yet, still the picker shows a choice: the default order is worked out on
    // reading and is not written to the configuration.
    EXPECT_FALSE(library().config().savedOrder);
    EXPECT_EQ(v.orderPicker()->items()[std::size_t(v.orderPicker()->currentIndex())].caption, "Sist brukte vinduer");
    EXPECT_EQ(v.navigationSection()->footer(),
              "Sist brukte vindu står først. Ovinta husker vindusbytter mens Ovinta styrer ⌘Tab. Øvrige vinduer "
              "følger apphistorikken. ⌘Tab følger alle kortene.");
    // Emitting the signal stands in for the user picking the third item. Index 2 must map to the
    // grouped order, so reordering the picker's items would break this.
    emit v.orderPicker()->activated(2);
    EXPECT_EQ(library().config().savedOrder, GalleryConfiguration::WindowOrder::grouped);
    EXPECT_EQ(v.navigationSection()->footer(),
              "Hold alle vinduer fra samme app samlet. Sist brukte app står først. ⌘Tab følger alle kortene.");
}

TEST_F(GallerySettingsTest, TheWindowsFooterAndWhatShowsFollowThumbnailsPermissionAndRetention) {
    // One row of input and expected result. An empty retention means that none has been saved;
    // picker and hint say whether the retention row and the permission hint should show.
    struct Case {
        bool thumbnails;
        bool allowed;
        std::optional<Retention> retention;
        bool picker, hint;
        const char* footer;
    };
    // The first row has a retention set, but with thumbnails off the footer ignores it and the
    // picker hides. In the last row the missing permission outweighs the retention in the same
    // way, and the hint takes the picker's place.
    const Case cases[] = {
        {false, true, Retention::brief, false, false,
         "Med vindusbilder av vises appikoner. Bilder krever skjermopptakstilgang."},
        {true, true, std::nullopt, true, false, "Henter bilder mens Galleriet er åpent. Bildene slettes ved lukking."},
        {true, true, Retention::brief, true, false,
         "Viser forrige bilde mens nye hentes. Lagres bare i minnet i opptil 30 sekunder etter lukking."},
        {true, true, Retention::prepared, true, false,
         "Klargjør vindusbilder når appbytteren aktiveres og når du bytter app, også med Galleriet lukket. "
         "Oppdaterer ved åpning. Bildene finnes bare i minnet og slettes når appbytteren deaktiveres."},
        {true, false, Retention::fresh, false, true, "Ovinta viser appikoner til du gir tilgang til skjermopptak."},
    };
    // One page serves all the cases, so each case also checks the change from the state before it.
    GallerySettingsView& v = view();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.footer);
        configure([&](GalleryConfiguration& g) {
            g.thumbnails = c.thumbnails;
            g.savedRetention = c.retention;
        });
        library().setScreenAllowed(c.allowed);
        EXPECT_EQ(v.windowsSection()->footer(), c.footer);
        EXPECT_EQ(shown(v.retentionRow()), c.picker);
        EXPECT_EQ(shown(v.permissionHint()), c.hint);
        EXPECT_EQ(v.thumbnailsSwitch()->isChecked(), c.thumbnails);
    }
}

TEST_F(GallerySettingsTest, ThumbnailsAskForScreenRecordingAndTheCheckOnlyLooks) {
    // Access is refused before the switch is clicked, so the click has to raise the system prompt.
    mac.desktop().setScreenRecordingGranted(false);
    GallerySettingsView& v = view();
    v.thumbnailsSwitch()->click();
    // The setting is turned on although access is missing. The choice is kept, and the hint tells
    // the user what remains to be done.
    EXPECT_TRUE(library().config().thumbnails);
    EXPECT_EQ(mac.desktop().screenRecordingPromptCount(), 1);
    EXPECT_TRUE(shown(v.permissionHint()));
    EXPECT_EQ(v.checkAccessButton()->text(), "Kontroller tilgang");

    v.checkAccessButton()->click();
    // The count stays at 1: the button reads the permission again but does not prompt a second
    // time.
    EXPECT_EQ(mac.desktop().screenRecordingPromptCount(), 1);
    EXPECT_TRUE(shown(v.permissionHint()));

    // Access is now granted on the simulated desktop. The next click finds it, so the hint goes
    // and the retention row comes, still with a single prompt in total.
    mac.desktop().setScreenRecordingGranted(true);
    v.checkAccessButton()->click();
    EXPECT_EQ(mac.desktop().screenRecordingPromptCount(), 1);
    EXPECT_FALSE(shown(v.permissionHint()));
    EXPECT_TRUE(shown(v.retentionRow()));
    EXPECT_EQ(v.retentionPicker()->items()[0].caption, "Hent nye hver gang");
}

TEST_F(GallerySettingsTest, TheMusicSourceButtonShowsOnlyWithMusicOnTheGalleriBoard) {
    // Music is placed on the Fokus board alone. The Galleri arrangement is cleared so that the
    // module set decides what that board holds, and the button must stay hidden.
    configure([](GalleryConfiguration& g) {
        g.modules = {M::files};
        g.arrangement.reset();
        g.focusArrangement = GalleryArrangement::focusLayout({M::music});
    });
    GallerySettingsView& v = view();
    EXPECT_FALSE(v.moduleControl(M::music)->switchControl()->isChecked());
    EXPECT_FALSE(shown(v.musicSourceButton()));

    v.moduleControl(M::music)->switchControl()->click();
    EXPECT_TRUE(library().config().modules.contains(M::music));
    // An assertion, because the button is clicked just below and a hidden one would make the
    // navigation check meaningless.
    ASSERT_TRUE(shown(v.musicSourceButton()));
    EXPECT_EQ(v.musicSourceButton()->text(), "Velg musikkilde …");
    v.musicSourceButton()->click();
    EXPECT_EQ(switcher->navigation().page(), SettingsPage::music);
}

TEST_F(GallerySettingsTest, TheListsAndTheClosingTextFollowBothBoards) {
    // An empty fokus means that no Fokus arrangement is saved, so that board follows the Galleri
    // modules.
    struct Case {
        const char* name;
        GalleryModuleSet galleri;
        std::optional<GalleryModuleSet> fokus;
        bool files, shortcuts, closing;
    };
    // The list sections look at both boards: in the second row files is on Fokus alone and its
    // list still shows. The closing text is expected in the two rows that hold tabs or
    // conversations, whichever board they are on.
    const Case cases[] = {
        {"neither", {M::music}, GalleryModuleSet{M::quit}, false, false, false},
        {"files only in Fokus", {M::music}, GalleryModuleSet{M::files}, true, false, false},
        {"Fokus follows Galleri", {M::shortcuts, M::tabs}, std::nullopt, false, true, true},
        {"conversations in Fokus", {M::files}, GalleryModuleSet{M::conversations}, true, false, true},
    };
    GallerySettingsView& v = view();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure([&](GalleryConfiguration& g) {
            g.modules = c.galleri;
            // Both arrangements are cleared first, so that no board from the previous case is left
            // when this one sets no Fokus modules.
            g.arrangement.reset();
            g.focusArrangement.reset();
            if (c.fokus) g.focusArrangement = GalleryArrangement::focusLayout(*c.fokus);
        });
        EXPECT_EQ(shown(v.listSection(M::files)), c.files);
        EXPECT_EQ(shown(v.listSection(M::shortcuts)), c.shortcuts);
        EXPECT_EQ(shown(v.closingText()), c.closing);
    }
}

TEST_F(GallerySettingsTest, AddingKeepsEachItemOnceAndRemovingTakesEveryCopy) {
    // The list starts with one file, the same one that the chooser hands back first.
    configure([](GalleryConfiguration& g) {
        g.modules = {M::files};
        g.files = {QUrl::fromLocalFile("/Users/ola/Documents/Rapport.pdf")};
    });
    GallerySettingsView& v = view();
    DisclosureGroup* group = v.listGroup(M::files);
    EXPECT_FALSE(group->isExpanded());
    EXPECT_EQ(group->title(), "Filer og mapper (1)");
    EXPECT_EQ(v.addButton(M::files)->accessibleName(), "Legg til i Filer og mapper");

    const QUrl report = QUrl::fromLocalFile("/Users/ola/Documents/Rapport.pdf");
    // The trailing slash matters: the name and folder checks below expect "Prosjekter" and
    // "/Users/ola", not an empty name.
    const QUrl folder = QUrl::fromLocalFile("/Users/ola/Prosjekter/");
    // The chooser's answer must be queued before the button is clicked, since the click asks for
    // it.
    standIns.chooser.enqueue({report});
    v.addButton(M::files)->click();
    EXPECT_EQ(library().config().files, QList<QUrl>({report}));
    EXPECT_EQ(group->title(), "Filer og mapper (1)");
    // One new item and one already listed. The report keeps its place and the folder is appended,
    // so the list becomes report, folder and the count goes from 1 to 2.
    standIns.chooser.enqueue({folder, report});
    v.addButton(M::files)->click();
    EXPECT_EQ(library().config().files, QList<QUrl>({report, folder}));
    EXPECT_EQ(group->title(), "Filer og mapper (2)");

    // The row count is asserted because the first row is indexed below.
    ASSERT_EQ(v.itemRows(M::files).size(), 2);
    EXPECT_EQ(GallerySettings::itemName(folder), "Prosjekter");
    EXPECT_EQ(GallerySettings::itemFolder(folder), "/Users/ola");
    EXPECT_EQ(GallerySettings::itemFolder(report), "/Users/ola/Documents");
    // The button is looked up by its object name, so renaming that in the row view breaks the test
    // here.
    auto* remove = v.itemRows(M::files)[0]->findChild<GlassButton*>("removeItem");
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->text(), "Fjern snarveien til Rapport.pdf");
    EXPECT_EQ(remove->symbol(), "minus.circle");
    // The row belongs to the item being removed, so treat the remove pointer as stale after this
    // click.
    remove->click();
    EXPECT_EQ(library().config().files, QList<QUrl>({folder}));
    EXPECT_EQ(v.itemRows(M::files).size(), 1);
    EXPECT_EQ(group->title(), "Filer og mapper (1)");
}

TEST_F(GallerySettingsTest, TheModuleRowsCountTilesAndAFullGridRaisesTheAlert) {
    const QUuid copy = QUuid::createUuid();
    // Each entry gives a block, then column, row, width and height. The blocks cover 4 + 1 + 1 + 8
    // + 4 = 18 of the 20 cells in a grid 4 wide and 5 high, which leaves columns 0 and 1 of the
    // bottom row.
    configure([&](GalleryConfiguration& g) {
        g.arrangement = layoutOf({{W(), 0, 0, 4, 1},
                                  {mod(M::files), 0, 1, 1, 1},
                                  {Block::instance(M::files, copy), 1, 1, 1, 1},
                                  {mod(M::shortcuts), 2, 1, 2, 4},
                                  {mod(M::tabs), 0, 2, 2, 2}});
        // The module set is taken from the arrangement, so the switches and the board agree from
        // the start.
        g.modules = g.arrangement->modules();
    });
    GallerySettingsView& v = view();
    // The count is of tiles, not modules: the files block and its copy make 2.
    EXPECT_EQ(v.moduleControl(M::files)->editButton()->text(), "Rediger kort (2)");
    EXPECT_TRUE(v.moduleControl(M::tabs)->switchControl()->isChecked());

    // Two cells are left; filling them leaves the grid full.
    v.moduleControl(M::music)->switchControl()->click();
    v.moduleControl(M::quit)->switchControl()->click();
    // A snapshot of the full board. The refused click below must leave the whole configuration
    // equal to it.
    const GalleryConfiguration full = library().config();
    // Filling the last cell is allowed and raises no alert; it takes a module that finds no room.
    ASSERT_FALSE(v.fullAlert());
    v.moduleControl(M::conversations)->switchControl()->click();
    EXPECT_EQ(library().config(), full);
    ASSERT_TRUE(v.fullAlert());
    EXPECT_EQ(v.fullAlert()->title(), "Rutenettet er fullt");
    EXPECT_EQ(v.fullAlert()->message(), "Gjør en modul mindre eller skjul den før du legger til flere.");
    EXPECT_EQ(v.fullAlert()->confirmButton()->text(), "OK");
    v.fullAlert()->confirmButton()->click();
    // Posted events get a turn here, before the alert is expected to be gone. Confirming must also
    // clear the library's layout problem.
    QApplication::processEvents();
    EXPECT_FALSE(library().layoutProblem());
    EXPECT_FALSE(v.fullAlert());
}

}  // namespace
}  // namespace ovinta::test
