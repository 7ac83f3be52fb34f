// The launcher panel over a recording window on the simulated Mac: where it stands and how it
// follows the model's height, the readiness check and its one retry, dismissal and the loss of
// key status, the pointer watch that reveals the bar, and the search's keys.
#include "launcher/launcher_panel.h"

#include "launcher/app_launcher.h"
#include "launcher/launcher_disk_fixture.h"
#include "launcher/launcher_model.h"
#include "platform/sim/sim_pointer_monitors.h"
#include "runtime/json_coding.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

// Four distinct single bits, so modifiers can be joined with | when they are handed to key().
constexpr std::uint64_t cmd = 0x100000, opt = 0x80000, shift = 0x20000, ctrl = 0x40000;

// The window as the panel drives it; its field lies in it and takes the keyboard while `focuses`.
class RecordingWindow : public LauncherWindow {
public:
    // Hands the field to the model at once unless lateField is set. The lambda reads focuses and
    // key when it is called, not when it is stored, so a test can change either flag later and the
    // next readiness check sees the new value.
    void setContent(LauncherModel& model) override {
        ++contents;
        content = &model;
        if (!lateField) model.setInput(&field, [this] { return focuses && key; });
    }
    void clearContent() override { content = nullptr; }
    // With lateField the field reaches the model only here, which stands for a view tree whose
    // input exists after its first layout. The null check matters because clearContent may already
    // have let the model go.
    void layoutContent() override {
        if (content && lateField) content->setInput(&field, [this] { return focuses && key; });
    }
    QRectF frame() const override { return frame_; }
    // Besides the current frame it keeps each one set, so a test can tell an identical frame set
    // again from no call at all.
    void setFrame(const QRectF& frame) override {
        frame_ = frame;
        frames.push_back(frame);
    }
    void setAlpha(double a) override { alpha = a; }
    void makeKeyAndOrderFront() override { key = visible = true; }
    void makeKey() override { key = true; }
    // Clears key without calling resignedKey, unlike resign(): being ordered out is the panel's
    // own doing and must not come back to it as a loss of key status.
    void orderOut() override { key = visible = false; }
    bool isVisible() const override { return visible; }
    bool isKey() const override { return key; }
    bool holds(const QObject* f) const override { return f == &field; }
    // The field counts as being edited throughout, so the Command editing keys have a target in
    // each test.
    bool editing() const override { return true; }
    bool composing() const override { return composing_; }
    void edit(LauncherKeyAction::Kind action) override { edits.push_back(action); }
    void dispatch(const KeyEvent& event) override { dispatched.push_back(event); }
    // Another window was clicked, or another application came forward.
    void resign() {
        // The flag falls before the callback runs, so the panel finds a window that is no longer
        // key while it reacts. The callback may be empty, hence the check.
        key = false;
        if (resignedKey) resignedKey();
    }

    QObject field;
    // Borrowed from the panel; clearContent must null it before the model goes, since
    // layoutContent uses it.
    LauncherModel* content = nullptr;
    int contents = 0;
    bool focuses = true, lateField = false, key = false, visible = false, composing_ = false;
    // Starts outside the 0 and 1 that the tests compare with, so a match proves that setAlpha was
    // called.
    double alpha = -1;
    QRectF frame_;
    std::vector<QRectF> frames;
    std::vector<LauncherKeyAction::Kind> edits;
    std::vector<KeyEvent> dispatched;
};

// Builds an event whose two text members are the same. The code and the characters are given
// apart, so a test can make them disagree, as with code 18 typing "&".
KeyEvent key(std::int64_t code, std::uint64_t flags = 0, const char* characters = "", bool repeat = false) {
    return {true, code, flags, QString::fromUtf8(characters), QString::fromUtf8(characters), repeat};
}

class LauncherPanelTest : public LauncherDiskTest {
protected:
    LauncherPanelTest() {
        // Written before started() scans, so that searches such as "sa" and "Safari" have an
        // application to find.
        SimDisk::writeBundle(disk.filePath(QStringLiteral("Applications/Safari Teknologi.app")),
                             QStringLiteral("Safari Teknologi"), {});
        // The factory the launcher builds its panel with. The window moves into the panel, and the
        // fixture keeps only a raw pointer, valid as long as that panel lives. configure runs
        // before the panel receives the window, so its flags already hold at the first
        // presentation; a test has to set it before the panel is made.
        launcherPanel = [this] {
            auto w = std::make_unique<RecordingWindow>();
            window = w.get();
            configure(*w);
            return std::make_unique<LauncherPanel>(
                LauncherPanel::Services{&mac.screenService(), &mac.pointerMonitors()}, std::move(w));
        };
        runtime.runUntilIdle();
    }
    // Launched with the applications scanned; the panel not made yet.
    AppLauncher& started(std::vector<LauncherShortcut> shortcuts = LauncherShortcut::initial()) {
        // Launching comes first because it provides the launcher the next lines use. The shortcuts
        // are set before the panel exists, and running until idle completes the scan, so the
        // searches that follow see its results.
        launch();
        launcher->setShortcuts(std::move(shortcuts));
        launcher->refresh(true);
        runtime.runUntilIdle();
        return *launcher;
    }
    // The reference is valid only if the launcher's panel came from this fixture's factory; with
    // another type or none, panel() is null.
    LauncherPanel& present() {
        launcher->present();
        return *panel();
    }
    LauncherPanel* panel() const { return dynamic_cast<LauncherPanel*>(launcher->panel()); }
    // Null in two cases: no panel has been made, or the panel has let its model go. Tests use it
    // as the sign that a presentation ended.
    LauncherModel* model() const { return panel() ? panel()->model() : nullptr; }
    // The offset counts from the simulated pointer's present place, which is also the panel's
    // start point right after presentation. A local move goes to the watch on the application's
    // own events, the other to the watch on input elsewhere.
    void moveBy(QPointF offset, bool local = false) {
        const QPointF at = mac.desktop().pointerLocation() + offset;
        if (local) mac.pointerMonitors().dispatchLocal(at);
        else mac.pointerMonitors().inputMoved(at);
    }

    RecordingWindow* window = nullptr;
    // Does nothing by default, which gives a window whose field is ready at once.
    std::function<void(RecordingWindow&)> configure = [](RecordingWindow&) {};
};

TEST_F(LauncherPanelTest, PresentsKeyOnThePointersScreenAndGrowsOnlyDownwards) {
    started();
    LauncherPanel& p = present();
    ASSERT_TRUE(p.placement());
    EXPECT_TRUE(window->visible && window->key);
    EXPECT_EQ(window->alpha, 1);
    EXPECT_EQ(window->contents, 1);
    ASSERT_TRUE(model());
    // 56 is the height of the bar alone, before there are any results; the window adds 4 above and
    // 4 below, so it stands 64 high.
    EXPECT_EQ(window->frame(), p.placement()->frame(56));
    EXPECT_EQ(window->frame().width(), 696) << "four quick choices: 660 wide, the window 36 more";

    model()->setQuery(QStringLiteral("sa"));
    ASSERT_TRUE(model()->expanded());
    const QRectF grown = window->frame();
    // Event space is y up: the top edge is the frame's largest y.
    EXPECT_EQ(grown.bottom(), p.placement()->frame(56).bottom());
    EXPECT_EQ(grown.left(), p.placement()->frame(56).left());
    // The content is capped at 462 and the window adds its 8, so it reaches 470 at most, however
    // many results there are.
    EXPECT_EQ(grown.height(), std::min(model()->height(), 462.0) + 8);
    // The same height again sets nothing.
    const size_t sets = window->frames.size();
    model()->setQuery(QStringLiteral("sa"));
    EXPECT_EQ(window->frames.size(), sets);
}

TEST_F(LauncherPanelTest, NoScreenShowsNothing) {
    started();
    mac.screenService().setScreens({});
    // Lets the change of screens be delivered before the panel looks for a place.
    runtime.runUntilIdle();
    present();
    // The launcher still makes a panel, so panel() can be used here; without a placement it
    // neither shows its window nor keeps a model.
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(model());
}

// The field takes the keyboard at once, after one turn of the main executor, or never.
TEST_F(LauncherPanelTest, ReadinessIsCheckedOnceMoreAfterOneTurn) {
    // The first three flags set up the window, the last two tell the outcome. In the last row they
    // differ: the window is gone but the model stays, because the retry finds the window hidden
    // and leaves the rest alone.
    struct Case {
        const char* name;
        bool lateField, focuses, orderedOutMeanwhile;
        bool shown, hasModel;
    } cases[] = {
        {"ready at once", false, true, false, true, true},
        {"field only after the retry's layout", true, true, false, true, true},
        {"never focused", false, false, false, false, false},
        {"ordered out before the retry", true, true, true, false, true},
    };
    for (const Case& c : cases) {
        // Set before started(), since the flags are applied only when the panel is built.
        configure = [&c](RecordingWindow& w) {
            w.lateField = c.lateField;
            w.focuses = c.focuses;
        };
        started();
        present();
        // These are the cases where the first check fails. The window is then already on screen
        // but fully transparent, so it can take the keyboard without showing a half-ready panel
        // while the retry waits.
        if (c.lateField || !c.focuses) {
            EXPECT_EQ(window->alpha, 0) << c.name;
            EXPECT_TRUE(window->visible) << c.name;
        }
        // Sets the flag directly rather than through orderOut or resign, so nothing tells the
        // panel and key stays true. The retry has to look at visibility itself.
        if (c.orderedOutMeanwhile) window->visible = false;
        // Gives the retry its turn. Either it finds the field focused and raises alpha to 1, or it
        // orders the window out and drops the model.
        runtime.runUntilIdle();
        EXPECT_EQ(window->visible, c.shown) << c.name;
        EXPECT_EQ(window->alpha == 1, c.shown) << c.name;
        EXPECT_EQ(model() != nullptr, c.hasModel) << c.name;
    }
}

TEST_F(LauncherPanelTest, DismissalAndTheLossOfKeyStatus) {
    started();
    LauncherPanel& p = present();
    // Nobody calls dismiss here: the panel closes itself through resignedKey, and takes down its
    // content and its pointer monitors with it.
    window->resign();
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(p.hasModel());
    EXPECT_FALSE(window->content);
    EXPECT_EQ(p.monitorCount(), 0u);
    // On a hidden panel nothing happens.
    p.dismiss();
    window->resign();
    EXPECT_FALSE(p.isVisible());

    present();
    // The counter lives in the window, so 2 shows that the same window was kept and given content
    // a second time.
    EXPECT_EQ(window->contents, 2) << "a new view tree";
    p.sendKey(key(KeyCode::escape));
    EXPECT_FALSE(p.isVisible());
}

// Movement is measured from where the pointer stood at presentation. (2, 2) is about 2.8 points
// away and reveals nothing, although its parts add up to 4; exactly 3 along one axis is enough.
TEST_F(LauncherPanelTest, ThreePointsOfMovementRevealTheBar) {
    struct Case {
        const char* name;
        bool refuseLocal, refuseGlobal;
        QPointF move;
        bool local;
        size_t monitors;
        bool revealed;
    } cases[] = {
        {"jitter", false, false, {2, 2}, false, 2, false},
        {"three points over another application", false, false, {3, 0}, false, 2, true},
        {"three points over the panel", false, false, {0, -3}, true, 2, true},
        {"local refused", true, false, {3, 0}, false, 1, true},
        {"both refused", true, true, {30, 0}, false, 0, false},
    };
    for (const Case& c : cases) {
        // Refusals have to be in place before present(), which installs the monitors. One refused
        // monitor leaves the other working; with both refused even 30 points go unnoticed.
        mac.pointerMonitors().setRefused(c.refuseLocal, c.refuseGlobal);
        started();
        LauncherPanel& p = present();
        EXPECT_EQ(p.monitorCount(), c.monitors) << c.name;
        EXPECT_EQ(p.startPoint(), mac.desktop().pointerLocation()) << c.name;
        moveBy(c.move, c.local);
        EXPECT_EQ(model()->revealed(), c.revealed) << c.name;
        // The watch has done its work once the bar is revealed, so both monitors go at that moment
        // and not first at dismissal.
        if (c.revealed) EXPECT_EQ(p.monitorCount(), 0u) << c.name;
        // The simulated Mac keeps its own count, so a monitor the panel forgot without removing
        // would show up here.
        EXPECT_EQ(mac.pointerMonitors().count(), int(p.monitorCount())) << c.name;
        // In the jitter case both monitors are still installed at this point, so this also proves
        // that dismissal removes them.
        p.dismiss();
        EXPECT_EQ(mac.pointerMonitors().count(), 0) << c.name;
    }
}

// An empty list of shortcuts leaves nothing to reveal, so pointer movement is not watched although
// the panel is shown with a model.
TEST_F(LauncherPanelTest, WithoutQuickChoicesNoMonitorIsInstalled) {
    started({});
    LauncherPanel& p = present();
    ASSERT_TRUE(model());
    EXPECT_EQ(p.monitorCount(), 0u);
    EXPECT_EQ(mac.pointerMonitors().count(), 0);
}

// Each key is either used by the panel, which moves the selection or chooses a filter, or passed
// on to the field. The dispatched count tells the two apart, so a key that is swallowed without
// effect fails just like one used twice.
TEST_F(LauncherPanelTest, TheSearchsKeys) {
    struct Case {
        const char* name;
        std::vector<KeyEvent> keys;
        bool composing;
        int index;           // the selection afterwards
        bool open;           // the panel stays
        size_t dispatched;   // passed on to the field
        std::optional<LauncherShortcut> active;
    };
    const auto apps = LauncherShortcut::filter(LauncherScope::apps);
    const auto gallery = LauncherShortcut::filter(LauncherScope::gallery);
    // Command with a digit goes by the character, not the key code: code 18 chooses the first
    // filter when it types "1" and is passed on when it types "&". A digit beyond the four choices
    // is passed on too.
    const Case cases[] = {
        {"down steps on every repeat", {key(125), key(125, 0, "", true), key(125, 0, "", true)}, false, 3, true, 0, {}},
        {"shift with an arrow", {key(125, shift), key(126, shift)}, false, 0, true, 0, {}},
        {"up from the top wraps", {key(126)}, false, -1, true, 0, {}},
        {"option-return passes", {key(36, opt)}, false, 0, true, 1, {}},
        {"control-return passes", {key(36, ctrl)}, false, 0, true, 1, {}},
        {"escape while composing goes to the input method", {key(53)}, true, 0, true, 1, {}},
        {"return while composing goes to the input method", {key(36)}, true, 0, true, 1, {}},
        {"typed letters go to the field", {key(0, 0, "a"), key(1, shift, "S")}, false, 0, true, 2, {}},
        {"command-2 once while held", {key(19, cmd, "2"), key(19, cmd, "2", true)}, false, 0, true, 0, gallery},
        {"command-1 by the character typed", {key(18, cmd, "1")}, false, 0, true, 0, apps},
        {"command-9 with four choices passes", {key(25, cmd, "9")}, false, 0, true, 1, {}},
        {"a digit key that types another character passes", {key(18, cmd, "&")}, false, 0, true, 1, {}},
        {"command-digit while composing passes", {key(19, cmd, "2")}, true, 0, true, 1, {}},
    };
    for (const Case& c : cases) {
        started();
        LauncherPanel& p = present();
        model()->setQuery(QStringLiteral("a"));
        // With more than four results, three steps down from row 0 end on row 3 without wrapping.
        ASSERT_GT(model()->results().size(), 4u) << c.name;
        // Set only after the query is in place, so composition affects nothing but the keys under
        // test.
        window->composing_ = c.composing;
        for (const KeyEvent& k : c.keys) p.sendKey(k);
        ASSERT_EQ(p.isVisible(), c.open) << c.name;
        // -1 in the table means the last row, whose number is known only once the results are in.
        const int index = c.index < 0 ? int(model()->results().size()) - 1 : c.index;
        // Choosing a filter changes what is listed, so the selection is compared only where no
        // filter was chosen.
        if (!c.active) EXPECT_EQ(model()->index(), index) << c.name;
        EXPECT_EQ(window->dispatched.size(), c.dispatched) << c.name;
        EXPECT_EQ(model()->active(), c.active) << c.name;
        // Choosing by keyboard reveals the bar too, without any pointer movement.
        if (c.active) EXPECT_TRUE(model()->revealed()) << c.name;
        p.dismiss();
    }
}

TEST_F(LauncherPanelTest, CommandEditingKeysAndHeldReturn) {
    started();
    LauncherPanel& p = present();
    // The key code is 0 for all five, so only the letter can decide which edit is made.
    for (const char* c : {"a", "c", "v", "x", "z"}) p.sendKey(key(0, cmd, c));
    using Kind = LauncherKeyAction::Kind;
    EXPECT_EQ(window->edits, (std::vector<Kind>{Kind::selectAll, Kind::copy, Kind::paste, Kind::cut, Kind::undo}));

    // Shift-Return opens the application; the panel closes and lets the model go.
    model()->setQuery(QStringLiteral("Safari"));
    ASSERT_FALSE(model()->results().empty());
    // A Return already held when the result appears arrives as a repeat. It must not open
    // anything; only a fresh press does.
    p.sendKey(key(36, 0, "", true));
    EXPECT_TRUE(p.isVisible()) << "a repeat alone acts on nothing";
    p.sendKey(key(36, shift));
    EXPECT_FALSE(launcher->loadFailed());
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(p.hasModel());
    EXPECT_FALSE(mac.desktop().openedURLs().empty());
}

// The pinned file opens, the controller closes the panel and the model goes while its step runs.
TEST_F(LauncherPanelTest, CommandDigitOpensAPinnedFileAndClosesThePanel) {
    // The file exists before the launcher starts; it can be empty, as only its URL is compared.
    const QString path = disk.filePath(QStringLiteral("Plan.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The list holds this one choice, so Command-1 means the file.
    started({LauncherShortcut::file(QUrl::fromLocalFile(path))});
    LauncherPanel& p = present();
    p.sendKey(key(18, cmd, "1"));
    // The panel object outlives its own closing, so p can still be asked although its model is
    // gone.
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(p.hasModel());
    EXPECT_FALSE(launcher->loadFailed());
    EXPECT_EQ(mac.desktop().openedURLs().back(), QUrl::fromLocalFile(path));
}

TEST_F(LauncherPanelTest, HeldReturnOnARuleOnlyAsksForTheSecondChoice) {
    AutomationRule rydd = keyboardRule(KeyBinding::Scope::global);
    rydd.name = QStringLiteral("Rydd");
    // Stored before started(), so the rule is there when the launcher is set up. The dereference
    // requires that the encoding succeeded.
    defaults.set(QStringLiteral("automations.rules.v1"), *encodeJson(std::vector<AutomationRule>{rydd}));
    started();
    LauncherPanel& p = present();
    model()->setQuery(QStringLiteral("rydd"));
    // With a single match the selected row has to be the rule, so Return cannot act on anything
    // else.
    ASSERT_EQ(model()->results().size(), 1u);
    // The first Return only asks for confirmation. The two repeats that follow are ignored, so
    // holding the key cannot confirm what it just asked for.
    p.sendKey(key(36));
    p.sendKey(key(36, 0, "", true));
    p.sendKey(key(36, 0, "", true));
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(model()->confirmation());
    // A fresh press confirms, and it may come from another key: code 76 counts here as 36 does.
    // The rule then runs and the panel closes.
    p.sendKey(key(76));
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(launcher->loadFailed());
}

}  // namespace
}  // namespace ovinta::test
