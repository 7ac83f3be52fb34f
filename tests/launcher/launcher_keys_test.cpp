/*
 * Checks how a key event in the launcher becomes an action, as a table of independent calls.
 * LauncherKeys::action gets the event, the characters it typed and the state of the panel, and
 * returns what to do; an empty action means that the launcher leaves the event alone.
 */
#include "launcher/launcher_keys.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using Kind = LauncherKeyAction::Kind;
constexpr std::uint64_t cmd = EventFlags::command, opt = EventFlags::option, ctrl = EventFlags::control,
                        shift = EventFlags::shift;

// While text is being composed, Return, Escape and Command-1 are left alone, since the input
// method needs such keys itself. A held Return or Command-2 is swallowed, so it neither acts twice
// nor travels on, while a held arrow goes on stepping.
TEST(LauncherKeysTest, TheTable) {
    // A state of {2} means two results to pick among; the default state has none but still allows
    // the editing commands. Quick choices count from 0: Command-2 of two gives index 1, while
    // Command-3 of two and Command-0 of eight pass. The digit is read from the typed text, so key
    // 18 typing & passes, key 0 typing 1 gives index 0, and +1 parses as 1.
    struct Case {
        const char* what;
        InputEvent event;
        const char16_t* characters;
        LauncherKeys::State state;
        LauncherKeyAction action;
    } cases[] = {
        {"Return", InputEvent::keyDown(36), u"\r", {}, {Kind::choose}},
        {"held Return acts once", InputEvent::keyDown(36, 0, true), u"\r", {}, {Kind::swallow}},
        {"keypad Enter", InputEvent::keyDown(76), u"\x03", {}, {Kind::choose}},
        {"Shift-Return", InputEvent::keyDown(36, shift), u"\r", {}, {Kind::choose}},
        {"Option-Return passes", InputEvent::keyDown(36, opt), u"\r", {}, {}},
        {"Control-Return passes", InputEvent::keyDown(36, ctrl), u"\r", {}, {}},
        {"Command-Return passes", InputEvent::keyDown(36, cmd), u"\r", {}, {}},
        {"Caps Lock is not looked at", InputEvent::keyDown(36, EventFlags::alphaShift), u"\r", {}, {Kind::choose}},
        {"Escape", InputEvent::keyDown(53), u"\x1b", {}, {Kind::dismiss}},
        {"Escape while composing", InputEvent::keyDown(53), u"\x1b", {0, true, true}, {}},
        {"Return while composing", InputEvent::keyDown(36), u"\r", {0, true, true}, {}},
        {"down", InputEvent::keyDown(125), u"", {}, {Kind::step, 1}},
        {"held down steps again", InputEvent::keyDown(125, 0, true), u"", {}, {Kind::step, 1}},
        {"Shift-up", InputEvent::keyDown(126, shift), u"", {}, {Kind::step, -1}},
        {"a letter", InputEvent::keyDown(0), u"a", {}, {}},
        {"key up", InputEvent::keyUp(36), u"\r", {}, {}},
        {"Command-2 of two", InputEvent::keyDown(19, cmd), u"2", {2}, {Kind::quickChoice, 1}},
        {"held Command-2", InputEvent::keyDown(19, cmd, true), u"2", {2}, {Kind::swallow}},
        {"Command-3 of two passes", InputEvent::keyDown(20, cmd), u"3", {2}, {}},
        {"Command-0 passes", InputEvent::keyDown(29, cmd), u"0", {8}, {}},
        {"Command-8 of eight", InputEvent::keyDown(28, cmd), u"8", {8}, {Kind::quickChoice, 7}},
        {"by the typed character, not the key", InputEvent::keyDown(18, cmd), u"&", {8}, {}},
        {"another key typing 1", InputEvent::keyDown(0, cmd), u"1", {8}, {Kind::quickChoice, 0}},
        {"a sign is an integer", InputEvent::keyDown(0, cmd), u"+1", {8}, {Kind::quickChoice, 0}},
        {"Shift-Command-1", InputEvent::keyDown(18, cmd | shift), u"1", {8}, {}},
        {"Command-1 while composing", InputEvent::keyDown(18, cmd), u"1", {8, true, true}, {}},
        {"Command-A", InputEvent::keyDown(0, cmd), u"a", {}, {Kind::selectAll}},
        {"Command-C", InputEvent::keyDown(8, cmd), u"c", {}, {Kind::copy}},
        {"Command-V", InputEvent::keyDown(9, cmd), u"v", {}, {Kind::paste}},
        {"Command-X", InputEvent::keyDown(7, cmd), u"x", {}, {Kind::cut}},
        {"Command-Z", InputEvent::keyDown(6, cmd), u"z", {}, {Kind::undo}},
        {"Command-A outside the field", InputEvent::keyDown(0, cmd), u"a", {0, false, false}, {}},
        {"Option-Command-A", InputEvent::keyDown(0, cmd | opt), u"a", {}, {}},
        {"Command-Q passes", InputEvent::keyDown(12, cmd), u"q", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LauncherKeys::action(c.event, QStringView(c.characters), c.state), c.action) << c.what;
}

}  // namespace
}  // namespace ovinta::test
