#include "platform/sim/sim_script.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ovinta {
namespace {

using Kind = SimScriptStep::Kind;
using Press = SimScriptStep::Press;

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
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].kind, Kind::screenshot);
    EXPECT_EQ(s[0].screenshot, "01-desktop");
    EXPECT_EQ(s[1].kind, Kind::key);
    EXPECT_EQ(s[1].keys, (std::vector<std::uint16_t>{0x37, 0x30}));
    EXPECT_EQ(s[1].press, Press::down);
    EXPECT_TRUE(s[2].repeat);
    EXPECT_EQ(s[3].waitMs, 300);
    EXPECT_EQ(s[4].keys, (std::vector<std::uint16_t>{0x37, 0x38, 0x30}));
    EXPECT_EQ(s[4].press, Press::tap);
    EXPECT_EQ(s[5].press, Press::up);
    EXPECT_EQ(s[6].kind, Kind::pointer);
    EXPECT_EQ(s[6].point, QPointF(100, 200.5));
    EXPECT_EQ(s[7].kind, Kind::click);
    EXPECT_TRUE(s[7].rightButton);
    EXPECT_EQ(s[8].screenshot, "02-end");

    auto wrapped = SimScript::parse(R"({"steps": [{"wait": 0}]})");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->steps.size(), 1u);
}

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
         "step 1: a step needs one of \"key\", \"wait\", \"screenshot\", \"pointer\", \"click\""},
        {R"([{"wait": 1, "down": true}])", "step 1: unknown field \"down\" in a \"wait\" step"},
        {R"([3])", "step 1: a step must be an object"},
        {R"({"wait": 3})", "a script is an array of steps, or an object with \"steps\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        QString error;
        EXPECT_EQ(SimScript::parse(c.json, &error), std::nullopt);
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
    QString error;
    EXPECT_EQ(SimScript::parse("[{", &error), std::nullopt);
    EXPECT_TRUE(error.startsWith("not JSON: ")) << error.toStdString();
}

TEST(SimScriptTest, TheBundledDefaultScriptReads) {
    QString error;
    auto script = SimScript::load(
        QStringLiteral(OVINTA_SOURCE_DIR "/resources/scripts/default.json"), &error);
    ASSERT_TRUE(script) << error.toStdString();
    int screenshots = 0;
    for (const auto& step : script->steps) screenshots += step.kind == Kind::screenshot;
    EXPECT_GE(screenshots, 3);

    EXPECT_EQ(SimScript::load("/nonexistent/script.json", &error), std::nullopt);
    EXPECT_TRUE(error.startsWith("cannot read /nonexistent/script.json")) << error.toStdString();
}

}  // namespace
}  // namespace ovinta
