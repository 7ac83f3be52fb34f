#pragma once
// The quick-choice preview's state: the visible buttons, the reveal style, whether the preview's
// bar is revealed and the replay counter. A replay (the button, a new style, or another list of
// visible quick choices) cancels the running replay task and starts a new one, which hides the
// bar at once, waits 250 ms on the continuous clock and, unless cancelled, reveals it again.
//
// Main thread only; the task holds the preview weakly.
#include "launcher/launcher_motion.h"
#include "launcher/launcher_shortcut.h"
#include "runtime/clock.h"
#include "runtime/task.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace ovinta {

class LauncherBarPreview final : public QObject {
    Q_OBJECT
public:
    static constexpr double height = 122;
    static constexpr double cornerRadius = 18;
    static constexpr double barPadding = 22;
    static constexpr double fieldPadding = 18;
    static constexpr double replayInset = 6;
    static constexpr Duration replayDelay = std::chrono::milliseconds(250);
    static constexpr auto fieldText = "Søk i Ovinta";
    static constexpr auto fieldSymbol = "magnifyingglass";
    static constexpr auto replayTitle = "Spill av igjen";
    static constexpr auto replaySymbol = "arrow.clockwise";

    using QObject::QObject;
    ~LauncherBarPreview() override;

    const std::vector<LauncherButton>& buttons() const { return buttons_; }
    LauncherMotion::Style style() const { return style_; }
    bool visible() const { return visible_; }
    int replay() const { return replay_; }
    bool canReplay() const { return !buttons_.empty(); }

    // New buttons and style; a change of the style or of the visible quick choices replays.
    void update(std::vector<LauncherButton> buttons, LauncherMotion::Style style);
    // The replay button.
    void replayNow();
    // On screen: the replay task starts; off screen: it is cancelled.
    void appear();
    void disappear();

signals:
    // `animated` is false for the instant hiding at the start of a replay.
    void visibleChanged(bool animated);
    void changed();

private:
    void restart();
    void setVisible(bool visible, bool animated);
    static Task<> run(QPointer<LauncherBarPreview> self);

    std::vector<LauncherButton> buttons_;
    LauncherMotion::Style style_ = LauncherMotion::Style::drops;
    bool visible_ = false;
    int replay_ = 0;
    bool shown_ = false;
    TaskHandle<> task_;
};

}  // namespace ovinta
