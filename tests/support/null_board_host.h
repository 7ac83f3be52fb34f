#pragma once
// A coordinator for the boards that answers with the session's applications and its catalog and
// library and ignores every command; tests and benchmarks override what they watch.
#include "boards/board_host.h"
#include "panel/gallery_interaction.h"

#include <QObject>

#include <memory>

namespace ovinta::test {

class NullBoardHost : public QObject, public CommandlessBoardHost {
public:
    NullBoardHost(WindowCatalog& catalog, GalleryLibrary& library) : catalog_(catalog), library_(library) {}

    // The open editor the boards draw; none outside an edit.
    BoardEditor* editor = nullptr;
    std::vector<RunningApplicationPtr> sessionApps;
    GalleryStyle currentStyle;
    GalleryInteraction selection;
    // observe() listens here.
    Listeners<int> listeners;

    QObject* lifetime() override { return this; }
    std::vector<RunningApplicationPtr> apps() const override { return sessionApps; }
    qint32 origin() const override { return 0; }
    GalleryStyle style() const override { return currentStyle; }
    GalleryInteraction& interaction() override { return selection; }
    bool pointerSelects() const override { return false; }
    bool selectOnRelease() const override { return true; }
    QString confirmationLabel() const override { return QStringLiteral("⌘"); }
    Subscription observe(std::function<void()> changed) override {
        return listeners.add([changed](const int&) { changed(); });
    }

    WindowCatalog& catalog() override { return catalog_; }
    // The test owns the catalog; a handle that does not.
    std::shared_ptr<WindowCatalog> sharedCatalog() override { return {std::shared_ptr<void>(), &catalog_}; }
    GalleryLibrary& library() override { return library_; }
    BoardEditor* galleryEditor() override { return editor; }

private:
    WindowCatalog& catalog_;
    GalleryLibrary& library_;
};

}  // namespace ovinta::test
