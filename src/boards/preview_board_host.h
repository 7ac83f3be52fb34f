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

class PreviewBoardHost final : public QObject, public BoardHost {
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
    void handle(const ShortcutFilter::Action&, bool, Instant) override {}
    void choose(int, Selection) override {}
    void pointerChanged(int, bool, QPointF) override {}
    void showLayoutSettings() override {}
    void openPanelSettings() override {}
    void quitSelectedApp() override {}
    void finishGalleryEdit(bool) override {}

    WindowCatalog& catalog() override { return *catalog_; }
    std::shared_ptr<WindowCatalog> sharedCatalog() override { return catalog_; }
    GalleryLibrary& library() override { return library_; }
    BoardEditor* galleryEditor() override { return nullptr; }
    void open(const QUrl&) override {}
    void chooseWindow(int, Selection, std::optional<TabRef>) override {}
    void editGallery(bool) override {}
    void showGallerySettings() override {}
    void quitFromWidget(const AppQuit&, bool) override {}
    void showQuitMenu(const AppQuit&) override {}
    void keepOpenForWidget() override {}
    void showMusicSettings() override {}
    void recordPlaybackUpdate(Duration) override {}

private:
    GalleryLibrary& library_;
    GalleryStyle style_;
    std::shared_ptr<WindowCatalog> catalog_;
    GalleryInteraction selection_;
    Listeners<int> listeners_;
};

}  // namespace ovinta
