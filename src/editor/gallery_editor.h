#pragma once
// One edit of a board layout inside the switcher panel: the "Galleri" board or the "Fokus"
// layout, worked on as a copy of the stored configuration with undo and redo of whole snapshots
// (layout and content sizes). Every layout change passes commit(), which ignores an invalid or
// unchanged layout; nothing is stored until the coordinator saves the edit.
#include "boards/board_host.h"
#include "editor/card_drop_result.h"
#include "editor/editor_dimming.h"
#include "model/focus_options.h"
#include "model/gallery_arrangement.h"
#include "model/gallery_card.h"
#include "model/gallery_configuration.h"
#include "model/widget_sizing.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class UserDefaults;

class GalleryEditor final : public QObject, public BoardEditor {
    Q_OBJECT
public:
    using Block = GalleryArrangement::Block;

    // Where the edit was opened.
    enum class Source { settings, gallery };
    // The two ways to split a tile: halving its width or its height.
    enum class Split { sideBySide, stacked };

    // `defaults` holds the dimming settings.
    GalleryEditor(const GalleryConfiguration& config, Source source, bool focus, FocusContentSize contentSize,
                  UserDefaults& defaults, QObject* parent = nullptr);

    // The configuration as it was when the edit began; its lists are the shared bookmark lists.
    const GalleryConfiguration& config() const { return config_; }
    Source source() const { return source_; }
    bool focus() const override { return focus_; }
    EditorDimming& dimming() override { return dimming_; }

    // The layout and content sizes shown and edited now.
    const GalleryArrangement& layout() const override { return current_.layout; }
    const FocusContentSize& content() const { return current_.content; }
    std::optional<FocusContentSize> contentSize() const override { return current_.content; }
    bool canUndo() const { return !past_.empty(); }
    bool canRedo() const { return !future_.empty(); }

    const Block& selection() const { return selection_; }
    void setSelection(const Block& block);
    // The tile whose card inspector is open; none while it is closed.
    const std::optional<Block>& configuring() const { return configuring_; }
    void setConfiguring(const std::optional<Block>& block);

    // The one way a new layout becomes current: ignored when it is not valid, equals the current
    // one, or (on the Fokus board) lacks the window tile on the middle row.
    void commit(const GalleryArrangement& layout);
    // Selects the tile and opens its card inspector.
    void configure(const Block& block) override;
    // A new tile of the module at the first free place, selected; a bookmark module's with a
    // card and its inspector open. `layout` none: the module's own card.
    void add(GalleryModule module, std::optional<GalleryCard::Layout> layout);
    void removeSelected();
    // A copy of the selected tile: beside or below it taking half its size, or at the first
    // free place. A copy never follows the shared list.
    void duplicate(std::optional<Split> split);
    // The layout with the selected tile moved by x columns and y rows; for the caller to commit.
    GalleryArrangement nudged(qint64 x, qint64 y) const;

    // The Fokus content size of a module on the board (none: the shared size), or of the selected
    // instance tile of that module.
    void resizeContent(std::optional<double> value, GalleryModule module);
    // Brackets a slider drag (true at its start), so the whole drag is one undo step.
    void trackingContentSize(bool tracking);
    void undo() override;
    void redo() override;

    // Adds dropped or chosen files or applications to the card of a files or shortcuts tile and
    // selects it.
    CardDropResult append(const QList<QUrl>& urls, const Block& block);
    void updateCard(const GalleryCard& card, const Block& block);
    // A new card of a bookmark module with the editor's defaults (also the card an inspector
    // reads of a tile without one).
    static GalleryCard newCard(GalleryModule module);
    // A sizing without any value is stored as none.
    void updateSizing(const WidgetSizing& sizing, const Block& block);

    // --- The panel's keys and the boards ---
    bool isConfiguring() const override { return configuring_.has_value(); }
    void closeInspector() override { setConfiguring(std::nullopt); }
    void nudge(int x, int y) override { commit(nudged(x, y)); }
    Subscription observe(std::function<void()> changed) override;

signals:
    // `layout()` or `content()` changed.
    void currentChanged();
    // canUndo() or canRedo() may have changed.
    void historyChanged();
    void selectionChanged();
    void configuringChanged();

private:
    struct Snapshot {
        GalleryArrangement layout;
        FocusContentSize content;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    void restore(Snapshot snapshot);
    // After `current` was replaced: closes an inspector and moves a selection whose tile is gone
    // (or, on Fokus, off the window tile), then tells of what changed.
    void repair(bool changed);
    void record(Snapshot snapshot);
    // Undo and redo: the last snapshot of `from` becomes current, the current one goes onto `to`.
    void step(std::vector<Snapshot>& from, std::vector<Snapshot>& to);
    // Commits the layout with the change made to the first tile of that block (not the strip).
    void changeTile(const Block& block, const std::function<void(GalleryArrangement::Tile&)>& change);
    // The first tile that is not the window tile; the window tile when there is none.
    Block firstModule() const;
    // A card that follows the shared list, given its own copy of it.
    GalleryCard owning(GalleryCard card, GalleryModule module) const;

    const GalleryConfiguration config_;
    const Source source_;
    const bool focus_;
    EditorDimming dimming_;
    Snapshot current_;
    std::vector<Snapshot> past_;
    std::vector<Snapshot> future_;
    std::optional<Snapshot> sliderStart_;
    Block selection_;
    std::optional<Block> configuring_;
};

}  // namespace ovinta
