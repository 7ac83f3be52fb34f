/*
 * Reads scenarios from JSON text and from files and checks both outcomes of the reader: a filled
 * scenario, or a text that names the JSON path of the first fault and the reason. Tables of small
 * broken documents pin the exact messages, and a second table pins the numeric limits on both
 * sides of the edge. Other tests load through the simulated Mac, to see that the default scenario
 * reaches the desktop and that a failed load leaves the number of applications unchanged. The last
 * one checks what the reader fills in when a scenario leaves process identifiers out.
 */
#include "platform/sim/sim_scenario.h"
#include "sim_scenario_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace ovinta::test {
namespace {

using ScenarioTest = SimMacTest;

TEST_F(ScenarioTest, TheDefaultScenarioLoads) {
    // Reads the file a second time, apart from the fixture's own load, to look at the reader's
    // result directly.
    auto result = SimScenario::fromFile(defaultScenario());
    // The streamed message is evaluated only when the check fails, so std::get never asks for the
    // text of a scenario that was read.
    ASSERT_TRUE(std::holds_alternative<SimScenario>(result)) << std::get<QString>(result).toStdString();
    auto regular = 0;
    // Each comparison adds 0 or 1, which makes the sum a count of regular applications.
    for (auto& a : mac.desktop().applications()) regular += a.policy == ActivationPolicy::regular;
    EXPECT_GE(regular, 10);
    EXPECT_EQ(mac.desktop().screens().size(), 2u);
    EXPECT_EQ(mac.desktop().application(mac.desktop().frontPid())->bundleIdentifier, QStringLiteral("com.apple.Safari"));
    for (auto id : {"com.apple.finder", "com.apple.dock", "com.apple.Music", "com.openai.chat", "com.apple.mail"})
        EXPECT_NE(pidOf(id), 0) << id;
    for (auto p : {"accessibility", "screenRecording"}) EXPECT_TRUE(mac.desktop().permission(QString::fromLatin1(p))) << p;
    EXPECT_EQ(mac.desktop().application(mac.desktop().ownPid())->bundleIdentifier, QStringLiteral("no.ovinta.Ovinta"));
    EXPECT_FALSE(mac.desktop().application(pidOf("com.apple.mail"))->icon.isNull());
    // The lid is optional in the desktop, so this must stop the test before the angle is read
    // through it.
    ASSERT_TRUE(mac.lid());
    EXPECT_EQ(mac.lid()->angle(), 110);
}

// The first fault of a broken scenario, named by its JSON path.
TEST(ScenarioReading, BrokenScenariosSayWhereAndWhy) {
    struct Case {
        const char* json;
        const char* error;
    };
    // One screen and the given applications.
    auto with = [](const QString& apps) {
        // The text goes between the brackets as it is, so one case can hold two applications
        // separated by a comma, as the duplicate identifier case does.
        return QStringLiteral(R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [%1]})").arg(apps);
    };
    // Each document is compared with its whole message, so a change of wording or of path breaks a
    // case here. Indexes in paths count from 0. In the duplicate display case the first screen
    // gives no id and the second gives 1, which shows that the first screen takes 1 by default. An
    // array at the top is valid JSON but still gets the "not JSON" prefix.
    const Case cases[] = {
        {"[]", "not JSON: expected an object at the top"},
        {R"({"applications": []})", "screens: required key is missing"},
        {R"({"screens": {}, "applications": []})", "screens: expected an array"},
        {R"({"screens": [], "applications": []})", "screens: expected at least one screen"},
        {R"({"screens": [7], "applications": []})", "screens[0]: expected an object"},
        {R"({"screens": [{"frame": [0, 0, 100]}], "applications": []})", "screens[0].frame: expected four numbers"},
        {R"({"screens": [{"frame": [0, 0, 800, -1]}], "applications": []})",
         "screens[0].frame: expected a non-negative size"},
        {R"({"screens": [{"frame": [5, 0, 800, 600]}], "applications": []})",
         "screens[0].frame: the main screen must start at 0, 0"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}, {"id": 1, "frame": [800, 0, 800, 600]}], "applications": []})",
         "screens[1].id: the same display identifier twice"},
        {R"({"screens": [{"frame": [0, 0, 800, 600], "scale": "2"}], "applications": []})",
         "screens[0].scale: expected a number"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}]})", "applications: required key is missing"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "pointer": [1], "applications": []})",
         "pointer: expected two numbers"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "permissions": {"accessibility": 1}, "applications": []})",
         "permissions.accessibility: expected true or false"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "displayOptions": {"appearance": "grey"}, "applications": []})",
         "displayOptions.appearance: unknown text \"grey\""},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "dockFolders": [{"title": "Nedlastinger"}], "applications": []})",
         "dockFolders[0].path: required key is missing"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "lid": {"angle": 181}, "applications": []})",
         "lid.angle: expected 0 to 180 degrees"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "self": {"name": 3}, "applications": []})",
         "self.name: expected a string"},
    };
    // These are single applications, wrapped by with() before they are read. For pid, 1.5 fails as
    // not whole, while 1e100 is whole and fails on range, and 2147483648 is one more than a signed
    // 32-bit number can hold. Track 0 is refused because the player has no tracks, so even the
    // first index is outside the list.
    const Case appCases[] = {
        {R"({"bundleIdentifier": "a"})", "applications[0].name: required key is missing"},
        {R"({"name": "A", "policy": "sometimes"})", "applications[0].policy: unknown text \"sometimes\""},
        {R"({"name": "A", "pid": 1.5})", "applications[0].pid: expected a whole number"},
        {R"({"name": "A", "pid": -4})", "applications[0].pid: number out of range"},
        {R"({"name": "A", "pid": 1e100})", "applications[0].pid: number out of range"},
        {R"({"name": "A", "pid": -1e100})", "applications[0].pid: number out of range"},
        {R"({"name": "A", "pid": 2147483648})", "applications[0].pid: number out of range"},
        {R"({"name": "A", "pid": 5}, {"name": "B", "pid": 5})", "applications[1].pid: the same process identifier twice"},
        {R"({"name": "A", "colour": "no colour"})", "applications[0].colour: expected a colour such as \"#1E90FF\""},
        {R"({"name": "A", "responseDelay": "soon"})", "applications[0].responseDelay: expected seconds or \"never\""},
        {R"({"name": "A", "quit": "maybe"})", "applications[0].quit: unknown text \"maybe\""},
        {R"({"name": "A", "windows": [{"title": "x"}]})", "applications[0].windows[0].frame: required key is missing"},
        {R"({"name": "A"}, {"name": "B", "windows": [{"frame": [0, 0, 1, 1]}, {"frame": [0, 0, 1]}]})",
         "applications[1].windows[1].frame: expected four numbers"},
        {R"({"name": "A", "windows": [{"frame": [0, 0, 1, 1], "tabs": [{"title": 1}]}]})",
         "applications[0].windows[0].tabs[0].title: expected a string"},
        {R"({"name": "A", "windows": [{"number": 9, "frame": [0, 0, 1, 1]}, {"number": 9, "frame": [0, 0, 1, 1]}]})",
         "applications[0].windows[1].number: the same window number twice"},
        {R"({"name": "A", "running": false, "windows": [{"frame": [0, 0, 1, 1]}]})",
         "applications[0].windows[0]: an application that is not running has no windows"},
        {R"({"name": "A", "player": {}})", "applications[0].player: a player needs a bundle identifier"},
        {R"({"name": "A", "bundleIdentifier": "a", "player": {"state": "loud"}})",
         "applications[0].player.state: unknown text \"loud\""},
        {R"({"name": "A", "bundleIdentifier": "a", "player": {"track": 0}})",
         "applications[0].player.track: no such track"},
        {R"({"name": "A", "bundleIdentifier": "a", "player": {"tracks": [{"artist": "B"}]}})",
         "applications[0].player.tracks[0].name: required key is missing"},
        {R"({"name": "A", "bundleIdentifier": "a", "player": {"consent": "perhaps"}})",
         "applications[0].player.consent: unknown text \"perhaps\""},
    };
    // A failed ASSERT returns only from this lambda, so the loops below still go through the
    // remaining cases. The JSON is streamed into each message because the line number alone would
    // not tell which case failed.
    auto check = [](const QByteArray& json, const char* error) {
        auto result = SimScenario::fromJson(json);
        // Without this stop, std::get on the next line would throw for a document that was read
        // without a fault.
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << json.toStdString();
        EXPECT_EQ(std::get<QString>(result), QString::fromUtf8(error)) << json.toStdString();
    };
    // These cases are whole documents already and are passed on unwrapped.
    for (const auto& c : cases) check(QByteArray(c.json), c.error);
    for (const auto& c : appCases) check(with(QString::fromUtf8(c.json)).toUtf8(), c.error);
    // An unknown application named as the front one.
    check(R"({"screens": [{"frame": [0, 0, 800, 600]}], "front": "x.y", "applications": [{"name": "A"}]})",
          R"(front: no running application "x.y")");
    // What follows the prefix comes from the parsing of the text and is not pinned, so only the
    // start is compared.
    auto notJson = SimScenario::fromJson("{");
    ASSERT_TRUE(std::holds_alternative<QString>(notJson));
    EXPECT_TRUE(std::get<QString>(notJson).startsWith("not JSON: ")) << std::get<QString>(notJson).toStdString();
}

// Coordinates and response delays are held to what a desktop can mean; the edges are in range.
TEST(ScenarioReading, NumbersBeyondTheDesktopAreRefused) {
    // The first argument becomes the main screen's frame and the second the remaining keys, so the
    // required applications key has to be part of rest.
    auto with = [](const char* screen, const char* rest) {
        return QStringLiteral(R"({"screens": [{"frame": %1}], %2})").arg(QLatin1String(screen), QLatin1String(rest));
    };
    // The cases stand in pairs around each limit. A coordinate of 100000 or -100000 is read, while
    // 100000.5 and -100001 are refused; a delay of 600 seconds is read, while 600.5 and -0.5 are
    // refused. The text "NaN" is no number to the reader, so it gets the message about the kind of
    // value and not the one about range.
    struct Case {
        QString json;
        const char* error;  // empty: read
    } cases[] = {
        {with("[0, 0, 100000, 100000]", R"("pointer": [-100000, 100000], "applications": [])"), ""},
        {with("[0, 0, 100000.5, 600]", R"("applications": [])"), "screens[0].frame: number out of range"},
        {with("[0, 0, 1e308, 600]", R"("applications": [])"), "screens[0].frame: number out of range"},
        {with("[0, 0, 800, 600]", R"("pointer": [0, -1e308], "applications": [])"), "pointer: number out of range"},
        {with("[0, 0, 800, 600]", R"("applications": [{"name": "A", "windows": [{"frame": [-100001, 0, 1, 1]}]}])"),
         "applications[0].windows[0].frame: number out of range"},
        {with("[0, 0, 800, 600]", R"("applications": [{"name": "A", "windows": [{"frame": [-100000, 0, 1, 1]}]}])"), ""},
        {with("[0, 0, 800, 600]", R"("applications": [{"name": "A", "responseDelay": 600}])"), ""},
        {with("[0, 0, 800, 600]", R"("applications": [{"name": "A", "responseDelay": 600.5}])"),
         "applications[0].responseDelay: number out of range"},
        {with("[0, 0, 800, 600]", R"("applications": [{"name": "A", "responseDelay": 1e308}])"),
         "applications[0].responseDelay: number out of range"},
        {with("[0, 0, 800, 600]", R"("applications": [{"name": "A", "responseDelay": -0.5}])"),
         "applications[0].responseDelay: number out of range"},
        {with("[0, 0, 800, 600]", R"("applications": [{"name": "A", "responseDelay": "NaN"}])"),
         "applications[0].responseDelay: expected seconds or \"never\""},
    };
    for (const auto& c : cases) {
        // Adds the document to any failure below; it lasts for one pass of the loop.
        SCOPED_TRACE(c.json.toStdString());
        auto result = SimScenario::fromJson(c.json.toUtf8());
        if (*c.error == 0) {
            EXPECT_TRUE(std::holds_alternative<SimScenario>(result)) << std::get<QString>(result).toStdString();
            continue;
        }
        // Unlike in the check lambda above, a failure here ends the whole test, and later cases
        // are not tried.
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(std::get<QString>(result), QString::fromUtf8(c.error));
    }
    // JSON itself has no number beyond the doubles.
    auto huge = SimScenario::fromJson(with("[0, 0, 1e400, 600]", R"("applications": [])").toUtf8());
    // The 1e308 in the table still fits a double and so reaches the range check, while 1e400 does
    // not and is refused as the text is parsed.
    ASSERT_TRUE(std::holds_alternative<QString>(huge));
    EXPECT_TRUE(std::get<QString>(huge).startsWith("not JSON: "));
}

// What the program prints before it stops: the file, then the place of the first fault, on one line.
TEST(ScenarioReading, ABrokenFileIsNamedWithItsFirstFault) {
    // The directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [{"name": "A", "windows": [{"frame": "x"}]}]})");
    // QFile buffers its writes, so the file must be closed before it is read back by path.
    file.close();
    auto result = SimScenario::fromFile(path);
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    // The file reader puts the path and a colon before the same message that the text reader
    // gives. A frame that is a string gets the same reason as an array with too few numbers.
    EXPECT_EQ(std::get<QString>(result), path + ": applications[0].windows[0].frame: expected four numbers");
    EXPECT_FALSE(std::get<QString>(result).contains('\n'));
}

TEST_F(ScenarioTest, ABrokenFileLeavesTheDesktopAsItWas) {
    // The fixture has already loaded the default scenario, so this is the count that the failed
    // load must leave in place.
    auto before = mac.desktop().applications().size();
    auto error = mac.loadFile(QStringLiteral("/finnes/ikke.json"));
    // The error is dereferenced next, so a load that reported none must stop the test here.
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QStringLiteral("/finnes/ikke.json")));
    EXPECT_EQ(mac.desktop().applications().size(), before);
}

TEST(ScenarioReading, AMinimalScenarioGetsPidsAndWindowsTiedUp) {
    auto result = SimScenario::fromJson(QByteArray(R"({
        "screens": [{"frame": [0, 0, 800, 600]}],
        "applications": [{"name": "A", "windows": [{"frame": [10, 10, 300, 200], "title": "Vindu"}]},
                         {"name": "B", "responseDelay": "never"}]})"));
    ASSERT_TRUE(std::holds_alternative<SimScenario>(result)) << std::get<QString>(result).toStdString();
    // A reference into result, which must stay alive as long as s is used.
    auto& s = std::get<SimScenario>(result);
    ASSERT_EQ(s.applications.size(), 2u);
    // No pid is given in the JSON, so both are assigned by the reader and must be non-zero and
    // different from each other.
    EXPECT_NE(s.applications[0].pid, 0);
    EXPECT_NE(s.applications[0].pid, s.applications[1].pid);
    ASSERT_EQ(s.windows.size(), 1u);
    // Windows are kept in one list for the whole scenario and not inside their application, so the
    // pid is what ties a window to its owner.
    EXPECT_EQ(s.windows[0].pid, s.applications[0].pid);
    // The word "never" is turned into the desktop's own constant, so later code compares delays
    // and not texts.
    EXPECT_EQ(s.applications[1].responseDelay, SimDesktop::never);
}

}  // namespace
}  // namespace ovinta::test
