#pragma once
// The Fokus content-size control of one module in the tile inspector, painted because it sits in
// scaled content: the slider "Innhold" over 0.75...1.75, the value as a whole percentage, and
// "Følg felles", which hands the tile back to the shared size. A drag on the slider is bracketed
// by trackingContentSize, so it is one undo step. What it shows is FocusContentSliderState's.
#include "editor/focus_content_slider_state.h"
#include "model/color_scheme.h"
#include "model/gallery_module.h"

#include <QFont>
#include <QGraphicsObject>
#include <QLocale>
#include <QPointer>

#include <functional>

namespace ovinta {

class EditorButtonItem;
class GalleryEditor;

class FocusContentSlider final : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double height = 22;
    static constexpr double knob = 18;

    // `sliderWidth` within the state's minimum and maximum widths.
    FocusContentSlider(GalleryEditor& editor, GalleryModule module, ColorScheme scheme, double sliderWidth,
                       QLocale locale = QLocale(), QGraphicsItem* parent = nullptr);

    // The whole width for a slider of that width.
    static double widthFor(double sliderWidth);

    const FocusContentSliderState& state() const { return state_; }
    GalleryModule module() const { return module_; }
    bool isTracking() const { return tracking_; }
    // The parts, in item coordinates.
    QRectF sliderRect() const;
    QRectF trackRect() const;
    QRectF readoutRect() const;
    EditorButtonItem* followButton() const { return follow_; }

    // Told when a slider drag starts (true) and ends (false).
    std::function<void(bool tracking)> onTracking;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void refresh();
    void slide(QPointF at);

    QPointer<GalleryEditor> editor_;
    GalleryModule module_;
    ColorScheme scheme_;
    double sliderWidth_;
    QLocale locale_;
    FocusContentSliderState state_;
    QFont font_;
    double labelWidth_ = 0;
    EditorButtonItem* follow_ = nullptr;
    bool tracking_ = false;
};

}  // namespace ovinta
