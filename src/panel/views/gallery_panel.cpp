/*
 * Takes the panel window through a session. prepare() picks the screen and style, builds a board
 * or the row, installs it and may draw it unseen; reveal() then opens the window to the eye and
 * the mouse, and dismiss() hides it and drops the content. prepared_ ties these together: a
 * preparation that stops early leaves it false, and reveal() then does nothing. The host is
 * borrowed, so its raw pointer is used later only behind a check of its lifetime object. Frames
 * are kept in event space and converted when a window is placed. Keys pass from keyPressEvent()
 * through sendKey() to the editor, the shortcuts and Escape.
 */
#include "panel/views/gallery_panel.h"

#include "panel/gallery_interaction.h"
#include "panel/panel_backing.h"
#include "panel/panel_color_scheme.h"
#include "panel/panel_content_plan.h"
#include "panel/panel_environment.h"
#include "panel/panel_host.h"
#include "panel/panel_placement.h"
#include "panel/panel_presentation.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/panel_board_factory.h"
#include "panel/views/panel_content_view.h"
#include "panel/views/panel_transition.h"
#include "runtime/main_executor.h"

#include <QKeyEvent>

#include <cmath>

namespace ovinta {

namespace {

// macOS key codes of the keys the panel handles.
int macKeyCode(int qtKey) {
    using namespace panel_keys;
    switch (qtKey) {
    case Qt::Key_Escape: return keyEscape;
    case Qt::Key_Return: return keyReturn;
    case Qt::Key_Enter: return keyEnter;
    case Qt::Key_Q: return keyQ;
    case Qt::Key_Comma: return keyComma;
    case Qt::Key_Z: return keyZ;
    case Qt::Key_S: return keyS;
    case Qt::Key_Left: return keyLeft;
    case Qt::Key_Right: return keyRight;
    case Qt::Key_Down: return keyDown;
    case Qt::Key_Up: return keyUp;
    // An unlisted key is still passed on; keyPressEvent() fills in its characters, so it can be
    // told apart by those.
    default: return -1;
    }
}

}  // namespace

GalleryPanel::GalleryPanel(PanelServices services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      services_(std::move(services)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // prepare() and reveal() both call show(), which would otherwise activate the window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the window must not delete it, since the same panel is prepared again for later
    // sessions.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(false);
    setMouseTracking(true);
    presentation_ = new PanelPresentation(services_, this);
    transition_ = new PanelTransition(this);
}

GalleryPanel::~GalleryPanel() {
    // The destructor body runs before the members and child widgets go, so the updates are cut
    // while the panel is still whole. Qt deletes the content view as a child.
    removeBackdrop();
    releaseContent();
}

// hostLife_ turns null when the host's lifetime object is destroyed, while host_ would dangle.
// Callers have to handle null.
PanelHost* GalleryPanel::liveHost() const { return hostLife_ ? host_ : nullptr; }

// Null without content and also for a board, whose root is another type.
GalleryContentItem* GalleryPanel::rowContent() const {
    if (!content_) return nullptr;
    return dynamic_cast<GalleryContentItem*>(content_->host().root());
}

QRectF GalleryPanel::toGlobal(const QRectF& r) const {
    // A conversion supplied by the services wins over the screens' own; with neither, both spaces
    // count as the same. toEvent() asks in the same order, so the two directions stay a pair.
    if (services_.toGlobal) return services_.toGlobal(r);
    if (services_.screens) return services_.screens->space().convert(r, CoordinateSpace::event, CoordinateSpace::windowList);
    return r;
}

QPointF GalleryPanel::toEvent(QPointF global) const {
    if (services_.fromGlobal) return services_.fromGlobal(global);
    if (services_.screens)
        return services_.screens->space().convert(global, CoordinateSpace::windowList, CoordinateSpace::event);
    return global;
}

void GalleryPanel::setAlpha(double alpha) {
    alpha_ = alpha;
    setWindowOpacity(alpha);
}

void GalleryPanel::setIgnoresMouse(bool ignores) {
    ignoresMouse_ = ignores;
    setAttribute(Qt::WA_TransparentForMouseEvents, ignores);
    // Reaches the content installed now, not a later one, so prepare() calls this after
    // installContent().
    if (content_) content_->setAttribute(Qt::WA_TransparentForMouseEvents, ignores);
}

// Leaves the view itself alone. An animated dismissal can run this twice, for the ghost and again
// from dropContent(), so each step must cope with having nothing left to end.
void GalleryPanel::releaseContent() {
    presentation_->stopWatching();
    hostState_.reset();
    for (const auto& c : rowConnections_) QObject::disconnect(c);
    rowConnections_.clear();
}

void GalleryPanel::dropContent() {
    releaseContent();
    // A click inside the content may be what replaces it ("Rediger"): the view is still in its
    // own mouse handler then, so it goes once that has returned.
    if (PanelContentView* old = content_.data()) {
        // Deletion waits for the event loop; hiding keeps the old view from showing beside its
        // replacement until then.
        old->hide();
        old->deleteLater();
    }
    // The QPointer would stay set until the deferred deletion, so it is cleared by hand.
    content_ = nullptr;
}

void GalleryPanel::installContent(PanelContentView* view) {
    dropContent();
    content_ = view;
    view->setParent(this);
    view->move(0, 0);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    view->show();
}

void GalleryPanel::applyFrame() {
    const QRectF g = toGlobal(frame_);
    if (content_) {
        // A frame 400 wide that converts to 800 gives scale 2. An empty frame gives 1 instead of a
        // division by zero.
        const double scale = frame_.width() > 0 ? g.width() / frame_.width() : 1;
        content_->setScale(scale);
    }
    // Rounds outwards so that no fraction is cut off: left 10.4 and width 100.2 become left 10 and
    // width 101.
    setGeometry(g.toAlignedRect());
    if (isVisible()) update();
}

bool GalleryPanel::drawsWindowEntries(const GalleryStyle& style) const {
    // Without a factory every layout shows as the compact row of applications.
    return boards_ && (style.layout == GalleryStyle::Layout::gallery || style.layout == GalleryStyle::Layout::focus) &&
           boards_->builds(style.layout);
}

void GalleryPanel::prepare(PanelHost& host, bool stage, std::function<bool()> stillRequested) {
    // 1. A new preparation ends any fade still running.
    prepared_ = false;
    // The fade may still be showing the previous content, so it ends before anything is replaced.
    transition_->end();
    host_ = &host;
    // Taken together with host_; liveHost() relies on the two belonging to the same host.
    hostLife_ = host.lifetime();
    // Calling an empty std::function throws, so an empty one is replaced by a request that stands.
    if (!stillRequested) stillRequested = [] { return true; };

    // 2. The screen: a visible panel keeps its own.
    if (!services_.screens) return;
    const auto screen = PanelPlacement::screen(isVisible(), screen_, services_.screens->screens(),
                                               services_.screens->pointerLocation(), services_.screens->mainScreen());
    // prepared_ is already false, so leaving here, or at a later check, makes reveal() do nothing.
    if (!screen) return;

    // 3.-4. Level and style; an open editor shows its board.
    removeBackdrop();
    PanelEditor* editor = host.galleryEditor();
    level_ = editor ? PanelPlacement::editorLevel : PanelPlacement::floatingLevel;
    GalleryStyle style = host.style();
    // The editor's mode overrides the layout in the host's style; the rest of the style is kept.
    if (editor) style.layout = editor->focus() ? GalleryStyle::Layout::focus : GalleryStyle::Layout::gallery;

    // 5.-7.
    setWindowTitle(PanelPlacement::title(style.layout));
    const QRectF area = PanelPlacement::available(*screen, style.layout);
    // The old areas belong to the old board. Until new ones are installed, clickAreas() answers
    // with the whole frame.
    focusAreas_ = nullptr;

    // 8.
    if (!stillRequested()) return;
    // 9.
    shadow_ = style.finish.shadow;
    // Changing a flag re-creates the window, which a visible panel must not do.
    if (!isVisible() && windowFlags().testFlag(Qt::NoDropShadowWindowHint) == shadow_)
        setWindowFlag(Qt::NoDropShadowWindowHint, !shadow_);

    // 10. The content.
    const PanelEnvironment environment = presentation_->environment();
    const auto apps = host.apps();
    std::vector<GalleryItem> items;
    std::unique_ptr<QGraphicsObject> root;
    QSizeF size;
    double scale = 1;
    // The row gets a planned backing. A board may set this to false and then gets an empty one of
    // its own size.
    bool wrapped = true;
    std::function<std::vector<QRectF>(const QRectF&, int)> boardAreas;
    std::function<void(const AppBadges&)> boardBadges;
    std::function<void(const QuitHover::Settings&)> boardQuit;
    // Stays null for a board; the glass and the updates below are chosen by it.
    GalleryContentItem* row = nullptr;
    if (drawsWindowEntries(style)) {
        // The board may call back after the panel is gone; the point then comes back unconverted.
        QPointer<GalleryPanel> self(this);
        PanelBoardFactory::Panel lent;
        lent.toEvent = [self](QPointF global) { return self ? self->toEvent(global) : global; };
        // A factory that returns nothing, or a board without a root, falls through to the row.
        if (auto b = boards_->make(host, style, area.size(), editor != nullptr, lent); b && b->root) {
            root = std::move(b->root);
            size = b->size;
            scale = b->scale;
            wrapped = b->wrapped;
            boardAreas = std::move(b->clickAreas);
            boardBadges = std::move(b->setBadges);
            boardQuit = std::move(b->setQuitSettings);
        }
    }
    if (!root) {
        PanelContentPlan plan = presentation_->plan(host, apps, style, area.size());
        // Copied now because the plan is moved into the row further down.
        items = plan.items;
        size = plan.metrics.size;
        // The actions can outlive the host, so each captures its lifetime object with the raw
        // pointer and checks it first. quitControl then answers with no target.
        QPointer<QObject> life = hostLife_;
        PanelHost* h = &host;
        GalleryContentItem::Actions actions;
        actions.openSettings = [life, h] {
            if (life) h->showLayoutSettings();
        };
        actions.choose = [life, h](int index) {
            if (life) h->choose(index, PanelHost::Selection::click);
        };
        actions.quitControl = [life, h](int key) -> std::optional<QuitHover::Target> {
            return life ? h->quitControl(key) : std::nullopt;
        };
        QPointer<GalleryPanel> self(this);
        actions.hover = [life, h, self](int index, bool inside, QPointF screenPos) {
            // The row reports a global position; the host gets it in event space.
            if (life && self) h->pointerChanged(index, inside, self->toEvent(screenPos));
        };
        row = new GalleryContentItem(std::move(plan), std::move(actions));
        // root owns the item until the view takes it, and row only observes. If the request has
        // ended by the next check, root deletes the new item and the old content stays installed.
        root.reset(row);
    }

    // 11. The hold may have ended while building: keep the old content.
    if (!stillRequested()) return;

    // 12. Install and place.
    PanelBacking backing = wrapped ? PanelBacking::plan(size, style, scale, environment.reduceTransparency)
                                   : PanelBacking{PanelBacking::Glass::none, QRectF(QPointF(0, 0), size), 0, false};
    const ColorScheme scheme = PanelColorScheme::of(style.finish.scheme).resolve(environment.appearance);
    if (row) {
        // The row draws the glass with its surface: one layer to keep and to blit.
        row->setWindowGlass(backing, scheme);
        // Only the glass is taken out; the rest of the backing still goes to the view.
        backing.glass = PanelBacking::Glass::none;
    }
    items_ = items;
    auto* view = new PanelContentView(root.release(), size, backing, scheme, 1, this);
    // Drops the old content and cuts its connections, so follow() and watch() must come after
    // this.
    installContent(view);
    focusAreas_ = std::move(boardAreas);
    screen_ = screen;
    frame_ = PanelPlacement::frame(size, area);
    // Needs content_ and frame_ to be set, and must come before prepareItems(), which renders for
    // the scale set here.
    applyFrame();
    // Captions and layers rendered now, not at the first paint.
    view->host().prepareItems();

    if (rehearsing_) {
        // Drawn only: nothing to watch for a panel that is dropped at once.
    } else if (row) {
        follow(row, host);
        // Watching starts after the connections are made, so an update sent at once still reaches
        // the row.
        presentation_->watch(row->plan(), apps);
    } else if (boardBadges) {
        // A board shows the Dock badges too; it reads no window titles.
        rowConnections_.push_back(connect(presentation_, &PanelPresentation::badgesChanged, this, boardBadges));
        // An empty function would throw when the signal fired, so it is connected only if the
        // board supplied one.
        if (boardQuit)
            rowConnections_.push_back(connect(presentation_, &PanelPresentation::quitSettingsChanged, this, boardQuit));
        presentation_->watch(PanelContentPlan{}, apps);
    }

    // 13. Staging: laid out and drawn at alpha 0 ahead of the reveal.
    if (stage && !isVisible()) {
        if (!stillRequested()) return;
        // Opacity and mouse are set before show(), so the staged window neither flashes nor
        // catches a click.
        setAlpha(0);
        setIgnoresMouse(true);
        show();
        raise();
        // Leaving here keeps the window shown at alpha 0; dismiss() hides it.
        if (!stillRequested()) return;
        view->host().scene()->items();  // the item tree is built; make sure the scene indexed it
        view->ensurePolished();
        // repaint() draws at once, where update() would wait for the event loop. A request that
        // ends here skips only the drawing; the panel still counts as prepared.
        if (stillRequested()) view->repaint();
    }

    // 14.
    prepared_ = true;
}

// The selection, the coordinator's published state and the presentation's updates redraw the row.
void GalleryPanel::follow(GalleryContentItem* row, PanelHost& host) {
    GalleryInteraction* interaction = &host.interaction();
    QPointer<GalleryContentItem> weakRow(row);
    PanelPresentation* presentation = presentation_;
    // With the row as receiver, a connection ends when the row is deleted. The saved handles let
    // releaseContent() cut it earlier, while the row still lives in a ghost or awaits deletion.
    rowConnections_.push_back(connect(interaction, &GalleryInteraction::valueChanged, row,
                                      [weakRow, interaction, presentation] {
                                          if (!weakRow) return;
                                          weakRow->setStripEnvironment(presentation->stripEnvironment());
                                          weakRow->setSelection(interaction->value());
                                      }));
    rowConnections_.push_back(connect(presentation, &PanelPresentation::badgesChanged, row,
                                      [weakRow](const AppBadges& badges) {
                                          if (weakRow) weakRow->setBadges(badges);
                                      }));
    rowConnections_.push_back(connect(presentation, &PanelPresentation::itemsChanged, row,
                                      [weakRow](const std::vector<GalleryItem>& items) {
                                          if (weakRow) weakRow->setItems(items);
                                      }));
    rowConnections_.push_back(connect(presentation, &PanelPresentation::quitSettingsChanged, row,
                                      [weakRow](const QuitHover::Settings& settings) {
                                          if (weakRow) weakRow->setQuitSettings(settings);
                                      }));
    QPointer<QObject> life = hostLife_;
    PanelHost* h = &host;
    // This is a subscription and not a signal connection, so hostState_ holds it and its reset
    // ends it.
    hostState_ = host.observe([weakRow, life, h] {
        if (weakRow && life) weakRow->setConfirmation(h->selectOnRelease(), h->confirmationLabel());
    });
}

void GalleryPanel::rehearse(PanelHost& host) {
    // A rehearsal replaces the content, so it must not touch a panel in use. Boards and an open
    // editor are left out too.
    if (prepared_ || revealed_ || isVisible() || host.galleryEditor() || drawsWindowEntries(host.style())) return;
    rehearsing_ = true;
    prepare(host, false);
    rehearsing_ = false;
    // Not animated: the rehearsed panel was never revealed, so there is nothing to fade.
    if (prepared_) dismiss(false);
}

void GalleryPanel::reveal() {
    if (!prepared_ || !content_ || frame_.isEmpty()) return;
    PanelHost* host = liveHost();
    const bool editing = host && host->galleryEditor();
    // Tested before revealed_ is set, so a second reveal() does not restart the fade. An open
    // editor appears without one.
    if (!editing && !revealed_) transition_->enter(*content_, presentation_->fades().fadeIn);
    revealed_ = true;
    // Undoes what staging set; an unstaged panel is shown here for the first time.
    setIgnoresMouse(false);
    setAlpha(1);
    show();
    raise();
    // The backdrop shows below the panel on the panel's screen; one made earlier just goes.
    if (editing && screen_ && makeBackdrop_) {
        backdrop_.reset();
        backdrop_ = makeBackdrop_(*this, toGlobal(screen_->frame).toAlignedRect(), host->galleryEditor()->dimming());
    }
}

void GalleryPanel::removeBackdrop() {
    if (!backdrop_) return;
    backdrop_->hide();
    backdrop_.reset();
}

bool GalleryPanel::dismiss(bool animated) {
    removeBackdrop();
    bool fading = false;
    // A panel that is prepared but not revealed has nothing on view to fade, so it is just hidden.
    if (animated && revealed_) {
        fading = transition_->leave(*this, presentation_->fades().fadeOut, [this]() -> PanelContentView* {
            PanelContentView* v = content_;
            if (!v) return nullptr;
            // The ghost takes the content view over; the panel drops only what belongs to it.
            releaseContent();
            // Cleared so that dropContent() below does not delete the view the ghost now holds.
            content_ = nullptr;
            return v;
        });
    }
    // Ending the transition after leave() has started one would cut off the new fade.
    if (!fading) transition_->end();
    hide();
    level_ = PanelPlacement::floatingLevel;
    revealed_ = false;
    prepared_ = false;
    // frame_, screen_ and items_ keep their last values; only the state that marks a session is
    // reset.
    focusAreas_ = nullptr;
    dropContent();
    return fading;
}

void GalleryPanel::cancelTransition() { transition_->end(); }

std::vector<QRectF> GalleryPanel::clickAreas(int count) const {
    // A board divides the current frame itself; the row is one area whatever the count.
    if (focusAreas_) return focusAreas_(frame_, count);
    return {frame_};
}

void GalleryPanel::cancelOperation() {
    PanelHost* host = liveHost();
    if (!host) return;
    // With an editor open only the edit ends here, and the session's cancel is not sent.
    if (host->galleryEditor()) {
        host->finishGalleryEdit(false);
        return;
    }
    host->handle(ShortcutFilter::Action::cancel(), false, mainExecutor().now());
}

bool GalleryPanel::handleEditorKey(const PanelKeyEvent& event) {
    PanelHost* host = liveHost();
    if (!event.keyDown || !host) return false;
    PanelEditor* editor = host->galleryEditor();
    if (!editor) return false;
    const auto answer = editorKey(event, editor->isConfiguring());
    // A key can be taken without a command; it is then swallowed and reaches no later handler.
    if (!answer.taken) return false;
    if (answer.command) {
        switch (*answer.command) {
        case EditorCommand::closeInspector: editor->closeInspector(); break;
        case EditorCommand::undo: editor->undo(); break;
        case EditorCommand::redo: editor->redo(); break;
        case EditorCommand::save: host->finishGalleryEdit(true); break;
        case EditorCommand::discard: host->finishGalleryEdit(false); break;
        case EditorCommand::nudge: editor->nudge(answer.x, answer.y); break;
        }
    }
    return true;
}

bool GalleryPanel::performKeyEquivalent(const PanelKeyEvent& event) {
    if (handleEditorKey(event)) return true;
    PanelHost* host = liveHost();
    // The editor's keys come before this check, so they also work before the reveal; the shortcuts
    // below do not.
    if (!revealed_ || !host) return false;
    const auto answer = panelKeyEquivalent(event);
    if (!answer.taken) return false;
    if (answer.command == PanelCommand::quitSelectedApp) host->quitSelectedApp();
    else if (answer.command == PanelCommand::openPanelSettings) host->openPanelSettings();
    return true;
}

bool GalleryPanel::sendKey(const PanelKeyEvent& event) {
    if (handleEditorKey(event)) return true;
    // performKeyEquivalent() asks the editor itself, so a command key the editor declined is
    // offered to it twice.
    if (event.keyDown && (event.flags & panel_keys::command) && performKeyEquivalent(event)) return true;
    if (event.keyDown && event.keyCode == panel_keys::keyEscape) {
        // Escape gets here only if the editor and the shortcuts left it, and counts as handled
        // even when the host is gone.
        cancelOperation();
        return true;
    }
    return false;
}

void GalleryPanel::keyPressEvent(QKeyEvent* event) {
    PanelKeyEvent e;
    e.keyDown = true;
    e.keyCode = macKeyCode(event->key());
    const auto m = event->modifiers();
    if (m & Qt::ShiftModifier) e.flags |= panel_keys::shift;
    if (m & Qt::ControlModifier) e.flags |= panel_keys::control;
    if (m & Qt::AltModifier) e.flags |= panel_keys::option;
    if (m & Qt::MetaModifier) e.flags |= panel_keys::command;
    // Built from the key alone, so Shift+Q still gives "q".
    e.charactersIgnoringModifiers = QKeySequence(event->key()).toString().toLower();
    e.isRepeat = event->isAutoRepeat();
    if (!sendKey(e)) QWidget::keyPressEvent(event);
}

}  // namespace ovinta
