#pragma once
// One lid effect at one amount over the sample picture, for the stage's panels and the style
// grid's tiles: a canvas on the sample texture that draws again only when the effect or the
// amount actually changes (or its size does). Main thread.
#include "lid/views/lid_canvas.h"
#include "settings/lid_stage.h"

namespace ovinta {

class LidPreview final : public LidCanvas {
    Q_OBJECT
public:
    explicit LidPreview(double cornerRadius, QWidget* parent = nullptr);

    void showEffect(const LidEffect& effect, double amount);
    // Frames drawn so far.
    int draws() const { return draws_; }

    // The process's sample texture, made on first use from the silk picture.
    static std::shared_ptr<LidTexture> sample();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();

    LidPreviewState state_;
    int draws_ = 0;
};

}  // namespace ovinta
