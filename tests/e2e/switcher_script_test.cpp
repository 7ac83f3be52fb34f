// The switcher end to end: each script under scripts/ is played by the built program on its
// simulated Mac (default scenario, fresh configuration), and the report lines it must write are
// looked for in the order they must come.
#include "e2e/program_run.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <utility>
#include <vector>

namespace ovinta::test {
namespace {

struct Case {
    const char* script;
    // Patterns (from the start of a line) that match lines in this order, others between them.
    std::vector<const char*> inOrder;
    // How many lines match a pattern in the whole report.
    std::vector<std::pair<const char*, int>> counts = {};
};

// The default scenario: Safari (501), Finder (301), Mail (502), ..., Notater (507), with Ovinta in
// front once its settings are presented at launch, so a first Tab highlights Safari (index 0).
const Case cases[] = {
    // Revoking Accessibility is noticed when the program becomes active, and the switcher stops.
    {"access-revoked",
     {"launch pid=900 trusted=true", "start enabled=true", "stop enabled=false"},
     {{"start enabled=", 1}}},
    // Each interruption pauses the keyboard features once and its end resumes them; a sleep while
    // the screen is locked adds nothing.
    {"pause-and-resume",
     {"start enabled=true", "stop enabled=false", "session suspended=true requested=true switching=false",
      "start enabled=true", "session suspended=false requested=true switching=true", "stop enabled=false",
      "session suspended=true requested=true switching=false", "start enabled=true",
      "session suspended=false requested=true switching=true"},
     {{"session suspended=", 4}}},
    // Another application coming forward during a session ends it without a choice.
    {"external-activation",
     {"open source=cmdTab", "switch panel presented", "dismiss external-activation"},
     {{"select source=", 0}}},
    {"space-change",
     {"space n=1 showing=false", "open source=cmdTab", "switch panel presented", "space n=2 showing=true",
      "select source=commandRelease"}},
    // The first timeout is repaired at once; a second one within 10 s leaves the switcher off, so
    // the Command-Tab after it opens nothing.
    {"tap-timeout",
     {"start enabled=true", "stop enabled=false", "start enabled=true", "stop enabled=false"},
     {{"start enabled=", 2}, {"open source=", 0}}},
    // The system's own switcher showing over the revealed panel takes the Command hold over: the
    // panel goes, and releasing Command chooses nothing of the program's.
    {"system-switcher",
     {"open source=cmdTab", "switch panel presented", "switch handed off to Dock"},
     {{"switch handed off to Dock", 1}, {"select source=", 0}}},
    // The pointer resting on Notater's tile selects it; releasing Command chooses it.
    {"hover-selection",
     {"open source=cmdTab", "switch panel presented", "select source=commandRelease target=507 accepted=true",
      "activation target=507 workspaceMs=\\d+ front=true"}},
    // The quit button shows on the hovered tile after its delay; its menu's "Avslutt" quits
    // Notater, which leaves the panel (the next session has one application less).
    {"hover-quit-button",
     {"open source=cmdTab step=1 index=0 count=10 apps=10", "switch panel presented", "cancel source=cancel",
      "open source=cmdTab step=1 index=0 count=9 apps=9"},
     {{"select source=", 0}}},
    // "Tving avslutning …" asks in a sheet: "Avbryt" brings the panel back, and the second time
    // the sheet's "Tving avslutning" ends Notater.
    {"force-quit-sheet",
     {"open source=cmdTab step=1 index=0 count=10 apps=10", "switch panel presented", "cancel source=cancel",
      "open source=cmdTab step=1 index=0 count=9 apps=9"},
     {{"select source=", 0}}},
    // The settings window shows at launch (its line comes once the program has started, maybe
    // after the search); Command-F and typing search it and Return chooses the first result
    // (Snarveier); Command-W closes it, and the menu's "Innstillinger …" (the last
    // page) and "Om Ovinta" and the panel's Command-comma bring it back.
    {"settings-window",
     {"settings page=\\S+ visible=true key=true onActiveSpace=true exposed=true",
      "settings page=Snarveier visible=true key=true onActiveSpace=true exposed=true",
      "settings page=Om Ovinta visible=true key=true onActiveSpace=true exposed=true", "open source=cmdTab",
      "settings requested from panel", "settings page=Oppsett visible=true key=true onActiveSpace=true exposed=true"},
     {{"settings page=", 4}}},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.script;
}

class SwitcherScriptTest : public ::testing::TestWithParam<Case> {};

TEST_P(SwitcherScriptTest, WritesItsReportLinesInOrder) {
    const Case& c = GetParam();
    ProgramRun run;
    ASSERT_TRUE(run.play(QStringLiteral(OVINTA_SOURCE_DIR "/tests/e2e/scripts/%1.json").arg(c.script)))
        << run.problem().toStdString() << "\n" << run.output().toStdString();
    const QStringList lines = run.reportLines();
    const std::string report = lines.join('\n').toStdString();
    EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();

    qsizetype at = 0;
    for (const char* pattern : c.inOrder) {
        const QRegularExpression re(QStringLiteral("^") + QString::fromUtf8(pattern));
        while (at < lines.size() && !re.match(lines[at]).hasMatch()) ++at;
        ASSERT_LT(at, lines.size()) << "no \"" << pattern << "\" in its place in the report:\n" << report;
        ++at;
    }
    for (const auto& [pattern, count] : c.counts) {
        const QRegularExpression re(QStringLiteral("^") + QString::fromUtf8(pattern));
        EXPECT_EQ(lines.filter(re).size(), count) << "lines \"" << pattern << "\" in:\n" << report;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, SwitcherScriptTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.script;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace ovinta::test
