/*
 * Checks how a process's windows are paired with capturable windows, and in what order the
 * resulting rows appear. The matching tests call match and assemble directly on hand-made values.
 * The read tests fill the fixture's scenario, load it into the simulated Mac and run
 * WindowSnapshot::read on virtual time, so applications and windows must be added before load. The
 * ordering tests need no desktop: they build groups by hand and compare the row titles an Ordering
 * gives.
 */
#include "window_fixture.h"
#include "windows/window_snapshot.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Order = GalleryConfiguration::WindowOrder;

ShareableWindow capture(std::uint32_t id, qint32 pid, std::optional<QString> title, QRectF frame, int layer = 0) {
    ShareableWindow w;
    w.windowID = id;
    w.ownerPID = pid;
    w.title = std::move(title);
    w.frame = frame;
    w.layer = layer;
    return w;
}
WindowRef ref(qint32 pid, QString title, QRectF frame) {
    WindowRef r;
    r.id = QUuid::createUuid();
    r.pid = pid;
    r.title = std::move(title);
    r.frame = frame;
    return r;
}

// Candidates must belong to the window's process; title decides first and frame settles what the
// title leaves open. In the first row capture 10 fits by title and 11 by frame, and 10 must win.
// Two captures equal in both give no match rather than an arbitrary one, and two empty frames do
// not count as equal.
TEST(WindowSnapshotMatching, TitleThenFrameTable) {
    const QRectF f1(0, 0, 400, 300), f2(50, 50, 400, 300);
    struct Case {
        const char* name;
        WindowRef window;
        std::vector<ShareableWindow> captures;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {"unique title wins over frame", ref(1, "A", f1), {capture(10, 1, "A", f2), capture(11, 1, "B", f1)}, 10},
        {"empty title matched by frame", ref(1, "", f1), {capture(10, 1, "X", f2), capture(11, 1, "Y", f1)}, 11},
        {"duplicated title and frame give no key", ref(1, "A", f1), {capture(10, 1, "A", f1), capture(11, 1, "A", f1)},
         std::nullopt},
        {"duplicated title split by frame", ref(1, "A", f2), {capture(10, 1, "A", f1), capture(11, 1, "A", f2)}, 11},
        {"other process never matches", ref(1, "A", f1), {capture(10, 2, "A", f1)}, std::nullopt},
        {"empty frame without title match gives none", ref(1, "A", QRectF()), {capture(10, 1, "B", QRectF())},
         std::nullopt},
        {"no owner is never a candidate", ref(1, "A", f1), {[&] {
             auto c = capture(10, 1, "A", f1);
             c.ownerPID.reset();
             return c;
         }()},
         std::nullopt},
    };
    for (auto& c : cases) {
        auto* m = WindowSnapshot::match(c.window, c.captures);
        // match answers a pointer that is null when nothing fits, so it becomes an optional id
        // before the comparison.
        EXPECT_EQ(m ? std::optional(m->windowID) : std::nullopt, c.expected) << c.name;
    }
}

// The first window finds capture 10 by title although its frame is f1, and the untitled one finds
// it by frame f2. Both rows carry the same key, and since requests are held by key, a single
// request serves them.
TEST(WindowSnapshotMatching, OneCaptureWindowMayServeTwoWindows) {
    const QRectF f1(0, 0, 400, 300), f2(50, 50, 400, 300);
    std::map<qint32, std::vector<WindowRef>> windows{{1, {ref(1, "Titled", f1), ref(1, "", f2)}}};
    auto snapshot = WindowSnapshot::assemble(windows, {capture(10, 1, "Titled", f2)});
    auto& group = snapshot.groups.at(1);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].key, (WindowThumbnailKey{1, 10}));
    EXPECT_EQ(group[1].key, (WindowThumbnailKey{1, 10}));
    EXPECT_EQ(snapshot.requests.size(), 1u);
}

class WindowSnapshotReadTest : public WindowFixture {};

// 502 runs without windows and 777 was never added, yet both still get a group, so callers can
// look up every pid they asked for.
TEST_F(WindowSnapshotReadTest, ImagesOffNeverListsCaptureWindows) {
    app(501, QStringLiteral("Notes"));
    window(501, QStringLiteral("a"), QRectF(0, 0, 400, 300));
    app(502, QStringLiteral("Empty"));
    load();
    auto snapshot = run(WindowSnapshot::read(services(), {501, 502, 777}, false));
    EXPECT_TRUE(snapshot.requests.empty());
    ASSERT_EQ(snapshot.groups.at(501).size(), 1u);
    EXPECT_FALSE(snapshot.groups.at(501)[0].key);
    EXPECT_TRUE(snapshot.groups.at(502).empty());
    EXPECT_TRUE(snapshot.groups.count(777));
}

// The panel shares the frame of window a, so its layer alone keeps it out of both the rows and the
// requests.
TEST_F(WindowSnapshotReadTest, ImagesOnMatchesLayerZeroWindows) {
    app(501, QStringLiteral("Notes"));
    auto a = window(501, QStringLiteral("a"), QRectF(0, 0, 400, 300));
    window(501, QStringLiteral("panel"), QRectF(0, 0, 400, 300));
    lastWindow().layer = 3;  // never a capture candidate, nor an Accessibility window of the sim
    load();
    auto snapshot = run(WindowSnapshot::read(services(), {501}, true));
    ASSERT_EQ(snapshot.groups.at(501).size(), 1u);
    EXPECT_EQ(snapshot.groups.at(501)[0].key, (WindowThumbnailKey{501, a}));
    EXPECT_EQ(snapshot.requests.size(), 1u);
    EXPECT_EQ(snapshot.requests.find(WindowThumbnailKey{501, a})->window.windowID, a);
}

TEST_F(WindowSnapshotReadTest, DeniedCaptureGivesNoKeysButRows) {
    app(501, QStringLiteral("Notes"));
    window(501, QStringLiteral("a"), QRectF(0, 0, 400, 300));
    load();
    // The scenario grants this permission, so it is withdrawn on the loaded desktop. Rows must
    // survive without it; what is lost is the requests.
    mac.desktop().setScreenRecordingGranted(false);
    auto snapshot = run(WindowSnapshot::read(services(), {501}, true));
    EXPECT_TRUE(snapshot.requests.empty());
    EXPECT_EQ(snapshot.groups.at(501).size(), 1u);
}

// --- Orderings ---

struct Desk {
    WindowSnapshot::Groups groups;
    std::map<QString, WindowIdentity> ids;
    // The identity is built from the pid and a hash of the name, and ids lets a test name windows
    // in a recency list. Names must be unique within a Desk, or the later window replaces the
    // earlier entry in ids.
    void add(qint32 pid, const QString& name) {
        WindowSnapshot::Window w;
        w.ref.pid = pid;
        w.ref.title = name;
        w.ref.identity = WindowIdentity{pid, AXElement(pid, quint64(qHash(name)))};
        ids[name] = *w.ref.identity;
        groups[pid].push_back(w);
    }
};

// A row without a window prints as "-" and its app value, which is the position in the pid list,
// not the pid.
std::vector<QString> names(const std::vector<WindowSnapshot::Row>& rows) {
    std::vector<QString> out;
    for (auto& r : rows) out.push_back(r.window ? r.window->ref.title : QStringLiteral("-%1").arg(r.app));
    return out;
}

// a0 stays first although it is ranked last. Then come the ranked b1 and a2, and after them the
// unranked b0 and a1, taken in turn across the applications.
TEST(WindowOrdering, WorkedExample) {
    Desk d;
    for (auto n : {"a0", "a1", "a2"}) d.add(1, n);
    for (auto n : {"b0", "b1"}) d.add(2, n);
    WindowSnapshot::Ordering o{Order::recentWindows, {d.ids["b1"], d.ids["a2"], d.ids["a0"]}};
    EXPECT_EQ(names(o.rows({1, 2}, d.groups)), (std::vector<QString>{"a0", "b1", "a2", "b0", "a1"}));
    auto rows = o.rows({1, 2}, d.groups);
    // b1 belongs to the second pid passed, hence app 1, and is the second window in its group,
    // hence number 1.
    EXPECT_EQ(rows[1].app, 1);
    EXPECT_EQ(rows[1].number, 1);
}

// Pid 3 sits at position 1, so its placeholder prints as "-1". The recentApps mode takes one
// window from each application per round, while grouped lists each application in full. Neither is
// moved by the recency of b1, and recentWindows without a recency list falls back to the
// recentApps order.
TEST(WindowOrdering, ModesAndMissingApplications) {
    Desk d;
    for (auto n : {"a0", "a1"}) d.add(1, n);
    for (auto n : {"b0", "b1"}) d.add(2, n);
    const std::vector<qint32> pids{1, 3, 2};  // 3 has no group
    WindowSnapshot::Ordering apps{Order::recentApps, {d.ids["b1"]}};
    WindowSnapshot::Ordering grouped{Order::grouped, {d.ids["b1"]}};
    WindowSnapshot::Ordering windowsEmpty{Order::recentWindows, {}};
    WindowSnapshot::Ordering windows{Order::recentWindows, {d.ids["b1"], d.ids["a0"]}};
    EXPECT_EQ(names(apps.rows(pids, d.groups)), (std::vector<QString>{"a0", "-1", "b0", "a1", "b1"}));
    EXPECT_EQ(names(grouped.rows(pids, d.groups)), (std::vector<QString>{"a0", "a1", "-1", "b0", "b1"}));
    EXPECT_EQ(names(windowsEmpty.rows(pids, d.groups)), names(apps.rows(pids, d.groups)));
    // The first row stays first; the window-less application sinks among the unranked rows.
    EXPECT_EQ(names(windows.rows(pids, d.groups)), (std::vector<QString>{"a0", "b1", "-1", "b0", "a1"}));
}

}  // namespace
}  // namespace ovinta::test
