#pragma once
// The preview stage of the lid page as a plain model, shared by the stage on the page and its
// enlarged sheet: the simulated lid angle the user drags, the six-second demonstration (closing
// in three seconds, opening in the next three), the reference panel beside the edited effect,
// and the sheet. The page hands it the controller's preferences and start angle on every change;
// the direction the page edits is read and, when a demonstration is paused, written through the
// page's binding. Main thread.
#include "lid/lid_direction.h"
#include "lid/lid_effect.h"
#include "lid/lid_preferences.h"
#include "runtime/task.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class LidStage : public QObject {
    Q_OBJECT
public:
    struct Editing {
        std::function<LidDirection()> get;
        std::function<void(LidDirection)> set;
    };

    // The angle the page creates the stage with.
    static constexpr double initialAngle = 48;
    static constexpr double demonstrationSeconds = 6;

    explicit LidStage(Editing editing, QObject* parent = nullptr);
    ~LidStage() override;

    // The controller's preferences and start angle, on every change of either and of the edited
    // direction. After appear() the effect-change and start-change rules run here.
    void update(const LidPreferences& preferences, double start);
    // The stage came on screen: the angle opens at 0.62 of the start angle, at most 48 degrees.
    void appear();
    // The stage left the screen: any demonstration stops.
    void disappear() { stop(); }

    const LidPreferences& preferences() const { return preferences_; }
    double start() const { return start_; }
    double angle() const { return angle_; }
    // The slider: 0 ... 120 degrees, no step.
    void setAngle(double degrees);
    // The user began dragging the slider.
    void beginDrag() { stop(); }
    bool playing() const { return playing_.valid(); }
    LidDirection playDirection() const { return playDirection_; }
    bool compare() const { return compare_; }
    void setCompare(bool on);
    bool large() const { return large_; }
    void setLarge(bool on);

    // The direction on screen: the demonstration's while one runs, else the edited one.
    LidDirection active() const;
    // The effective profile of the active direction as an effect.
    LidEffect effect() const;
    // Both panels' amount at the current angle.
    double amount() const { return amountAt(start_, angle_); }
    // (start - angle) / (start - 5) held to 0 ... 1; not a number counts as 0.
    static double amountAt(double start, double angle);

    // The edited panel's title: "Lukking · Slør" with separate profiles, the style's title alone
    // otherwise.
    QString title() const;
    // The title badges show only while comparing or with separate profiles.
    bool showsBadges() const;
    // The reference panel: depth at its defaults, titled "Duo · Original".
    static LidEffect reference();
    static QString referenceTitle();
    // The angle as shown beside the slider: whole degrees, halves away from zero.
    QString angleText() const;

    // The stage box's panels for a box of that size, left to right: `count` rectangles of the
    // ratio 1.6, 12 pt apart, as large as fit, the row centred.
    static std::vector<QRectF> panels(QSizeF box, int count);
    static constexpr double panelRatio = 1.6;
    static constexpr double panelSpacing = 12;
    static constexpr double panelRadius = 12;
    static constexpr double boxRadius = 15;
    static constexpr double rowSpacing = 8;

    // The sheet for the main screen's visible frame (1280 x 800 without one): its width and the
    // stage's height inside it.
    struct Sheet {
        double width = 0;
        double stageHeight = 0;
        friend bool operator==(const Sheet&, const Sheet&) = default;
    };
    static Sheet sheet(std::optional<QSizeF> mainScreen);

    // Starts the demonstration.
    void play();
    // Ends a running demonstration where it is; with separate profiles the page continues with
    // the direction that was on screen.
    void stop();
    // The play button: play() while idle, stop() while playing.
    void togglePlaying();

signals:
    // Any state of the stage changed (angle, playing, direction, compare, large, inputs).
    void changed();

private:
    // Takes what it needs as arguments: it starts on a later pass, when the stage may be gone.
    static Task<void> demonstrate(QPointer<LidStage> self, double remembered);
    // Runs the effect-change rule when the shown effect is no longer the one last seen.
    void reconsider();

    Editing editing_;
    LidPreferences preferences_;
    double start_ = 78;
    double angle_ = initialAngle;
    TaskHandle<> playing_;
    LidDirection playDirection_ = LidDirection::closing;
    bool compare_ = false;
    bool large_ = false;
    bool appeared_ = false;
    std::optional<LidEffect> shown_;
};

// Whether a preview canvas must draw again: only when its effect or amount actually changed.
class LidPreviewState {
public:
    // True, and remembers them, when they differ from the last drawn ones.
    bool update(const LidEffect& effect, double amount);

private:
    std::optional<LidEffect> effect_;
    double amount_ = 0;
};

}  // namespace ovinta
