// A Galleri board fading out while the coordinator has moved on to a new window catalog keeps
// reading the catalog it was built with.
#include "boards/views/gallery_board_factory.h"
#include "boards/views/window_strip_item.h"
#include "model/style_book.h"
#include "session_fixture.h"
#include "windows/window_catalog.h"

#include <QGraphicsObject>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// Builds the board on every prepare; a fading dismiss keeps the old board as the ghost.
class BoardPanel final : public RecordingPanel {
public:
    explicit BoardPanel(GalleryBoardFactory& factory) : factory_(factory) {}
    // The base class records the call first, then a board is built at once. When the factory
    // answers nothing, `shown` stays as it was. Only the root item is kept; the rest of the
    // factory's answer goes away at the end of the statement.
    void prepare(PanelHost& host, bool stage, std::function<bool()> stillRequested) override {
        RecordingPanel::prepare(host, stage, stillRequested);
        if (auto b = factory_.make(host, host.style(), QSizeF(1512, 982), false, {})) shown = std::move(b->root);
    }
    // The base class decides whether this dismiss fades. If it does, the board moves to `ghost`,
    // destroying any earlier ghost; otherwise the board is destroyed here, before the call
    // returns.
    bool dismiss(bool animated) override {
        const bool fading = RecordingPanel::dismiss(animated);
        if (fading) ghost = std::move(shown);
        shown.reset();
        return fading;
    }
    std::unique_ptr<QGraphicsObject> shown;
    std::unique_ptr<QGraphicsObject> ghost;

private:
    GalleryBoardFactory& factory_;
};

class BoardFadeTest : public SessionTest {
protected:
    BoardFadeTest() {
        GalleryBoardFactory::Services s;
        s.board.modules.workspace = &mac.workspace();
        s.board.defaults = &defaults;
        s.defaults = &defaults;
        factory = std::make_unique<GalleryBoardFactory>(s);
        // `boardPanel` is filled in when this lambda runs, so it is null until a panel has been
        // asked for. The panel itself belongs to whoever receives the pointer.
        makeRecording = [this] {
            auto p = std::make_unique<BoardPanel>(*factory);
            boardPanel = p.get();
            return p;
        };
    }
    std::unique_ptr<GalleryBoardFactory> factory;
    BoardPanel* boardPanel = nullptr;
};

TEST_F(BoardFadeTest, AFadingBoardKeepsItsCatalogWhenTheCoordinatorReplacesIt) {
    defaults.set("switcher.fadeOutMS", 200.0);
    start();
    GalleryStyle style = switcher->looks().current();
    style.layout = GalleryStyle::Layout::gallery;
    switcher->looks().setCurrent(style);
    pressCommandTab();
    // Waits at most 50 × 10 ms of virtual time for the window list, then another second so that
    // the board is up.
    for (int i = 0; i < 50 && switcher->catalog().discovering(); ++i) runtime.advance(10ms);
    runtime.advance(1s);
    ASSERT_TRUE(boardPanel->shown);
    auto* board = dynamic_cast<WorkspaceBoard*>(boardPanel->shown.get());
    ASSERT_TRUE(board);
    WindowCatalog* built = board->catalog();
    ASSERT_EQ(built, &switcher->catalog());
    ASSERT_FALSE(built->entries().empty());
    const auto entries = built->entries().size();

    release();
    ASSERT_TRUE(boardPanel->ghost) << rec->names().join(", ").toStdString();
    // Without a replaced catalog the checks below would prove nothing about the ghost.
    ASSERT_NE(&switcher->catalog(), built);
    // The ghost still reads (and is told about) the catalog it shows.
    auto* ghost = dynamic_cast<WorkspaceBoard*>(boardPanel->ghost.get());
    EXPECT_EQ(ghost->catalog(), built);
    EXPECT_EQ(ghost->catalog()->entries().size(), entries);
    // Each of these calls makes the old board work again after the coordinator has let go of its
    // catalog, so a catalog that died with the session would be touched here.
    ghost->strip()->refreshEntries();
    ghost->strip()->refreshImages();
    ghost->setExpanded(true);
    runtime.advance(1s);
    // The ghost goes first and the queue is drained after it, so work still queued runs with the
    // board already gone.
    boardPanel->ghost.reset();
    runtime.runUntilIdle();
}

}  // namespace
}  // namespace ovinta::test
