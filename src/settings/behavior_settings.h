#pragma once
// The behaviour page ("Oppførsel") as a plain model: its five stored values (show delay, fades,
// the hover quit button and its delay), Reduce Motion, and every row's shown, enabled and text
// decision over the switcher's preferences and access state. Values are written to their keys at
// once; a row that depends on another setting is hidden or disabled, never reset.
//
// Main thread only.
#include "settings/settings_context.h"

#include <QObject>
#include <QString>

namespace ovinta {

class BehaviorSettings final : public QObject {
    Q_OBJECT
public:
    // Keys and defaults, as the switcher core, the panel and the tiles read them too.
    static constexpr auto presentationDelayKey = "switcher.showDelayMS";
    static constexpr double presentationDelayDefault = 120;
    static constexpr auto fadeInKey = "switcher.fadeInMS";
    static constexpr double fadeInDefault = 0;
    static constexpr auto fadeOutKey = "switcher.fadeOutMS";
    static constexpr double fadeOutDefault = 100;
    static constexpr auto showQuitKey = "switcher.quitOnHover";
    static constexpr bool showQuitDefault = true;
    static constexpr auto quitDelayKey = "switcher.quitHoverDelayMS";
    static constexpr double quitDelayDefault = 180;

    // Texts (Norwegian keys, localised when shown).
    static constexpr auto startHeader = "Appbytter og oppstart";
    static constexpr auto startFooter = "Ovinta overtar ⌘Tab mens appen kjører. Slå av for å bruke Apples appbytter "
                                        "igjen. Egne globale snarveier fortsetter som før.";
    static constexpr auto accessHeader = "Tilgjengelighet";
    static constexpr auto accessTitle = "Tillat appbytte med ⌘Tab";
    static constexpr auto accessNote = "Velg Ovinta under Personvern og sikkerhet → Tilgjengelighet.";
    static constexpr auto accessButton = "Gi tilgang …";
    static constexpr auto switchHeader = "Bytt app";
    static constexpr auto selectOnReleaseTitle = "Bytt når jeg slipper ⌘";
    static constexpr auto selectOnReleaseOn = "Hold ⌘ og trykk Tab for å bla. Slipp ⌘ for å velge.";
    static constexpr auto selectOnReleaseOff = "Appbytteren venter på valget ditt. Esc eller et klikk utenfor avbryter.";
    static constexpr auto pointerSelectsTitle = "La pekeren velge app";
    static constexpr auto pointerSelectsOn = "Den siste bevegelsen med mus eller tastatur bestemmer.";
    static constexpr auto pointerSelectsOff = "Pek på en app for å fremheve den. Klikk for å bytte.";
    static constexpr auto showQuitTitle = "Vis minusknapp ved peking";
    static constexpr auto showQuitNote = "Åpner en meny for å avslutte appen. Tvungen avslutning krever bekreftelse.";
    static constexpr auto quitDelayTitle = "Før minusknappen vises";
    static constexpr auto openingHeader = "Åpning og lukking";
    static constexpr auto openingFooterReduced = "Redusert bevegelse er på i macOS. Panelet vises og skjules uten toning.";
    static constexpr auto openingFooterNormal =
        "Velg 0 ms for ingen toning. Byttet skjer med én gang, selv om panelet fortsatt toner ut.";
    static constexpr auto presentationDelayTitle = "Før panelet vises";
    static constexpr auto presentationDelayNote = "Slipp ⌘ raskt for å bytte uten å vise panelet. Neste tastetrykk "
                                                  "viser det straks. Velg 0 ms for å vise det med én gang.";
    static constexpr auto fadeInTitle = "Inntoning";
    static constexpr auto fadeOutTitle = "Uttoning";
    static constexpr auto navigationHeader = "Navigering";
    static constexpr auto openTitle = "Åpne og bla fremover";
    static constexpr auto backTitle = "Bla bakover";
    static constexpr auto confirmTitle = "Bekreft valg";
    static constexpr auto releaseCommand = "Slipp ⌘";
    static constexpr auto cancelTitle = "Avbryt";
    static constexpr auto customizeButton = "Tilpass snarveier …";
    static constexpr auto statusTitle = "Status";

    explicit BehaviorSettings(const SettingsContext& context, QObject* parent = nullptr);

    double presentationDelay() const;
    void setPresentationDelay(double ms);
    double fadeIn() const;
    void setFadeIn(double ms);
    double fadeOut() const;
    void setFadeOut(double ms);
    bool showQuit() const;
    void setShowQuit(bool on);
    double quitDelay() const;
    void setQuitDelay(double ms);
    bool reduceMotion() const;

    // --- What the page shows ---
    // The "Tilgjengelighet" section, while the permission is missing.
    bool showsAccess() const;
    // The second lines of the first two toggles, following their values.
    QString selectOnReleaseNote() const;
    QString pointerSelectsNote() const;
    // "Før minusknappen vises", while the quit button is on.
    bool showsQuitDelay() const { return showQuit(); }
    // "Før panelet vises" and its note, while releasing Command chooses.
    bool showsPresentationDelay() const;
    // The two fades stay visible but cannot change while Reduce Motion is on.
    bool fadesEnabled() const { return !reduceMotion(); }
    QString openingFooter() const;
    // "Bekreft valg": "Slipp ⌘" while releasing chooses, else the confirm methods.
    QString confirmation() const;
    // The "Status" row: the switcher's message.
    QString status() const;

    // "Tilpass snarveier …": the keyboard page.
    void customizeShortcuts();

signals:
    // After any value or decision changed.
    void changed();

private:
    double number(const char* key, double fallback) const;
    void setNumber(const char* key, double value);

    SettingsContext context_;
};

}  // namespace ovinta
