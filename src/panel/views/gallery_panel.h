#pragma once
// The switcher panel: a frameless top-level window that never takes the focus from the active
// application, floats over ordinary windows and hosts one content for the session (the compact
// row or grid, or a board). See SwitcherPanel for how the coordinator drives it. What the row
// shows, and its fades, come from its PanelPresentation.
#include "model/gallery_style.h"
#include "panel/gallery_item.h"
#include "panel/panel_keys.h"
#include "panel/panel_services.h"
#include "panel/switcher_panel.h"
#include "panel/views/panel_content_view.h"
#include "platform/screens.h"
#include "runtime/observation.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

class GalleryContentItem;
class PanelBoardFactory;
class PanelDimming;
class PanelHost;
class PanelPresentation;
class PanelTransition;

class GalleryPanel final : public QWidget, public SwitcherPanel {
    Q_OBJECT
public:
    explicit GalleryPanel(PanelServices services, QWidget* parent = nullptr);
    ~GalleryPanel() override;

    void setBoardFactory(PanelBoardFactory* factory) { boards_ = factory; }
    // Makes the window that dims the screen (`screen`, Qt's global space) below the panel while
    // the gallery editor is open; without one nothing dims.
    using BackdropMaker =
        std::function<std::unique_ptr<QWidget>(QWidget& behind, const QRect& screen, PanelDimming& dimming)>;
    void setBackdropMaker(BackdropMaker maker) { makeBackdrop_ = std::move(maker); }

    // --- SwitcherPanel ---
    void prepare(PanelHost& host, bool stage, std::function<bool()> stillRequested = [] { return true; }) override;
    void reveal() override;
    void rehearse(PanelHost& host) override;
    bool dismiss(bool animated) override;
    void cancelTransition() override;
    std::vector<QRectF> clickAreas(int count) const override;
    bool isPrepared() const override { return prepared_; }
    bool isRevealed() const override { return revealed_; }
    bool drawsWindowEntries(const GalleryStyle& style) const override;

    // --- The window's own keys ---
    // Escape: ends the edit without saving, or cancels the session.
    void cancelOperation();
    // Every key event of the panel: the editor's keys first, then the key equivalents, then Escape.
    bool sendKey(const PanelKeyEvent& event);
    bool performKeyEquivalent(const PanelKeyEvent& event);

    // --- State, for the coordinator and tests ---
    int level() const { return level_; }
    bool hasShadow() const { return shadow_; }
    double alpha() const { return alpha_; }
    bool ignoresMouse() const { return ignoresMouse_; }
    // Event space.
    QRectF frame() const { return frame_; }
    std::optional<ScreenInfo> screen() const { return screen_; }
    PanelContentView* contentView() const { return content_; }
    GalleryContentItem* rowContent() const;
    PanelTransition& transition() { return *transition_; }
    QWidget* backdrop() const { return backdrop_.get(); }
    PanelPresentation& presentation() { return *presentation_; }
    const std::vector<GalleryItem>& items() const { return items_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool handleEditorKey(const PanelKeyEvent& event);
    void removeBackdrop();
    PanelHost* liveHost() const;
    void setAlpha(double alpha);
    void setIgnoresMouse(bool ignores);
    void installContent(PanelContentView* view);
    // Ends the row's updates: its badges, titles, settings, selection and the host's state.
    void releaseContent();
    void dropContent();
    void follow(GalleryContentItem* row, PanelHost& host);
    void applyFrame();
    QRectF toGlobal(const QRectF& eventRect) const;
    QPointF toEvent(QPointF global) const;

    PanelServices services_;
    PanelPresentation* presentation_;
    PanelTransition* transition_;
    PanelBoardFactory* boards_ = nullptr;
    BackdropMaker makeBackdrop_;
    std::unique_ptr<QWidget> backdrop_;
    PanelHost* host_ = nullptr;
    QPointer<QObject> hostLife_;
    bool prepared_ = false;
    bool revealed_ = false;
    // Preparing for a rehearsal, not a session.
    bool rehearsing_ = false;
    int level_ = 3;
    bool shadow_ = true;
    double alpha_ = 1;
    bool ignoresMouse_ = false;
    QRectF frame_;
    std::optional<ScreenInfo> screen_;
    QPointer<PanelContentView> content_;
    std::function<std::vector<QRectF>(const QRectF&, int)> focusAreas_;
    std::vector<GalleryItem> items_;
    Subscription hostState_;
    std::vector<QMetaObject::Connection> rowConnections_;
};

}  // namespace ovinta
