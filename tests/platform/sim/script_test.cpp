/*
 * Checks how script text becomes a list of steps, and the exact message given when it does not.
 * Most tests walk a table of small JSON cases through SimScript::parse, which gives either a whole
 * script or nullopt with the reason in the error argument. Faults in a step are prefixed with its
 * number, counted from 1; faults of the script as a whole are not. Nothing is played here, so the
 * tests need no runtime or simulated desktop. The last test reads scripts from disk with
 * SimScript::load.
 */
#include "platform/sim/sim_script.h"

#include <gtest/gtest.h>

#include <QFile>

#include <limits>

namespace ovinta {
namespace {

using Kind = SimScriptStep::Kind;
using Press = SimScriptStep::Press;

// Reads the basic steps from one array: screenshot, key, wait, pointer and click. Their order in
// the array is their order in the result, so each check can index the step it means.
TEST(SimScriptTest, ReadsEveryKindOfStep) {
    auto script = SimScript::parse(R"([
        {"screenshot": "01-desktop"},
        {"key": "cmd+tab", "down": true},
        {"key": "Tab", "down": true, "repeat": true},
        {"wait": 300},
        {"key": "cmd+shift+tab"},
        {"key": "cmd+tab", "down": false},
        {"pointer": [100, 200.5]},
        {"click": [10, 20], "button": "right"},
        {"screenshot": "02-end.png"}
    ])");
    ASSERT_TRUE(script);
    const auto& s = script->steps;
    // Stops the test on a wrong count, since the checks below index into the list.
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].kind, Kind::screenshot);
    EXPECT_EQ(s[0].screenshot, "01-desktop");
    EXPECT_EQ(s[1].kind, Kind::key);
    // One key code for each name, in the order written: "cmd" is 0x37 and "tab" is 0x30. The next
    // step writes "Tab" with a capital, and it must read as well.
    EXPECT_EQ(s[1].keys, (std::vector<std::uint16_t>{0x37, 0x30}));
    EXPECT_EQ(s[1].press, Press::down);
    EXPECT_TRUE(s[2].repeat);
    EXPECT_EQ(s[3].waitMs, 300);
    EXPECT_EQ(s[4].keys, (std::vector<std::uint16_t>{0x37, 0x38, 0x30}));
    // A key step without "down" is a tap. With "down" it is half of one: true gives Press::down
    // and false gives Press::up.
    EXPECT_EQ(s[4].press, Press::tap);
    EXPECT_EQ(s[5].press, Press::up);
    EXPECT_EQ(s[6].kind, Kind::pointer);
    EXPECT_EQ(s[6].point, QPointF(100, 200.5));
    EXPECT_EQ(s[7].kind, Kind::click);
    EXPECT_TRUE(s[7].rightButton);
    // The ending ".png" is dropped, so "02-end.png" and "02-end" name the same screenshot.
    EXPECT_EQ(s[8].screenshot, "02-end");

    // The other accepted form, an object that holds the array under "steps". The wait of 0 is also
    // the lowest one allowed.
    auto wrapped = SimScript::parse(R"({"steps": [{"wait": 0}]})");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->steps.size(), 1u);
}

// One bad step costs the whole script: in the first case step 1 is good, yet nothing is returned.
// The messages are compared in full, so a new kind of step also has to be added to the long list
// in the "sleep" case. When a step has two actions the message names them as "key, wait", although
// the case writes "wait" first.
TEST(SimScriptTest, ABadStepNamesItselfAndRejectsTheScript) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"([{"wait": 10}, {"key": "cmdd+tab"}])", "step 2: unknown key \"cmdd\" in \"cmdd+tab\""},
        {R"([{"key": "cmd+cmd"}])", "step 1: key \"cmd\" named twice in \"cmd+cmd\""},
        {R"([{"key": 5}])", "step 1: \"key\" must be a text such as \"cmd+tab\""},
        {R"([{"key": "tab", "down": "yes"}])", "step 1: \"down\" must be true or false"},
        {R"([{"key": "tab", "repeat": true}])", "step 1: \"repeat\" needs \"down\": true"},
        {R"([{"wait": -1}])",
         "step 1: \"wait\" must be a whole number of milliseconds from 0 to 600000"},
        {R"([{"wait": 1.5}])",
         "step 1: \"wait\" must be a whole number of milliseconds from 0 to 600000"},
        {R"([{"screenshot": "../etc/passwd"}])",
         "step 1: \"screenshot\" must be a file name of letters, digits, \".\", \"_\" and \"-\""},
        {R"([{"screenshot": ""}])",
         "step 1: \"screenshot\" must be a file name of letters, digits, \".\", \"_\" and \"-\""},
        {R"([{"pointer": [1]}])", "step 1: \"pointer\" must be [x, y] with two numbers"},
        {R"([{"click": [1, "2"]}])", "step 1: \"click\" must be [x, y] with two numbers"},
        {R"([{"click": [1, 2], "button": "middle"}])",
         "step 1: \"button\" must be \"left\" or \"right\""},
        {R"([{"wait": 1, "key": "tab"}])", "step 1: a step has more than one action (key, wait)"},
        {R"([{"sleep": 1}])",
         "step 1: a step needs one of \"key\", \"type\", \"wait\", \"screenshot\", \"pointer\", "
         "\"click\", \"drag\", \"drop\", \"permission\", \"systemSwitcher\", \"launch\", "
         "\"activate\", \"hide\", \"terminate\", \"system\", \"tap\", \"answers\", \"capture\", \"lid\", "
         "\"pointerMonitors\""},
        {R"([{"wait": 1, "down": true}])", "step 1: unknown field \"down\" in a \"wait\" step"},
        {R"([3])", "step 1: a step must be an object"},
        {R"({"wait": 3})", "a script is an array of steps, or an object with \"steps\""},
    };
    for (const auto& c : cases) {
        // Adds the JSON to a failure's output; without it a failed check would not tell which row
        // of the table it came from.
        SCOPED_TRACE(c.json);
        QString error;
        EXPECT_EQ(SimScript::parse(c.json, &error), std::nullopt);
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
    // Text that is not JSON at all has no step to name. Only the start of the message is compared,
    // so the detail after the colon is free to change.
    QString error;
    EXPECT_EQ(SimScript::parse("[{", &error), std::nullopt);
    EXPECT_TRUE(error.startsWith("not JSON: ")) << error.toStdString();
}

// The desktop's events and faults, the typing and the pointer's drags and drops, each read from
// its own step.
TEST(SimScriptTest, ReadsTheDesktopsEventsAndThePointersGestures) {
    // "never" is read as an infinite number of seconds, so it can share a field with ordinary
    // delays.
    const double never = std::numeric_limits<double>::infinity();
    // A step of the given kind with its other fields at their defaults. Since whole steps are
    // compared below, a field that a case leaves out is thereby expected to keep its default.
    auto step = [](Kind kind) {
        SimScriptStep s;
        s.kind = kind;
        return s;
    };
    // Takes the step by value, lets the lambda change that copy and returns it, so that an
    // expected step fits in one expression of the table.
    auto with = [](SimScriptStep s, auto change) {
        change(s);
        return s;
    };
    struct Case {
        const char* json;
        SimScriptStep expected;
    };
    // Fields are shared between kinds, and their meaning depends on the kind. "seconds" is the
    // delay of an answer (8000 ms is read as 8) but the angle of the lid, whose "ms" goes to
    // waitMs. "number" is a display or a window. "on" stands for granted, shown, forced, or
    // captures that fail. Names are trimmed, so " Mail " is read as "Mail".
    const Case cases[] = {
        {R"({"permission": "accessibility", "granted": false})",
         with(step(Kind::permission), [](auto& s) { s.target = "accessibility"; })},
        {R"({"permission": "screenRecording", "granted": true})",
         with(step(Kind::permission), [](auto& s) { s.target = "screenRecording"; s.on = true; })},
        {R"({"systemSwitcher": true})", with(step(Kind::systemSwitcher), [](auto& s) { s.on = true; })},
        {R"({"systemSwitcher": true, "display": 2})",
         with(step(Kind::systemSwitcher), [](auto& s) { s.on = true; s.number = 2; })},
        {R"({"systemSwitcher": false})", step(Kind::systemSwitcher)},
        {R"({"launch": "com.apple.TextEdit"})",
         with(step(Kind::launch), [](auto& s) { s.target = "com.apple.TextEdit"; })},
        {R"({"activate": " Mail "})", with(step(Kind::activate), [](auto& s) { s.target = "Mail"; })},
        {R"({"hide": "Mail"})", with(step(Kind::hide), [](auto& s) { s.target = "Mail"; })},
        {R"({"terminate": "Mail", "force": true})",
         with(step(Kind::terminate), [](auto& s) { s.target = "Mail"; s.on = true; })},
        {R"({"system": "switchUserOut"})", with(step(Kind::system), [](auto& s) { s.target = "switchUserOut"; })},
        {R"({"system": "spaceChange"})", with(step(Kind::system), [](auto& s) { s.target = "spaceChange"; })},
        {R"({"tap": "timeout"})", with(step(Kind::tap), [](auto& s) { s.target = "timeout"; })},
        {R"({"tap": "userInput"})", with(step(Kind::tap), [](auto& s) { s.target = "userInput"; })},
        {R"({"answers": "Mail", "after": 8000})",
         with(step(Kind::answers), [](auto& s) { s.target = "Mail"; s.seconds = 8; })},
        {R"({"answers": "Mail", "after": "never"})",
         with(step(Kind::answers), [&](auto& s) { s.target = "Mail"; s.seconds = never; })},
        {R"({"answers": "Mail"})", with(step(Kind::answers), [](auto& s) { s.target = "Mail"; })},
        {R"({"capture": "fails"})", with(step(Kind::capture), [](auto& s) { s.on = true; })},
        {R"({"capture": "works", "window": 1201})",
         with(step(Kind::capture), [](auto& s) { s.number = 1201; })},
        {R"({"lid": 40})", with(step(Kind::lid), [](auto& s) { s.seconds = 40; })},
        {R"({"pointerMonitors": "global"})", with(step(Kind::pointerMonitors), [](auto& s) { s.target = "global"; })},
        {R"({"lid": 40, "ms": 800})", with(step(Kind::lid), [](auto& s) { s.seconds = 40; s.waitMs = 800; })},
        // Shift goes with capitals and the shifted punctuation; "\n" is Return.
        {R"({"type": "Hi ?\n"})", with(step(Kind::type), [](auto& s) {
             // Each stroke is a key code and whether Shift goes with it: "H" is 0x04 with Shift,
             // "i" 0x22 without, the space 0x31, "?" 0x2C with Shift, and Return 0x24. The raw
             // string passes the backslash and the "n" on as they are, and the JSON escape turns
             // them into one newline.
             s.typed = {{0x04, true}, {0x22, false}, {0x31, false}, {0x2C, true}, {0x24, false}};
         })},
        {R"({"drag": [[1, 2], [3, 4.5]], "hold": true})",
         with(step(Kind::drag), [](auto& s) { s.points = {QPointF(1, 2), QPointF(3, 4.5)}; s.hold = true; })},
        {R"({"drag": [[1, 2]]})", with(step(Kind::drag), [](auto& s) { s.points = {QPointF(1, 2)}; })},
        {R"({"drop": ["/tmp/a.txt", "/tmp/b c.pdf"], "at": [10, 20]})", with(step(Kind::drop), [](auto& s) {
             // A path may contain a space and is kept as written.
             s.paths = QStringList{"/tmp/a.txt", "/tmp/b c.pdf"};
             s.point = QPointF(10, 20);
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        QString error;
        // The cases hold a bare step object, so it is put in an array to make a script of one
        // step.
        auto script = SimScript::parse(QByteArray("[") + c.json + "]", &error);
        ASSERT_TRUE(script) << error.toStdString();
        ASSERT_EQ(script->steps.size(), 1u);
        // Compares the step as a whole: a value that lands in the wrong field fails here just as a
        // missing one does.
        EXPECT_EQ(script->steps[0], c.expected);
    }
}

// The cases hold the message without its step number, which is added in the loop. Several show how
// strict the types are: 1 is not accepted for true, nor 501 for an application's name. "display"
// is refused when the switcher is being hidden, and for untypable text the message names the first
// character that has no key, here "å", before the whole text.
TEST(SimScriptTest, ABadArgumentOfANewStepNamesItsStepAndWhy) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"permission": "camera", "granted": true})",
         "\"permission\" must be one of \"accessibility\", \"screenRecording\", \"automation\", "
         "\"audioCapture\" or \"loginItems\""},
        {R"({"permission": "accessibility"})", "\"permission\" needs \"granted\": true or false"},
        {R"({"permission": "accessibility", "granted": 1})", "\"granted\" must be true or false"},
        {R"({"systemSwitcher": "yes"})", "\"systemSwitcher\" must be true (shown) or false (hidden)"},
        {R"({"systemSwitcher": true, "display": 0})", "\"display\" must be a display number"},
        {R"({"systemSwitcher": false, "display": 2})", "\"display\" goes only with \"systemSwitcher\": true"},
        {R"({"launch": ""})", "\"launch\" must name an application by bundle identifier or name"},
        {R"({"activate": 501})", "\"activate\" must name an application by bundle identifier or name"},
        {R"({"terminate": "Mail", "force": "yes"})", "\"force\" must be true or false"},
        {R"({"hide": "Mail", "force": true})", "unknown field \"force\" in a \"hide\" step"},
        {R"({"system": "reboot"})",
         "\"system\" must be one of \"sleep\", \"wake\", \"displaySleep\", \"displayWake\", \"lock\", "
         "\"unlock\", \"switchUserOut\", \"switchUserBack\" or \"spaceChange\""},
        {R"({"tap": "slow"})", "\"tap\" must be \"timeout\" or \"userInput\""},
        {R"({"pointerMonitors": "all"})",
         "\"pointerMonitors\" must be \"local\", \"global\", \"both\" or \"none\""},
        {R"({"answers": "Mail", "after": -5})",
         "\"after\" must be a whole number of milliseconds from 0 to 600000, or \"never\""},
        {R"({"answers": "Mail", "after": "later"})",
         "\"after\" must be a whole number of milliseconds from 0 to 600000, or \"never\""},
        {R"({"capture": true})", "\"capture\" must be \"fails\" or \"works\""},
        {R"({"lid": 181})", "\"lid\" must be an angle from 0 to 180 degrees"},
        {R"({"lid": 40, "ms": 1.5})", "\"ms\" must be a whole number of milliseconds from 0 to 600000"},
        {R"({"capture": "fails", "window": 1.5})", "\"window\" must be a window number"},
        {R"({"type": ""})", "\"type\" must be a text that is not empty"},
        {R"({"type": "blåbær"})", "no key types \"å\" in \"blåbær\""},
        {R"({"drag": []})", "\"drag\" must be a list of points [x, y], at least one"},
        {R"({"drag": [[1, 2], [3]]})", "\"drag\" must be a list of points [x, y], at least one"},
        {R"({"drag": [[1, 2]], "hold": "yes"})", "\"hold\" must be true or false"},
        {R"({"drop": ["relative.txt"], "at": [1, 2]})",
         "\"drop\" must be a list of absolute file paths, at least one"},
        {R"({"drop": "/tmp/a.txt", "at": [1, 2]})",
         "\"drop\" must be a list of absolute file paths, at least one"},
        {R"({"drop": ["/tmp/a.txt"]})", "\"drop\" needs \"at\": [x, y] with two numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        QString error;
        // A good wait goes first, so the faulty step is the second one and the message must say
        // "step 2". This catches a number that is fixed or counted from 0.
        EXPECT_EQ(SimScript::parse(QByteArray(R"([{"wait": 1}, )") + c.json + "]", &error), std::nullopt);
        // The expected texts contain letters outside ASCII, so they are read as UTF-8 before the
        // comparison.
        EXPECT_EQ(error, QStringLiteral("step 2: ") + QString::fromUtf8(c.error));
    }
}

// Points and delays are held to what a desktop can mean; the edges themselves are in range.
TEST(SimScriptTest, NumbersBeyondTheDesktopAreRefused) {
    // The common tail of the range messages; each case puts the name of its own field in front.
    // For a drop that is "at", the field with the point, not "drop".
    const QString points = QStringLiteral("has a number out of range (-100000 to 100000)");
    const QString after = QStringLiteral("must be a whole number of milliseconds from 0 to 600000, or \"never\"");
    // Limits are tested in pairs around the edge: 100000 is read and 100000.5 refused, 600000 ms
    // is read and 600001 refused. 1e308 is a valid double and so passes as a number, which leaves
    // the range check to stop it. "NaN" in quotes is a text and fails earlier, with the message
    // about two numbers.
    struct Case {
        const char* json;
        QString error;  // empty: read
    } cases[] = {
        {R"({"pointer": [100000, -100000]})", {}},
        {R"({"pointer": [100000.5, 0]})", "\"pointer\" " + points},
        {R"({"click": [0, 1e308]})", "\"click\" " + points},
        {R"({"pointer": [-1e308, 0]})", "\"pointer\" " + points},
        {R"({"pointer": ["NaN", 0]})", "\"pointer\" must be [x, y] with two numbers"},
        {R"({"drag": [[0, 0], [-100000, 100000]]})", {}},
        {R"({"drag": [[0, 0], [1e6, 0]]})", "\"drag\" " + points},
        {R"({"drop": ["/tmp/a.txt"], "at": [0, -100001]})", "\"at\" " + points},
        {R"({"answers": "Mail", "after": 600000})", {}},
        {R"({"answers": "Mail", "after": 600001})", "\"after\" " + after},
        {R"({"answers": "Mail", "after": 1e308})", "\"after\" " + after},
        {R"({"answers": "Mail", "after": -1})", "\"after\" " + after},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        QString error;
        auto script = SimScript::parse(QByteArray("[") + c.json + "]", &error);
        // One check for both directions: a case with an empty error must be read, and a case with
        // a message must not.
        EXPECT_EQ(script.has_value(), c.error.isEmpty());
        // The message is compared only where one is expected; what parse leaves in the error after
        // success is not checked.
        if (!c.error.isEmpty()) EXPECT_EQ(error, "step 1: " + c.error);
    }
}

// Reads the default script from the source tree, so a change to the parser or to that script that
// makes the two disagree shows up here.
TEST(SimScriptTest, TheBundledDefaultScriptReads) {
    QString error;
    auto script = SimScript::load(
        QStringLiteral(OVINTA_SOURCE_DIR "/resources/scripts/default.json"), &error);
    ASSERT_TRUE(script) << error.toStdString();
    int screenshots = 0;
    // The comparison gives 0 or 1, so the sum is the number of screenshot steps.
    for (const auto& step : script->steps) screenshots += step.kind == Kind::screenshot;
    // A lower bound, so that steps can be added to the script without touching the test.
    EXPECT_GE(screenshots, 3);

    // A path that cannot be opened must give nullopt like a bad script does, and the message has
    // to name the path.
    EXPECT_EQ(SimScript::load("/nonexistent/script.json", &error), std::nullopt);
    EXPECT_TRUE(error.startsWith("cannot read /nonexistent/script.json")) << error.toStdString();
}

}  // namespace
}  // namespace ovinta
