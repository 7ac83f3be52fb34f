#pragma once
// The scale of the progress element: the line with its knob or the waveform's bars, and the
// sampling run that feeds the bars while the waveform is chosen, the track plays and the window
// is active. The level is the system-audio tap's for a desktop player and the local player's
// meter for a local file. Samples come every 48 ms (160 ms with Reduce Motion); a new track or
// any change of the run's key starts afresh. Main thread; the tap's level is read atomically.
#include "music/desktop_player.h"
#include "runtime/keyed_task.h"

#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

namespace ovinta {

class AudioTapService;
class GalleryLibrary;

class TrackScale final : public QObject {
    Q_OBJECT
public:
    struct Inputs {
        bool wave = false;
        std::optional<DesktopPlayer> player;
        bool playing = false;
        bool example = false;
        bool active = false;
        bool reduced = false;
        // Title, artist and album: the track the states belong to.
        QStringList identity;
        bool operator==(const Inputs&) const = default;
    };

    static constexpr int windowSize = 64;
    static constexpr double barWidth = 2.6;
    static constexpr double barSpacing = 4.6;
    static constexpr int silenceLimit = 60;
    static constexpr Duration interval = std::chrono::milliseconds(48);
    static constexpr Duration reducedInterval = std::chrono::milliseconds(160);
    static inline const QString seekHint = QStringLiteral("Dra for å spole");
    static inline const QString noAudioHint =
        QStringLiteral("Ingen lyddata. Kontroller tilgangen til systemlyd i Systeminnstillinger.");

    // Without `taps` a desktop player's run fails at once (line and hint).
    TrackScale(GalleryLibrary* library, AudioTapService* taps, QObject* parent = nullptr);

    const Inputs& inputs() const { return inputs_; }
    // Applies new inputs: a new track resets the states and the run, another player clears
    // `hasSignal`, and the run follows its key.
    void update(const Inputs& inputs);
    // The view left the screen: the run ends.
    void stop();

    const std::vector<double>& levels() const { return levels_; }
    bool hasSignal() const { return hasSignal_; }
    bool failed() const { return failed_; }
    bool showsWaveform() const { return inputs_.wave && (inputs_.example || hasSignal_); }
    QString toolTip() const { return failed_ ? noAudioHint : seekHint; }

    // "local", "Spotify" or "Musikk" while a run is due; none otherwise.
    static std::optional<QString> key(const Inputs& inputs);
    const std::optional<QString>& runningKey() const { return run_.key(); }
    bool sampling() const { return run_.handle().valid() && !run_.handle().isDone(); }

    static int barCount(double width);
    // The bars of a `size` scale, left to right: an example's synthetic levels, else the newest
    // entries of `levels` (all level 0 while fewer than the bar count are there).
    static std::vector<QRectF> bars(QSizeF size, const std::vector<double>& levels, bool example);
    static QPainterPath waveform(QSizeF size, const std::vector<double>& levels, bool example);
    static QPainterPath line(QSizeF size);
    // The track's path as drawn now: the bars or the line.
    QPainterPath trackPath(QSizeF size) const;
    // The line's knob: 7 points across at the fraction.
    static QRectF knob(QSizeF size, double progress);

signals:
    void changed();

private:
    static Task<void> sample(QPointer<TrackScale> self, std::optional<DesktopPlayer> player, bool reduced);
    void reset();

    GalleryLibrary* library_;
    AudioTapService* taps_;
    Inputs inputs_;
    std::vector<double> levels_;
    bool hasSignal_ = false;
    bool failed_ = false;
    bool started_ = false;
    KeyedTask<QString> run_;
};

}  // namespace ovinta
