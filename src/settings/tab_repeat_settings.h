#pragma once
// The auto-repeat sections of the behaviour page as a plain model: the mode, the arrow switch and
// the two custom values over their four keys, which the keyboard tap reads afresh for every hold.
// The sliders show only in the custom mode; their values stay stored in the others.
//
// Main thread only.
#include "shortcuts/tab_repeat.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace ovinta {

class UserDefaults;

class TabRepeatSettings final : public QObject {
    Q_OBJECT
public:
    static constexpr auto modeKey = "navigation.tabRepeat";
    static constexpr auto arrowsKey = "navigation.repeatArrows";
    static constexpr auto delayKey = "navigation.tabDelayMS";
    static constexpr auto rateKey = "navigation.tabStepsPerSecond";
    static constexpr double delayDefault = 500;
    static constexpr double rateDefault = 12;

    // Texts (Norwegian keys, localised when shown).
    static constexpr auto holdHeader = "Hold ⌘Tab";
    static constexpr auto modeTitle = "Automatisk blaing";
    static constexpr auto delayTitle = "Før første gjentakelse";
    static constexpr auto rateTitle = "Steg per sekund";
    static constexpr auto offFooter = "Ett steg per tastetrykk i begge retninger.";
    static constexpr auto holdFooter = "Hold ⌘Tab for å bla. Hold Skift for å snu, eller hold ⌘ og tasten du har "
                                       "valgt for å gå bakover mens appbytteren er åpen.";
    static constexpr auto systemFooter = "Forsinkelse og hastighet følger tastaturinnstillingene i macOS.";
    static constexpr auto arrowsHeader = "Piltaster";
    static constexpr auto arrowsFooter = "Gjelder bare i appbytteren. Pilene bruker samme tempo som ⌘Tab, eller "
                                         "macOS-tempoet hvis automatisk blaing med ⌘Tab er av.";
    static constexpr auto arrowsTitle = "Bla automatisk når jeg holder en piltast";

    explicit TabRepeatSettings(UserDefaults& defaults, QObject* parent = nullptr);

    // A missing or unknown text counts as following the system.
    TabRepeat::Mode mode() const;
    void setMode(TabRepeat::Mode mode);
    bool arrows() const;
    void setArrows(bool on);
    double delay() const;
    void setDelay(double ms);
    double rate() const;
    void setRate(double stepsPerSecond);

    // The segments' captions, localised, in the mode's order.
    static QStringList modeCaptions();
    bool showsSliders() const { return mode() == TabRepeat::Mode::custom; }
    // The "Hold ⌘Tab" footer, localised; its lines joined by a line feed.
    QString footer() const;

signals:
    void changed();

private:
    UserDefaults& defaults_;
};

}  // namespace ovinta
