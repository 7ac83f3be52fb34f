#pragma once
// The "Når raden er full" section of the behaviour page as a plain model: the two strip modes,
// where the compact row starts and whether the pointer recentres, over their four keys, with the
// pointer-selection preference that decides the switch's second line and whether it can change.
// A control that does not apply is hidden or disabled and keeps its stored value.
//
// Main thread only.
#include "model/strip_mode.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace ovinta {

class SwitcherPreferences;
class UserDefaults;

class StripSettings final : public QObject {
    Q_OBJECT
public:
    // Texts (Norwegian keys, localised when shown).
    static constexpr auto header = "Når raden er full";
    static constexpr auto footer = "A holder valget i midten så langt det går. B lar slutten fortsette inn i starten. "
                                   "Når alle får plass, står raden stille.";
    static constexpr auto galleryTitle = "Galleri";
    static constexpr auto compactTitle = "Kompakt rad";
    static constexpr auto startTitle = "Start i kompakt rad";
    static constexpr auto startLeft = "Fra venstre";
    static constexpr auto startMiddle = "I midten";
    static constexpr auto startHelp = "Fra venstre viser den aktive appen først og den forrige som nummer to. Raden "
                                      "begynner å rulle ved midten.";
    static constexpr auto centerPointerTitle = "Sentrer også med pekeren";
    static constexpr auto centerPointerOn = "Når dette er av, flytter bare tastaturet og pilknappene raden automatisk.";
    static constexpr auto centerPointerOff = "Slå på «La pekeren velge app» for å sentrere med musen.";
    static constexpr auto comparisonTitle = "Sammenlign A og B med ti vinduer";

    StripSettings(UserDefaults& defaults, SwitcherPreferences& preferences, QObject* parent = nullptr);

    StripMode gallery() const;
    void setGallery(StripMode mode);
    StripMode compact() const;
    void setCompact(StripMode mode);
    bool centerPointer() const;
    void setCenterPointer(bool on);
    bool centerOnOpen() const;
    void setCenterOnOpen(bool on);
    // "La pekeren velge app".
    bool pointerSelects() const;

    // A mode picker's captions, localised, in the cases' order.
    static QStringList modeCaptions();
    // "Fra venstre", "I midten".
    static QStringList startCaptions();

    // "Start i kompakt rad", while the compact row is endless.
    bool showsStart() const { return compact() == StripMode::circular; }
    // The pointer switch needs pointer selection and a mode that scrolls.
    bool centerPointerEnabled() const;
    // Its second line, localised.
    QString centerPointerNote() const;

signals:
    // After any of the four keys or the pointer preference changed.
    void changed();

private:
    UserDefaults& defaults_;
    SwitcherPreferences& preferences_;
};

}  // namespace ovinta
