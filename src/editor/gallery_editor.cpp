/*
 * Holds the edited board as one snapshot of layout and content sizes. Layout edits copy the
 * layout, change the copy and pass it to commit(), which swaps it in, lets repair() fix the
 * selection and inspector, and records the earlier snapshot for undo. Content sizes change in
 * place in resizeContent() but end in the same record(). While sliderStart_ is set neither of them
 * records, and trackingContentSize(false) then records the whole drag against its start. Undo and
 * redo move snapshots between past_ and future_ through step().
 */
#include "editor/gallery_editor.h"

#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

using Tile = GalleryArrangement::Tile;

// To the nearest hundredth, halves away from zero.
double hundredths(double v) { return std::round(v * 100) / 100; }

// The last path component, with its extension; a folder's trailing slash does not count.
QString lastComponent(const QUrl& url) {
    // A path of "/Apps/Foo.app/" gives "Foo.app". The size test in the loop keeps a bare "/" from
    // being emptied.
    QString path = url.path();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Judges by the name alone, in any letter case, without looking at the disk.
bool isApplication(const QUrl& url) {
    const QString name = lastComponent(url);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.mid(dot + 1).toLower() == QLatin1String("app");
}

// Gives an index and not a pointer, so callers can find the tile in their own copy of the layout
// and change it there.
std::optional<size_t> indexOf(const GalleryArrangement& layout, const GalleryArrangement::Block& id) {
    for (size_t i = 0; i < layout.tiles.size(); ++i)
        if (layout.tiles[i].id == id) return i;
    return std::nullopt;
}

}  // namespace

// Members are initialized in the order they are declared: config_ and focus_ must stay ahead of
// current_, whose layout is built from them. The selection is set in the body because
// firstModule() reads that layout.
GalleryEditor::GalleryEditor(const GalleryConfiguration& config, Source source, bool focus,
                             FocusContentSize contentSize, UserDefaults& defaults, QObject* parent)
    : QObject(parent),
      config_(config),
      source_(source),
      focus_(focus),
      dimming_(defaults),
      current_{GalleryArrangement(config_, focus_), std::move(contentSize)} {
    selection_ = firstModule();
}

GalleryArrangement::Block GalleryEditor::firstModule() const {
    for (const Tile& t : current_.layout.tiles)
        if (!t.id.isWindows()) return t.id;
    return Block::windows();
}

void GalleryEditor::setSelection(const Block& block) {
    if (block == selection_) return;
    selection_ = block;
    emit selectionChanged();
}

void GalleryEditor::setConfiguring(const std::optional<Block>& block) {
    if (block == configuring_) return;
    configuring_ = block;
    emit configuringChanged();
}

// One edit can call `changed` up to three times, as repair() may emit all three signals.
// historyChanged is not among them, so undo and redo availability needs a connection of its own.
// Each connection holds its own copy of the function.
Subscription GalleryEditor::observe(std::function<void()> changed) {
    auto call = [changed = std::move(changed)] { changed(); };
    std::vector<QMetaObject::Connection> connections{
        connect(this, &GalleryEditor::currentChanged, this, call),
        connect(this, &GalleryEditor::selectionChanged, this, call),
        connect(this, &GalleryEditor::configuringChanged, this, call),
    };
    return Subscription([connections] {
        for (const auto& c : connections) QObject::disconnect(c);
    });
}

void GalleryEditor::commit(const GalleryArrangement& layout) {
    if (!layout.valid()) return;
    // Keeps edits without effect from adding undo steps or clearing redo.
    if (layout == current_.layout) return;
    if (focus_) {
        // Only the row is checked here; nudged() is what keeps the Fokus window tile from moving
        // sideways.
        const Tile* windows = layout.tile(Block::windows());
        if (!windows || windows->y != GalleryArrangement::focusWindowRow) return;
    }
    // The restore of the new snapshot, without copying or comparing what is known to differ.
    Snapshot previous = std::move(current_);
    // current_ has been moved from and is unusable until this line. The content is copied, not
    // moved, because `previous` must stay whole for record().
    current_ = Snapshot{layout, previous.content};
    repair(true);
    // Runs after repair() has emitted, so a listener to currentChanged still sees the old
    // canUndo(); historyChanged follows. During a slider drag nothing is recorded here.
    if (!sliderStart_) record(std::move(previous));
}

void GalleryEditor::restore(Snapshot snapshot) {
    // Must be compared before the move on the next line empties the snapshot.
    const bool changed = !(snapshot == current_);
    current_ = std::move(snapshot);
    repair(changed);
}

void GalleryEditor::repair(bool changed) {
    // Repaired before anyone hears of the change, so no observer sees a selection without a tile.
    const bool closes = configuring_ && !current_.layout.tile(*configuring_);
    if (closes) configuring_.reset();
    std::optional<Block> selected;
    if (!current_.layout.tile(selection_) || (focus_ && selection_.isWindows())) {
        // On a Fokus board with only the window tile, firstModule() returns that tile again; the
        // comparison then avoids a signal for a selection that did not move.
        if (Block first = firstModule(); !(first == selection_)) selected = first;
    }
    if (selected) selection_ = *selected;
    // Signals go out only after the inspector and selection are both settled, so a listener to any
    // one of them reads consistent state.
    if (changed) emit currentChanged();
    if (closes) emit configuringChanged();
    if (selected) emit selectionChanged();
}

void GalleryEditor::record(Snapshot snapshot) {
    // A drag that ends where it began leaves no undo step and keeps the redo stack.
    if (snapshot == current_) return;
    past_.push_back(std::move(snapshot));
    // A new edit after an undo makes the undone snapshots unreachable.
    future_.clear();
    emit historyChanged();
}

void GalleryEditor::configure(const Block& block) {
    if (block.isWindows() || !current_.layout.tile(block)) return;
    // Selection goes first, so listeners to configuringChanged already find this tile selected.
    setSelection(block);
    setConfiguring(block);
}

GalleryCard GalleryEditor::newCard(GalleryModule module) {
    GalleryCard card;
    card.layout = module == GalleryModule::shortcuts ? GalleryCard::Layout::icons : GalleryCard::Layout::list;
    card.showHeader = true;
    card.showNames = true;
    // The 2 by 2 grid is stored although automatic is on, so there are numbers to use once it is
    // turned off.
    card.automatic = true;
    card.setColumns(2);
    card.setRows(2);
    card.setIconSize(module == GalleryModule::shortcuts ? 32 : 64);
    card.shared = true;
    return card;
}

GalleryCard GalleryEditor::owning(GalleryCard card, GalleryModule module) const {
    if (!card.shared) return card;
    // Items the card still carried while following are overwritten, because what it showed was the
    // shared list.
    card.items = module == GalleryModule::shortcuts ? config_.apps : config_.files;
    card.shared = false;
    return card;
}

void GalleryEditor::add(GalleryModule module, std::optional<GalleryCard::Layout> layout) {
    const Block id = Block::instance(module, QUuid::createUuid());
    Tile tile(id, 0, 0, 1, 1);
    const bool bookmarks = hasBookmarks(module);
    if (bookmarks) {
        GalleryCard card = newCard(module);
        if (layout) card.layout = *layout;
        // With a layout given, the card starts without a header and with a manual grid; without
        // one it keeps the header and automatic. Either way it has its own, empty list.
        card.showHeader = !layout;
        card.automatic = !layout;
        if (layout == GalleryCard::Layout::single) card.setIconSize(112);
        card.shared = false;
        tile.card = card;
    }
    GalleryArrangement copy = current_.layout;
    if (!copy.insert(tile, focus_)) return;
    commit(copy);
    // commit() refuses silently, so the tile's presence is the only sign that it went in.
    if (!current_.layout.tile(id)) return;
    setSelection(id);
    if (bookmarks) configure(id);
}

void GalleryEditor::removeSelected() {
    if (selection_.isWindows()) return;
    GalleryArrangement copy = current_.layout;
    std::erase_if(copy.tiles, [this](const Tile& t) { return t.id == selection_; });
    // The selection still names the removed tile here; repair() moves it on and closes the
    // inspector if it was open for that tile.
    commit(copy);
}

void GalleryEditor::duplicate(std::optional<Split> split) {
    const auto module = selection_.moduleKind();
    if (!module) return;
    GalleryArrangement copy = current_.layout;
    const auto at = indexOf(copy, selection_);
    if (!at) return;
    // Refers into copy.tiles, so it must not be used after the push_back below, which may
    // reallocate.
    Tile& source = copy.tiles[*at];

    const Block id = Block::instance(*module, QUuid::createUuid());
    Tile made = source;
    made.id = id;
    // A module tile takes its zoom from the module's override, while the copy is an instance with
    // a scale of its own. Carrying the override over, say 1.2, keeps both the same size.
    if (selection_.kind() == Block::Kind::module) {
        const auto& overrides = current_.content.overrides();
        const auto entry = overrides.find(*module);
        made.setContentScale(entry == overrides.end() ? std::nullopt : std::optional<double>(entry->second));
    }
    if (hasBookmarks(*module)) made.card = owning(made.card.value_or(newCard(*module)), *module);

    if (split) {
        // The source keeps the larger half of its width (beside) or height (stacked), the copy
        // fills the rest.
        const bool beside = split == Split::sideBySide;
        // Pointers to members let one piece of arithmetic serve both directions.
        qint64 Tile::*size = beside ? &Tile::width : &Tile::height;
        qint64 Tile::*place = beside ? &Tile::x : &Tile::y;
        if (source.*size < 2) return;
        // A width of 5 at x 1 leaves the source 3 wide and puts a copy 2 wide at x 4. A size of 1
        // can't be halved and returned above.
        const qint64 half = source.*size / 2;
        source.*size -= half;
        made.*size = half;
        made.*place = source.*place + source.*size;
        copy.tiles.push_back(made);
    } else if (!copy.insert(made, focus_)) {
        // With no room at full size, the copy is tried once more as a single cell.
        made.width = 1;
        made.height = 1;
        if (!copy.insert(made, focus_)) return;
    }
    commit(copy);
    if (current_.layout.tile(id)) setSelection(id);
}

GalleryArrangement GalleryEditor::nudged(qint64 x, qint64 y) const {
    // Returning the layout unchanged makes the caller's commit() do nothing.
    if (focus_ && selection_.isWindows()) return current_.layout;
    return current_.layout.nudging(selection_, x, y);
}

void GalleryEditor::resizeContent(std::optional<double> value, GalleryModule module) {
    if (!focus_ || !current_.layout.modules().count(module)) return;
    // Copied rather than moved, since the change below is made in current_ itself.
    Snapshot previous = current_;
    const auto rounded = value ? std::optional<double>(hundredths(*value)) : std::nullopt;
    // The tile's own scale is used only when the selection is an instance of this very module.
    // With another tile selected, the module's override changes instead.
    const auto at = selection_.kind() == Block::Kind::instance && selection_.moduleKind() == module
                        ? indexOf(current_.layout, selection_)
                        : std::nullopt;
    if (at) {
        current_.layout.tiles[*at].setContentScale(rounded);
    } else if (rounded) {
        current_.content.setOverride(module, FocusContentSize::heldZoom(*rounded));
    } else {
        current_.content.removeOverride(module);
    }
    // repair() isn't needed, as no tile comes or goes.
    if (!(previous == current_)) emit currentChanged();
    if (!sliderStart_) record(std::move(previous));
}

void GalleryEditor::trackingContentSize(bool tracking) {
    if (tracking) {
        sliderStart_ = current_;
        return;
    }
    // An end without a start is ignored.
    if (!sliderStart_) return;
    Snapshot start = std::move(*sliderStart_);
    // Cleared before record() emits, so an edit made by a listener is recorded normally.
    sliderStart_.reset();
    record(std::move(start));
}

void GalleryEditor::undo() { step(past_, future_); }

void GalleryEditor::redo() { step(future_, past_); }

void GalleryEditor::step(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (from.empty()) return;
    Snapshot taken = std::move(from.back());
    from.pop_back();
    // Undoing B back to A takes A off past_ and puts B on future_. record() can't be used for this
    // because it clears future_. Both stacks are updated before restore() emits, so listeners
    // already read the right canUndo() and canRedo().
    to.push_back(current_);
    restore(std::move(taken));
    emit historyChanged();
}

CardDropResult GalleryEditor::append(const QList<QUrl>& urls, const Block& block) {
    const auto module = block.moduleKind();
    if (!module || !hasBookmarks(*module)) return CardDropResult::invalid();
    const Tile* tile = current_.layout.tile(block);
    if (!tile) return CardDropResult::invalid();

    QList<QUrl> accepted;
    for (const QUrl& url : urls) {
        // Unsuitable URLs are skipped one by one; the drop is invalid only if none is left.
        if (!url.isLocalFile()) continue;
        if (*module == GalleryModule::shortcuts && !isApplication(url)) continue;
        accepted.append(url);
    }
    if (accepted.isEmpty()) return CardDropResult::invalid();

    // Adding B to a card that follows a shared [A] gives it its own [A, B]. The duplicate returns
    // below come before updateCard(), so such a card goes on following.
    GalleryCard card = owning(tile->card.value_or(newCard(*module)), *module);
    std::optional<CardDropResult> result;
    if (card.layout == GalleryCard::Layout::single) {
        const QUrl& first = accepted.front();
        if (!card.items.isEmpty() && card.items.front() == first) return CardDropResult::duplicate();
        // Removing before prepending moves an item instead of doubling it: choosing B in [A, B]
        // gives [B, A]. Only the first accepted URL is used.
        card.items.removeAll(first);
        card.items.prepend(first);
        result = CardDropResult::selected(lastComponent(first));
    } else {
        // The set also catches repeats within the drop: [A, B, B] onto [A] adds B once and reports
        // a count of 1.
        QSet<QUrl> seen(card.items.begin(), card.items.end());
        QList<QUrl> kept;
        for (const QUrl& url : accepted) {
            if (seen.contains(url)) continue;
            seen.insert(url);
            kept.append(url);
        }
        if (kept.isEmpty()) return CardDropResult::duplicate();
        card.items.append(kept);
        result = CardDropResult::added(lastComponent(kept.front()), kept.size());
    }
    // `tile` must not be used from here on, as the commit replaces the layout it points into.
    updateCard(card, block);
    setSelection(block);
    return *result;
}

void GalleryEditor::updateCard(const GalleryCard& card, const Block& block) {
    changeTile(block, [&card](Tile& t) { t.card = card; });
}

void GalleryEditor::updateSizing(const WidgetSizing& sizing, const Block& block) {
    changeTile(block, [&sizing](Tile& t) {
        // Storing a default sizing as none lets a tile that was reset compare equal to one that
        // never had a sizing.
        t.sizing = sizing.isDefault() ? std::nullopt : std::optional<WidgetSizing>(sizing);
    });
}

void GalleryEditor::changeTile(const Block& block, const std::function<void(Tile&)>& change) {
    if (block.isWindows()) return;
    GalleryArrangement copy = current_.layout;
    const auto at = indexOf(copy, block);
    // A write for a tile that has since gone, as from an inspector still open, is dropped.
    if (!at) return;
    change(copy.tiles[*at]);
    commit(copy);
}

}  // namespace ovinta
