// The quit module's rows: which of the session's applications are listed, their names, the
// preview's examples, the row's icon and the wide layout's fit.
#include "board_fixture.h"
#include "boards/quit_app_list.h"

namespace ovinta::test {
namespace {

// Passed to rows() as the caller's own process identifier, which must be left out of the list. The
// third application below carries it.
const qint32 own = 900;

// Each rejected entry breaks one rule: Finder by its bundle identifier, 900 as the caller itself,
// 502 and 503 by activation policy, 504 by its final flag, then a process identifier of 0 and a
// null pointer. A missing bundle identifier or name is no reason to drop an application, so 505
// and 506 stay.
TEST(QuitAppListTest, OnlyApplicationsThatMayBeQuitAreListedInOrder) {
    const std::vector<RunningApplicationPtr> apps = {
        FakeApp::make(301, QStringLiteral("com.apple.finder"), QStringLiteral("Finder")),
        FakeApp::make(501, QStringLiteral("com.apple.Safari"), QStringLiteral("Safari")),
        FakeApp::make(own, QStringLiteral("no.ovinta.Ovinta"), QStringLiteral("Ovinta")),
        FakeApp::make(502, QStringLiteral("no.example.menu"), QStringLiteral("Meny"), ActivationPolicy::accessory),
        FakeApp::make(503, QStringLiteral("no.example.daemon"), QStringLiteral("Tjeneste"), ActivationPolicy::prohibited),
        FakeApp::make(504, QStringLiteral("no.example.gone"), QStringLiteral("Borte"), ActivationPolicy::regular, true),
        FakeApp::make(0, QStringLiteral("no.example.zero"), QStringLiteral("Null")),
        FakeApp::make(505, std::nullopt, QStringLiteral("Uten pakke")),
        FakeApp::make(506, QStringLiteral("no.example.nameless"), std::nullopt),
        nullptr,
    };
    QStringList listed;
    for (const auto& row : QuitAppList::rows(apps, own)) {
        listed << row.id + QLatin1Char(' ') + row.name;
        ASSERT_TRUE(row.target);
        // The identifier is the process identifier as decimal text. Comparing it with the target
        // catches a row whose button would act on another application than the one it names.
        EXPECT_EQ(QString::number(row.target->application()->processIdentifier()), row.id);
    }
    // The survivors keep the order of the input, and the one without a name is shown as "App".
    EXPECT_EQ(listed, (QStringList{QStringLiteral("501 Safari"), QStringLiteral("505 Uten pakke"), QStringLiteral("506 App")}));

    // Both of these are filtered out, so a list that is not empty going in can still give no rows.
    const std::vector<RunningApplicationPtr> finderAndSelf = {apps[0], apps[2]};
    EXPECT_TRUE(QuitAppList::rows(finderAndSelf, own).empty());
    EXPECT_EQ(QuitAppList::emptyText(), QStringLiteral("Ingen apper å avslutte"));
}

TEST(QuitAppListTest, PreviewListsTheExamplesButTheFirstWithoutTargets) {
    QStringList names;
    for (const auto& row : QuitAppList::previewRows(nullptr)) {
        names << row.name;
        // A preview row has a name to draw but nothing behind it to quit, so code that handles a
        // row must cope with an empty target.
        EXPECT_FALSE(row.target);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Safari"), QStringLiteral("Xcode"), QStringLiteral("Terminal"),
                                  QStringLiteral("Musikk")}));
}

// With padding 4 a row of 36 leaves 36 - 2 * 4 = 28, which wins over the 40 asked for. Without
// overrides a row of 30 gives 24, so 3 points go on either side. A row of 10 would leave 4 by that
// measure and is raised to 12, while a row of 60 stops at 29.
TEST(QuitAppListTest, IconFitsTheRowAndNeverGoesBelowTwelve) {
    struct Case {
        WidgetSizing sizing;
        double height, side;
    } cases[] = {{WidgetSizing(40, 4, std::nullopt), 36, 28}, {{}, 30, 24}, {{}, 10, 12}, {{}, 60, 29}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(QuitAppList::iconSide(c.sizing, c.height), c.side) << c.height;
}

TEST(QuitAppListTest, WideLayoutNeedsRoomForTheNameAndBothButtons) {
    // Name, 8, "Avslutt", 8 and the 23-point force button.
    EXPECT_TRUE(QuitAppList::wideFits(100, 60, 199));
    // The sum is 100 + 8 + 60 + 8 + 23 = 199. An exact fit counts as fitting, and half a point
    // less does not.
    EXPECT_FALSE(QuitAppList::wideFits(100, 60, 198.5));
    EXPECT_EQ(QuitAppList::optionsLabel(QStringLiteral("Safari")), QStringLiteral("Avslutningsvalg for Safari"));
    EXPECT_EQ(QuitAppList::forceLabel(QStringLiteral("Safari")), QStringLiteral("Tving avslutning av Safari"));
    EXPECT_EQ(QuitAppList::quitLabel(QStringLiteral("Safari")), QStringLiteral("Avslutt Safari"));
}

}  // namespace
}  // namespace ovinta::test
