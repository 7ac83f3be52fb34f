#pragma once
// The lid overlay's window: frameless, translucent, click-through, above every window and never
// activating, over one screen, with the canvas that draws the effect. Main thread.
#include "lid/lid_overlay_window.h"

#include <QRectF>
#include <QWidget>

#include <functional>

namespace ovinta {

class LidCanvas;
class MainExecutor;

class LidOverlayView final : public QWidget, public LidOverlayWindow {
    Q_OBJECT
public:
    // `toGlobal` turns an event-space frame into Qt's global coordinates.
    LidOverlayView(MainExecutor& executor, std::function<QRectF(const QRectF&)> toGlobal);
    ~LidOverlayView() override;

    bool show(const ScreenInfo& screen, const LidPyramid* still, const LidEffect& effect, double amount,
              std::function<void(double)> onPresented) override;
    void setEffect(const LidEffect& effect) override;
    double amount() const override;
    void setAmount(double amount) override;
    void draw() override;
    bool presented() const override;

    static constexpr int level = 26;  // one above the status bar

private:
    LidCanvas* canvas_;
    std::function<QRectF(const QRectF&)> toGlobal_;
};

}  // namespace ovinta
