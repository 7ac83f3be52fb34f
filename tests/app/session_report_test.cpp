// The report lines of a session, the self-check and the panel probe.
#include "session_fixture.h"

#include "app/ovinta_brand.h"
#include "model/gallery_configuration.h"
#include "model/stored_json.h"

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

class SessionReportTest : public SessionTest {
protected:
    // The brand is read from the installed bundle; an earlier test may have left its own, gone.
    SessionReportTest() { OvintaBrand::install(&bundle); }
    // This body runs before the base destructors, so the brand has let go of the bundle by the
    // time ~SessionTest advances the clock for its remaining tasks.
    ~SessionReportTest() override { OvintaBrand::install(nullptr); }
    // Call this before start(), so that the bundle values and the --report argument are in place
    // when the switcher launches.
    void reportTo(ReportFile& report, QStringList extra = {}) {
        bundle = SimBundle(report.bundlePath);
        OvintaBrand::install(&bundle);
        bundle.setInfoValue("CFBundleIdentifier", QStringLiteral("no.ovinta.Ovinta"));
        bundle.setInfoValue("CFBundleName", QStringLiteral("Ovinta Test"));
        mac.desktop().setArguments(QStringList{"ovinta", "--report", report.path} + extra);
    }
    // Gives the index of the first line that starts with the prefix, or -1. Comparing two results
    // therefore compares the order in which the lines were written.
    static int find(const QStringList& lines, const QString& prefix, int from = 0) {
        for (int i = from; i < lines.size(); ++i)
            if (lines[i].startsWith(prefix)) return i;
        return -1;
    }
};

TEST_F(SessionReportTest, OpenStepChooseAndResultInOrder) {
    ReportFile report;
    reportTo(report, {"--verify"});
    start();
    const auto origin = frontPid();
    pressCommandTab();
    const auto order = sessionPids();
    // 300 ms is past both the 120 ms reveal and the probe 0.25 s after the step, so the release
    // finds the panel shown and the probe's line written.
    runtime.advance(300ms);
    release();
    runtime.advance(1200ms);
    const QStringList lines = report.lines();
    const QString all = lines.join('\n');
    const int identity = find(lines, "identity name=Ovinta Test menuTemplate=true");
    const int permissions = find(lines, "permissions screen=");
    const int open = find(lines, QStringLiteral("order first=%1 second=%2").arg(order[0]).arg(order[1]));
    // QString::arg fills every occurrence of the lowest marker left, so order.size() goes into
    // both count and apps, and the next two calls fill %2 and %3.
    const int step = find(lines, QStringLiteral("open source=cmdTab step=1 index=1 count=%1 apps=%1 origin=%2 target=%3 space=0")
                                     .arg(order.size())
                                     .arg(origin)
                                     .arg(order[1]));
    const int prepared = find(lines, "switch preparedMs=20");
    const int presented = find(lines, "switch panel presented requestMs=120");
    // Without a window server's view of the panel, the revealed panel counts as on screen.
    EXPECT_EQ(find(lines, "switch compositorReadyMs=120"), presented + 1) << all.toStdString();
    const int select = find(lines, QStringLiteral("select source=commandRelease target=%1 accepted=true").arg(order[1]));
    const int result = find(lines, QStringLiteral("result target=%1 front=%1 match=true space=0").arg(order[1]));
    // A missing line gives -1, which would pass EXPECT_LT as the smaller side, so presence is
    // checked before order.
    for (int i : {identity, permissions, open, step, prepared, presented, select, result})
        EXPECT_GE(i, 0) << all.toStdString();
    EXPECT_LT(identity, permissions);
    EXPECT_LT(permissions, open);
    EXPECT_LT(open, step);
    EXPECT_LT(step, prepared);
    EXPECT_LT(prepared, presented);
    EXPECT_LT(presented, select);
    EXPECT_LT(select, result);
    EXPECT_GE(find(lines, QStringLiteral("activation target=%1 requestMs=").arg(order[1])), 0) << all.toStdString();
    // The step's probe fired while the panel was up.
    EXPECT_GE(find(lines, "panel visible=true"), 0) << all.toStdString();
}

// The module counts as in use whether it is on the board or only in the focus arrangement. Denied
// consent does not drop the player's line; it only turns readable to false.
TEST_F(SessionReportTest, SelfCheckReadsTheRunningPlayersOfTheMusicModule) {
    struct Case {
        const char* name;
        bool onBoard, inFocus;
        bool consent;
        QStringList media;
    };
    const Case cases[] = {
        {"music off", false, false, true, {}},
        {"only in Fokus", false, true, true, {"media player=Musikk readable=true"}},
        {"on the board", true, false, true, {"media player=Musikk readable=true"}},
        {"no consent", true, false, false, {"media player=Musikk readable=false"}},
    };
    for (const Case& c : cases) {
        // All rounds share one fixture, so the previous switcher's tap is shut down and the
        // switcher destroyed before the next round changes the stored configuration and launches
        // again.
        if (switcher) switcher->tap().shutDown();
        switcher.reset();
        GalleryConfiguration config;
        if (c.onBoard) config.modules.insert(GalleryModule::music);
        if (c.inFocus) config.focusArrangement = GalleryArrangement::focusLayout({GalleryModule::music});
        StoredJson<GalleryConfiguration>(defaults, "workspace.gallery").save(config);
        mac.appleEvents().setConsent("com.apple.Music", c.consent ? SimAppleEvents::Consent::granted
                                                                  : SimAppleEvents::Consent::denied);
        ReportFile report;
        reportTo(report, {"--verify"});
        start();
        runtime.advance(2s);
        QStringList media;
        for (const QString& line : report.lines())
            if (line.startsWith("media ")) media << line;
        // Comparing the whole list also catches an extra or repeated media line, which a search by
        // prefix would miss.
        EXPECT_EQ(media, c.media) << c.name;
    }
}

// The release at 100 ms comes before the 120 ms reveal as well as before the probe. The further
// second takes the clock past the probe's time, so its silence is really tested.
TEST_F(SessionReportTest, ProbeOfAnEndedSessionStaysSilent) {
    ReportFile report;
    reportTo(report);
    start();
    pressCommandTab();
    runtime.advance(100ms);
    release();  // within 0.25 s of the step
    runtime.advance(1s);
    EXPECT_EQ(find(report.lines(), "panel visible="), -1);
}

TEST_F(SessionReportTest, OutsideClickWritesTwoLines) {
    ReportFile report;
    reportTo(report);
    defaults.set("selectOnRelease", false);
    start();
    pressCommandTab();
    switcher->handle(ShortcutFilter::Action::outsideClick(), false, runtime.now());
    runtime.advance(300ms);
    const QStringList lines = report.lines();
    EXPECT_GE(find(lines, "cancel source=outsideClick keptFocus=true visible=false"), 0) << lines.join('\n').toStdString();
    // find() matches only at the start of a line, so the cancel line, which holds the same words
    // further in, cannot satisfy this check.
    EXPECT_GE(find(lines, "outsideClick keptFocus=true visible=false"), 0);
}

TEST_F(SessionReportTest, SelfCheckWritesOnlyToAValidReport) {
    mac.desktop().setArguments({"ovinta", "--verify"});
    start();
    // No report path: nothing to look at, and nothing breaks.
    SUCCEED();
}

}  // namespace
}  // namespace ovinta::test
