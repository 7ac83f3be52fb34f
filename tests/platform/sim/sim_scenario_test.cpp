#include "platform/sim/sim_scenario.h"
#include "sim_scenario_fixture.h"

namespace ovinta::test {
namespace {

using ScenarioTest = SimMacTest;

TEST_F(ScenarioTest, TheDefaultScenarioLoads) {
    auto result = SimScenario::fromFile(defaultScenario());
    ASSERT_TRUE(std::holds_alternative<SimScenario>(result)) << std::get<QString>(result).toStdString();
    auto regular = 0;
    for (auto& a : mac.desktop().applications()) regular += a.policy == ActivationPolicy::regular;
    EXPECT_GE(regular, 10);
    EXPECT_EQ(mac.desktop().screens().size(), 2u);
    EXPECT_EQ(mac.desktop().application(mac.desktop().frontPid())->bundleIdentifier, QStringLiteral("com.apple.Safari"));
    for (auto id : {"com.apple.finder", "com.apple.dock", "com.apple.Music", "com.openai.chat", "com.apple.mail"})
        EXPECT_NE(pidOf(id), 0) << id;
    for (auto p : {"accessibility", "screenRecording"}) EXPECT_TRUE(mac.desktop().permission(QString::fromLatin1(p))) << p;
    EXPECT_EQ(mac.desktop().application(mac.desktop().ownPid())->bundleIdentifier, QStringLiteral("no.ovinta.Ovinta"));
    EXPECT_FALSE(mac.desktop().application(pidOf("com.apple.mail"))->icon.isNull());
}

TEST(ScenarioReading, BrokenScenariosSayWhereAndWhy) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{", "not JSON"},
        {"[]", "expected an object"},
        {R"({"applications": []})", "screens: missing"},
        {R"({"screens": [], "applications": []})", "at least one screen"},
        {R"({"screens": [{"frame": [0, 0, 100]}], "applications": []})", "screens[0].frame: expected four numbers"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}]})", "applications: missing"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [{"bundleIdentifier": "a"}]})",
         "applications[0].name: missing"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [{"name": "A", "policy": "sometimes"}]})",
         "applications[0].policy: unknown value \"sometimes\""},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [{"name": "A", "pid": 1.5}]})",
         "applications[0].pid: expected a whole number"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [{"name": "A", "pid": 5}, {"name": "B", "pid": 5}]})",
         "applications[1].pid: the same process identifier twice"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [{"name": "A", "windows": [{"title": "x"}]}]})",
         "applications[0].windows[0].frame: missing"},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "applications": [{"name": "A", "responseDelay": "soon"}]})",
         "responseDelay: expected seconds or \"never\""},
        {R"({"screens": [{"frame": [0, 0, 800, 600]}], "front": "x.y", "applications": []})", "front: no running application"},
    };
    for (const auto& c : cases) {
        auto result = SimScenario::fromJson(QByteArray(c.json));
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.json;
        EXPECT_TRUE(std::get<QString>(result).contains(QString::fromUtf8(c.message)))
            << std::get<QString>(result).toStdString() << " // " << c.json;
    }
}

TEST_F(ScenarioTest, ABrokenFileLeavesTheDesktopAsItWas) {
    auto before = mac.desktop().applications().size();
    auto error = mac.loadFile(QStringLiteral("/finnes/ikke.json"));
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
    auto& s = std::get<SimScenario>(result);
    ASSERT_EQ(s.applications.size(), 2u);
    EXPECT_NE(s.applications[0].pid, 0);
    EXPECT_NE(s.applications[0].pid, s.applications[1].pid);
    ASSERT_EQ(s.windows.size(), 1u);
    EXPECT_EQ(s.windows[0].pid, s.applications[0].pid);
    EXPECT_EQ(s.applications[1].responseDelay, SimDesktop::never);
}

}  // namespace
}  // namespace ovinta::test
