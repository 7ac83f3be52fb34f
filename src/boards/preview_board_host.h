#pragma once
// The coordinator as the previews' boards see it: no session applications, an empty window
// catalog (a board in preview form shows the example windows), the gallery library, the
// preview's selection, and every command ignored, since a preview takes no input.
#include "boards/board_host.h"
#include "panel/gallery_interaction.h"
#include "runtime/observation.h"
#include "windows/window_catalog.h"

#include <QObject>

#include <memory>

namespace ovinta {

class PreviewBoardHost final : public QObject, public CommandlessBoardHost {
public:
    PreviewBoardHost(GalleryLibrary& library, GalleryStyle style)
        : library_(library), style_(std::move(style)), catalog_(std::make_shared<WindowCatalog>(WindowServices{})) {}

    QObject* lifetime() override { return this; }
    std::vector<RunningApplicationPtr> apps() const override { return {}; }
    qint32 origin() const override { return 0; }
    GalleryStyle style() const override { return style_; }
    GalleryInteraction& interaction() override { return selection_; }
    bool pointerSelects() const override { return false; }
    bool selectOnRelease() const override { return true; }
    QString confirmationLabel() const override { return {}; }
    Subscription observe(std::function<void()> changed) override {
        return listeners_.add([changed](const int&) { changed(); });
    }

    WindowCatalog& catalog() override { return *catalog_; }
    std::shared_ptr<WindowCatalog> sharedCatalog() override { return catalog_; }
    GalleryLibrary& library() override { return library_; }
    BoardEditor* galleryEditor() override { return nullptr; }

private:
    GalleryLibrary& library_;
    GalleryStyle style_;
    std::shared_ptr<WindowCatalog> catalog_;
    GalleryInteraction selection_;
    Listeners<int> listeners_;
};

}  // namespace ovinta
