#pragma once
// The two icon-hover sections of the behaviour page as a plain model: how module widgets answer
// the pointer ("pointer.widgetHover") and the icon magnification's three keys, read through
// IconHoverMotion with the display's Reduce Motion. A key is written only when the user changes
// it; the sliders hide while the magnification is off and keep their values.
//
// Main thread only.
#include "model/icon_hover_motion.h"
#include "panel/widget_hover.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace ovinta {

class DisplayOptions;
class UserDefaults;

class IconHoverSettings final : public QObject {
    Q_OBJECT
public:
    // Texts (Norwegian keys, localised when shown).
    static constexpr auto modulesHeader = "Moduler i Fokus og Galleri";
    static constexpr auto modulesFooter = "Marker klikkbare rader og knapper med én gang. Løft gir ikonene en liten "
                                          "bevegelse. Valget i appbytteren står i ro.";
    static constexpr auto widgetHoverTitle = "Når jeg peker";
    static constexpr auto motionHeader = "Ikonbevegelse";
    static constexpr auto enabledTitle = "Forstørr ikonet når jeg peker";
    static constexpr auto durationTitle = "Varighet";
    static constexpr auto magnificationTitle = "Forstørrelse";
    static constexpr auto reducedFooter = "Redusert bevegelse er på i macOS. Ikonene står stille.";
    static constexpr auto generalFooter = "Gjelder midtraden i Fokus, kompakt rad og rutenett. Markering og navn "
                                          "følger alltid valget med én gang.";

    // `displayOptions`: Reduce Motion; none: off.
    IconHoverSettings(UserDefaults& defaults, DisplayOptions* displayOptions, QObject* parent = nullptr);

    // The stored settings with the display's Reduce Motion, as the application tiles read them.
    IconHoverMotion motion() const;
    void setEnabled(bool on);
    void setDuration(double ms);
    void setMagnification(double fraction);

    WidgetHover widgetHover() const;
    void setWidgetHover(WidgetHover hover);
    // The picker's captions, localised, in the cases' order.
    static QStringList widgetHoverCaptions();

    // "Varighet" and "Forstørrelse", while the magnification is on.
    bool showsSliders() const { return motion().enabled; }
    // The "Ikonbevegelse" footer, localised.
    QString motionFooter() const;

signals:
    // After any of the four keys or Reduce Motion changed.
    void changed();

private:
    UserDefaults& defaults_;
    DisplayOptions* displayOptions_;
};

}  // namespace ovinta
