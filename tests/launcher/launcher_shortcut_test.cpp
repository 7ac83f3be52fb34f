/*
 * Checks how the list of quick choices is read from the defaults, written back and turned into
 * buttons. Loading gives either the stored choices, without repeats and at most eight, or the
 * initial list together with a flag that the stored value could not be read. The launcher builds
 * its buttons from that list and leaves out those that are unavailable or switched off. An
 * unreadable value stays in place until the first write, when it is copied to a key of its own
 * before the new list replaces it.
 */
#include "launcher/launcher_shortcut.h"

#include "launcher/app_launcher.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

#include <ostream>

// In the global namespace, where QString lives, so that GoogleTest finds it and prints the text
// itself.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta {
namespace {

using S = LauncherShortcut;
const QString key = QStringLiteral("launcher.quickChoices.v1");
const QUuid ruleID = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));

class LauncherShortcutTest : public test::RuntimeTest {
protected:
    // Stores the JSON as bytes, the type that load expects, and passes on the flag so that a case
    // can check the list and the flag together.
    std::vector<S> loadBytes(const char* json) {
        defaults.set(key, QByteArray(json));
        return S::load(defaults, &unreadable);
    }
    MemoryDefaults defaults;
    bool unreadable = false;
};

TEST_F(LauncherShortcutTest, LoadsTheStoredList) {
    // Nothing stored is not an error: it gives the initial four choices. The flag is optional, so
    // a caller may leave it out.
    EXPECT_EQ(S::load(defaults), S::initial());
    EXPECT_EQ(S::initial(), (std::vector<S>{S::filter(LauncherScope::apps), S::filter(LauncherScope::gallery),
                                            S::filter(LauncherScope::rules), S::filter(LauncherScope::math)}));
    // An empty list is a valid choice and is not replaced by the initial one. Each element must be
    // an object with exactly one known key, whose value lies under "_0". Slashes may be escaped or
    // not, and a UUID may be in lower case.
    struct Case {
        const char* json;
        std::vector<S> list;
        bool unreadable;
    } cases[] = {
        {"[]", {}, false},
        {R"([{"file":{"_0":"file:\/\/\/Users\/kari\/Notes.txt"}},{"rule":{"_0":"6f9619ff-8b86-d011-b42d-00c04fc964ff"}}])",
         {S::file(QUrl(QStringLiteral("file:///Users/kari/Notes.txt"))), S::rule(ruleID)}, false},
        {R"([{"file":{"_0":"file:///Users/kari/Notes.txt"}}])", {S::file(QUrl(QStringLiteral("file:///Users/kari/Notes.txt")))}, false},
        // A repeat keeps its first place.
        {R"([{"filter":{"_0":"Matte"}},{"filter":{"_0":"Apper"}},{"filter":{"_0":"Matte"}}])",
         {S::filter(LauncherScope::math), S::filter(LauncherScope::apps)}, false},
        // One bad element discards the whole list.
        {R"([{"filter":{"_0":"Apper"}},{"filter":{"_0":"Musikk"}}])", S::initial(), true},
        {R"([{"filter":{"_0":"Apper"},"rule":{"_0":"6F9619FF-8B86-D011-B42D-00C04FC964FF"}}])", S::initial(), true},
        {R"([{"filter":{"_0":"Apper"},"other":1}])", S::initial(), true},
        {R"([{}])", S::initial(), true},
        {R"([{"folder":{"_0":"Apper"}}])", S::initial(), true},
        {R"([{"filter":{}}])", S::initial(), true},
        {R"([{"rule":{"_0":"not-a-uuid"}}])", S::initial(), true},
        {R"([{"file":{"_0":"not a url"}}])", S::initial(), true},
        {R"({"filter":{"_0":"Apper"}})", S::initial(), true},
        {"not json", S::initial(), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loadBytes(c.json), c.list) << c.json;
        // The initial list alone would not tell a damaged value from a missing one; the flag does.
        EXPECT_EQ(unreadable, c.unreadable) << c.json;
    }
    defaults.set(key, QStringLiteral("text, not data"));
    // A string under the same key counts as unreadable, whatever it says, because the list has to
    // be stored as data.
    EXPECT_EQ(S::load(defaults, &unreadable), S::initial());
    EXPECT_TRUE(unreadable);
}

TEST_F(LauncherShortcutTest, KeepsTheFirstEightAndStoresRoundTrip) {
    std::vector<S> ten;
    // Ten different files, so what is cut off is due to the limit and not to repeats.
    for (int i = 0; i < 10; ++i) ten.push_back(S::file(QUrl::fromLocalFile(QStringLiteral("/Users/kari/%1.txt").arg(i))));
    defaults.set(key, *S::encode(ten));
    const auto loaded = S::load(defaults);
    EXPECT_EQ(loaded, std::vector<S>(ten.begin(), ten.begin() + 8));

    const std::vector<S> mixed = {S::rule(ruleID), S::filter(LauncherScope::gallery),
                                  S::file(QUrl::fromLocalFile(QStringLiteral("/Applications/Safari.app")))};
    const QByteArray bytes = *S::encode(mixed);
    // Compared byte for byte, so the stored form cannot change unnoticed: the UUID in upper case,
    // the slashes escaped and the order as given.
    EXPECT_EQ(bytes, QByteArray(R"([{"rule":{"_0":"6F9619FF-8B86-D011-B42D-00C04FC964FF"}},{"filter":{"_0":"Galleri"}},)"
                                R"({"file":{"_0":"file:\/\/\/Applications\/Safari.app"}}])"));
    defaults.set(key, bytes);
    EXPECT_EQ(S::load(defaults), mixed);
}

TEST_F(LauncherShortcutTest, ButtonsFollowTheSwitches) {
    SimMac mac;
    LauncherServices services;
    services.workspace = &mac.workspace();
    AppLauncher launcher(&defaults, services);
    AutomationRule rule;
    rule.id = ruleID;
    // Spaces and a line break around the name, which the button's title must lose: it becomes "Lag
    // GIF".
    rule.name = QStringLiteral("  Lag GIF \n");

    // Without a second argument the button sees no rules, which is how a rule that no longer
    // exists is tested below.
    auto button = [&](const S& s, std::vector<AutomationRule> rules = {}) { return s.button(launcher, rules); };
    EXPECT_EQ(button(S::filter(LauncherScope::math)).title, QStringLiteral("Matte"));
    EXPECT_EQ(button(S::filter(LauncherScope::math)).symbol, QStringLiteral("plus.forwardslash.minus"));
    EXPECT_TRUE(button(S::filter(LauncherScope::gallery)).available);

    // The title drops the ending ".app" but keeps ".APP", as LOUD.APP shows, so the ending is
    // compared with its case.
    const auto app = button(S::file(QUrl::fromLocalFile(QStringLiteral("/Applications/Safari.app"))));
    EXPECT_EQ(app.title, QStringLiteral("Safari"));
    EXPECT_EQ(app.symbol, QStringLiteral("doc"));
    EXPECT_TRUE(app.available);
    EXPECT_FALSE(app.icon.isNull());
    EXPECT_EQ(button(S::file(QUrl::fromLocalFile(QStringLiteral("/Applications/LOUD.APP")))).title, QStringLiteral("LOUD.APP"));
    // An address that is not a local file can be stored but not opened from here, so the button is
    // unavailable and has no icon.
    const auto web = button(S::file(QUrl(QStringLiteral("https://example.com/side.html"))));
    EXPECT_FALSE(web.available);
    EXPECT_TRUE(web.icon.isNull());

    EXPECT_EQ(button(S::rule(ruleID), {rule}).title, QStringLiteral("Lag GIF"));
    EXPECT_EQ(button(S::rule(ruleID), {rule}).symbol, QStringLiteral("bolt.fill"));
    EXPECT_TRUE(button(S::rule(ruleID), {rule}).available);
    EXPECT_EQ(button(S::rule(ruleID)).title, QStringLiteral("Utilgjengelig automatisering"));
    EXPECT_FALSE(button(S::rule(ruleID)).available);

    launcher.setShortcuts({S::filter(LauncherScope::apps), S::filter(LauncherScope::gallery), S::filter(LauncherScope::rules),
                           S::rule(ruleID), S::file(QUrl(QStringLiteral("https://example.com")))});
    // Asks the launcher anew at each call, so the same lambda shows the list before and after the
    // switches change.
    auto ids = [&] {
        std::vector<S> out;
        for (const auto& b : launcher.buttons({rule})) out.push_back(b.id);
        return out;
    };
    // Five choices were set and four come back: the web address is unavailable and gets no button.
    EXPECT_EQ(ids(), (std::vector<S>{S::filter(LauncherScope::apps), S::filter(LauncherScope::gallery),
                                     S::filter(LauncherScope::rules), S::rule(ruleID)}));
    // Without favourites the gallery goes; without rules both the rules filter and the single rule
    // go. Of the four only the applications are left.
    launcher.setIncludeFavorites(false);
    launcher.setIncludeRules(false);
    EXPECT_EQ(ids(), (std::vector<S>{S::filter(LauncherScope::apps)}));
    // The switch is also written to the defaults, not just held by this launcher.
    EXPECT_EQ(defaults.boolean(QStringLiteral("launcher.favorites")), false);
}

TEST_F(LauncherShortcutTest, UnreadableListIsKeptBeforeTheFirstWrite) {
    // Well-formed JSON with a filter name that is not known, so the whole list counts as
    // unreadable.
    defaults.set(key, QByteArray("[{\"filter\":{\"_0\":\"Ukjent\"}}]"));
    AppLauncher launcher(&defaults);
    EXPECT_EQ(launcher.shortcuts(), S::initial());
    // Reading alone writes no copy; the stored value is still untouched under its own key.
    EXPECT_FALSE(defaults.contains(key + QStringLiteral(".unreadable")));
    // The first write: the old bytes have to be copied before the new list takes their place, or
    // the user's choices would be lost.
    launcher.setShortcuts({S::filter(LauncherScope::math)});
    EXPECT_EQ(defaults.data(key + QStringLiteral(".unreadable")), QByteArray("[{\"filter\":{\"_0\":\"Ukjent\"}}]"));
    EXPECT_EQ(S::load(defaults), (std::vector<S>{S::filter(LauncherScope::math)}));
}

}  // namespace
}  // namespace ovinta
