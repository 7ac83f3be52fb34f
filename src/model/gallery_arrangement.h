#pragma once
// The layout of one board: tiles on a grid of 4 columns by 5 rows. One tile is the window strip,
// every other one shows a module. The same value serves the "Galleri" board (window strip on any
// row) and the "Fokus" board (window strip fixed on row 2).
//
// Positions and sizes are whole cells. Stored coordinates are not trusted: every sum is computed
// without overflow, so a tile at x = INT64_MAX simply does not fit.
#include "model/focus_options.h"
#include "model/gallery_card.h"
#include "model/gallery_module.h"
#include "model/widget_sizing.h"
#include "runtime/json_coding.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <optional>
#include <set>
#include <vector>

namespace ovinta {

class GalleryConfiguration;

using GalleryModuleSet = std::set<GalleryModule>;

class GalleryArrangement {
public:
    static constexpr qint64 columns = 4;
    static constexpr qint64 rowsOnGrid = 5;
    // The window row of the Fokus board.
    static constexpr qint64 focusWindowRow = 2;

    // The identity of a tile: the window strip, a module's own tile, or an added or duplicated
    // tile of a module told apart by its UUID.
    class Block {
    public:
        enum class Kind { windows, module, instance };

        Block() = default;  // the window strip
        static Block windows() { return Block(); }
        static Block module(GalleryModule m) { return Block(Kind::module, m, QUuid()); }
        static Block instance(GalleryModule m, QUuid id) { return Block(Kind::instance, m, id); }

        Kind kind() const { return kind_; }
        bool isWindows() const { return kind_ == Kind::windows; }
        // The module of a module or instance tile; none for the window strip.
        std::optional<GalleryModule> moduleKind() const {
            if (kind_ == Kind::windows) return std::nullopt;
            return module_;
        }
        // The instance's UUID; null for the other kinds.
        QUuid uuid() const { return uuid_; }

        QString title() const;
        QString symbol() const;

        friend bool operator==(const Block&, const Block&) = default;
        // Coded by hand: stored as an enumeration with payloads ({"module": {"_0": ...}}).
        friend void writeJson(JsonWriter& w, const Block& v);
        friend void readJson(JsonReader& r, Block& v);

    private:
        Block(Kind kind, GalleryModule module, QUuid uuid) : kind_(kind), module_(module), uuid_(uuid) {}

        Kind kind_ = Kind::windows;
        GalleryModule module_ = GalleryModule::music;  // meaningless for the window strip
        QUuid uuid_;
    };

    struct Tile {
        Tile() = default;
        Tile(Block id, qint64 x, qint64 y, qint64 width, qint64 height)
            : id(id), x(x), y(y), width(width), height(height) {}

        Block id;
        qint64 x = 0;
        qint64 y = 0;
        qint64 width = 1;
        qint64 height = 1;
        std::optional<GalleryCard> card;
        std::optional<WidgetSizing> sizing;

        // The Fokus content zoom of an instance tile, read held to 0.75...1.75 and stored as
        // written; none: the board's shared zoom.
        std::optional<double> contentScale() const {
            return contentScale_ ? std::optional<double>(FocusContentSize::heldZoom(*contentScale_)) : std::nullopt;
        }
        // None clears; a number that is not finite keeps the old value.
        void setContentScale(std::optional<double> value);

        std::optional<GalleryModule> module() const { return id.moduleKind(); }
        // Inside the grid, at least one cell, and the window strip exactly 4 x 1.
        bool fits() const;
        bool overlaps(const Tile& other) const;

        friend bool operator==(const Tile&, const Tile&) = default;

        template <class Self, class V>
        static void fields(Self& self, V&& visit) {
            visit("id", self.id);
            visit("x", self.x);
            visit("y", self.y);
            visit("width", self.width);
            visit("height", self.height);
            visit("card", self.card);
            visit("contentScale", self.contentScale_);
            visit("sizing", self.sizing);
        }

    private:
        std::optional<double> contentScale_;
    };

    // The kind of a grid edit: a move, or a drag of the right edge, the bottom edge or the
    // bottom-right corner.
    enum class Edit { move, width, height, corner };

    // No tiles (not a valid layout).
    GalleryArrangement() = default;
    // The default "Galleri" layout of the modules.
    explicit GalleryArrangement(const GalleryModuleSet& modules);
    // The layout a board shows for a configuration: the stored one when it is usable, else a
    // default. A stored layout is never repaired.
    GalleryArrangement(const GalleryConfiguration& config, bool focus);
    // The default "Fokus" layout of the modules.
    static GalleryArrangement focusLayout(const GalleryModuleSet& modules);

    std::vector<Tile> tiles;

    GalleryModuleSet modules() const;
    const Tile* tile(const Block& id) const;
    // Rows in use counted from the top; 1 without tiles.
    qint64 rowCount() const;
    // Fewer than 20 cells are covered (shape is ignored).
    bool hasSpace() const;
    // One window tile, unique identities, every tile fits and none overlap.
    bool valid() const;
    // The window tile's row, 0 without one.
    qint64 windowRow() const;

    // First-fit placement; false (layout unchanged) when no position is free.
    bool insert(const Tile& tile, bool focus);
    // Switches a module on (a new 1 x 1 tile unless it has one) or off (all its tiles removed).
    bool include(GalleryModule module, bool enabled, bool focus);
    // The tiles on the default positions of their board.
    GalleryArrangement resettingPositions(bool focus) const;

    // One grid edit of the tile with that identity; the input when it cannot be done.
    GalleryArrangement editing(const Block& id, Edit edit, qint64 dx, qint64 dy, bool lockRow) const;
    // A keyboard nudge by one step (-1, 0 or 1 on each axis).
    GalleryArrangement nudging(const Block& id, qint64 dx, qint64 dy) const;

    friend bool operator==(const GalleryArrangement&, const GalleryArrangement&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("tiles", self.tiles);
    }

private:
    std::optional<size_t> indexOf(const Block& id) const;
    GalleryArrangement moving(const Tile& tile, qint64 dx, qint64 dy) const;
    GalleryArrangement movingWindows(qint64 by) const;
    bool resize(const Block& id, int x, int y, bool lockRow);
    bool clear(size_t index, int dx, int dy, const std::vector<size_t>& locked);
};

inline size_t qHash(const GalleryArrangement::Block& b, size_t seed = 0) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, int(b.kind()));
    if (auto m = b.moduleKind()) seed = combine(seed, rawValue(*m));
    return combine(seed, b.uuid());
}

}  // namespace ovinta

template <>
struct std::hash<ovinta::GalleryArrangement::Block> {
    size_t operator()(const ovinta::GalleryArrangement::Block& b) const noexcept { return ovinta::qHash(b); }
};
