/*
 * Follows a launcher search from typed text or a button on the bar to the result list, the
 * selected row, the panel height and the final choice. Rules are stored and applications scanned
 * first, then a model is made over the launcher and a gallery of favourites. The model asks for
 * its height through the resize hook, and the tests read those requests from heights. Choices go
 * on to the launcher, whose panel closes when a rule has been started and stays open when a bar
 * file fails to load.
 */
#include "launcher/launcher_model.h"

#include "app/switcher_fixture.h"
#include "launcher/launcher_disk_fixture.h"
#include "launcher/app_launcher.h"
#include "model/gallery_configuration.h"
#include "runtime/json_coding.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

// Inline, because the hot-key tests define the same function and identical inline definitions may
// be linked into one program.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta::test {
namespace {

// A search over the simulated Mac's applications, on a disk of its own, with stored rules.
class LauncherModelTest : public LauncherDiskTest {
protected:
    // Gives the searches a second application whose title begins with Safari, beside the Safari
    // that is already there.
    LauncherModelTest() {
        SimDisk::writeBundle(path("Applications/Safari Teknologi.app"), QStringLiteral("Safari Teknologi"), {});
        runtime.runUntilIdle();
    }
    QString path(const char* relative) const { return disk.filePath(QString::fromUtf8(relative)); }
    // Each on a key of its own, so that no two collide.
    AutomationRule rule(const char* name) {
        AutomationRule r = keyboardRule(KeyBinding::Scope::global);
        r.name = QString::fromUtf8(name);
        r.binding.key = ShortcutOptions::Key{nextKey++, QStringLiteral("K")};
        return r;
    }
    // Launches with `rules` stored and the applications scanned, the panel shown.
    AppLauncher& scanned(const std::vector<AutomationRule>& rules = {}) {
        // Stored ahead of launch(), so that the launcher has the rules from its start.
        defaults.set(QStringLiteral("automations.rules.v1"), *encodeJson(rules));
        launch();
        // The scan is drained before the panel is presented, so a test starts with the
        // applications in place.
        launcher->refresh(true);
        runtime.runUntilIdle();
        launcher->present();
        runtime.runUntilIdle();
        return *launcher;
    }
    // Needs the launcher that scanned() starts. Each call destroys the model made before it, so
    // references to the earlier one must not be used afterwards, while heights keeps what it has
    // gathered.
    LauncherModel& model(const GalleryConfiguration& gallery = {}) {
        current = std::make_unique<LauncherModel>(*launcher, gallery);
        current->resize = [this](double h) { heights.push_back(h); };
        return *current;
    }
    static QStringList titles(const LauncherModel& m) {
        QStringList out;
        for (const auto& r : m.results()) out << r.title();
        return out;
    }
    // Looks the button up by its filter, not its position. With no match there is nothing to refer
    // to, so it throws, which GoogleTest reports as a failure of the test.
    const LauncherButton& button(LauncherScope scope) const {
        for (const auto& b : current->buttons())
            if (b.id == LauncherShortcut::filter(scope)) return b;
        throw std::logic_error("no such button");
    }
    QStringList applicationNames() const {
        QStringList out;
        for (const auto& item : launcher->applications()) out << item.name;
        return out;
    }
    // An unknown name marks the test as failed but lets it run on with an empty URL.
    QUrl applicationURL(const QString& name) const {
        for (const auto& item : launcher->applications())
            if (item.name == name) return item.url;
        ADD_FAILURE() << "no application " << name.toStdString();
        return {};
    }
    bool panelVisible() const { return launcher->panel() && launcher->panel()->isVisible(); }

    std::int64_t nextKey = 40;
    // Refers to the inherited launcher; as a member of the derived class it is destroyed before
    // the base's members are.
    std::unique_ptr<LauncherModel> current;
    std::vector<double> heights;
};

TEST_F(LauncherModelTest, CollapsedUntilTypedAndTheHeightsFollowTheResults) {
    scanned();
    LauncherModel& m = model();
    EXPECT_FALSE(m.expanded());
    EXPECT_TRUE(m.results().empty());
    EXPECT_EQ(m.height(), 56);
    EXPECT_TRUE(heights.empty());  // no search at creation

    // One calculation takes 175, a search without results 217 and the long browsing list 463. A
    // single space already lists everything, while the empty text collapses the panel to 56 again.
    struct Case {
        const char* query;
        double height;
    } cases[] = {{"2+2", 175}, {"zzzqqq", 217}, {" ", 463}, {"", 56}};
    for (const Case& c : cases) {
        m.setQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(m.height(), c.height) << c.query;
        ASSERT_FALSE(heights.empty());
        EXPECT_EQ(heights.back(), c.height) << c.query;
    }
    // Setting the same text again searches nothing.
    const auto calls = heights.size();
    // The last case left the query empty, so this is the same text.
    m.setQuery(QString());
    EXPECT_EQ(heights.size(), calls);
}

TEST_F(LauncherModelTest, ACalculationStandsAloneUnlessTheAppsFilterIsOn) {
    // The rule's name contains the query, so it would be listed if a calculation did not push
    // other results aside.
    scanned({rule("2+2 regel")});
    LauncherModel& m = model();
    m.setQuery(QStringLiteral("2+2"));
    EXPECT_EQ(titles(m), QStringList{QStringLiteral("4")});
    ASSERT_TRUE(m.results().front().asCalculation());

    // This filter switches the arithmetic off, and no application matches 2+2, which leaves the
    // height for no results.
    m.activate(button(LauncherScope::apps));
    EXPECT_EQ(m.active(), LauncherShortcut::filter(LauncherScope::apps));
    EXPECT_TRUE(m.results().empty());
    EXPECT_EQ(m.height(), 217);

    // "Matte" answers only arithmetic.
    m.activate(button(LauncherScope::math));
    EXPECT_EQ(titles(m), QStringList{QStringLiteral("4")});
    m.setQuery(QStringLiteral("safari"));
    EXPECT_EQ(m.active(), LauncherShortcut::filter(LauncherScope::math));  // a filter survives typing
    EXPECT_TRUE(m.results().empty());
    EXPECT_EQ(heights.back(), 217);
}

TEST_F(LauncherModelTest, ExactTitlesMoveToTheFrontInTheirOrder) {
    scanned({rule("Safari hjelp"), rule("SAFARI")});
    LauncherModel& m = model();
    m.setQuery(QStringLiteral("safari"));
    // Applications come before rules, and titles equal to the query apart from case come before
    // both. Safari and SAFARI thus pass Safari Teknologi and Safari hjelp, and keep their own
    // order of application, then rule.
    EXPECT_EQ(titles(m), (QStringList{QStringLiteral("Safari"), QStringLiteral("SAFARI"),
                                      QStringLiteral("Safari Teknologi"), QStringLiteral("Safari hjelp")}));
    // Rules alone under their filter; words in any order, diacritics ignored.
    m.setQuery(QStringLiteral("hjélp  safari"));
    EXPECT_EQ(titles(m), QStringList{QStringLiteral("Safari hjelp")});
    m.activate(button(LauncherScope::rules));
    EXPECT_EQ(titles(m), QStringList{QStringLiteral("Safari hjelp")});
}

TEST_F(LauncherModelTest, BrowsingListsFavouritesThenRulesThenApplicationsOncePerPath) {
    scanned({rule("Rydd")});
    const QUrl safari = applicationURL(QStringLiteral("Safari"));
    QFile document(path("Notat.txt"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    GalleryConfiguration gallery;
    // The same application through "." is one location; the favourite's row wins.
    gallery.apps = {QUrl::fromLocalFile(QFileInfo(safari.toLocalFile()).path() + QStringLiteral("/./Safari.app"))};
    gallery.files = {QUrl::fromLocalFile(document.fileName())};
    LauncherModel& m = model(gallery);
    // Both the application and the document count as favourites.
    ASSERT_EQ(m.favorites().size(), 2u);

    // A step on a collapsed panel opens the list without any query, and this is what browsing()
    // tells.
    m.step(1);
    EXPECT_TRUE(m.browsing());
    EXPECT_EQ(m.index(), 0);
    QStringList expected{QStringLiteral("Safari"), QStringLiteral("Notat.txt"), QStringLiteral("Rydd")};
    for (const QString& name : applicationNames())
        if (name != QStringLiteral("Safari")) expected << name;
    EXPECT_EQ(titles(m), expected);
    // The URL still has the "." in it, so the row kept is the favourite's and not the scanned
    // application's.
    EXPECT_EQ(m.results().front().asItem()->url, gallery.apps.front());

    // Spaces list the same.
    m.setQuery(QStringLiteral("  "));
    EXPECT_FALSE(m.browsing());
    EXPECT_EQ(titles(m), expected);

    // The apps filter keeps only favourites that are applications.
    m.activate(button(LauncherScope::apps));
    // The rule is gone as well: straight after the favourite comes the first scanned application.
    EXPECT_EQ(titles(m).mid(0, 2), (QStringList{QStringLiteral("Safari"), applicationNames().front()}));
    EXPECT_FALSE(titles(m).contains(QStringLiteral("Notat.txt")));
    m.activate(button(LauncherScope::gallery));
    EXPECT_EQ(titles(m), (QStringList{QStringLiteral("Safari"), QStringLiteral("Notat.txt")}));
}

TEST_F(LauncherModelTest, ArrowsOpenTheListAndWrap) {
    scanned();
    LauncherModel& down = model();
    // The first step down opens the list on row 0 instead of moving past it.
    down.step(1);
    EXPECT_EQ(down.index(), 0);
    const int last = int(down.results().size()) - 1;
    // At least three rows, so that a wrap to the end differs from a move to the neighbouring row.
    ASSERT_GT(last, 1);
    down.step(-1);
    EXPECT_EQ(down.index(), last);
    down.step(1);
    EXPECT_EQ(down.index(), 0);

    // Replaces the model behind down, which is not used from here on; last is a plain number and
    // stays valid.
    LauncherModel& up = model();
    // Opening upwards starts on the last row.
    up.step(-1);
    EXPECT_TRUE(up.expanded());
    EXPECT_EQ(up.index(), last);
    up.step(1);
    EXPECT_EQ(up.index(), 0);

    // No results: the list opens and nothing moves.
    up.setQuery(QStringLiteral("zzzqqq"));
    up.step(1);
    EXPECT_EQ(up.index(), 0);
}

TEST_F(LauncherModelTest, ARuleRunsOnTheSecondChoiceWithNothingInBetween) {
    const AutomationRule rydd = rule("Rydd");
    AppLauncher& l = scanned({rydd});
    ASSERT_EQ(l.actions().size(), 1u);
    LauncherModel& m = model();
    m.setQuery(QStringLiteral("rydd"));
    ASSERT_EQ(titles(m), QStringList{QStringLiteral("Rydd")});

    // The first choice only asks: the action is held as the confirmation and the panel stays open.
    m.choose();
    EXPECT_EQ(m.confirmation(), l.actions().front());
    EXPECT_TRUE(panelVisible());
    // A move or a keystroke in between cancels; the next choice only asks again.
    m.step(1);
    EXPECT_FALSE(m.confirmation());
    m.choose();
    // The trailing space still finds the rule, so it is the changed text and not a changed result
    // that cancels.
    m.setQuery(QStringLiteral("rydd "));
    EXPECT_FALSE(m.confirmation());
    m.choose();
    EXPECT_TRUE(m.confirmation());
    EXPECT_TRUE(panelVisible());
    // The second choice in a row runs the rule, and the panel closes.
    m.choose();
    EXPECT_FALSE(l.loadFailed());
    EXPECT_FALSE(panelVisible());
}

TEST_F(LauncherModelTest, ARulePickedOnTheBarRunsOnOneChoice) {
    const AutomationRule rydd = rule("Rydd");
    AppLauncher& l = scanned({rydd, rule("Annen")});
    // Put on the bar before the model is made, so that the model has exactly these two buttons.
    l.setShortcuts({LauncherShortcut::filter(LauncherScope::apps), LauncherShortcut::rule(rydd.id)});
    LauncherModel& m = model();
    ASSERT_EQ(m.buttons().size(), 2u);
    const LauncherButton& pinned = m.buttons()[1];
    ASSERT_TRUE(pinned.available);

    // Pressing the button already counts as the first of the two choices: the rule stands alone in
    // the list with its confirmation set, so one choose() is enough.
    m.activate(pinned);
    EXPECT_EQ(titles(m), QStringList{QStringLiteral("Rydd")});
    EXPECT_TRUE(m.confirmation());
    // Again: the normal search.
    m.activate(pinned);
    EXPECT_FALSE(m.active());
    EXPECT_FALSE(m.expanded());
    // Typing drops the rule choice.
    m.activate(pinned);
    // Unlike a filter, which survives typing, a picked rule is dropped and the search covers both
    // rules again.
    m.setQuery(QStringLiteral("annen"));
    EXPECT_FALSE(m.active());
    EXPECT_EQ(titles(m), QStringList{QStringLiteral("Annen")});

    m.activate(pinned);
    m.choose();
    EXPECT_FALSE(l.loadFailed());
    EXPECT_FALSE(panelVisible());
}

TEST_F(LauncherModelTest, AFailingBarFileGrowsThePanelUntilTheNextKeystroke) {
    AppLauncher& l = scanned();
    // Borte.txt is never written to the disk, so loading it has to fail.
    l.setShortcuts({LauncherShortcut::file(QUrl::fromLocalFile(path("Borte.txt")))});
    LauncherModel& m = model();
    ASSERT_EQ(m.buttons().size(), 1u);
    m.activate(m.buttons().front());
    // The failure leaves no active choice, but the panel opens to 217 with an empty query and
    // stays visible.
    EXPECT_TRUE(l.loadFailed());
    EXPECT_FALSE(m.active());
    EXPECT_TRUE(m.expanded());
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.back(), 217);
    EXPECT_TRUE(panelVisible());
    // A changed query clears the failure, even when it finds nothing.
    m.setQuery(QStringLiteral("zzzqqq"));
    EXPECT_FALSE(l.loadFailed());

    // One that can't be pressed does nothing.
    LauncherButton off = m.buttons().front();
    // Changed on a copy; the model's own button stays as it was.
    off.available = false;
    heights.clear();
    m.activate(off);
    EXPECT_TRUE(heights.empty());
}

TEST_F(LauncherModelTest, RefreshKeepsTheSelectedResult) {
    AppLauncher& l = scanned({rule("Safari regel")});
    LauncherModel& m = model();
    m.setQuery(QStringLiteral("safari"));
    ASSERT_EQ(titles(m).at(1), QStringLiteral("Safari Teknologi"));
    m.step(1);
    // Copied as text before the list is rebuilt, since row numbers and the results themselves
    // change.
    const QString kept = m.results()[1].id();

    // A new application ranks first; the selection follows its result.
    SimDisk::writeBundle(path("Applications/Safari Beta.app"), QStringLiteral("Safari Beta"), {});
    // The launcher has to finish its scan before the model refreshes, or the model would still
    // search the old applications. Safari Beta then comes in at row 1 and pushes the selected
    // Safari Teknologi from row 1 to row 2.
    l.refresh(true);
    runtime.runUntilIdle();
    m.refresh();
    EXPECT_EQ(m.index(), 2);
    EXPECT_EQ(m.results()[std::size_t(m.index())].id(), kept);

    // Gone: row 0.
    QDir(path("Applications/Safari Teknologi.app")).removeRecursively();
    l.refresh(true);
    runtime.runUntilIdle();
    m.refresh();
    // With its id no longer among the results, the selection goes back to the top instead of
    // keeping number 2.
    EXPECT_EQ(m.index(), 0);

    // A rule awaiting confirmation keeps the list as it is.
    m.setQuery(QStringLiteral("regel"));
    m.choose();
    ASSERT_TRUE(m.confirmation());
    // Emptied so that a height asked for by the refresh itself would show.
    heights.clear();
    m.refresh();
    EXPECT_TRUE(m.confirmation());
    EXPECT_TRUE(heights.empty());
}

TEST_F(LauncherModelTest, ResetClearsChoiceBrowsingAndQuery) {
    scanned();
    LauncherModel& m = model();
    // A filter survives typing, so this choice and the query are both still set when reset() is
    // called.
    m.activate(button(LauncherScope::gallery));
    m.setQuery(QStringLiteral("sa"));
    m.reset();
    EXPECT_FALSE(m.active());
    EXPECT_TRUE(m.query().isEmpty());
    EXPECT_FALSE(m.expanded());
    EXPECT_EQ(heights.back(), 56);
    // Browsing is opened by an arrow and has no query to clear, so the second reset covers that
    // state by itself.
    m.step(1);
    m.reset();
    EXPECT_FALSE(m.browsing());
    EXPECT_EQ(heights.back(), 56);
}

}  // namespace
}  // namespace ovinta::test
