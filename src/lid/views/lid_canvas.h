#pragma once
// Shows one lid effect at one amount: draws a frame through the shared renderer only when asked
// (draw()), paints the frame read back from it, and lets what lies behind show where the frame is
// not opaque. Main thread only.
#include "lid/lid_effect.h"
#include "lid/lid_renderer.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

namespace ovinta {

class MainExecutor;

class LidCanvas : public QWidget {
    Q_OBJECT
public:
    explicit LidCanvas(MainExecutor& executor, QWidget* parent = nullptr);
    ~LidCanvas() override;

    // Becomes true once a frame of this canvas has been painted.
    bool presented = false;
    // The continuous-clock time (seconds) of each painted frame.
    std::function<void(double)> onPresented;
    // The still to transform; none draws without an image.
    std::shared_ptr<LidTexture> image;
    LidEffect effect;  // shade at its defaults
    // Before easing.
    double amount = 0;
    // Above 0 the frame is painted clipped to a rounded rectangle of that radius.
    double cornerRadius = 0;

    // Renders a frame and schedules its painting; nothing for an empty canvas or without a
    // renderer.
    void draw();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MainExecutor& executor_;
    std::unique_ptr<LidTarget> target_;
    QImage frame_;
    bool pending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ovinta
