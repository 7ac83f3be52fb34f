#pragma once
// The launcher's floating search panel, one for the life of the process. Every presentation
// starts a new search model and view tree; the panel stands on the screen under the pointer,
// grows downwards from a fixed top edge as the results change, takes the search's keys before
// its field does, reveals the quick-choice bar after the pointer's first movement of 3 points and
// closes when it stops being key. Its window is the views'; without one (the coordinator's
// tests) it keeps only the model and whether it is shown. Main thread only.
#include "launcher/launcher_placement.h"
#include "launcher/launcher_window.h"
#include "platform/pointer_monitors.h"

#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class AppLauncher;
class GalleryLibrary;
class LauncherModel;
class Screens;

class LauncherPanel : public QObject {
    Q_OBJECT
public:
    static constexpr double revealDistance = 3;

    struct Services {
        const Screens* screens = nullptr;
        PointerMonitors* pointerMonitors = nullptr;
    };

    // Windowless.
    explicit LauncherPanel(QObject* parent = nullptr);
    LauncherPanel(Services services, std::unique_ptr<LauncherWindow> window, QObject* parent = nullptr);
    ~LauncherPanel() override;

    // Opens the panel with a fresh search for this launcher over the gallery's favourites.
    virtual void present(AppLauncher& launcher, GalleryLibrary& library);
    // With a model: stops the pointer watch, drops the model and the view tree, orders the panel out.
    virtual void dismiss();
    virtual bool isVisible() const;
    virtual bool hasModel() const { return model_ != nullptr; }

    // A key that reached the front application while the panel is shown.
    void sendKey(const KeyEvent& event);

    LauncherModel* model() const { return model_.get(); }
    LauncherWindow* window() const { return window_.get(); }
    const std::optional<LauncherPlacement>& placement() const { return placement_; }
    // The pointer monitors installed while waiting for the first movement.
    size_t monitorCount() const { return monitors_.size(); }
    QPointF startPoint() const { return startPoint_; }

private:
    bool makeReady(LauncherModel* model);
    void watchFirstMovement();
    void stopWatching();
    void pointerMoved(QPointF location);
    void resignedKey();
    bool composing() const { return window_ && window_->composing(); }

    Services services_;
    std::unique_ptr<LauncherWindow> window_;
    std::unique_ptr<LauncherModel> model_;
    std::optional<LauncherPlacement> placement_;
    std::vector<PointerMonitors::Token> monitors_;
    QPointF startPoint_;
    bool shown_ = false;  // windowless
};

}  // namespace ovinta
