#pragma once
// The launcher's panel as its controller and the coordinator drive it. The launcher's own views
// implement it; until they exist the stand-in below only keeps its visibility.
namespace ovinta {

class AppLauncher;
class GalleryLibrary;

class LauncherPanel {
public:
    virtual ~LauncherPanel() = default;
    // Opens the panel with a fresh search for this launcher over the gallery's favourites.
    virtual void present(AppLauncher& launcher, GalleryLibrary& library) {
        (void)launcher;
        (void)library;
        visible_ = true;
        model_ = true;
    }
    // With a model: stops tracking the pointer, drops the model, orders the panel out.
    virtual void dismiss() {
        if (!model_) return;
        model_ = false;
        visible_ = false;
    }
    virtual bool isVisible() const { return visible_; }
    virtual bool hasModel() const { return model_; }

private:
    bool visible_ = false;
    bool model_ = false;
};

}  // namespace ovinta
