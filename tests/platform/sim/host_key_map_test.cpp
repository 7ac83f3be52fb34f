/*
 * Checks how X11 key codes become Mac key codes and back, and how presses and releases become
 * input events. The table lookups need no instance, while translate keeps the held modifiers and
 * the caps lock in its HostKeyMap, so each step of a sequence depends on those before it. The last
 * two tests cover the characters a Mac key code types.
 */
#include "platform/sim/host_key_map.h"

#include <gtest/gtest.h>

#include <set>

namespace ovinta {
namespace {

using IE = InputEvent;

TEST(HostKeyMapTest, KeysMapByPhysicalPosition) {
    struct Case {
        std::uint32_t x11;
        std::uint16_t mac;
        const char* name;
    } cases[] = {
        {38, 0x00, "a"},     {52, 0x06, "z"},      {24, 0x0C, "q"},      {10, 0x12, "1"},
        {19, 0x1D, "0"},     {23, 0x30, "tab"},    {36, 0x24, "return"}, {9, 0x35, "escape"},
        {65, 0x31, "space"}, {22, 0x33, "delete"}, {49, 0x32, "grave"},  {94, 0x0A, "section"},
        {113, 0x7B, "left"}, {114, 0x7C, "right"}, {116, 0x7D, "down"},  {111, 0x7E, "up"},
        {67, 0x7A, "f1"},    {76, 0x6D, "f10"},    {96, 0x6F, "f12"},    {59, 0x2B, "comma"},
        {133, 0x37, "cmd"},  {134, 0x36, "rcmd"},  {50, 0x38, "shift"},  {62, 0x3C, "rshift"},
        {64, 0x3A, "opt"},   {108, 0x3D, "ropt"},  {37, 0x3B, "ctrl"},   {105, 0x3E, "rctrl"},
    };
    // One row checks three lookups: X11 52 gives 0x06, 0x06 gives 52 back, and the name "z" gives
    // 0x06.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HostKeyMap::macKeyCode(c.x11), c.mac);
        EXPECT_EQ(HostKeyMap::x11KeyCode(c.mac), c.x11);
        EXPECT_EQ(HostKeyMap::keyCodeNamed(QString::fromLatin1(c.name)), c.mac);
    }
    EXPECT_EQ(HostKeyMap::macKeyCode(0), std::nullopt);    // offscreen and synthetic events
    EXPECT_EQ(HostKeyMap::macKeyCode(135), std::nullopt);  // the Menu key has no Mac key
    // Upper and mixed case are accepted, and some keys have a second name: "Command" finds the
    // code of "cmd", "ALT" that of "opt". A near match such as "cmdd" finds nothing.
    EXPECT_EQ(HostKeyMap::keyCodeNamed(u"Command"), 0x37);
    EXPECT_EQ(HostKeyMap::keyCodeNamed(u"ALT"), 0x3A);
    EXPECT_EQ(HostKeyMap::keyCodeNamed(u"esc"), 0x35);
    EXPECT_EQ(HostKeyMap::keyCodeNamed(u"cmdd"), std::nullopt);
}

TEST(HostKeyMapTest, TheTableIsOneToOne) {
    std::set<std::uint32_t> x11;
    std::set<std::uint16_t> mac;
    std::set<std::string> names;
    // insert reports false for a value already present, so a duplicate in any column fails with
    // its key's name. Unique codes are what let x11KeyCode undo macKeyCode.
    for (const auto& k : HostKeyMap::table()) {
        EXPECT_TRUE(x11.insert(k.x11).second) << k.name;
        EXPECT_TRUE(mac.insert(k.mac).second) << k.name;
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
    }
}

// The left and right keys of a modifier share a general bit and have a device bit each: left
// Command gives 0x100008, right Command 0x100010. Tab is no modifier and gives 0.
TEST(HostKeyMapTest, ModifiersSetGeneralAndDeviceBits) {
    struct Case {
        const char* name;
        std::uint64_t bits;
    } cases[] = {
        {"cmd", 0x100000 | 0x8},   {"rcmd", 0x100000 | 0x10},   {"shift", 0x20000 | 0x2},
        {"rshift", 0x20000 | 0x4}, {"opt", 0x80000 | 0x20},     {"ropt", 0x80000 | 0x40},
        {"ctrl", 0x40000 | 0x1},   {"rctrl", 0x40000 | 0x2000}, {"tab", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HostKeyMap::modifierBits(*HostKeyMap::keyCodeNamed(QString::fromLatin1(c.name))),
                  c.bits);
    }
}

// One map runs through all the steps, and each event carries the flags as they stand after its own
// key. A general bit stays while either side is held: from 0x12001A, releasing left Command takes
// away only 0x8 and leaves 0x120012; releasing the right one then takes away 0x100010 and leaves
// 0x20002.
TEST(HostKeyMapTest, CommandTabAsTheTapSeesIt) {
    HostKeyMap keys;
    struct Step {
        std::uint32_t x11;
        bool pressed;
        InputEvent expected;
    } steps[] = {
        {133, true, IE::flagsChanged(0x37, 0x100008)},  // left Command down
        {23, true, IE::keyDown(0x30, 0x100008)},        // Tab
        {23, false, IE::keyUp(0x30, 0x100008)},
        {50, true, IE::flagsChanged(0x38, 0x12000A)},    // Shift joins
        {134, true, IE::flagsChanged(0x36, 0x12001A)},   // right Command too
        {133, false, IE::flagsChanged(0x37, 0x120012)},  // left up: Command still held
        {134, false, IE::flagsChanged(0x36, 0x20002)},   // right up: Command gone
        {50, false, IE::flagsChanged(0x38, 0)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << "x11 " << s.x11 << (s.pressed ? " down" : " up"));
        auto stroke = keys.translate(s.x11, s.pressed);
        ASSERT_TRUE(stroke);
        EXPECT_EQ(*stroke, s.expected);
    }
}

TEST(HostKeyMapTest, RepeatsLocksAndUnmappedKeys) {
    HostKeyMap keys;
    keys.translate(64, true);  // Option
    auto repeat = keys.translate(23, true, true);
    ASSERT_TRUE(repeat);
    EXPECT_TRUE(repeat->autorepeat);
    EXPECT_EQ(repeat->flags, 0x80020u);
    EXPECT_EQ(keys.translate(64, true, true), std::nullopt);  // held modifiers do not repeat
    EXPECT_EQ(keys.translate(135, true), std::nullopt);
    EXPECT_EQ(keys.flags(), 0x80020u);

    // Caps Lock toggles on presses; the release changes nothing.
    EXPECT_EQ(keys.translate(66, true)->flags, 0x90020u);
    EXPECT_EQ(keys.translate(66, false), std::nullopt);
    // Losing focus forgets held keys but not the lock.
    keys.reset();
    EXPECT_EQ(keys.flags(), 0x10000u);
    // The reset dropped Option's 0x80020 but kept 0x10000, so this press switches the lock off and
    // leaves no flags.
    EXPECT_EQ(keys.translate(66, true)->flags, 0u);
}

}  // namespace
}  // namespace ovinta

namespace ovinta {
namespace {

// Escape, an arrow, Command and Return give an empty string, not a control character.
TEST(HostKeyMapTest, CharactersAKeyTypesWithoutModifiers) {
    const std::vector<std::pair<std::uint16_t, QString>> cases = {
        {0x0C, "q"}, {0x2B, ","}, {0x2F, "."}, {0x31, " "}, {0x12, "1"},
        {0x35, ""},  {0x7B, ""},  {0x37, ""},  {0x24, ""},
    };
    for (const auto& [code, characters] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(HostKeyMap::charactersIgnoringModifiers(code), characters);
    }
}

// What a key types with Shift or Caps Lock on a U.S. layout: the upper line of the key.
TEST(HostKeyMapTest, CharactersAKeyTypesWithShift) {
    struct Case {
        std::uint16_t code;
        std::uint64_t flags;
        QString characters;
    };
    // Caps Lock raises the letter but not the digit: 0x12 gives "!" with Shift and stays "1" with
    // the lock. Command held as well does not stop Shift from giving "<".
    const Case cases[] = {
        {0x00, 0, "a"},
        {0x00, EventFlags::shift, "A"},
        {0x00, EventFlags::alphaShift, "A"},
        {0x12, EventFlags::shift, "!"},
        {0x12, EventFlags::alphaShift, "1"},
        {0x2C, EventFlags::shift, "?"},
        {0x2B, EventFlags::shift | EventFlags::command, "<"},
        {0x31, EventFlags::shift, " "},
        {0x24, EventFlags::shift, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(HostKeyMap::characters(c.code, c.flags), c.characters);
    }
}

}  // namespace
}  // namespace ovinta
