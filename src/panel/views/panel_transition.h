#pragma once
// The panel's fades, each as long as it is told (seconds; none when not positive). The fade-in
// animates the content view's alpha from 0 to 1 (ease-out); the fade-out moves the content view
// into a click-through ghost window over the panel and fades it there (ease-in-out), so the real
// panel is ordered out and reset at once. The animation's completion ends the ghost through the
// main executor, and only while it is still the running one.
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include <functional>

namespace ovinta {

class PanelContentView;

class PanelTransition : public QObject {
    Q_OBJECT
public:
    explicit PanelTransition(QObject* parent = nullptr);
    ~PanelTransition() override;

    void enter(PanelContentView& view, double seconds);
    // `panel` is the visible panel window; `take` hands its content view over (none: no fade).
    bool leave(QWidget& panel, double seconds, const std::function<PanelContentView*()>& take);
    void end();

    QWidget* outgoing() const { return outgoing_; }
    // The running animations, for tests to step (pause(), setCurrentTime()).
    QPropertyAnimation* fadeIn() const { return fadeIn_; }
    QPropertyAnimation* fadeOut() const { return fadeOut_; }

private:
    QPointer<QWidget> outgoing_;
    QPointer<QPropertyAnimation> fadeIn_;
    QPointer<QPropertyAnimation> fadeOut_;
};

}  // namespace ovinta
