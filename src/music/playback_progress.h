#pragma once
// The progress element of the music card: the shown position and fraction, the time texts, the
// scale's height, what a drag and an accessibility adjustment seek to. A plain value; the item
// that draws it keeps the drag and asks it on every refresh.
#include "music/desktop_player.h"
#include "music/music_controller.h"
#include "music/track_info.h"
#include "runtime/keyed_task.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace ovinta {

struct PlaybackProgress {
    TrackInfo track;
    ProgressDesign design = ProgressDesign::line;
    bool compact = false;
    std::optional<DesktopPlayer> player;
    bool example = false;
    bool condensed = false;
    // The fraction under the pointer while a drag is under way.
    std::optional<double> drag;

    static constexpr double spacing = 2;
    static inline const QString label = QStringLiteral("Avspillingsposisjon");
    // An en dash, a colon and two en dashes.
    static inline const QString unknownTotal = QStringLiteral("\u2013:\u2013\u2013");

    // Minutes and seconds ("62:05"); minutes are not limited to 59. Negative and non-finite
    // values give 0:00; values are held to 10^9 s before truncation.
    static QString time(double seconds);

    double duration() const { return track.duration; }
    // The position at `now`: advanced while playing, held to the duration and to 0.
    double current(const QDateTime& now) const;
    // The drag while there is one, else the position's share of the duration (0 without one).
    double fraction(const QDateTime& now) const;

    double scaleHeight() const { return condensed ? 12 : compact ? 16 : 24; }
    bool showsTimes() const { return !condensed; }
    double fontSize() const { return compact ? 10 : 11; }
    QString elapsedText(const QDateTime& now) const;
    QString totalText() const;

    QString accessibilityValue(const QDateTime& now) const;
    // The seek of an increment (+1) or decrement (-1): 5 s from the shown position, held to the
    // track; none without a duration.
    std::optional<double> adjusted(const QDateTime& now, int direction) const;

    // Hover feedback and dragging need a real track with a duration.
    bool tracksPointer() const { return !example && duration() > 0; }
    // The pointer at `x` on a scale `width` wide; nothing without a duration.
    void dragTo(double x, double width);
    // Ends the drag: the seek it asks for, if any.
    std::optional<double> endDrag();
};

// The element's redraw while its track plays: a tick every half second, none while paused.
class ProgressTimeline final : public QObject {
    Q_OBJECT
public:
    explicit ProgressTimeline(QObject* parent = nullptr) : QObject(parent) {}
    void setPlaying(bool playing);
    static constexpr Duration interval = std::chrono::milliseconds(500);

signals:
    void ticked();

private:
    KeyedTask<bool> run_;
};

}  // namespace ovinta
