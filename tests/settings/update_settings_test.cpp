// The updates page as a model over the update wrapper and the simulated updater.
#include "app/switcher_fixture.h"
#include "settings/app_updates.h"
#include "settings/update_settings.h"

#include <QTimeZone>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// What the page reads when it is made, such as the bundle, the updater's failure and `version`,
// has to be arranged before the first call to `page()`. To have it read again, a test resets
// `model` and calls `page()` once more.
class UpdateSettingsTest : public SwitcherTest {
protected:
    UpdateSettings& page() {
        if (!switcher) launch();
        if (!model) {
            // A copy of the switcher's context with two fields replaced: the version under test,
            // and a handler that notes the links in `opened` so that no browser starts.
            SettingsContext context = switcher->settingsContext();
            context.brand.version = version;
            context.openURL = [this](const QUrl& url) { opened << url.toString(); };
            model = std::make_unique<UpdateSettings>(context);
        }
        return *model;
    }
    // Needs a launched switcher, so call it after `page()` or `launch()`.
    UpdaterController& controller() { return *switcher->updates().controller(); }
    // The model goes before the base fixture takes down the switcher whose context it was built
    // from.
    ~UpdateSettingsTest() override { model.reset(); }
    QString version = QStringLiteral("1.0.0");
    QStringList opened;
    std::unique_ptr<UpdateSettings> model;
};

TEST_F(UpdateSettingsTest, WithoutAFeedTheSettingsAreOffAndPointToTheMakersEdition) {
    // Removed before `page()` launches the switcher; afterwards the updater would already have
    // been set up with the feed.
    bundle.removeInfoValue("SUFeedURL");
    UpdateSettings& p = page();
    EXPECT_FALSE(p.settingsEnabled());
    EXPECT_FALSE(p.checkEnabled());
    EXPECT_FALSE(p.checks());
    EXPECT_FALSE(p.installs());
    EXPECT_EQ(p.lastCheck(), "Aldri");
    EXPECT_EQ(p.footer(), "Automatiske oppdateringer er tilgjengelige i utgaven fra https://ovinta.invalid.");
    // With the settings off, both calls must pass without effect. No activation shows that the
    // check stopped before bringing the app forward.
    p.check();
    p.setChecks(true);
    EXPECT_EQ(journal.count("app.activate"), 0);
}

TEST_F(UpdateSettingsTest, AFailedStartShowsItsErrorVerbatim) {
    updater.setStartFailure(QStringLiteral("Feeden kunne ikke leses."));
    UpdateSettings& p = page();
    EXPECT_FALSE(p.settingsEnabled());
    EXPECT_EQ(p.footer(), "Feeden kunne ikke leses.");
}

TEST_F(UpdateSettingsTest, InstallsFollowTheChecks) {
    UpdateSettings& p = page();
    ASSERT_TRUE(p.settingsEnabled());
    EXPECT_EQ(p.footer(), "Ovinta spør før installasjon med mindre du slår på automatisk installasjon.");
    // Checks off: installing is off and cannot be turned on here.
    EXPECT_FALSE(p.installsEnabled());
    // The call is dropped and not saved for later: the controller's own value stays false.
    p.setInstalls(true);
    EXPECT_FALSE(controller().automaticallyDownloadsUpdates());
    // Turned on by other means while checks are off: still shown off.
    controller().setAutomaticallyDownloadsUpdates(true);
    // The page shows installing as on only when checks are on too, though the controller now says
    // true. Turning the checks on below brings the value out without another call to
    // `setInstalls`.
    EXPECT_FALSE(p.installs());
    p.setChecks(true);
    EXPECT_TRUE(p.checks());
    EXPECT_TRUE(p.installsEnabled());
    EXPECT_TRUE(p.installs());
    // Checks off: installing goes first.
    QStringList order;
    QObject::connect(&controller(), &UpdaterController::automaticallyDownloadsUpdatesChanged, [&] { order << "installs"; });
    QObject::connect(&controller(), &UpdaterController::automaticallyChecksForUpdatesChanged, [&] { order << "checks"; });
    // Installing is turned off before the checks, so the controller is at no point left installing
    // without checking. The listeners were connected just above and record this one change alone.
    p.setChecks(false);
    EXPECT_EQ(order, QStringList({"installs", "checks"}));
    EXPECT_FALSE(controller().automaticallyDownloadsUpdates());
    p.setChecks(true);
    p.setInstalls(true);
    EXPECT_TRUE(p.installs());
    p.setInstalls(false);
    EXPECT_FALSE(p.installs());
}

TEST_F(UpdateSettingsTest, ACheckActivatesFirstAndClicksWhileCheckingDoNothing) {
    UpdateSettings& p = page();
    ASSERT_TRUE(p.checkEnabled());
    p.check();
    EXPECT_EQ(journal.count("app.activate"), 1);
    EXPECT_FALSE(p.checkEnabled());
    // The first check is still running, so this call neither activates the app nor starts another
    // one; both counts stay at 1.
    p.check();
    EXPECT_EQ(journal.count("app.activate"), 1);
    EXPECT_EQ(updater.controller()->checkCount(), 1);
    // Two seconds of simulated time let the simulated updater finish, after which the button works
    // again and the date replaces "Aldri".
    runtime.advance(2s);
    runtime.runUntilIdle();
    EXPECT_TRUE(p.checkEnabled());
    EXPECT_NE(p.lastCheck(), "Aldri");
}

TEST(UpdateSettingsFormatTest, TheLastCheckInTheLocalesOwnOrder) {
    const QDateTime date(QDate(2026, 3, 5), QTime(14, 7), QTimeZone::utc());
    struct Case {
        const char* locale;
        const char* expected;
    };
    // A fixed UTC date and explicit locales keep the result independent of the machine. 14:07
    // becomes 2:07 PM in the American form, with a narrow no-break space (U+202F) before PM, so an
    // ordinary space would not match.
    for (const Case& c : {Case{"nb_NO", "5. mar., 14:07"}, Case{"en_US", "Mar 5, 2:07\u202fPM"}, Case{"de_DE", "5. März, 14:07"}}) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(UpdateSettings::formatCheckDate(date, QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.expected));
    }
}

TEST_F(UpdateSettingsTest, WhatIsNewAndTheLinks) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Changes.txt");
    auto write = [&](const QByteArray& bytes) {
        // `ASSERT_TRUE` leaves through a plain return, so the lambda must return nothing, and a
        // failed open ends the lambda but not the test.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    launch();
    EXPECT_FALSE(page().changes());
    // The reset makes the next `page()` build a new model, which then finds the resource added
    // below.
    model.reset();
    write("Raskere ⌘Tab.\nNy Om-side.\n");
    bundle.addResource("Changes", "txt", path);
    EXPECT_EQ(page().changes(), "Raskere ⌘Tab.\nNy Om-side.\n");
    model.reset();
    // The byte E6 is "æ" in Latin-1 but is not valid UTF-8 when followed by "s". Such a file
    // counts as no text at all, instead of being shown with replacement characters. The path is
    // already registered, so rewriting the file is enough.
    write("R\xe6skere\n");
    EXPECT_FALSE(page().changes());
    page().openChangelog();
    page().openReleases();
    EXPECT_EQ(opened, QStringList({"https://ovinta.invalid/endringer", "https://ovinta.invalid/versjoner"}));
}

TEST_F(UpdateSettingsTest, AnEmptyVersionLeavesThePrefixAlone) {
    // Cleared before the first `page()`, which copies the version into the context.
    version.clear();
    EXPECT_EQ(page().versionLine(), "Versjon ");
}

}  // namespace
}  // namespace ovinta::test
