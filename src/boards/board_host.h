#pragma once
// What the boards and their tiles read and call of the coordinator beyond the panel's own host:
// the window catalog and the gallery library they show, the open editor, and the commands of
// the tiles' rows and buttons. The coordinator implements it; tests use a recording fake.
// Whatever holds the host beyond one call holds it weakly (BoardHostRef).
#include "model/gallery_arrangement.h"
#include "panel/panel_host.h"
#include "runtime/clock.h"
#include "windows/app_quit.h"
#include "windows/tab_ref.h"

#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>

namespace ovinta {

class GalleryLibrary;
class WindowCatalog;

// The open gallery editor as the boards' tiles use it.
class BoardEditor : public PanelEditor {
public:
    // The layout being edited (what every editor view draws).
    virtual const GalleryArrangement& layout() const = 0;
    // Selects the tile and opens its card inspector; nothing for the window strip or a block
    // without a tile.
    virtual void configure(const GalleryArrangement::Block& block) = 0;
    // Calls `changed` after the layout, the content sizes, the selection or the open inspector
    // changed, until the subscription ends.
    virtual Subscription observe(std::function<void()> changed) = 0;
    // The Fokus content zoom of the edit; none leaves the style's saved one.
    virtual std::optional<FocusContentSize> contentSize() const { return std::nullopt; }
};

class BoardHost : public PanelHost {
public:
    virtual WindowCatalog& catalog() = 0;
    // The same catalog, shared: a board keeps the one it was built with after the coordinator
    // has moved on to a new one.
    virtual std::shared_ptr<WindowCatalog> sharedCatalog() = 0;
    virtual GalleryLibrary& library() = 0;
    // The open editor; null when none is open.
    BoardEditor* galleryEditor() override = 0;

    // Hides the panel, then opens the URL; a failure becomes the status message.
    virtual void open(const QUrl& url) = 0;
    // Brings the catalog entry's window (and the tab, when given) to the front.
    virtual void chooseWindow(int index, Selection via, std::optional<TabRef> tab) = 0;
    // Opens the layout editor over the open panel, an edit begun on the board (the Fokus layout
    // when `focus`).
    virtual void editGallery(bool focus) = 0;
    // The settings window on its "Galleri" page (only the panel comes forward while editing).
    virtual void showGallerySettings() = 0;
    virtual void quitFromWidget(const AppQuit& app, bool force) = 0;
    virtual void showQuitMenu(const AppQuit& app) = 0;

    // --- The music widget ---
    // Before a widget acts on a click: releasing Command afterwards commits no choice.
    virtual void keepOpenForWidget() = 0;
    // The settings window on its "Musikk" page (only the panel comes forward while editing).
    virtual void showMusicSettings() = 0;
    // The time a play or pause took to show, for the report ("--report" only).
    virtual void recordPlaybackUpdate(Duration elapsed) = 0;
};

// A board's host that ignores every command, the board's own among them.
class CommandlessBoardHost : public CommandlessHost<BoardHost> {
public:
    void open(const QUrl&) override {}
    void chooseWindow(int, Selection, std::optional<TabRef>) override {}
    void editGallery(bool) override {}
    void showGallerySettings() override {}
    void quitFromWidget(const AppQuit&, bool) override {}
    void showQuitMenu(const AppQuit&) override {}
    void keepOpenForWidget() override {}
    void showMusicSettings() override {}
    void recordPlaybackUpdate(Duration) override {}
};

// A host held weakly: null once the object that ends its use is gone.
class BoardHostRef {
public:
    BoardHostRef() = default;
    explicit BoardHostRef(BoardHost* host) : host_(host), lifetime_(host ? host->lifetime() : nullptr) {}

    BoardHost* get() const { return lifetime_ ? host_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const BoardHostRef& a, const BoardHostRef& b) { return a.get() == b.get(); }

private:
    BoardHost* host_ = nullptr;
    QPointer<QObject> lifetime_;
};

}  // namespace ovinta
