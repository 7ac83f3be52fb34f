#pragma once
// The preview of the look until the panel's own preview is built: the switcher row of the
// current style with sample tiles, scaled to fit (or at actual size, centred), on a plain
// backdrop for the chosen background.
#include "panel/gallery_item.h"
#include "settings/views/preview_factory.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace ovinta {

class GraphicsHost;

class PreviewStandIn : public QWidget {
    Q_OBJECT
public:
    PreviewStandIn(PreviewArguments arguments, std::vector<GalleryItem> items, QWidget* parent = nullptr);

    // A factory whose previews show these sample tiles (read at each preview).
    static PreviewFactory factory(std::function<std::vector<GalleryItem>()> samples = {});

    const PreviewArguments& arguments() const { return arguments_; }
    GraphicsHost* host() const { return host_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    PreviewArguments arguments_;
    GraphicsHost* host_;
};

}  // namespace ovinta
