#pragma once
// The panel window's content view: the Graphics View host of the content, with the window glass
// of the style painted behind it (what wrapping the content in the system glass view does on the
// Mac). `alpha` is the content view's alpha value, animated by the fades. The glass is kept as
// images of the display's pixels (its body, and its rim in pieces), drawn again only for a new
// scheme or scale.
#include "model/color_scheme.h"
#include "panel/panel_backing.h"
#include "panel/views/device_image.h"
#include "panel/views/graphics_host.h"

#include <QWidget>

namespace ovinta {

class PanelContentView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
public:
    // Takes the root item. `size` in points, `scale` pixels per point.
    PanelContentView(QGraphicsObject* root, QSizeF size, const PanelBacking& backing, ColorScheme scheme,
                     double scale = 1, QWidget* parent = nullptr);

    GraphicsHost& host() { return *host_; }
    const PanelBacking& backing() const { return backing_; }
    QSizeF contentSize() const { return host_->contentSize(); }

    qreal alpha() const { return alpha_; }
    void setAlpha(qreal alpha);

    void setScale(double scale);
    void setScheme(ColorScheme scheme);

    // The content with its glass in a transparent image, `scale` pixels per point.
    QImage render(double scale = 1);

    // How often the glass was rendered.
    int glassRenders() const { return glassBody_.renders(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    GraphicsHost* host_;
    PanelBacking backing_;
    void renderGlass(const QTransform& device);

    ColorScheme scheme_;
    qreal alpha_ = 1;
    DeviceImage glassBody_;
    DeviceImage glassRim_;
};

}  // namespace ovinta
