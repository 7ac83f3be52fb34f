#pragma once
// The keyboard options page ("Snarveier") as a plain model: the switcher's keyboard options and
// whether releasing Command chooses, edited through the preferences, the picker's items, the rows
// shown, and the capture sheet's state: which key is being recorded and the last refusal. A key
// is judged by record(), a pure function of the key event as the system delivers it.
//
// Main thread only.
#include "platform/key_event.h"
#include "shortcuts/shortcut_options.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class SwitcherPreferences;

class ShortcutControls final : public QObject {
    Q_OBJECT
public:
    // Which of the two own keys the sheet records; its text is also the sheet's heading.
    enum class Purpose { back, confirm };

    // Texts (Norwegian keys, localised when shown).
    static constexpr auto navigateHeader = "Naviger";
    static constexpr auto navigateFooter = "Den ekstra navigeringen virker bare når appbytteren er åpen.";
    static constexpr auto openTitle = "Åpne og bla fremover";
    static constexpr auto backTitle = "Bla bakover";
    static constexpr auto quitTitle = "Avslutt markert app";
    static constexpr auto extraTitle = "Ekstra navigering";
    static constexpr auto backKeyTitle = "Egen tast for bakover";
    static constexpr auto chooseKey = "Velg tast …";
    static constexpr auto confirmHeader = "Bekreftelse";
    static constexpr auto releaseFooter = "Velg «Vent på valg» for å bruke Retur, et nytt trykk på ⌘ eller din egen tast.";
    static constexpr auto waitFooter =
        "Alle valgene kan brukes samtidig. Et eget trykk på ⌘ bekrefter først når du slipper tasten.";
    static constexpr auto chooseTitle = "Velg app";
    static constexpr auto releaseSegment = "Slipp ⌘";
    static constexpr auto waitSegment = "Vent på valg";
    static constexpr auto returnTitle = "Retur eller Enter";
    static constexpr auto commandTapTitle = "Nytt trykk på ⌘";
    static constexpr auto confirmKeyTitle = "Egen valgtast";
    static constexpr auto clearConfirmLabel = "Fjern valgtast";
    static constexpr auto backHeading = "Gå bakover med ⌘";
    static constexpr auto confirmHeading = "Velg markert app";
    static constexpr auto sheetPrompt = "Trykk én tast uten ⌘ eller andre tilleggstaster.";
    static constexpr auto sheetCancel = "Avbryt";
    static constexpr auto reserved = "Velg én ledig tast. Navigasjonstastene er reservert.";
    static constexpr auto pairInUse = "A og D er i bruk til navigering.";

    // What one key press in the sheet does.
    struct Recorded {
        enum class Kind { close, refuse, store };
        Kind kind = Kind::close;
        // The refusal, localised (refuse).
        QString warning;
        // The options with the key in place (store).
        ShortcutOptions options;
        bool operator==(const Recorded&) const = default;
    };
    // Escape closes without storing; Shift, Control, Option or Command, the arrows, Return, Tab,
    // keypad Enter, and Q or comma as the back key are refused; A or D as the confirm key while
    // they navigate are refused; anything else is stored under its label.
    static Recorded record(const KeyEvent& event, Purpose purpose, const ShortcutOptions& options);
    // The label a recorded key is stored with.
    static QString label(const KeyEvent& event);
    static QString heading(Purpose purpose);

    explicit ShortcutControls(SwitcherPreferences& preferences, QObject* parent = nullptr);

    const ShortcutOptions& options() const;
    void setOptions(ShortcutOptions options);
    void setBack(ShortcutOptions::Back back);
    void setReturnEnabled(bool on);
    void setCommandTap(ShortcutOptions::CommandTap tap);
    // The cross button: the own confirm key goes.
    void clearConfirmKey();
    // Releasing Command chooses.
    bool autoSelect() const;
    void setAutoSelect(bool on);

    // One item of "Ekstra navigering", in the options' order.
    struct BackItem {
        ShortcutOptions::Back back;
        QString caption;
        bool enabled = true;
        bool operator==(const BackItem&) const = default;
    };
    // The own-key item only while a back key is recorded; the A / D item disabled while A or D
    // confirms.
    std::vector<BackItem> backItems() const;
    // Return, the Command tap and the own confirm key show only while the switcher waits.
    bool showsConfirmRows() const { return !autoSelect(); }
    QString confirmFooter() const;
    // The own confirm key's caption, or none ("Velg tast …").
    std::optional<QString> confirmKeyCaption() const;
    // The Command-tap picker's captions, localised, in the options' order.
    static QStringList commandTapCaptions();

    // --- The capture sheet ---
    const std::optional<Purpose>& recording() const { return recording_; }
    const QString& warning() const { return warning_; }
    // A key-choosing button: clears the refusal, then opens the sheet.
    void beginRecording(Purpose purpose);
    // "Avbryt" (and Escape): closes without storing.
    void cancelRecording();
    // A key event of the sheet: repeats and releases are dropped; a press is recorded.
    void capture(const KeyEvent& event);

signals:
    void changed();

private:
    SwitcherPreferences& preferences_;
    std::optional<Purpose> recording_;
    QString warning_;
};

}  // namespace ovinta
