/*
 * Reads and writes the icon-hover preferences in the user defaults and combines them with the
 * display's Reduce Motion. Setters store one key and emit nothing themselves; the signal comes
 * back through the defaults' own change notice, so a change made elsewhere is reported the same
 * way.
 */
#include "settings/icon_hover_settings.h"

#include "platform/display_options.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "settings/enum_captions.h"

#include <cmath>

namespace ovinta {

namespace {
QString key(const char* name) {
    return QString::fromLatin1(name);
}
}  // namespace

IconHoverSettings::IconHoverSettings(UserDefaults& defaults, DisplayOptions* displayOptions, QObject* parent)
    : QObject(parent), defaults_(defaults), displayOptions_(displayOptions) {
    connect(&defaults_, &UserDefaults::changed, this, [this](const QString& changedKey) {
        // The notice names whichever key changed, so the others are filtered out here. A setting
        // whose key is missing from this list would change without a signal.
        for (const char* own : {IconHoverMotion::enabledKey, IconHoverMotion::durationKey,
                                IconHoverMotion::magnificationKey, widgetHoverKey})
            if (changedKey == QLatin1String(own)) emit changed();
    });
    if (displayOptions_)
        connect(displayOptions_, &DisplayOptions::reduceMotionChanged, this, &IconHoverSettings::changed);
}

IconHoverMotion IconHoverSettings::motion() const {
    // The null test comes first, so without display options Reduce Motion counts as off.
    return IconHoverMotion::stored(defaults_, displayOptions_ && displayOptions_->reduceMotion());
}

void IconHoverSettings::setEnabled(bool on) { defaults_.set(key(IconHoverMotion::enabledKey), on); }

// Infinity and NaN leave the stored value as it was.
void IconHoverSettings::setDuration(double ms) {
    if (std::isfinite(ms)) defaults_.set(key(IconHoverMotion::durationKey), ms);
}

void IconHoverSettings::setMagnification(double fraction) {
    if (std::isfinite(fraction)) defaults_.set(key(IconHoverMotion::magnificationKey), fraction);
}

WidgetHover IconHoverSettings::widgetHover() const { return storedWidgetHover(&defaults_); }

void IconHoverSettings::setWidgetHover(WidgetHover hover) { defaults_.set(key(widgetHoverKey), rawValue(hover)); }

QStringList IconHoverSettings::widgetHoverCaptions() { return displayTitles<WidgetHover>(); }

// Takes one snapshot so both flags come from the same read. With the magnification off the general
// text stays even under Reduce Motion, as there is no motion to explain away.
QString IconHoverSettings::motionFooter() const {
    const IconHoverMotion m = motion();
    return L(m.enabled && m.reduceMotion ? reducedFooter : generalFooter);
}

}  // namespace ovinta
