#pragma once
// The live preview of the switcher panel beside the look pages: the panel of the style being
// edited, drawn by the panel's own items with the example applications, over the chosen
// backdrop; scaled to fit its room (PanelPreview::previewScale) or, at actual size, unscaled in
// a scrolling area. It takes no clicks or hovering.
#include "settings/views/preview_factory.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGraphicsDropShadowEffect;
class QGraphicsObject;
class QScrollArea;

namespace ovinta {

class DockBadges;
class PreviewBoardHost;
class GalleryContentItem;
class GraphicsHost;
class Workspace;

class PanelPreviewView : public QWidget {
    Q_OBJECT
public:
    // `workspace` gives the example icons; none: the tiles have no icons.
    PanelPreviewView(const SettingsContext& context, PreviewArguments arguments, const Workspace* workspace,
                     QWidget* parent = nullptr);
    ~PanelPreviewView() override;

    static PreviewFactory factory(const Workspace* workspace);

    const PreviewArguments& arguments() const { return arguments_; }
    GraphicsHost* host() const { return host_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The panel's size in points and the scale it is drawn at now.
    QSizeF panelSize() const;
    double scale() const;
    QGraphicsDropShadowEffect* shadow() const { return shadow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void showBadges();
    void place();

    PreviewArguments arguments_;
    const SettingsContext& context_;
    const Workspace* workspace_;
    GraphicsHost* host_;
    QPointer<QGraphicsObject> root_;
    QScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
    GalleryContentItem* row_ = nullptr;
    QGraphicsDropShadowEffect* shadow_ = nullptr;
    std::unique_ptr<DockBadges> badges_;
    // Outlives the board items, which hold it.
    std::unique_ptr<PreviewBoardHost> boardHost_;
};

}  // namespace ovinta
