// The detail column as a model: its layout, the preview's state and arguments, the toolbar, the
// save and reset dialogs and the About page's way back.
#include "app/switcher_fixture.h"
#include "model/style_book.h"
#include "settings/settings_catalog.h"
#include "settings/settings_detail.h"

namespace ovinta::test {
namespace {

using Page = SettingsPage;
using L = SettingsDetailLayout;

// Tests the settings window's detail column without widgets, as a pure layout function and as a
// model over a running switcher. The layout table maps page, preview flags and size to what is
// visible. The model tests move between pages through the switcher's navigation and read back the
// state SettingsDetail derives from it: the preview, toolbar, dialogs and the About page's return
// target. Some also read the preferences store directly, to see what was written or left alone.
TEST(SettingsDetailLayoutTest, PreviewHeightAndWhatShows) {
    struct Case {
        const char* name;
        Page page;
        bool show;
        bool expanded;
        double height;
        L expect;
    };
    // The first value says whether the preview shows, the second is its height and the last
    // whether the page shows. The height follows the window between two limits: 500 gives 132, 400
    // stops at 120 and 1000 at 212. A hidden preview that is still marked expanded would show
    // neither preview nor page, so the model has to clear the expanded state when it hides the
    // preview.
    const Case cases[] = {
        {"500 high", Page::layout, true, false, 500, {true, 132, 850, 0, true}},
        {"the lower bound", Page::layout, true, false, 400, {true, 120, 850, 0, true}},
        {"the upper bound", Page::themes, true, false, 1000, {true, 212, 850, 0, true}},
        {"expanded hides the page", Page::layout, true, true, 500, {true, std::nullopt, std::nullopt, 20, false}},
        {"hidden preview", Page::layout, false, false, 500, {false, std::nullopt, std::nullopt, 0, true}},
        {"hidden while expanded", Page::layout, false, true, 500, {false, std::nullopt, std::nullopt, 0, false}},
        {"no preview off the look's pages", Page::music, true, false, 500, {false, std::nullopt, std::nullopt, 0, true}},
        {"expanded counts only on the look's pages", Page::lid, true, true, 500,
         {false, std::nullopt, std::nullopt, 0, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(L::make(c.page, c.show, c.expanded, QSizeF(700, c.height)), c.expect);
    }
}

class SettingsDetailTest : public SwitcherTest {
protected:
    // Builds the switcher and the model on first use, so a test can prepare the desktop or
    // preferences before calling it. Later calls return the same model until a test resets it.
    SettingsDetail& detail() {
        if (!switcher) make();
        if (!model) model = std::make_unique<SettingsDetail>(switcher->settingsContext());
        return *model;
    }
    SettingsNavigation& navigation() { return switcher->navigation(); }
    // Made from the switcher's context, so tests that call make() a second time reset it first. As
    // a member of the derived fixture it is also destroyed before the switcher held by the base.
    std::unique_ptr<SettingsDetail> model;
};

TEST_F(SettingsDetailTest, ThePreviewFoldsBackOnEveryPageChangeAndWithTheToggle) {
    SettingsDetail& d = detail();
    navigation().setPage(Page::layout);
    d.toggleExpanded();
    EXPECT_FALSE(d.layout(QSizeF(800, 600)).page);
    navigation().setPage(Page::theme);
    EXPECT_FALSE(d.expandedPreview());
    EXPECT_TRUE(d.layout(QSizeF(800, 600)).page);
    // Hiding the preview while expanded shows the page at once.
    d.toggleExpanded();
    // Hiding has to clear the expanded state as well; otherwise the layout would have neither a
    // preview nor a page to show.
    d.togglePreview();
    EXPECT_FALSE(d.showPreview());
    EXPECT_FALSE(d.expandedPreview());
    EXPECT_TRUE(d.layout(QSizeF(800, 600)).page);
    // Shown, size and background stay across pages.
    d.togglePreview();
    d.toggleActualSize();
    d.setPreviewPattern(PreviewPattern::dark);
    navigation().setPage(Page::edge);
    EXPECT_TRUE(d.showPreview());
    EXPECT_TRUE(d.actualSize());
    EXPECT_EQ(d.previewPattern(), PreviewPattern::dark);
}

TEST_F(SettingsDetailTest, ThePreviewIsGivenTheLookAndTheConfirmation) {
    SettingsDetail& d = detail();
    navigation().setPage(Page::gallery);
    // Gallery has a preview too, so this shows that the focus depends on the particular page and
    // not merely on there being a preview.
    EXPECT_FALSE(d.previewArguments().focusOnWindows);
    navigation().setPage(Page::labels);
    PreviewArguments a = d.previewArguments();
    EXPECT_TRUE(a.focusOnWindows);
    EXPECT_EQ(a.style, switcher->looks().current());
    EXPECT_EQ(a.autoSelect, switcher->preferences().selectOnRelease());
    EXPECT_EQ(a.confirmation, switcher->preferences().shortcuts().confirmationLabel());
    EXPECT_EQ(a.pattern, PreviewPattern::silk);
    EXPECT_FALSE(a.comparisonScale);
    // Expanding drops the focus on windows even though the labels page is still selected.
    d.toggleExpanded();
    EXPECT_FALSE(d.previewArguments().focusOnWindows);
}

TEST_F(SettingsDetailTest, ToolbarAndControlsByPageAndState) {
    SettingsDetail& d = detail();
    struct Case {
        Page page;
        bool look;
        bool lid;
    };
    for (const Case& c : {Case{Page::layout, true, false}, Case{Page::gallery, true, false},
                          Case{Page::lid, false, true}, Case{Page::music, false, false},
                          Case{Page::updates, false, false}}) {
        navigation().setPage(c.page);
        EXPECT_EQ(d.title(), rawValue(c.page));
        EXPECT_EQ(d.showsLookActions(), c.look);
        EXPECT_EQ(d.showsLidControl(), c.lid);
    }
    // The loop ended on the updates page, which shows no preview. The control texts are read there
    // all the same, so they follow the toggles and not the page.
    EXPECT_EQ(d.previewToggle(), (SettingsDetail::Control{"Skjul forhåndsvisning", "eye.slash", "Skjul forhåndsvisning"}));
    // The middle character is the ratio sign and not a plain colon, so a retyped 1:1 would not
    // match.
    EXPECT_EQ(d.actualSizeControl().label, "1∶1");
    EXPECT_EQ(d.actualSizeControl().help, "Vis i faktisk størrelse, rull for å se resten");
    EXPECT_EQ(d.actualSizeAccessibility(), "Faktisk størrelse");
    EXPECT_EQ(d.expandControl().symbol, "arrow.up.left.and.arrow.down.right");
    // The order matters: hiding the preview folds it back, so expanding must come last for
    // expandControl() to show its other state below.
    d.togglePreview();
    d.toggleActualSize();
    d.toggleExpanded();
    EXPECT_EQ(d.previewToggle().symbol, "eye");
    EXPECT_EQ(d.actualSizeControl().label, "Tilpass");
    EXPECT_EQ(d.actualSizeAccessibility(), "Tilpass størrelse");
    EXPECT_EQ(d.expandControl(), (SettingsDetail::Control{"Forminsk forhåndsvisning", "arrow.down.right.and.arrow.up.left",
                                                          "Tilbake til innstillingene"}));
}

TEST_F(SettingsDetailTest, SavingTheLookUnderANameTrimmed) {
    SettingsDetail& d = detail();
    d.beginSaving();
    EXPECT_TRUE(d.naming());
    EXPECT_EQ(d.name(), "");
    for (const char* blank : {"", "   ", "\n\t "}) {
        d.setName(QString::fromUtf8(blank));
        EXPECT_FALSE(d.canSave());
    }
    // The name is still the last blank one from the loop. saveLook() refuses it by itself, without
    // relying on the caller to ask canSave() first.
    d.saveLook();
    EXPECT_TRUE(switcher->looks().saved().isEmpty());
    // Surrounding white space, the line break included, is cut off, so the look is stored as
    // "Kveld".
    d.setName(QStringLiteral("  Kveld \n"));
    ASSERT_TRUE(d.canSave());
    d.saveLook();
    EXPECT_FALSE(d.naming());
    ASSERT_EQ(switcher->looks().saved().size(), 1);
    EXPECT_EQ(switcher->looks().saved().front().name, "Kveld");
    // A name in use is saved again; a new dialog starts empty.
    d.beginSaving();
    EXPECT_EQ(d.name(), "");
    d.setName(QStringLiteral("Kveld"));
    d.saveLook();
    // Names are not unique: saving "Kveld" again adds a second look and does not overwrite the
    // first.
    EXPECT_EQ(switcher->looks().saved().size(), 2);
}

TEST_F(SettingsDetailTest, ResetChangesOnlyTheCurrentLook) {
    SettingsDetail& d = detail();
    GalleryStyle changed = switcher->looks().current();
    changed.layout = GalleryStyle::Layout::grid;
    switcher->looks().setCurrent(changed);
    switcher->looks().add(QStringLiteral("Min"));
    // Fills the neighbouring settings with values that differ from their defaults, so a reset that
    // reached too far would change them and be caught.
    ShortcutOptions options = switcher->preferences().shortcuts();
    options.returnEnabled = !options.returnEnabled;
    switcher->preferences().setShortcuts(options);
    defaults.set("workspace.gallery", QByteArray(R"({"modules":[]})"));
    // The stored values are captured after all the setup and before the reset, then compared again
    // at the end to show that only the look was touched.
    const auto favorites = defaults.value("gallery.favorites");
    const auto shortcuts = defaults.value("shortcutOptions");
    const auto gallery = defaults.value("workspace.gallery");
    // Beginning and ending without a confirmation is the cancel path, which must leave the changed
    // look in place.
    d.beginReset();
    d.endReset();
    EXPECT_EQ(switcher->looks().current(), changed);
    d.beginReset();
    d.confirmReset();
    EXPECT_FALSE(d.resetting());
    EXPECT_EQ(switcher->looks().current(), GalleryStyle());
    // A second StyleBook reads the preferences afresh, which shows that the reset was stored and
    // not only applied in memory.
    EXPECT_EQ(StyleBook(defaults).current(), GalleryStyle());
    EXPECT_EQ(defaults.value("gallery.favorites"), favorites);
    EXPECT_EQ(defaults.value("shortcutOptions"), shortcuts);
    EXPECT_EQ(defaults.value("workspace.gallery"), gallery);
}

TEST_F(SettingsDetailTest, AboutReturnsToTheLastPageWhenTrustedElseBehaviour) {
    // Trust is set before make(), so the switcher starts with it. Without trust the way back from
    // About is the behavior page; with it, the last page counts, which is layout before any
    // navigation.
    mac.desktop().setAccessibilityTrusted(false);
    make();
    EXPECT_EQ(detail().aboutDestination(), Page::behavior);
    model.reset();
    mac.desktop().setAccessibilityTrusted(true);
    make();
    EXPECT_EQ(detail().aboutDestination(), Page::layout);
    navigation().setPage(Page::music);
    // Going to About does not replace the remembered page, so the destination stays music and
    // resume() leads there.
    navigation().setPage(Page::about);
    EXPECT_EQ(detail().aboutDestination(), Page::music);
    detail().resume();
    EXPECT_EQ(navigation().page(), Page::music);
}

TEST_F(SettingsDetailTest, EveryAboutVisitIsAFreshPage) {
    SettingsDetail& d = detail();
    // Counts the signals. Choosing keys twice gives one, because the second call changes nothing,
    // while each of the two visits to About gives its own, which makes three.
    int fresh = 0;
    QObject::connect(&d, &SettingsDetail::pageIdentityChanged, [&] { ++fresh; });
    navigation().setPage(Page::keys);
    navigation().setPage(Page::keys);
    EXPECT_EQ(fresh, 1);
    navigation().setPage(Page::about);
    navigation().setPage(Page::about);
    EXPECT_EQ(fresh, 3);
    // The number in the identity counts visits to About, so the second visit differs from the
    // first although the page is the same.
    EXPECT_EQ(d.pageIdentity(), (SettingsDetail::PageIdentity{Page::about, 2}));
}

TEST_F(SettingsDetailTest, TheIntroductionIsSeenExceptInReportMode) {
    detail().aboutShown();
    EXPECT_EQ(defaults.boolean("brand.ovinta.introduction.v1"), true);
    // Clears what the first half stored, so that the last check can only fail if report mode
    // writes the key itself.
    defaults.remove("brand.ovinta.introduction.v1");
    model.reset();
    // The arguments are in place before make() builds the new switcher, and the old model is
    // already gone, so the next detail() starts in report mode.
    mac.desktop().setArguments({"ovinta", "--report", "/nowhere"});
    make();
    detail().aboutShown();
    EXPECT_FALSE(defaults.contains("brand.ovinta.introduction.v1"));
}

}  // namespace
}  // namespace ovinta::test
