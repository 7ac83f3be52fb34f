#include "boards/board_metrics.h"

#include "runtime/checked_cast.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

// The header (or the editor toolbar) and a one-point margin above and below the grid.
constexpr double header = 42;
constexpr double chromeHeight = 44;
// The strip's inner margins, its title bar and the space under it.
constexpr double stripChrome = 62;
// The editor's inspector bar under the grid.
constexpr double inspector = 42;
constexpr double editingRows = 5;

bool isShortcutRow(const GalleryArrangement::Tile& tile) {
    return tile.width == 4 && tile.height == 1;
}

}  // namespace

double BoardMetrics::minimumCell(const GalleryStyle& style) {
    return std::max(style.iconSize() + 2 * style.iconInset(), 174.0);
}

int BoardMetrics::capacity(double width, const GalleryStyle& style) {
    const double fit = (width + style.gap()) / (style.gap() + minimumCell(style));
    return std::clamp(checkedCast<int>(fit), 1, 5);
}

BoardMetrics::BoardMetrics(QSizeF available, const GalleryStyle& style, const GalleryConfiguration& config,
                           bool images, bool windowsOnly, bool editing) {
    const double W = available.width();
    const double H = available.height();
    const double gap = style.gap();
    const double inset = style.inset();

    arrangement = windowsOnly ? GalleryArrangement(GalleryModuleSet{}) : GalleryArrangement(config, false);
    // The panel is never narrower than four columns of the smallest tiles allow.
    const double PW = std::max(std::min(0.94 * W, 1460.0), 1144 + 3 * gap + 2 * inset + 2);
    // The caption: a title line, and a subtitle line under window titles.
    double E = 0;
    if (style.displayedNames() != GalleryStyle::Names::none) {
        E = style.captionGap() + std::ceil(1.3 * style.textSize()) + 2;
        if (config.windowLabel() == GalleryConfiguration::WindowLabel::title) E += 21;
    }
    const double G = std::max(style.iconSize() * 0.5 + 24, 56.0);
    // Only the first card-less shortcuts tile counts, and only as a full-width single row.
    std::optional<qint64> shortcutRow;
    if (!editing) {
        for (const auto& tile : arrangement.tiles) {
            if (tile.module() != GalleryModule::shortcuts || tile.card) continue;
            if (isShortcutRow(tile)) shortcutRow = tile.y;
            break;
        }
    }
    // The editor always shows its five rows, none of them a shortcut row.
    qint64 m = 0;
    qint64 o = 0;
    if (editing) {
        m = qint64(editingRows);
        o = m - 1;
    } else {
        m = std::max<qint64>(arrangement.rowCount(), 1);
        o = m - 1 - (shortcutRow ? 1 : 0);
    }
    double L = 2 * style.verticalInset() + chromeHeight + gap * double(m);
    if (editing) L += gap + inspector;
    double O = 0.94 * H - L - stripChrome - E;
    if (shortcutRow) O -= G;
    // A window picture is 184 high unless the module rows would get less than 160 each; never
    // below 118 (or the icon cell).
    const double base = style.iconSize() + 2 * style.iconInset();
    const double low = std::max(base, images ? 118.0 : 0.0);
    const double want = std::max(base, images ? 184.0 : 0.0);
    const double P = std::max(low, std::min(want, O - 160 * double(o)));
    double R = o > 1 ? (O - P) / double(o) : O - P;
    R = std::min(R, 214.0);
    R = std::max(R, 160.0);
    std::vector<double> tracks(std::size_t(std::clamp<qint64>(m, 1, 1 << 12)), R);
    const qint64 w = arrangement.windowRow();
    if (w >= 0 && w < qint64(tracks.size())) tracks[std::size_t(w)] = E + P + stripChrome;
    if (shortcutRow && *shortcutRow >= 0 && *shortcutRow < qint64(tracks.size()))
        tracks[std::size_t(*shortcutRow)] = G;
    double V = 0;
    for (double t : tracks) V += t;
    V += gap * double(tracks.size() - 1);
    const double C = L - gap * double(tracks.size() - 1);
    // The board shrinks as a whole to the granted area; the editor's grid may shrink further.
    const double f = editing ? 0.6 : 1;
    const double Sw = 0.94 * W / PW;
    const double Sh = 0.94 * H / (C + f * V);
    scale = std::min({Sh, Sw, 1.0});
    gridScale = 1;
    if (editing && V > 0 && scale > 0) gridScale = std::min((0.94 * H / scale - C) / V, 1.0);
    size = QSizeF(PW * scale, scale * (C + V * gridScale));
    contentSize = QSizeF(PW, C + V * gridScale);
    grid.width = (PW - 2 * inset - 2) / gridScale;
    grid.gap = gap;
    grid.tracks = std::move(tracks);
    grid.windowRow = int(std::clamp<qint64>(w, 0, 1 << 12));
    grid.rowHeight = R;
    grid.scale = scale * gridScale;
    windowHeight = P;
    captions = E;
    shortcutHeight = G;
}

}  // namespace ovinta
