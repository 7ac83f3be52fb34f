// The key recorder as plain state: the key step, the rows, and the recording's lifecycle through
// a local monitor.
#include "settings/rule_key_picker.h"

#include "settings/local_key_monitors.h"

#include <gtest/gtest.h>

#include <ostream>

// Checks a key recorder, from the decision on one key press up to a whole recording. The step
// tests pass a binding and an event to RuleKeyPicker::step and compare the outcome: record, ignore
// or end. The fixture tests start a picker with press() and send events through
// LocalKeyMonitors::dispatch, which returns true when the recorder took the event. The picker
// keeps no binding of its own to inspect, so the checks read the fixture's fields that its
// callbacks write. PrintTo sits in the global namespace beside QString, where gtest's lookup finds
// it.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta::test {
namespace {

// One bit each, so sets are built with |. A binding keeps only these four; the three flags below
// can come with an event and must be dropped from what is recorded.
constexpr std::uint64_t shift = 0x20000, control = 0x40000, option = 0x80000, command = 0x100000;
constexpr std::uint64_t capsLock = 0x10000, numericPad = 0x200000, function = 0x800000;

// Fills only the second of the event's two texts, so a label the tests expect can come from the
// key code or from `plain`, never from the first text.
KeyEvent press(std::int64_t code, std::uint64_t flags, const char* plain, bool repeat = false) {
    return KeyEvent{true, code, flags, QString(), QString::fromUtf8(plain), repeat};
}

// A default binding already holds ⌘ but no key. That is why the cases without held modifiers below
// expect `command`.
KeyBinding commandOnly() { return KeyBinding{}; }

// The side is fixed to either; tests that need left or right set it on the result.
KeyBinding bound(std::int64_t code, const char* label, std::uint64_t modifiers,
                 KeyBinding::Scope scope = KeyBinding::Scope::global) {
    return KeyBinding{scope, ShortcutOptions::Key{code, QString::fromUtf8(label)}, modifiers,
                      KeyBinding::CommandSide::either};
}

TEST(RuleKeyPickerStep, RecordsTheKeyWithTheHeldModifiersOrKeepsTheChosenOnes) {
    struct Case {
        const char* name;
        KeyEvent event;
        std::int64_t code;
        const char* label;
        std::uint64_t modifiers;
    };
    // Two rules run through the rows. Held modifiers replace the old set completely, so ⇧⌃K loses
    // ⌘, but with none of the four held the old set stays, as when only caps lock, keypad and
    // function bits are present. Labels come from the unshifted character in upper case or from a
    // name or symbol for special keys; a control, missing or invisible character falls back to the
    // code, so code 76 becomes "Tast 76".
    const Case cases[] = {
        {"A alone keeps ⌘", press(0, 0, "a"), 0, "A", command},
        {"⇧⌃K replaces ⌘", press(40, shift | control, "k"), 40, "K", shift | control},
        {"⇧1 is the unshifted 1", press(18, shift, "1"), 18, "1", shift},
        {"keypad Enter by code", press(76, 0, "\x03"), 76, "Tast 76", command},
        {"no characters by code", press(63, 0, ""), 63, "Tast 63", command},
        {"a format character by code", press(50, 0, "\u200b"), 50, "Tast 50", command},
        {"Space", press(49, 0, " "), 49, "Mellomrom", command},
        {"Return", press(36, 0, "\r"), 36, "↩", command},
        {"Delete", press(51, 0, "\x7f"), 51, "⌫", command},
        {"Tab", press(48, option, "\t"), 48, "Tab", option},
        {"arrows", press(126, 0, "\uf700"), 126, "↑", command},
        {"only the four flags count", press(2, capsLock | numericPad | function, "d"), 2, "D", command},
        {"the four flags without the others", press(3, capsLock | option | command, "f"), 3, "F",
         option | command},
    };
    for (const auto& c : cases) {
        KeyBinding before = commandOnly();
        // Set explicitly so the check at the end of the loop shows that step() carries the side
        // over from the earlier binding when it records a key.
        before.side = KeyBinding::CommandSide::right;
        const auto result = RuleKeyPicker::step(before, c.event);
        ASSERT_EQ(result.kind, RuleKeyPicker::Step::Kind::record) << c.name;
        // Must abort the test when the key is missing, because the next lines dereference it.
        ASSERT_TRUE(result.binding.key) << c.name;
        EXPECT_EQ(result.binding.key->code, c.code) << c.name;
        EXPECT_EQ(result.binding.key->label, QString::fromUtf8(c.label)) << c.name;
        EXPECT_EQ(result.binding.modifiers, c.modifiers) << c.name;
        EXPECT_EQ(result.binding.side, KeyBinding::CommandSide::right) << c.name;
        EXPECT_EQ(result.binding.scope, KeyBinding::Scope::global) << c.name;
    }
}

TEST(RuleKeyPickerStep, RepeatsAreIgnoredAndEscapeEndsWithoutAChange) {
    // Has both a key and a modifier other than ⌘, so any part that ignore or end changed by
    // mistake would show in the comparison.
    const KeyBinding before = bound(40, "K", option);
    EXPECT_EQ(RuleKeyPicker::step(before, press(0, 0, "a", true)),
              (RuleKeyPicker::Step{RuleKeyPicker::Step::Kind::ignore, before}));
    // Escape ends the recording even with ⌘ held, so a combination with Escape cannot be recorded.
    EXPECT_EQ(RuleKeyPicker::step(before, press(53, command, "\x1b")),
              (RuleKeyPicker::Step{RuleKeyPicker::Step::Kind::end, before}));
}

TEST(RuleKeyPickerStep, SaveWarningOnlyForAGlobalCommandS) {
    struct Case {
        const char* name;
        KeyBinding binding;
        bool warns;
    };
    KeyBinding rightSide = bound(1, "S", command);
    rightSide.side = KeyBinding::CommandSide::right;
    // The warning needs all of it at once: global scope, the S key and ⌘ as the only modifier.
    // Adding ⇧ or moving to the panel scope removes it, while the side of ⌘ makes no difference.
    const Case cases[] = {
        {"global ⌘S", bound(1, "S", command), true},
        {"whatever the side", rightSide, true},
        {"⇧⌘S", bound(1, "S", command | shift), false},
        {"inside the switcher", bound(1, "S", command, KeyBinding::Scope::panel), false},
        {"no key", commandOnly(), false},
        {"another key", bound(2, "D", command), false},
    };
    for (const auto& c : cases) EXPECT_EQ(RuleKeyPicker::replacesSave(c.binding), c.warns) << c.name;
}

// A host's binding and flag, and the coordinator's calls.
class RuleKeyPickerTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so the picker reads the current fields on each call and
    // must not outlive the test object. The monitors are passed as a plain pointer and stay owned
    // by the fixture.
    std::unique_ptr<RuleKeyPicker> make(bool globalOnly, bool withMonitors = true) {
        auto picker = std::make_unique<RuleKeyPicker>(
            RuleKeyPicker::Bindings{[this] { return binding; },
                                    [this](const KeyBinding& b) {
                                        binding = b;
                                        ++writes;
                                    },
                                    [this] { return recording; }, [this](bool on) { recording = on; },
                                    [this](bool on) { calls.push_back(on); }},
            globalOnly);
        if (withMonitors) picker->setMonitors(&monitors);
        return picker;
    }

    KeyBinding binding = commandOnly();
    bool recording = false;
    // Counts calls to the setter, not changes, so writing back an equal binding is noticed too.
    int writes = 0;
    // What the coordinator was told, in order: true when a recording begins, false when it ends.
    std::vector<bool> calls;
    LocalKeyMonitors monitors;
};

TEST_F(RuleKeyPickerTest, ARecordingTakesOneKeyAndLetsTheRepeatsPassAgain) {
    auto picker = make(false);
    EXPECT_EQ(picker->buttonTitle(), "Velg tast …");
    // press() is a toggle: it begins a recording when idle and ends a running one without touching
    // the binding.
    picker->press();
    EXPECT_TRUE(recording);
    EXPECT_EQ(picker->buttonTitle(), "Trykk en tast …");
    EXPECT_EQ(calls, std::vector<bool>{true});
    picker->begin();  // a second begin while the monitor exists does nothing
    EXPECT_EQ(calls, std::vector<bool>{true});

    EXPECT_TRUE(monitors.dispatch(press(0, 0, "a")));
    EXPECT_FALSE(recording);
    // The event held no modifiers, so the ⌘ of the default binding is kept and the result is ⌘A.
    EXPECT_EQ(binding.label(), "⌘A");
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(monitors.dispatch(press(0, 0, "a", true))) << "the held key's repeats reach the window again";
    // Escape too goes through now, because the recording's monitor went away with the first key
    // taken.
    EXPECT_FALSE(monitors.dispatch(press(53, 0, "\x1b")));
}

TEST_F(RuleKeyPickerTest, EscapeAndTheButtonEndWithoutAChange) {
    binding = bound(40, "K", option);
    const KeyBinding before = binding;
    auto picker = make(false);
    picker->press();
    EXPECT_TRUE(monitors.dispatch(press(0, 0, "a", true))) << "a repeat is swallowed while recording";
    EXPECT_TRUE(recording);
    EXPECT_TRUE(monitors.dispatch(press(53, 0, "\x1b"))) << "Escape never reaches the host";
    EXPECT_FALSE(recording);
    EXPECT_EQ(binding, before);
    picker->press();
    picker->press();
    EXPECT_FALSE(recording);
    EXPECT_TRUE(monitors.empty());
    EXPECT_EQ(binding, before);
    // Comparing the binding alone would miss a write of the same value; the counter shows there
    // was none.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(RuleKeyPickerTest, EndWhileIdleStillTellsTheCoordinator) {
    auto picker = make(true);
    // Ending without a beginning still reports false, so the coordinator can receive a stop that
    // had no start before it.
    picker->end();
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_FALSE(recording);
}

TEST_F(RuleKeyPickerTest, WithoutMonitorsTheRecordingStillRunsUntilTheButton) {
    // With no monitors no key can reach the picker. The flag, the title and the coordinator's call
    // work as usual, and the second press is what ends the recording.
    auto picker = make(false, false);
    picker->press();
    EXPECT_TRUE(recording);
    EXPECT_FALSE(picker->monitoring());
    EXPECT_EQ(picker->buttonTitle(), "Trykk en tast …");
    picker->press();
    EXPECT_FALSE(recording);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(RuleKeyPickerTest, TogglesScopeAndSide) {
    binding = bound(1, "S", command);
    auto picker = make(false);
    EXPECT_TRUE(picker->showsScope());
    EXPECT_TRUE(picker->showsSide());
    EXPECT_TRUE(picker->showsWarning());
    picker->setSide(KeyBinding::CommandSide::left);
    picker->setModifier(shift, true);
    EXPECT_EQ(binding.modifiers, command | shift);
    EXPECT_FALSE(picker->showsWarning());
    picker->setModifier(shift, false);
    EXPECT_TRUE(picker->showsWarning());
    // Removing ⌘ hides the side picker but leaves the stored side, so ticking ⌘ again brings back
    // left.
    picker->setModifier(command, false);
    EXPECT_FALSE(picker->showsSide()) << "unticking ⌘ hides the side picker";
    EXPECT_EQ(binding.side, KeyBinding::CommandSide::left) << "and keeps the side";
    picker->setModifier(command, true);
    picker->setScope(KeyBinding::Scope::panel);
    EXPECT_FALSE(picker->showsWarning());
    picker->setScope(KeyBinding::Scope::global);
    // Changed in the fixture behind the picker's back. It still sees the missing key, because it
    // asks its callback for the binding each time.
    binding.key.reset();
    EXPECT_FALSE(picker->showsWarning());
}

TEST_F(RuleKeyPickerTest, GlobalOnlyNeverWritesScopeOrSide) {
    binding = bound(1, "S", command);
    binding.side = KeyBinding::CommandSide::right;
    auto picker = make(true);
    EXPECT_FALSE(picker->showsScope());
    EXPECT_FALSE(picker->showsSide());
    EXPECT_TRUE(picker->showsWarning());
    // With globalOnly the setters do nothing at all, not even write back the old value, so a stray
    // call cannot change a scope or side the user has no control for.
    picker->setScope(KeyBinding::Scope::panel);
    picker->setSide(KeyBinding::CommandSide::left);
    EXPECT_EQ(writes, 0);
    picker->press();
    // Recording still replaces key and modifiers in this mode, while the global scope and the
    // right side set above come through unchanged.
    monitors.dispatch(press(40, shift | control, "k"));
    EXPECT_EQ(binding.scope, KeyBinding::Scope::global);
    EXPECT_EQ(binding.side, KeyBinding::CommandSide::right);
    EXPECT_EQ(binding.modifiers, shift | control);
}

TEST_F(RuleKeyPickerTest, GoingAwayRemovesItsMonitor) {
    {
        // The inner block destroys the picker in the middle of a recording, with no end() before
        // it. Its destructor has to remove the monitor, or a later key would call into a picker
        // that no longer exists.
        auto picker = make(false);
        picker->press();
        EXPECT_FALSE(monitors.empty());
    }
    EXPECT_TRUE(monitors.empty());
    EXPECT_FALSE(monitors.dispatch(press(0, 0, "a")));
}

}  // namespace
}  // namespace ovinta::test
