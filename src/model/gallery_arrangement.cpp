/*
 * Builds, checks and rearranges the tiles of one board. The constructor for a configuration takes
 * a stored layout only when valid() accepts it; otherwise it computes a default or, for the Fokus
 * board, refits the Galleri layout through resettingPositions(). fits() and overlaps() are the
 * geometric tests beneath valid() and insert(), so changing either one changes which stored
 * layouts are kept. The tile list is the only state: module set, row count and free space are
 * worked out from it on demand.
 */
#include "model/gallery_arrangement.h"

#include "runtime/finite.h"

#include "model/gallery_configuration.h"
#include "runtime/localization.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ovinta {

using Int = __int128;  // wide enough that sums and products of stored coordinates never overflow

// --- Block ------------------------------------------------------------------------------------

QString GalleryArrangement::Block::title() const {
    // The qualification is needed: a plain title would find this member, which hides the namespace
    // function.
    if (auto m = moduleKind()) return ovinta::title(*m);
    return L(QStringLiteral("Vinduer"));
}

QString GalleryArrangement::Block::symbol() const {
    if (auto m = moduleKind()) return ovinta::symbol(*m);
    return QStringLiteral("macwindow.on.rectangle");
}

void writeJson(JsonWriter& w, const GalleryArrangement::Block& v) {
    using Kind = GalleryArrangement::Block::Kind;
    switch (v.kind_) {
    case Kind::windows: w.writeCase("windows"); break;
    case Kind::module: w.writeCase("module", v.module_); break;
    case Kind::instance: w.writeCase("instance", v.module_, v.uuid_); break;
    }
}

void readJson(JsonReader& r, GalleryArrangement::Block& v) {
    using Block = GalleryArrangement::Block;
    JsonCase c = r.enumCase({"windows", "module", "instance"});
    if (r.failed()) return;
    // The index follows the order of the names given to enumCase, so the two must change together.
    switch (c.index) {
    case 0: v = Block::windows(); break;
    case 1: v = Block::module(c.payload.required<GalleryModule>("_0")); break;
    case 2: {
        // Read into locals first, because C++ leaves the evaluation order of function arguments
        // open.
        auto module = c.payload.required<GalleryModule>("_0");
        auto uuid = c.payload.required<QUuid>("_1");
        v = Block::instance(module, uuid);
        break;
    }
    default: r.fail(QStringLiteral("unknown tile identity")); break;
    }
}

// --- Tile -------------------------------------------------------------------------------------

void GalleryArrangement::Tile::setContentScale(std::optional<double> value) { assignFinite(contentScale_, value); }

bool GalleryArrangement::Tile::fits() const {
    if (x < 0 || y < 0 || width < 1 || height < 1) return false;
    // Ends are exclusive: x = 3 with width 2 ends at 5 and is refused, with width 1 it ends at 4
    // and fits.
    if (Int(x) + width > columns || Int(y) + height > rowsOnGrid) return false;
    if (id.isWindows() && (width != columns || height != 1)) return false;
    return true;
}

// Ranges are half-open, so tiles that merely touch do not overlap: one ending at column 2 and one
// starting there fail 2 < 2. A tile that fits overlaps itself, so loops over the same list must
// skip its own index.
bool GalleryArrangement::Tile::overlaps(const Tile& b) const {
    return Int(x) < Int(b.x) + b.width && Int(b.x) < Int(x) + width && Int(y) < Int(b.y) + b.height &&
           Int(b.y) < Int(y) + height;
}

// --- Derived values ---------------------------------------------------------------------------

GalleryModuleSet GalleryArrangement::modules() const {
    GalleryModuleSet result;
    for (const Tile& t : tiles)
        if (auto m = t.module()) result.insert(*m);
    return result;
}

// An index stays right in a copy of the layout, which the edits rely on; a pointer would still
// lead into the old list.
std::optional<size_t> GalleryArrangement::indexOf(const Block& id) const {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].id == id) return i;
    return std::nullopt;
}

const GalleryArrangement::Tile* GalleryArrangement::tile(const Block& id) const {
    auto i = indexOf(id);
    return i ? &tiles[*i] : nullptr;
}

qint64 GalleryArrangement::rowCount() const {
    if (tiles.empty()) return 1;
    // Empty rows above a tile count too: a single tile at y = 2 with height 2 gives 4.
    Int largest = Int(tiles.front().y) + tiles.front().height;
    for (const Tile& t : tiles) largest = std::max(largest, Int(t.y) + t.height);
    return qint64(std::clamp(largest, Int(std::numeric_limits<qint64>::min()),
                             Int(std::numeric_limits<qint64>::max())));
}

bool GalleryArrangement::hasSpace() const {
    // Saturated far beyond the grid's 20 cells, so absurd stored sizes cannot overflow the sum.
    constexpr Int limit = Int(1) << 120;
    Int sum = 0;
    // Clamping after every tile keeps the sum in range: one product is at most 2^126, and 2^120
    // more still fits 128 bits. Overlapped cells count once per tile.
    for (const Tile& t : tiles) sum = std::clamp(sum + Int(t.width) * Int(t.height), -limit, limit);
    return sum < columns * rowsOnGrid;
}

// One flag proves exactly one strip, because window blocks compare equal and a second one fails
// the identity test. The pair loop stays short: no more than 20 tiles fit without overlap, so a
// longer list is refused by its 21st tile at the latest.
bool GalleryArrangement::valid() const {
    bool windows = false;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& a = tiles[i];
        if (a.id.isWindows()) windows = true;
        if (!a.fits()) return false;
        for (size_t j = 0; j < i; ++j) {
            if (tiles[j].id == a.id) return false;
            if (tiles[j].overlaps(a)) return false;
        }
    }
    return windows;
}

qint64 GalleryArrangement::windowRow() const {
    for (const Tile& t : tiles)
        if (t.id.isWindows()) return t.y;
    return 0;
}

// --- Default layouts --------------------------------------------------------------------------

namespace {
std::vector<GalleryModule> inOrder(const GalleryModuleSet& modules) {
    return {modules.begin(), modules.end()};  // the set orders by declaration
}

// Rounds up for a >= 0 and b > 0: 4 over 3 gives (4 + 3 - 1) / 3 = 2.
qint64 ceilDiv(qint64 a, qint64 b) { return (a + b - 1) / b; }
}  // namespace

// The strip takes row 0, the modules follow in rows of up to four, and shortcuts gets a full row
// of its own at the end.
GalleryArrangement::GalleryArrangement(const GalleryModuleSet& modules) {
    tiles.emplace_back(Block::windows(), 0, 0, columns, 1);
    std::vector<GalleryModule> grouped;
    for (GalleryModule m : inOrder(modules))
        if (m != GalleryModule::shortcuts) grouped.push_back(m);
    qint64 row = 1;
    for (size_t start = 0; start < grouped.size(); start += 4, ++row) {
        const size_t end = std::min(start + 4, grouped.size());
        qint64 x = 0;
        for (size_t i = start; i < end; ++i) {
            const qint64 left = qint64(end - i);
            // Sharing out what is left, rather than the full width, makes the row end exactly at
            // column 4: three modules get 2, 1 and 1.
            const qint64 width = ceilDiv(columns - x, left);
            tiles.emplace_back(Block::module(grouped[i]), x, row, width, 1);
            x += width;
        }
    }
    // The loop has already stepped past the last group, so this row is free; without grouped
    // modules it is row 1.
    if (modules.contains(GalleryModule::shortcuts))
        tiles.emplace_back(Block::module(GalleryModule::shortcuts), 0, row, columns, 1);
}

GalleryArrangement GalleryArrangement::focusLayout(const GalleryModuleSet& modules) {
    GalleryArrangement layout;
    layout.tiles.emplace_back(Block::windows(), 0, focusWindowRow, columns, 1);
    const std::vector<GalleryModule> all = inOrder(modules);
    // The upper row takes the odd one: five modules split into three above the strip and two
    // below.
    const size_t upper = (all.size() + 1) / 2;
    auto place = [&](size_t begin, size_t end, qint64 row) {
        // A lone module is centred on columns 1 and 2 instead of starting at the left edge.
        if (end - begin == 1) {
            layout.tiles.emplace_back(Block::module(all[begin]), 1, row, 2, 1);
            return;
        }
        qint64 x = 0;
        for (size_t i = begin; i < end; ++i) {
            const qint64 width = std::min<qint64>(ceilDiv(columns - x, qint64(end - i)), 2);
            layout.tiles.emplace_back(Block::module(all[i]), x, row, width, 1);
            x += width;
        }
    };
    if (upper > 0) place(0, upper, 1);
    if (all.size() > upper) place(upper, all.size(), 3);
    return layout;
}

// --- Placement --------------------------------------------------------------------------------

bool GalleryArrangement::insert(const Tile& tile, bool focus) {
    static constexpr qint64 galleryRows[] = {0, 1, 2, 3, 4};
    // Row 2 is left out because it belongs to the strip; the rows next to it are tried before the
    // outer ones.
    static constexpr qint64 focusRows[] = {1, 3, 0, 4};
    auto tryRows = [&](auto& rows) {
        for (qint64 row : rows) {
            for (qint64 column = 0; column < columns; ++column) {
                Tile placed = tile;
                placed.x = column;
                placed.y = row;
                if (!placed.fits()) continue;
                if (std::any_of(tiles.begin(), tiles.end(), [&](const Tile& t) { return t.overlaps(placed); }))
                    continue;
                tiles.push_back(placed);
                return true;
            }
        }
        return false;
    };
    return focus ? tryRows(focusRows) : tryRows(galleryRows);
}

bool GalleryArrangement::include(GalleryModule module, bool enabled, bool focus) {
    if (enabled) {
        // An added or duplicated tile of the module counts as well, so no second tile appears.
        if (modules().contains(module)) return true;
        return insert(Tile(Block::module(module), 0, 0, 1, 1), focus);
    }
    // The strip has no module and so never matches. Removing a module that is absent also
    // succeeds.
    std::erase_if(tiles, [&](const Tile& t) { return t.module() == module; });
    return true;
}

GalleryArrangement::GalleryArrangement(const GalleryConfiguration& config, bool focus) {
    if (focus) {
        if (const auto& stored = config.focusArrangement) {
            // The modules are not compared with the configuration here, so the Fokus board may
            // hold a different set from the Galleri board.
            if (stored->valid() && stored->windowRow() == focusWindowRow) {
                *this = *stored;
                return;
            }
        }
        // The inner call passes false and so cannot come back to this branch. Starting from the
        // Galleri layout carries over cards and zoom, while sizing is dropped below.
        GalleryArrangement reset = GalleryArrangement(config, false).resettingPositions(true);
        for (Tile& t : reset.tiles) t.sizing.reset();
        *this = std::move(reset);
        return;
    }
    if (const auto& stored = config.arrangement) {
        // Sets are compared, so tile order and several tiles of one module make no difference.
        if (stored->valid() && stored->modules() == config.modules) {
            *this = *stored;
            return;
        }
    }
    *this = GalleryArrangement(config.modules);
}

GalleryArrangement GalleryArrangement::resettingPositions(bool focus) const {
    const GalleryModuleSet present = modules();
    const GalleryArrangement defaults = focus ? focusLayout(present) : GalleryArrangement(present);
    std::vector<Tile> remaining;
    for (const Tile& t : tiles)
        if (!t.id.isWindows()) remaining.push_back(t);

    GalleryArrangement filled = defaults;
    for (Tile& slot : filled.tiles) {
        const auto m = slot.module();
        if (!m) continue;
        // The first tile of a module in list order gets the default slot and keeps its identity,
        // card, zoom and sizing.
        auto it = std::find_if(remaining.begin(), remaining.end(), [&](const Tile& t) { return t.module() == m; });
        if (it == remaining.end()) continue;
        // Copied before the erase, which invalidates the iterator.
        Tile moved = *it;
        remaining.erase(it);
        moved.x = slot.x;
        moved.y = slot.y;
        moved.width = slot.width;
        moved.height = slot.height;
        slot = moved;
    }
    // Empty means that each module had a single tile; whatever is left is an extra one without a
    // slot.
    if (remaining.empty()) return filled;

    // A module with more than one tile: no default positions, every tile 1 x 1 first-fit.
    GalleryArrangement rebuilt = focus ? focusLayout({}) : GalleryArrangement(GalleryModuleSet{});
    for (const Tile& t : tiles) {
        if (t.id.isWindows()) continue;
        Tile small = t;
        small.width = 1;
        small.height = 1;
        // Beside the strip there are 20 - 4 = 16 free cells, so a valid layout always finds room;
        // with more tiles the original is returned.
        if (!rebuilt.insert(small, focus)) return *this;
    }
    return rebuilt;
}

}  // namespace ovinta
