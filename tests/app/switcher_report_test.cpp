/*
 * Checks the lines that the coordinator writes to the file named by its report argument.
 * `reportTo()` has to come before `launch()`, which builds a new coordinator from the arguments
 * and the bundle set at that time. Lines come from two directions: from the coordinator's own
 * events, and from the sink it hands to others, such as the lid overlay. Tests read the file back
 * through `ReportFile::lines()`, which leaves out the prefix of each line.
 */
#include "app/switcher_fixture.h"

#include "runtime/json_coding.h"

#include <QRegularExpression>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

class SwitcherReportTest : public SwitcherTest {};

TEST_F(SwitcherReportTest, SinkDropsLinesOnceItsOwnerIsGone) {
    ReportFile report;
    reportTo(report);
    Switcher& s = launch();
    // Held in a local variable so that it outlives the coordinator and can still be called below.
    ReportSink sink = s.reportSink();
    sink("gallery prepared=1 requested=2 elapsedMs=3");
    EXPECT_TRUE(report.lines().contains("gallery prepared=1 requested=2 elapsedMs=3"));
    switcher->tap().shutDown();
    switcher.reset();
    // Counted after the teardown, so lines written while stopping do not disturb the comparison.
    const int before = report.lines().size();
    sink("gallery prepared=9 requested=9 elapsedMs=9");
    EXPECT_EQ(report.lines().size(), before);
}

TEST_F(SwitcherReportTest, LidOverlayGetsTheSinkOnlyInReportMode) {
    launch();
    EXPECT_FALSE(lid->overlay().report);
    EXPECT_EQ(journal.count("lid.start"), 1);

    ReportFile report;
    reportTo(report);
    journal.events.clear();
    // Builds a second coordinator, so `lid` now points to a new fake. The journal was cleared to
    // leave only this start in it.
    launch();
    ASSERT_TRUE(lid->overlay().report);
    EXPECT_EQ(journal.count("lid.start(report)"), 1);
    lid->overlay().report("lid fps=60 medianMs=16 p95Ms=17");
    EXPECT_TRUE(report.lines().contains("lid fps=60 medianMs=16 p95Ms=17"));
}

TEST_F(SwitcherReportTest, StartUpSessionAndStopLines) {
    ReportFile report;
    reportTo(report);
    enableStored();
    defaults.set("launcher.spotlight", true);
    Switcher& s = launch();
    // The lock gives the line with suspended=true and switching=false, the unlock the opposite
    // pair. Requested stays true in both, because the setting itself did not change.
    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    mac.desktop().unlockScreen();
    runtime.runUntilIdle();
    s.access().setSwitcherEnabled(false);
    // 1234567 µs is 1234.567 ms and is reported as 1234: the fraction is cut off, not rounded up
    // to 1235.
    s.recordPlaybackUpdate(1234567us);
    runtime.runUntilIdle();
    const QStringList lines = report.lines();
    for (const char* expected : {"launch pid=900 trusted=true", "spotlight active=true",
                                 "start enabled=true selectOnRelease=true pointerSelects=true",
                                 "login launch=false registered=false approval=false",
                                 "stop enabled=false", "session suspended=true requested=true switching=false",
                                 "session suspended=false requested=true switching=true", "music viewStateMs=1234"})
        EXPECT_TRUE(lines.contains(expected)) << expected << "\n" << lines.join('\n').toStdString();
    // Launch comes before the preference is applied, the login line right after it.
    EXPECT_LT(lines.indexOf("launch pid=900 trusted=true"),
              lines.indexOf("start enabled=true selectOnRelease=true pointerSelects=true"));
    // The + 1 demands that the lines are adjacent; a line written between them fails the test,
    // even if the order is right.
    EXPECT_EQ(lines.indexOf("login launch=false registered=false approval=false"),
              lines.indexOf("start enabled=true selectOnRelease=true pointerSelects=true") + 1);
}

// The self-check counts the stored rules, disabled and invalid ones too.
TEST_F(SwitcherReportTest, SelfCheckCountsTheRules) {
    AutomationRule off = keyboardRule(KeyBinding::Scope::global);
    off.enabled = false;
    AutomationRule invalid = keyboardRule(KeyBinding::Scope::panel);
    // A rule without steps is the invalid one. It still has to count, so the expected total is 3.
    invalid.steps.clear();
    defaults.set("automations.rules.v1", *encodeJson(std::vector<AutomationRule>{
                                             keyboardRule(KeyBinding::Scope::global), off, invalid}));
    ReportFile report;
    reportTo(report);
    // Replaces the arguments that `reportTo()` set, so the report path must be given again next to
    // the extra one.
    mac.desktop().setArguments({"ovinta", "--report", report.path, "--verify"});
    launch();
    const QStringList lines = report.lines();
    // The space after the 3 keeps a number such as 30 from matching.
    EXPECT_EQ(lines.filter(QRegularExpression("^permissions screen=true rules=3 ")).size(), 1) << lines.join('\n').toStdString();
}

TEST_F(SwitcherReportTest, AccessGrantedAndUnavailableLines) {
    ReportFile report;
    reportTo(report);
    enableStored();
    mac.desktop().setAccessibilityTrusted(false);
    Switcher& s = launch();
    s.access().requestAccess();
    mac.desktop().setAccessibilityTrusted(true);
    // The granted access is noticed as virtual time passes, within this one second.
    runtime.advance(1s);
    EXPECT_TRUE(report.lines().contains("access granted"));
    // Creation must fail at both levels, so that a tap at the other level cannot step in.
    events.setCreationFails(EventTapLevel::hid, true);
    events.setCreationFails(EventTapLevel::session, true);
    // The failure applies to creating a tap, so switching off and on forces a new attempt.
    s.access().setSwitcherEnabled(false);
    s.access().setSwitcherEnabled(true);
    EXPECT_TRUE(report.lines().contains("switcher unavailable"));
}

}  // namespace
}  // namespace ovinta::test
