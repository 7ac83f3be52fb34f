// The rules page as plain state over a real store: layouts, sections, rows and what each action
// writes.
#include "settings/automation_settings.h"

#include "automation/store_fixture.h"
#include "settings/date_text.h"

namespace ovinta::test {
namespace {

using Trigger = AutomationRule::Trigger;
using Kind = ActionStep::Kind;

// Checks the rules page's model against a store launched with a chosen set of rules. page() starts
// the store, builds the model over it and hands it out; tests then act on the model and read the
// result from the store, the defaults or the recorded bindings. Access to the keyboard permission
// is replaced by three callbacks: one reads trusted, the other two count in requests and
// refreshes. Drafts stay in the model's editor until saved, so several tests check that the store
// is unchanged after an action that only opens something.
class AutomationSettingsTest : public StoreTest {
protected:
    // Each call replaces the model of the call before, so a reference from an earlier call must
    // not be used after the next one. The launch comes first because the model is built on the
    // store.
    AutomationSettings& page(const std::vector<AutomationRule>& rules) {
        launchWith(rules);
        settings = std::make_unique<AutomationSettings>(
            *store, defaults,
            AutomationSettings::Access{[this] { return trusted; }, [this] { ++requests; }, [this] { ++refreshes; }});
        return *settings;
    }
    // Keeps the order of the sections, so the tests can compare both which headers appear and
    // their sequence.
    static std::vector<QString> headers(const AutomationSettings& s) {
        std::vector<QString> result;
        for (const auto& section : s.sections()) result.push_back(section.header);
        return result;
    }

    std::unique_ptr<AutomationSettings> settings;
    bool trusted = true;
    int requests = 0, refreshes = 0;
};

TEST_F(AutomationSettingsTest, LayoutsAndSectionsFollowTheRules) {
    AutomationSettings& empty = page({});
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(empty.sections().empty());
    empty.newRule(Trigger::file);
    ASSERT_TRUE(empty.editor());
    EXPECT_EQ(empty.editor()->trigger, Trigger::file);
    EXPECT_TRUE(store->rules().empty()) << "nothing is stored before the editor saves";

    AutomationRule a = fileRule(), b = fileRule();
    a.name = "A";
    b.name = "B";
    AutomationSettings& folders = page({a, b});
    EXPECT_FALSE(folders.empty());
    // Only folder rules are stored, so the keyboard section is left out instead of being shown
    // empty.
    EXPECT_EQ(headers(folders), std::vector<QString>{"Mapper"});
    ASSERT_EQ(folders.sections()[0].rows.size(), 2u);
    EXPECT_EQ(folders.sections()[0].rows[0].id, a.id);
    EXPECT_EQ(folders.sections()[0].rows[1].id, b.id);

    // The folder rule is passed first, yet the keyboard section leads: the order of sections is
    // fixed, while rows within a section follow the rules' order.
    AutomationSettings& both = page({a, keyRule()});
    EXPECT_EQ(headers(both), (std::vector<QString>{"Tastatursnarveier", "Mapper"}));
    both.newRule(Trigger::key);
    EXPECT_EQ(both.editor()->trigger, Trigger::key);
}

TEST_F(AutomationSettingsTest, RowSymbolsTextsAndStatus) {
    AutomationRule none = keyRule("Tom"), path = keyRule("Sti"), app = keyRule("Program");
    // A rule without steps has no first step to take a symbol from and falls back to the bolt.
    none.steps.clear();
    path.steps[0].kind = Kind::path;
    // A second step of the default kind is there to prove that it does not change the symbol.
    path.steps.push_back(ActionStep{});
    app.steps[0].kind = Kind::app;
    AutomationSettings& s = page({none, path, app});
    EXPECT_EQ(s.row(none).symbol, "bolt");
    EXPECT_EQ(s.row(path).symbol, "doc.on.doc") << "the first step decides";
    EXPECT_EQ(s.row(app).symbol, "app");
    const auto row = s.row(path);
    EXPECT_EQ(row.title, "Sti");
    EXPECT_EQ(row.summary, path.summary());
    EXPECT_EQ(row.editHelp, "Rediger Sti");
    EXPECT_EQ(row.enableLabel, "Aktiver Sti");
    EXPECT_EQ(row.menuLabel, "Valg for Sti");
}

TEST_F(AutomationSettingsTest, AProblemHidesTheLastRun) {
    AutomationRule rule = keyRule("Kopier");
    rule.steps[0].kind = Kind::path;
    AutomationSettings& s = page({rule});
    store->trigger(rule.id);
    runtime.runUntilIdle();
    ASSERT_TRUE(store->completed().contains(rule.id));
    const QDateTime done = store->completed().at(rule.id);
    // A fixed locale keeps the expected text independent of the machine that runs the test.
    s.setLocale(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    const auto status = s.row(rule).status;
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->problem);
    EXPECT_EQ(status->text, "Sist kjørt " + abbreviatedDateTime(done, QLocale(QLocale::NorwegianBokmal, QLocale::Norway)));

    // Set after the first run has succeeded, so only the second run fails.
    runner->outcomes[1] = StepError::message("Det gikk galt.");
    store->trigger(rule.id);
    runtime.runUntilIdle();
    // A row has a single status, so the failure's text takes the place of the time of the earlier
    // run.
    EXPECT_EQ(s.row(rule).status, (AutomationSettings::Status{"Det gikk galt.", true}));
}

TEST(DateText, AbbreviatedDateWithStandardTimeInTheLocale) {
    const QDateTime date(QDate(2026, 3, 14), QTime(9, 41, 5), Qt::UTC);
    EXPECT_EQ(abbreviatedDateTime(date, QLocale(QLocale::NorwegianBokmal, QLocale::Norway)), "14. mar. 2026, 09:41:05");
    // The time and AM are joined by U+202F, a narrow no-break space. The escape takes exactly four
    // hex digits, so the A that follows is not read as part of it.
    EXPECT_EQ(abbreviatedDateTime(date, QLocale(QLocale::English, QLocale::UnitedStates)),
              "Mar 14, 2026, 9:41:05\u202FAM");
    EXPECT_EQ(abbreviatedDateTime(QDateTime()), "");
}

TEST_F(AutomationSettingsTest, SwitchingOnARuleWithAProblemWarnsAndStaysOff) {
    AutomationRule broken = keyRule("Uten tast");
    // A keyboard rule without a key is the problem that the store reports here.
    broken.binding.key.reset();
    broken.enabled = false;
    AutomationSettings& s = page({broken});
    const auto problem = store->problem(AutomationRule(broken));
    ASSERT_TRUE(problem);
    // The page checks before it writes: the store's own problem text becomes the warning and the
    // rule stays off.
    s.setEnabled(broken.id, true);
    EXPECT_EQ(s.warning(), problem);
    EXPECT_FALSE(store->rules()[0].enabled);
    s.closeWarning();
    EXPECT_EQ(s.warning(), std::nullopt);

    // Switching off is saved whatever the problems.
    AutomationRule on = broken;
    on.enabled = true;
    // Saved straight through the store, because the page would refuse to switch this rule on.
    store->save(on);
    s.setEnabled(broken.id, false);
    EXPECT_FALSE(store->rules()[0].enabled);
    EXPECT_EQ(s.warning(), std::nullopt);
}

TEST_F(AutomationSettingsTest, DuplicateOpensAnOffCopyAndDeleteAsksFirst) {
    AutomationRule shots = fileRule();
    shots.name = "Skjermbilder";
    AutomationSettings& s = page({shots});
    // The copy exists only as a draft in the editor, with its own id and switched off. Closing the
    // editor drops it, so the store still holds one rule.
    s.duplicate(shots.id);
    ASSERT_TRUE(s.editor());
    EXPECT_EQ(s.editor()->name, "Skjermbilder – kopi");
    EXPECT_FALSE(s.editor()->enabled);
    EXPECT_NE(s.editor()->id, shots.id);
    s.closeEditor();
    EXPECT_EQ(store->rules().size(), 1u);

    s.askToDelete(shots.id);
    ASSERT_TRUE(s.deletion());
    EXPECT_EQ(s.deletionMessage(), "«Skjermbilder» fjernes fra Ovinta. Filene dine beholdes.");
    s.closeDeletion();
    EXPECT_EQ(store->rules().size(), 1u);
    // The closed question has to be asked again; confirmDeletion() then removes the rule that was
    // asked about.
    s.askToDelete(shots.id);
    s.confirmDeletion();
    EXPECT_TRUE(store->rules().empty());
    EXPECT_TRUE(s.empty());
}

TEST_F(AutomationSettingsTest, PauseWritesSuspendsAndActivates) {
    AutomationSettings& s = page({keyRule()});
    EXPECT_EQ(s.pauseTitle(), "Sett alle på pause");
    EXPECT_EQ(s.pauseSymbol(), "pause.fill");
    // The count from before the switch proves that pausing handed over a new, empty set, and that
    // lastBound() is not looking at an older one.
    const auto handed = bound.size();
    s.togglePause();
    EXPECT_TRUE(store->paused());
    EXPECT_EQ(defaults.boolean("automations.paused"), true);
    EXPECT_GT(bound.size(), handed);
    EXPECT_TRUE(lastBound().empty()) << "paused: no bindings";
    EXPECT_EQ(s.pauseTitle(), "Fortsett reglene");
    EXPECT_EQ(s.pauseSymbol(), "play.fill");
    s.togglePause();
    EXPECT_FALSE(store->paused());
    EXPECT_EQ(defaults.boolean("automations.paused"), false);
    // Resuming hands the keyboard rule's one binding over again.
    EXPECT_EQ(lastBound().size(), 1u);
}

TEST_F(AutomationSettingsTest, RetryAsksForTrustOrReReadsIt) {
    AutomationSettings& s = page({keyRule()});
    s.retry();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(requests, 0);
    // The callback reads this flag at each call, so the same page now takes the other path: a
    // retry asks for the permission, where a trusted one refreshed.
    trusted = false;
    s.retry();
    EXPECT_EQ(requests, 1);
    // Makes the handover of the bindings fail, so that activating the store gives the page a
    // keyboard error to show.
    bindingsTaken = false;
    store->activate();
    EXPECT_TRUE(s.keyboardError());
}

}  // namespace
}  // namespace ovinta::test
