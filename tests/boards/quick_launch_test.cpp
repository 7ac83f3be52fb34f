// The Galleri board's app shortcuts tile: the empty state, dividers and the add button, the
// glyph sides, opening, adding after the settings page, and scrolling when the row is too long.
#include "board_fixture.h"
#include "boards/views/quick_launch.h"
#include "boards/views/tile_scroll_item.h"
#include "panel/views/widget_glyph.h"

namespace ovinta::test {
namespace {

const QUrl kalender = QUrl::fromLocalFile(QStringLiteral("/System/Applications/Calendar.app"));
const QUrl xcode = QUrl::fromLocalFile(QStringLiteral("/Applications/Xcode.app"));

class QuickLaunchTest : public TileSceneTest {
protected:
    // The fixture's environment is handed over at the moment of the call. A test that changes an
    // override therefore sets it first and calls row() again to get a tile that shows it.
    QuickLaunch* row(QSizeF size = QSizeF(600, 72), double iconSize = 48) {
        return show(new QuickLaunch(*host, *library, iconSize, environment,
                                    std::make_shared<FileIconCache>(&mac.workspace()), size));
    }
};

TEST_F(QuickLaunchTest, AnEmptyListIsOneTitledAddButton) {
    setApps({});
    QuickLaunch* q = row();
    ASSERT_TRUE(q->addButton());
    EXPECT_TRUE(q->shortcuts().empty());
    EXPECT_TRUE(q->dividers().empty());
    EXPECT_EQ(texts(q->addButton()), QStringList{QStringLiteral("Legg til en app")});
    const auto labels = all<TileLabelItem>(q->addButton());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->look().symbol, QStringLiteral("plus"));
}

TEST_F(QuickLaunchTest, OneAppHasNoLeadingDividerAndEndsWithTheAddButton) {
    setApps({kalender});
    QuickLaunch* q = row();
    ASSERT_EQ(q->shortcuts().size(), 1u);
    EXPECT_FALSE(q->shortcuts()[0].divider);
    // The shortcut itself reports no divider, so the one line counted here is the one between the
    // app and the add button. The position check below confirms it: the button lies to the right
    // of the line.
    ASSERT_EQ(q->dividers().size(), 1u);
    ASSERT_TRUE(q->addButton());
    EXPECT_TRUE(texts(q->addButton()).isEmpty()) << "icon only";
    EXPECT_EQ(q->addButton()->accessibilityLabel(), QStringLiteral("Legg til en app"));
    EXPECT_DOUBLE_EQ(q->addButton()->size().width(), 32);
    EXPECT_GT(q->addButton()->pos().x(), q->dividers()[0].x());
    EXPECT_EQ(texts(q->shortcuts()[0].button), QStringList{QStringLiteral("Calendar")});
    EXPECT_TRUE(q->shortcuts()[0].button->toolTip().isEmpty());
    click(q->shortcuts()[0].button);
    // The host records each call as a word and its argument, so a click that opened twice would
    // fail here as well as one that did nothing.
    EXPECT_EQ(host->calls, QStringList{QStringLiteral("open ") + kalender.toString()});
}

TEST_F(QuickLaunchTest, ItemsShareTheRowAndTheirGlyphsFollowTheOverrides) {
    setApps({kalender, xcode});
    QuickLaunch* q = row();
    ASSERT_EQ(q->shortcuts().size(), 2u);
    EXPECT_TRUE(q->shortcuts()[1].divider);
    EXPECT_FALSE(q->placement().scrolls);
    EXPECT_DOUBLE_EQ(q->shortcuts()[0].button->size().width(), q->shortcuts()[1].button->size().width());
    EXPECT_DOUBLE_EQ(q->shortcuts()[0].glyph->geometry().side, 48);

    environment.widgetSizing = WidgetSizing(64, std::nullopt, std::nullopt);
    // The override asks for 64 but the row's height allows only 56, the same limit that the layout
    // test finds for iconSide. The app list is unchanged, so the override alone makes the
    // difference from 48.
    EXPECT_DOUBLE_EQ(row()->shortcuts()[0].glyph->geometry().side, 56);
    // The third value is the gap. Without it the two items share the 600 points between them and
    // grow; with it each keeps its own, narrower width.
    environment.widgetSizing = WidgetSizing(std::nullopt, std::nullopt, 30);
    QuickLaunch* spaced = row();
    EXPECT_LT(spaced->shortcuts()[0].button->size().width(), q->shortcuts()[0].button->size().width())
        << "with a gap each item keeps its own width";
}

TEST_F(QuickLaunchTest, AddingAsksForTheGallerySettingsBeforeThePicker) {
    setApps({kalender});
    QuickLaunch* q = row();
    // Left unset until the settings are asked for. An empty optional never equals 0, so the check
    // also fails if the settings page is not requested at all.
    std::optional<std::size_t> requestsThen;
    host->onShowSettings = [&] { requestsThen = chooser.requests().size(); };
    // The answer has to be queued before the click, because the checks straight after it expect
    // the picker to have returned Xcode.
    chooser.enqueue({xcode});
    click(q->addButton());
    EXPECT_EQ(requestsThen, 0u);
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_EQ(library->config().apps, (QList<QUrl>{kalender, xcode}));
    // The same tile is asked again without being rebuilt, so it must have picked up the library's
    // new list by itself.
    EXPECT_EQ(q->shortcuts().size(), 2u) << "it follows the library";
}

TEST_F(QuickLaunchTest, TooManyAppsScrollSideways) {
    QList<QUrl> apps;
    for (int i = 0; i < 12; ++i) apps << QUrl::fromLocalFile(QStringLiteral("/Applications/Program %1.app").arg(i));
    setApps(apps);
    QuickLaunch* q = row(QSizeF(400, 72));
    EXPECT_TRUE(q->placement().scrolls);
    ASSERT_TRUE(q->scroller());
    EXPECT_TRUE(q->scroller()->showsIndicators());
    EXPECT_GT(q->scroller()->scroll().maxOffset().x(), 0);
    // The two 400s cancel out: the button's right edge must lie 57 points past rowWidth(400). The
    // button takes 32 of these, and the other 25 equal a divider of 1 with 12 on either side. The
    // button is thus placed after the scrolled area and stays in reach however long the row is.
    EXPECT_DOUBLE_EQ(q->addButton()->pos().x() + 32, 400 - (400 - QuickLaunchLayout::rowWidth(400) - 57));
}

}  // namespace
}  // namespace ovinta::test
