// The four look pages and the panel preview inside the settings window on Qt's offscreen
// platform: the form's rows bound to the style book, rebuilt only when their shape changes, the
// presets' memory across the pages, and the preview drawn from the edited style.
#include "app/switcher_fixture.h"
#include "appearance/panel_preview.h"
#include "boards/views/focus_board.h"
#include "boards/views/workspace_board.h"
#include "model/style_book.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/graphics_host.h"
#include "settings/style_form_page.h"
#include "settings/views/glass_button.h"
#include "settings/views/measure_control.h"
#include "settings/views/panel_preview_view.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_detail_view.h"
#include "settings/views/settings_view.h"
#include "settings/views/settings_window_view.h"
#include "settings/views/style_controls.h"
#include "settings/views/switch_control.h"

#include <QApplication>
#include <QTest>
#include <QDir>
#include <QPainter>
#include <QGraphicsDropShadowEffect>
#include <QLineEdit>

namespace ovinta::test {
namespace {

using Page = SettingsPage;
using F = StyleForm::Field;

// Holds a settings window on top of the launched switcher. Tests change the style or the page
// through the switcher and then read the result back from the live widgets, so most helpers let Qt
// process its pending events before they look.
class AppearancePagesViewTest : public SwitcherTest {
protected:
    // Launches the switcher only if the test has not done so, which leaves room to store defaults
    // before the first call. The options supply the preview factory, without which preview() could
    // not count on finding its view.
    void show() {
        if (!switcher) launch();
        SettingsWindowView::Options options;
        options.parts.detail.preview = PanelPreviewView::factory(nullptr);
        view = std::make_unique<SettingsWindowView>(switcher->settingsContext(), std::move(options));
        view->present();
        QApplication::processEvents();
    }
    // Opens the window on first use and goes to the page through the navigation, as the rest of
    // the program sees it. Call it for the four look pages only, since other pages have no
    // StyleControls to return. Ask again after changing page instead of keeping the old reference.
    StyleControls& page(Page p) {
        if (!view) show();
        switcher->navigation().setPage(p);
        QApplication::processEvents();
        auto* v = qobject_cast<StyleControls*>(view->view().detailView()->pageView());
        EXPECT_TRUE(v);
        return *v;
    }
    // Pending events are handled first, so a preview replaced by a style change is already in
    // place. Fetch the pointer anew after such a change; it is null when the pane shows something
    // else.
    PanelPreviewView* preview() {
        QApplication::processEvents();
        return qobject_cast<PanelPreviewView*>(view->view().detailView()->previewPane()->content());
    }
    StyleBook& looks() { return switcher->looks(); }
    // The window as drawn, into screenshots/settings/ for people to look at.
    void screenshot(const QString& name) {
        QApplication::processEvents();
        QWidget& window = *view->view().window();
        // Twice the pixels with a device pixel ratio of 2 gives a sharp image while painting stays
        // in window units: an 800 by 600 window becomes 1600 by 1200 pixels.
        QImage image(window.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        // A new QImage has undefined pixels, and whatever the window leaves unpainted would show
        // them.
        image.fill(Qt::transparent);
        QPainter p(&image);
        window.render(&p);
        p.end();
        QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
        dir.mkpath(QStringLiteral("screenshots/settings"));
        EXPECT_TRUE(image.save(dir.absoluteFilePath(QStringLiteral("screenshots/settings/") + name + ".png")));
    }
    // The window was built from the switcher's context, so it has to go before the base fixture
    // takes the switcher down.
    ~AppearancePagesViewTest() override { view.reset(); }
    std::unique_ptr<SettingsWindowView> view;
};

TEST(StyleFormPage, OnlyTheFourLookPagesShowTheForm) {
    // These ten pages have a view of their own kind, so the mapping to a form page gives no value
    // for them.
    for (Page p : {Page::behavior, Page::keys, Page::rules, Page::launcher, Page::gallery, Page::music, Page::lid,
                   Page::themes, Page::updates, Page::about})
        EXPECT_FALSE(styleFormPage(p)) << int(p);
    EXPECT_EQ(styleFormPage(Page::layout), StyleForm::Page::layout);
    EXPECT_EQ(styleFormPage(Page::theme), StyleForm::Page::theme);
    EXPECT_EQ(styleFormPage(Page::edge), StyleForm::Page::edge);
    EXPECT_EQ(styleFormPage(Page::labels), StyleForm::Page::labels);
}

TEST_F(AppearancePagesViewTest, EachLookPageShowsItsSectionOfTheForm) {
    const std::pair<Page, StyleForm::Page> pages[] = {{Page::layout, StyleForm::Page::layout},
                                                      {Page::theme, StyleForm::Page::theme},
                                                      {Page::edge, StyleForm::Page::edge},
                                                      {Page::labels, StyleForm::Page::labels}};
    for (const auto& [settings, form] : pages) EXPECT_EQ(page(settings).model().page(), form);
}

TEST_F(AppearancePagesViewTest, TypingIntoASliderWritesTheStyleAndKeepsTheRow) {
    StyleControls& form = page(Page::theme);
    auto* transparency = qobject_cast<MeasureControl*>(form.control(F::transparency));
    ASSERT_TRUE(transparency);
    // The counter tells a rebuild from an update in place. Typing must not raise it, because a
    // rebuild would replace the very control being edited.
    const int builds = form.builds();
    // Selecting the old text first makes the typed digits replace it instead of joining it.
    transparency->field()->selectAll();
    QTest::keyClicks(transparency->field(), QStringLiteral("95"));
    transparency->commit();
    // 95 percent is above the limit, so 0.9 is stored and the field shows the corrected 90 after
    // the commit.
    EXPECT_DOUBLE_EQ(looks().current().finish.transparency(), 0.9);
    EXPECT_EQ(form.builds(), builds);
    EXPECT_EQ(form.control(F::transparency), transparency);
    EXPECT_EQ(transparency->fieldText(), "90");
}

TEST_F(AppearancePagesViewTest, ARowThatAppearsRebuildsTheForm) {
    StyleControls& form = page(Page::labels);
    ASSERT_TRUE(form.control(F::textSize));
    auto* names = qobject_cast<SegmentedPicker*>(form.control(F::names));
    ASSERT_TRUE(names);
    // Emitting the signal stands in for a click on the segment, whose number is the enumeration's
    // value.
    emit names->activated(int(GalleryStyle::Names::none));
    QApplication::processEvents();
    // With no names shown the text size has no meaning, so its row is gone altogether. The form
    // was rebuilt for that, so the names pointer must not be used from here on.
    EXPECT_FALSE(form.control(F::textSize));
    EXPECT_EQ(looks().current().displayedNames(), GalleryStyle::Names::none);
}

TEST_F(AppearancePagesViewTest, BorderStrengthDimsWithoutARebuild) {
    show();
    GalleryStyle s = looks().current();
    s.finish.setBorderWidth(0);
    looks().setCurrent(s);
    StyleControls& form = page(Page::edge);
    // A border of width 0 has no strength to set; the row stays in the form but is disabled.
    EXPECT_FALSE(form.control(F::borderOpacity)->isEnabled());
    // Read after the page is open, so that the build which created the form is not counted.
    const int builds = form.builds();
    s.finish.setBorderWidth(0.25);
    looks().setCurrent(s);
    // The row follows the style within setCurrent() itself, as no events are processed in between.
    // Only its enabled state changed and not the set of rows, so the form is kept.
    EXPECT_TRUE(form.control(F::borderOpacity)->isEnabled());
    EXPECT_EQ(form.builds(), builds);
}

TEST_F(AppearancePagesViewTest, APickedColourReachesTheStyleAsItsComponents) {
    StyleControls& form = page(Page::edge);
    auto* well = qobject_cast<ColorWell*>(form.control(F::selection));
    ASSERT_TRUE(well);
    // The alpha of 40 is dropped: the style keeps three components, where 255 becomes 1, and the
    // well shows the colour as opaque.
    well->pick(QColor(255, 0, 0, 40));
    EXPECT_EQ(looks().current().finish.selection, Swatch(1, 0, 0));
    EXPECT_EQ(well->color(), QColor(255, 0, 0));
}

TEST_F(AppearancePagesViewTest, ThePriorStyleLastsAcrossTheLookPagesOnly) {
    show();
    // This is a copy, so the preset clicked below does not alter it and the undo can be compared
    // with the complete earlier style.
    const GalleryStyle before = looks().current();
    StyleControls& layout = page(Page::layout);
    ASSERT_EQ(layout.presetButtons().size(), 4u);
    layout.presetButtons()[2]->click();  // "Luftig"
    EXPECT_EQ(layout.presetButtons()[2]->kind(), GlassButton::Kind::prominentGlass);
    // Visiting another look page and coming back must not lose the remembered style.
    page(Page::theme);
    StyleControls& back = page(Page::layout);
    ASSERT_TRUE(back.undoButton()->isEnabled());
    back.undoButton()->click();
    EXPECT_EQ(looks().current(), before);

    page(Page::layout).presetButtons()[0]->click();
    // Goes through the navigation directly because page() expects a look page. Leaving the look
    // pages is what clears the memory, so the undo button is disabled on return.
    switcher->navigation().setPage(Page::behavior);
    QApplication::processEvents();
    EXPECT_FALSE(page(Page::layout).undoButton()->isEnabled());

    // Closing the window forgets it too.
    page(Page::layout).presetButtons()[1]->click();
    view->view().window()->hide();
    view->present();
    QApplication::processEvents();
    // Asked on the edge page although the preset was chosen on the layout page, because the look
    // pages share this memory.
    EXPECT_FALSE(page(Page::edge).model().priorDimensions());
}

TEST_F(AppearancePagesViewTest, ThePreviewDrawsTheEditedStyle) {
    show();
    // Edits to this copy have no effect until setCurrent() hands it back, so both changes arrive
    // as one new style.
    GalleryStyle s = looks().current();
    s.setShowRowTitle(true);
    s.finish.shadow = false;
    looks().setCurrent(s);
    page(Page::theme);
    PanelPreviewView* shown = preview();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->accessibleName(), "Forhåndsvisning av Kompakt rad");
    auto* row = qobject_cast<GalleryContentItem*>(shown->host()->root());
    ASSERT_TRUE(row);
    QStringList names;
    // The row is filled with the preview's own sample titles and not with running applications,
    // and the second item, index 1, is the selected one.
    for (const GalleryItem& item : row->plan().items) names << item.name;
    EXPECT_EQ(names, PanelPreview::titles());
    EXPECT_EQ(row->plan().selection.index, 1);
    // Turning the shadow off leaves the effect in place and makes its colour fully transparent.
    EXPECT_EQ(shown->shadow()->color().alpha(), 0);
    // The drawn panel lets the mouse through, so the preview cannot be operated like the real one.
    EXPECT_TRUE(shown->host()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A new style is a new preview; the grid shows four applications by name.
    s.layout = GalleryStyle::Layout::grid;
    looks().setCurrent(s);
    shown = preview();
    ASSERT_TRUE(shown);
    row = qobject_cast<GalleryContentItem*>(shown->host()->root());
    ASSERT_TRUE(row);
    ASSERT_EQ(row->plan().items.size(), 4u);
    EXPECT_EQ(row->plan().items[0].name, "Finder");
    EXPECT_EQ(row->plan().items[0].detail, "Aktiv nå");
}

TEST_F(AppearancePagesViewTest, TheRowIsMeasuredCircularWhateverIsStored) {
    // Both values must be stored before show() launches the switcher.
    defaults.set("navigation.compact", QStringLiteral("Som før"));
    defaults.set("navigation.compactCenterOnOpen", true);
    show();
    page(Page::theme);
    auto* row = qobject_cast<GalleryContentItem*>(preview()->host()->root());
    ASSERT_TRUE(row);
    // The stored navigation is set aside, since the preview always measures the row as circular,
    // while the stored choice to centre on opening is still followed.
    EXPECT_EQ(row->plan().metrics.navigation, StripMode::circular);
    EXPECT_TRUE(row->plan().centerOnOpen);
}

TEST_F(AppearancePagesViewTest, TheBoardsDrawInPreviewForm) {
    show();
    GalleryStyle s = looks().current();
    s.layout = GalleryStyle::Layout::gallery;
    looks().setCurrent(s);
    page(Page::layout);
    PanelPreviewView* shown = preview();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->accessibleName(), "Forhåndsvisning av Galleri");
    ASSERT_EQ(shown->host()->root()->childItems().size(), 1);
    // A graphics item is not a QObject by itself, so it is turned into a graphics object before
    // the cast. This board is the single child of the root, whereas the focus board further down
    // is the root itself.
    auto* gallery = qobject_cast<WorkspaceBoard*>(shown->host()->root()->childItems()[0]->toGraphicsObject());
    ASSERT_TRUE(gallery);
    EXPECT_TRUE(gallery->context().preview);
    // The preview takes its panel size from the measures the board was laid out with, so the two
    // cannot differ.
    EXPECT_EQ(shown->panelSize(), gallery->context().metrics.size);

    // A new gallery configuration is drawn at once.
    QPointer<QGraphicsObject> before = shown->host()->root();
    GalleryConfiguration config = switcher->library().config();
    // Flipping the setting makes the configuration differ whatever its default is.
    config.thumbnails = !config.thumbnails;
    switcher->library().setConfig(config);
    // No events are processed before this check, so the old root was replaced within setConfig().
    // The preview view around it stays the same object.
    EXPECT_FALSE(before);
    EXPECT_TRUE(shown->host()->root());
    EXPECT_EQ(preview(), shown);

    s.layout = GalleryStyle::Layout::focus;
    looks().setCurrent(s);
    shown = preview();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(qobject_cast<FocusBoard*>(shown->host()->root()));
}

TEST_F(AppearancePagesViewTest, AtActualSizeThePanelIsNotScaled) {
    page(Page::theme);
    PanelPreviewView* fitted = preview();
    ASSERT_TRUE(fitted);
    EXPECT_FALSE(fitted->scrollArea());
    view->view().detailView()->previewPane()->actualSizeButton()->click();
    // The button swaps the pane's content, so the view has to be fetched again; the fitted one has
    // no scroll area and this one does.
    PanelPreviewView* actual = preview();
    ASSERT_TRUE(actual && actual->scrollArea());
    // Both the view and its host report 1, so neither of them scales the panel on its own.
    EXPECT_EQ(actual->scale(), 1);
    EXPECT_EQ(actual->host()->scale(), 1);
}

// Checks only that each image could be saved; how the pages look is left to whoever opens the
// files.
TEST_F(AppearancePagesViewTest, ScreenshotsOfTheLookPages) {
    const std::pair<Page, const char*> pages[] = {{Page::layout, "settings-layout"},
                                                  {Page::theme, "settings-theme"},
                                                  {Page::edge, "settings-edge"},
                                                  {Page::labels, "settings-labels"}};
    for (const auto& [p, name] : pages) {
        page(p);
        screenshot(QString::fromUtf8(name));
    }
    const std::pair<GalleryStyle::Layout, const char*> layouts[] = {{GalleryStyle::Layout::row, "preview-row"},
                                                                    {GalleryStyle::Layout::grid, "preview-grid"},
                                                                    {GalleryStyle::Layout::gallery, "preview-gallery"},
                                                                    {GalleryStyle::Layout::focus, "preview-focus"}};
    // The layout shots are taken on one page with the preview expanded once beforehand, and each
    // style starts from the current one, so only the layout differs between them.
    page(Page::layout);
    view->view().detailView()->previewPane()->expandButton()->click();
    for (const auto& [layout, name] : layouts) {
        GalleryStyle s = looks().current();
        s.layout = layout;
        looks().setCurrent(s);
        // The helper processes events before it draws, so the preview for the new layout is in
        // place by then.
        screenshot(QString::fromUtf8(name));
    }
}

}  // namespace
}  // namespace ovinta::test
