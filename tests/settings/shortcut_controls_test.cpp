// The keyboard options page as a model: the one record table of the capture sheet, the picker's
// items and the rows that show only while the switcher waits for a choice.
#include "app/switcher_fixture.h"
#include "settings/shortcut_controls.h"

namespace ovinta::test {
namespace {

using Purpose = ShortcutControls::Purpose;
using Kind = ShortcutControls::Recorded::Kind;
using Back = ShortcutOptions::Back;

// Checks how keys are recorded for the switcher's keyboard options and how the options page
// presents them. One table runs the record function by itself: an event, a purpose and the current
// options go in, and a verdict with new options comes out. The fixture tests then send events
// through the page model, which keeps the open recording and its warning and stores accepted keys
// through the switcher's preferences. The last tests read the picker items, captions and footers
// derived from those options.
constexpr std::uint64_t command = 0x100000;
constexpr std::uint64_t shift = 0x20000;
constexpr std::uint64_t function = 0x800000;

// Both texts are the same here, so a test that needs a release or a repeat changes the event
// afterwards.
KeyEvent key(std::int64_t code, const QString& characters, std::uint64_t flags = 0) {
    return KeyEvent{true, code, flags, characters, characters, false};
}

TEST(ShortcutControlsRecordTest, OneTable) {
    const QString reserved = "Velg én ledig tast. Navigasjonstastene er reservert.";
    struct Case {
        const char* name;
        KeyEvent event;
        Purpose purpose;
        Back back;
        Kind kind;
        QString result;  // the stored label, or the refusal
    };
    // Escape closes even with Command held, so it is decided before modifiers are. Command and
    // Shift are refused, but the Function flag on F5 is accepted. Keys without a printable
    // character are labelled by code, as in "Tast 96", while Space and Delete have labels of their
    // own. Q and comma are refused only as the back key. A and D are refused only to confirm, and
    // only while that pair navigates.
    const Case cases[] = {
        {"⌘K", key(40, "k", command), Purpose::back, Back::aboveTab, Kind::refuse, reserved},
        {"⇧K", key(40, "k", shift), Purpose::confirm, Back::aboveTab, Kind::refuse, reserved},
        {"K", key(40, "k"), Purpose::back, Back::aboveTab, Kind::store, "K"},
        {"F5", key(96, QString(QChar(0xF708)), function), Purpose::confirm, Back::aboveTab, Kind::store, "Tast 96"},
        {"no characters", key(105, ""), Purpose::confirm, Back::aboveTab, Kind::store, "Tast 105"},
        {"Space", key(49, " "), Purpose::confirm, Back::aboveTab, Kind::store, "Mellomrom"},
        {"Delete", key(51, "\x7f"), Purpose::back, Back::aboveTab, Kind::store, "⌫"},
        {"left arrow", key(123, ""), Purpose::confirm, Back::aboveTab, Kind::refuse, reserved},
        {"up arrow", key(126, ""), Purpose::back, Back::aboveTab, Kind::refuse, reserved},
        {"Return", key(36, "\r"), Purpose::confirm, Back::aboveTab, Kind::refuse, reserved},
        {"Tab", key(48, "\t"), Purpose::confirm, Back::aboveTab, Kind::refuse, reserved},
        {"keypad Enter", key(76, "\x03"), Purpose::back, Back::aboveTab, Kind::refuse, reserved},
        {"Q for back", key(12, "q"), Purpose::back, Back::aboveTab, Kind::refuse, reserved},
        {"comma for back", key(43, ","), Purpose::back, Back::aboveTab, Kind::refuse, reserved},
        {"Q to confirm", key(12, "q"), Purpose::confirm, Back::aboveTab, Kind::store, "Q"},
        {"comma to confirm", key(43, ","), Purpose::confirm, Back::aboveTab, Kind::store, ","},
        {"A to confirm while A / D navigate", key(0, "a"), Purpose::confirm, Back::pair, Kind::refuse,
         "A og D er i bruk til navigering."},
        {"D to confirm while A / D navigate", key(2, "d"), Purpose::confirm, Back::pair, Kind::refuse,
         "A og D er i bruk til navigering."},
        {"A to confirm otherwise", key(0, "a"), Purpose::confirm, Back::aboveTab, Kind::store, "A"},
        {"A for back while A / D navigate", key(0, "a"), Purpose::back, Back::pair, Kind::store, "A"},
        {"Escape", key(53, "\x1b"), Purpose::back, Back::aboveTab, Kind::close, ""},
        {"Escape with Command", key(53, "\x1b", command), Purpose::confirm, Back::aboveTab, Kind::close, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShortcutOptions options;
        // Only the navigation choice varies between cases; the other options keep their defaults.
        options.back = c.back;
        const auto r = ShortcutControls::record(c.event, c.purpose, options);
        EXPECT_EQ(r.kind, c.kind);
        if (c.kind == Kind::refuse) EXPECT_EQ(r.warning, c.result);
        // A refusal or a close must hand the options back unchanged, so there is no stored key to
        // look at.
        if (c.kind != Kind::store) {
            EXPECT_EQ(r.options, options);
            continue;
        }
        // The purpose decides which of the two keys was written.
        const auto& stored = c.purpose == Purpose::back ? r.options.backKey : r.options.confirmKey;
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->code, c.event.keyCode);
        EXPECT_EQ(stored->label, c.result);
        // A back key selects its own item; a confirm key leaves the navigation alone.
        EXPECT_EQ(r.options.back, c.purpose == Purpose::back ? Back::custom : c.back);
    }
}

class ShortcutControlsTest : public SwitcherTest {
protected:
    // Makes the switcher and the model on first use and returns the same model afterwards, so a
    // recording stays open between calls.
    ShortcutControls& page() {
        if (!switcher) make();
        if (!model) model = std::make_unique<ShortcutControls>(switcher->preferences());
        return *model;
    }
    // The model is built on the switcher's preferences, so it is destroyed before the base
    // fixture's members.
    ~ShortcutControlsTest() override { model.reset(); }
    std::unique_ptr<ShortcutControls> model;
};

TEST_F(ShortcutControlsTest, TheSheetStoresOnePlainKeyAndKeepsRefusalsOpen) {
    ShortcutControls& p = page();
    p.beginRecording(Purpose::back);
    p.capture(key(40, "k", command));
    // A refusal leaves the recording open, so the user can try another key at once.
    ASSERT_EQ(p.recording(), Purpose::back);
    EXPECT_EQ(p.warning(), "Velg én ledig tast. Navigasjonstastene er reservert.");
    // Repeats and releases do nothing.
    KeyEvent repeat = key(40, "k");
    // A held key sends repeats; if they counted, the K still down from the refused attempt could
    // be stored.
    repeat.isRepeat = true;
    p.capture(repeat);
    KeyEvent up = key(40, "k");
    up.keyDown = false;
    p.capture(up);
    EXPECT_EQ(p.recording(), Purpose::back);
    EXPECT_FALSE(p.options().backKey);
    p.capture(key(40, "k"));
    EXPECT_FALSE(p.recording());
    EXPECT_EQ(p.options().backKey, (ShortcutOptions::Key{40, "K"}));
    // Recording a back key also selects it, without a second step in the picker.
    EXPECT_EQ(p.options().back, Back::custom);
    // Stored through the preferences.
    EXPECT_EQ(ShortcutOptions::stored(defaults).backKey, (ShortcutOptions::Key{40, "K"}));
    // The picker selects "⌘ + K".
    EXPECT_EQ(p.backItems()[3].caption, "⌘ + K");
    // The next opening clears the old refusal.
    p.beginRecording(Purpose::confirm);
    p.capture(key(36, "\r"));
    EXPECT_FALSE(p.warning().isEmpty());
    // The earlier recording is still open after its refusal; beginning again is enough to clear
    // the warning.
    p.beginRecording(Purpose::confirm);
    EXPECT_TRUE(p.warning().isEmpty());
}

TEST_F(ShortcutControlsTest, EscapeAndCancelCloseWithoutStoring) {
    ShortcutControls& p = page();
    const ShortcutOptions before = p.options();
    p.beginRecording(Purpose::confirm);
    p.capture(key(53, "\x1b"));
    EXPECT_FALSE(p.recording());
    p.beginRecording(Purpose::back);
    p.cancelRecording();
    EXPECT_FALSE(p.recording());
    EXPECT_EQ(p.options(), before);
    // Neither way out may write anything, not even the unchanged options.
    EXPECT_FALSE(defaults.contains("shortcutOptions"));
}

TEST_F(ShortcutControlsTest, PickerItems) {
    ShortcutControls& p = page();
    // Reads the items anew on each call, so it reflects the options at that moment.
    auto captions = [&] {
        QStringList out;
        for (const auto& item : p.backItems()) out << item.caption;
        return out;
    };
    // No own key: no own item.
    EXPECT_EQ(captions(), QStringList({"⌘ + tasten over Tab", "⌘ + tasten til venstre for Z", "A / D uten ⌘ i ventemodus",
                                       "Ingen ekstra tast"}));
    ShortcutOptions o = p.options();
    o.backKey = ShortcutOptions::Key{96, "Tast 96"};
    o.confirmKey = ShortcutOptions::Key{2, "D"};
    // Sets both keys without choosing the custom item: having a back key is enough for it to be
    // listed.
    p.setOptions(o);
    const auto items = p.backItems();
    ASSERT_EQ(items.size(), 5u);
    // The own key is inserted at index 3, after the pair and before "no extra key", which moves to
    // index 4.
    EXPECT_EQ(items[3].back, Back::custom);
    EXPECT_EQ(items[3].caption, "⌘ + Tast 96");
    // A or D confirms: the pair cannot navigate.
    EXPECT_FALSE(items[2].enabled);
    EXPECT_TRUE(items[0].enabled);
    EXPECT_EQ(p.confirmKeyCaption(), "D");
    p.clearConfirmKey();
    EXPECT_FALSE(p.confirmKeyCaption());
    // Asks for the items again, because the list fetched earlier is a snapshot from before the key
    // was cleared.
    EXPECT_TRUE(p.backItems()[2].enabled);
}

TEST_F(ShortcutControlsTest, ReleasingCommandHidesTheConfirmRowsAndKeepsTheirValues) {
    ShortcutControls& p = page();
    // Turning automatic selection off makes the switcher wait for a choice, the only mode in which
    // the confirm rows mean anything.
    p.setAutoSelect(false);
    EXPECT_TRUE(p.showsConfirmRows());
    EXPECT_EQ(p.confirmFooter(), "Alle valgene kan brukes samtidig. Et eget trykk på ⌘ bekrefter først når du slipper tasten.");
    // Both values are set while the rows show, so the checks after hiding them can tell kept
    // values from lost ones.
    p.setReturnEnabled(false);
    p.setCommandTap(ShortcutOptions::CommandTap::right);
    p.setAutoSelect(true);
    EXPECT_FALSE(p.showsConfirmRows());
    EXPECT_EQ(p.confirmFooter(), "Velg «Vent på valg» for å bruke Retur, et nytt trykk på ⌘ eller din egen tast.");
    EXPECT_EQ(defaults.boolean("selectOnRelease"), true);
    // Hiding the rows must not reset them; the user finds the same choices on switching back.
    EXPECT_FALSE(p.options().returnEnabled);
    EXPECT_EQ(p.options().commandTap, ShortcutOptions::CommandTap::right);
    EXPECT_EQ(ShortcutControls::commandTapCaptions(),
              QStringList({"Begge ⌘-tastene", "Kun venstre ⌘", "Kun høyre ⌘", "Av"}));
}

}  // namespace
}  // namespace ovinta::test
