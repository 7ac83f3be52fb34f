/*
 * Drives the launcher's global hot key on a simulated hot-key system: how a combination is
 * registered, replaced and released, which press counts as the current one, and which message
 * problem() gives for a combination the user may not pick. Key events enter through events, the
 * simulated system takes those that match a registration, and the open callback counts them in
 * opened. The system's own shortcuts are played by a table that a test can replace.
 */
#include "launcher/launcher_hot_key.h"

#include "platform/input_event.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_hot_keys.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this through argument-dependent lookup, so it has to stay outside ovinta, in
// the global namespace of QString; failed comparisons then show quoted text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta {
namespace {

// Modifier bits as an input event carries them. HotKeyService has its own bits for the same keys,
// so a binding made with opt reads back from a registration as HotKeyService::optionKey.
constexpr std::uint64_t cmd = 0x100000, opt = 0x80000, ctrl = 0x40000, shift = 0x20000;
constexpr std::int64_t space = 49;
const QString taken = QStringLiteral("Snarveien er reservert av macOS. Velg en annen kombinasjon.");
const QString chooseKey = QStringLiteral("Velg en tast.");

KeyBinding combo(std::int64_t code, std::uint64_t modifiers) {
    return KeyBinding{KeyBinding::Scope::global, ShortcutOptions::Key{code, QStringLiteral("K")}, modifiers,
                      KeyBinding::CommandSide::either};
}

class LauncherHotKeyTest : public test::RuntimeTest {
protected:
    LauncherHotKeyTest() {
        hotKey.open = [this] { ++opened; };
    }
    // Whether the key reached the front application.
    bool press(std::int64_t code, std::uint64_t flags) {
        // inject answers true when no hot key took the event; the answer is kept while the runtime
        // drains, so opened is settled once press returns.
        const bool passed = events.inject(InputEvent::keyDown(code, flags));
        runtime.runUntilIdle();
        return passed;
    }
    std::optional<QString> problem(const KeyBinding& b, const std::vector<AutomationRule>& rules = {}) {
        return hotKey.problem(b, options, rules);
    }

    // Declared in the order they depend on each other: system uses events and hotKey points to
    // both, so hotKey is destroyed first.
    SimEventSystem events;
    SimHotKeys system{events};
    LauncherHotKey hotKey{&system, &events};
    ShortcutOptions options;
    int opened = 0;
};

TEST_F(LauncherHotKeyTest, NewCombinationReplacesTheOldOnlyOnceRegistered) {
    ASSERT_TRUE(hotKey.registerBinding(combo(space, ctrl)));
    EXPECT_EQ(hotKey.serial(), 1u);
    ASSERT_TRUE(hotKey.registerBinding(combo(space, opt)));
    EXPECT_EQ(hotKey.serial(), 2u);
    ASSERT_EQ(system.registrations().size(), 1u);
    EXPECT_EQ(system.registrations()[0].modifiers, HotKeyService::optionKey);
    // The id carries the serial of the latest successful registration, here 2, which tells its
    // events from those of the first.
    EXPECT_EQ(system.registrations()[0].id, (HotKeyID{LauncherHotKey::signature, 2}));

    EXPECT_FALSE(press(space, opt));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(press(space, ctrl));
    EXPECT_EQ(opened, 1);
    // The handler stays installed once; repeats of the key open nothing more.
    EXPECT_EQ(system.handlerCount(), 1);
    // A repeat is still kept from the front application, though it opens nothing.
    EXPECT_FALSE(events.inject(InputEvent::keyDown(space, opt, true)));
    runtime.runUntilIdle();
    EXPECT_EQ(opened, 1);

    // Refused by the system: the old one keeps working and the serial stays.
    system.holdElsewhere(40, HotKeyService::cmdKey | HotKeyService::optionKey);
    // Key 40 is held in the service's modifier bits and asked for in event bits; both mean
    // Command-Option.
    EXPECT_FALSE(hotKey.registerBinding(combo(40, cmd | opt)));
    EXPECT_EQ(hotKey.serial(), 2u);
    EXPECT_FALSE(press(space, opt));
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(hotKey.registerBinding(KeyBinding{}));

    // Unregistering drops the handler along with the registration, and Option-Space reaches the
    // front application again.
    hotKey.unregister();
    EXPECT_TRUE(system.registrations().empty());
    EXPECT_EQ(system.handlerCount(), 0);
    EXPECT_TRUE(press(space, opt));
}

TEST_F(LauncherHotKeyTest, OnlyTheCurrentIdentityOpens) {
    ASSERT_TRUE(hotKey.registerBinding(combo(space, ctrl)));
    ASSERT_TRUE(hotKey.registerBinding(combo(space, opt)));
    // Two registrations leave serial 2 current: serial 1, another signature or a missing id is
    // answered with eventNotHandledErr, and the last row alone accounts for the single opening.
    struct Case {
        std::optional<HotKeyID> id;
        OSStatus status;
    } cases[] = {
        {HotKeyID{LauncherHotKey::signature, 1}, HotKeyService::eventNotHandledErr},
        {HotKeyID{0x41424344, 2}, HotKeyService::eventNotHandledErr},
        {std::nullopt, HotKeyService::eventNotHandledErr},
        {HotKeyID{LauncherHotKey::signature, 2}, HotKeyService::noErr},
    };
    for (const auto& c : cases) EXPECT_EQ(system.press(c.id), c.status);
    EXPECT_EQ(opened, 1);
}

TEST_F(LauncherHotKeyTest, ProblemsInOrder) {
    AutomationRule disabled, fileRule, first, second;
    disabled.enabled = false;
    disabled.binding = combo(40, cmd | opt);
    fileRule.trigger = AutomationRule::Trigger::file;
    fileRule.binding = combo(40, cmd | opt);
    first.name = QStringLiteral("Første");
    first.binding = combo(40, cmd | opt);
    first.binding.scope = KeyBinding::Scope::panel;
    second.name = QStringLiteral("Andre");
    second.binding = combo(40, cmd | opt);
    // The disabled rule and the one with a file trigger do not count, but a rule of panel scope
    // does. Of the two left with the same combination, the earlier in the list is named.
    const std::vector<AutomationRule> rules = {disabled, fileRule, first, second};

    // Codes 128 and -1 count as no key, while 127 passes. Shift alone is not enough of a modifier.
    // Control-Space is refused here although registerBinding accepts it in the tests above:
    // problem() is a check of its own, to be asked separately.
    struct Case {
        KeyBinding binding;
        std::optional<QString> problem;
    } cases[] = {
        {KeyBinding{}, chooseKey},
        {combo(128, cmd | opt), chooseKey},
        {combo(-1, cmd | opt), chooseKey},
        {combo(40, shift), QStringLiteral("Velg minst én av ⌘, ⌥ og ⌃ sammen med tasten.")},
        {combo(53, cmd | opt), taken},
        {combo(48, cmd), QStringLiteral("Denne kombinasjonen brukes til å bytte app.")},
        {combo(43, cmd), QStringLiteral("Denne kombinasjonen brukes allerede i appbytteren.")},
        {combo(50, cmd), QStringLiteral("Denne kombinasjonen brukes allerede i appbytteren.")},
        {combo(50, cmd | shift), std::nullopt},
        {combo(40, cmd | opt), QStringLiteral("Snarveien brukes allerede av «Første».")},
        {combo(space, cmd), taken},
        {combo(space, cmd | opt), taken},
        {combo(space, ctrl), taken},
        {combo(space, opt), std::nullopt},
        {combo(127, ctrl | opt), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(problem(c.binding, rules), c.problem) << c.binding.label().toStdString();
}

TEST_F(LauncherHotKeyTest, SymbolicTableAsTheSystemGivesIt) {
    auto entry = [](DefaultsValue code, std::optional<DefaultsValue> modifiers, DefaultsValue enabled) {
        DefaultsDictionary d{{QStringLiteral("kHISymbolicHotKeyCode"), std::move(code)},
                             {QStringLiteral("kHISymbolicHotKeyEnabled"), std::move(enabled)}};
        if (modifiers) d.emplace(QStringLiteral("kHISymbolicHotKeyModifiers"), *modifiers);
        return DefaultsValue(d);
    };
    const KeyBinding optionK = combo(40, opt);  // Carbon 0x800
    // A readable table is matched entry by entry, and an entry with a wrong type or a missing
    // value matches nothing. 0x100000800 cut to 32 bits would be 0x800 and match, so the range
    // counts too. A failed status, or a table that isn't an array of dictionaries, refuses the
    // combination instead, since nothing then shows that it is free.
    struct Case {
        const char* what;
        std::optional<DefaultsValue> table;
        OSStatus status;
        std::optional<QString> problem;
    } cases[] = {
        {"listed and enabled", DefaultsValue(DefaultsArray{entry(qint64(40), DefaultsValue(qint64(0x800)), true)}), 0, taken},
        {"listed, disabled", DefaultsValue(DefaultsArray{entry(qint64(40), DefaultsValue(qint64(0x800)), false)}), 0, std::nullopt},
        {"enabled as a number", DefaultsValue(DefaultsArray{entry(qint64(40), DefaultsValue(qint64(0x800)), qint64(1))}), 0,
         std::nullopt},
        {"code as text", DefaultsValue(DefaultsArray{entry(QStringLiteral("40"), DefaultsValue(qint64(0x800)), true)}), 0,
         std::nullopt},
        {"modifiers missing", DefaultsValue(DefaultsArray{entry(qint64(40), std::nullopt, true)}), 0, std::nullopt},
        {"modifiers beyond 32 bits", DefaultsValue(DefaultsArray{entry(qint64(40), DefaultsValue(qint64(0x100000800)), true)}),
         0, std::nullopt},
        {"other modifiers", DefaultsValue(DefaultsArray{entry(qint64(40), DefaultsValue(qint64(0x900)), true)}), 0, std::nullopt},
        {"empty table", DefaultsValue(DefaultsArray{}), 0, std::nullopt},
        {"copy fails", DefaultsValue(DefaultsArray{}), -50, taken},
        {"nothing returned", std::nullopt, 0, taken},
        {"not an array", DefaultsValue(QStringLiteral("tabell")), 0, taken},
        {"an element not a dictionary", DefaultsValue(DefaultsArray{qint64(1)}), 0, taken},
    };
    for (const auto& c : cases) {
        system.setSymbolicTable(c.table, c.status);
        EXPECT_EQ(problem(optionK), c.problem) << c.what;
    }
    // ⌘Space stays refused with nothing listed.
    system.setSymbolicTable(DefaultsValue(DefaultsArray{}));
    EXPECT_EQ(problem(combo(space, cmd)), taken);
}

}  // namespace
}  // namespace ovinta
