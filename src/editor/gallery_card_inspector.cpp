/*
 * Turns the editor's live layout into what one tile's inspector shows, and turns each control into
 * a write on that editor. Reads start from tile(); card() and sizing() fill in defaults when the
 * tile carries nothing. Writes copy the effective value, alter it and hand it back whole, so they
 * pass the editor's commit() and its undo history. Reordering and removal start from urls() and
 * end in own(), which gives a card that follows the shared list its own items; additions go
 * through the editor's append() instead.
 */
#include "editor/gallery_card_inspector.h"

#include "boards/bookmark_item.h"
#include "model/gallery_library.h"
#include "runtime/localization.h"
#include "windows/window_catalog.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ovinta {

namespace {

using Layout = GalleryCard::Layout;

// The default sizes while a tile has no override.
constexpr double defaultPadding = 5;
// Shown on the music module's gap slider while no gap is stored; it is a display value and is not
// written by showing it.
constexpr double musicGap = 18;
// "Enkeltikon" grows an icon below this size to the single size.
constexpr double smallestSingleIcon = 88;
// GalleryEditor::add() gives a card created as single the same 112 through its own literal, so a
// change here needs one there.
constexpr double singleIcon = 112;

bool iconsOrSingle(Layout layout) { return layout != Layout::list; }

}  // namespace

GalleryCardInspector::GalleryCardInspector(GalleryEditor* editor, Block id, GalleryModule module)
    : editor_(editor), id_(std::move(id)), module_(module) {}

// The pointer belongs to the layout the editor holds now, which commit() replaces, so don't keep
// it across a write.
const GalleryArrangement::Tile* GalleryCardInspector::tile() const {
    return editor_ ? editor_->layout().tile(id_) : nullptr;
}

QString GalleryCardInspector::title() const { return displayTitle(module_); }

QString GalleryCardInspector::symbol() const { return ovinta::symbol(module_); }

void GalleryCardInspector::close() {
    if (editor_) editor_->setConfiguring(std::nullopt);
}

GalleryCard GalleryCardInspector::card() const {
    const auto* t = tile();
    return t && t->card ? *t->card : fallback(module_);
}

// On a tile without a card, the first edit stores the whole fallback card with that one field
// changed. An edit that changes nothing leaves the layout equal, and commit() then adds no undo
// step.
void GalleryCardInspector::change(const std::function<void(GalleryCard&)>& edit) {
    if (!editor_) return;
    GalleryCard c = card();
    edit(c);
    editor_->updateCard(c, id_);
}

void GalleryCardInspector::chooseLayout(Layout layout) {
    change([layout](GalleryCard& c) {
        c.layout = layout;
        c.showHeader = layout == Layout::list;
        // A files card at the initial 64 jumps to 112, while one at 88 or more keeps its size.
        // Going back to icons does not restore the 64.
        if (layout == Layout::single && c.iconSize() < smallestSingleIcon) c.setIconSize(singleIcon);
    });
}

void GalleryCardInspector::resetGrid() {
    // All three fields go into one change(), so a single undo brings the earlier grid back.
    change([](GalleryCard& c) {
        c.automatic = false;
        c.setColumns(2);
        c.setRows(2);
    });
}

GalleryCardInspector::Sections GalleryCardInspector::sections() const {
    // The layout counts only together with bookmarks(): other modules' cards carry one too, but it
    // has no say in their rows.
    const Layout layout = card().layout;
    Sections s;
    const bool music = module_ == GalleryModule::music;
    s.layoutPicker = bookmarks();
    s.headerSwitch = !music;
    s.namesSwitch = bookmarks() && iconsOrSingle(layout);
    s.musicSwitches = music;
    s.sourcePicker = module_ == GalleryModule::conversations || module_ == GalleryModule::tabs;
    s.gridRow = bookmarks() && layout == Layout::icons;
    s.bookmarkList = bookmarks();
    return s;
}

QString GalleryCardInspector::columnsTitle(qint64 columns) { return L(QStringLiteral("Kolonner %lld"), columns); }

QString GalleryCardInspector::rowsTitle(qint64 rows) { return L(QStringLiteral("Rader %lld"), rows); }

std::vector<GalleryCardInspector::Source> GalleryCardInspector::sources(const ApplicationURL& applicationURL) const {
    QStringList ids;
    if (module_ == GalleryModule::tabs) {
        ids = WindowCatalog::browsers();
    } else if (module_ == GalleryModule::conversations) {
        // The set keeps them in ascending order.
        for (const QString& id : WindowCatalog::conversationApps()) ids.append(id);
    }
    const std::optional<QString> current = card().sourceBundleID;
    std::vector<Source> out;
    for (const QString& id : ids) {
        // Without a resolver no application is found, so only the current source can be listed,
        // under its raw identifier.
        const std::optional<QUrl> url = applicationURL ? applicationURL(id) : std::nullopt;
        if (url) {
            out.push_back({id, BookmarkItem::withoutExtension(BookmarkItem::lastPathComponent(*url))});
        } else if (current == id) {
            out.push_back({id, id});
        }
    }
    return out;
}

void GalleryCardInspector::setSource(const std::optional<QString>& bundleID) {
    change([&bundleID](GalleryCard& c) { c.sourceBundleID = bundleID; });
}

WidgetSizing GalleryCardInspector::sizing() const {
    const auto* t = tile();
    return t && t->sizing ? *t->sizing : WidgetSizing();
}

// A bookmark tile without a card falls through to the last lines: 40 for shortcuts (39 on Fokus),
// 29 for files (24 on Fokus).
double GalleryCardInspector::defaultIcon() const {
    const bool f = focus();
    if (module_ == GalleryModule::music) return 56;
    const auto* t = tile();
    if (bookmarks() && t && t->card) {
        if (t->card->layout == Layout::list) return f ? 25 : 32;
        return t->card->iconSize();
    }
    if (module_ == GalleryModule::shortcuts) return f ? 39 : 40;
    return f ? 24 : 29;
}

std::vector<GalleryCardInspector::SizingRow> GalleryCardInspector::sizingRows() const {
    const GalleryCard c = card();
    const WidgetSizing s = sizing();
    const auto* t = tile();
    // A bookmark tile's own icons card shows its size in points even without an override.
    const bool iconInPoints = bookmarks() && t && t->card && t->card->layout != Layout::list;
    auto row = [](Field field, const char* label, std::optional<double> stored, double fallback, double low,
                  double high, bool points) {
        SizingRow r;
        r.field = field;
        r.label = L(label);
        r.low = low;
        r.high = high;
        // The clamp affects only what is shown. A stored icon of 120 would read as 80 on a list
        // card, whose range ends at 80, and stay stored as 120.
        r.value = std::min(std::max(stored.value_or(fallback), low), high);
        // "Auto" replaces only the text; the value still places the slider at the default.
        r.readout = stored || points ? QString::number(qint64(r.value)) + QStringLiteral(" pt") : L("Auto");
        return r;
    };
    // Goes by the effective card, unlike iconInPoints. A shortcuts tile without a card falls back
    // to icons, so its range is 20 to 240 with the slider at 40, yet it reads "Auto".
    const bool bigIcons = bookmarks() && iconsOrSingle(c.layout);
    std::vector<SizingRow> rows;
    rows.push_back(row(Field::icon, "Ikonstørrelse", s.icon(), defaultIcon(), bigIcons ? 20 : 14,
                       bigIcons ? 240 : 80, iconInPoints));
    rows.push_back(row(Field::padding, "Luft i markering", s.padding(), defaultPadding, 0, 16, false));
    // A single card shows one item, so there is no gap to set.
    if (!(bookmarks() && c.layout == Layout::single))
        rows.push_back(row(Field::gap, "Avstand mellom elementer", s.gap(),
                           module_ == GalleryModule::music ? musicGap : 0, 0, 60, false));
    return rows;
}

void GalleryCardInspector::setSizing(Field field, double value) {
    // std::round passes NaN and infinity through, so they are stopped here.
    if (!editor_ || !std::isfinite(value)) return;
    // Starts from the stored sizing and not from the displayed rows, so unset fields stay unset
    // instead of being fixed at their defaults.
    WidgetSizing s = sizing();
    const double whole = std::round(value);
    switch (field) {
    case Field::icon: s.setIcon(whole); break;
    case Field::padding: s.setPadding(whole); break;
    case Field::gap: s.setGap(whole); break;
    }
    editor_->updateSizing(s, id_);
}

// Calls must come in pairs: between true and false the editor applies changes without recording
// undo steps.
void GalleryCardInspector::track(bool dragging) {
    if (editor_) editor_->trackingContentSize(dragging);
}

bool GalleryCardInspector::canUseAutomatic() const {
    const auto* t = tile();
    return t && t->sizing && !t->sizing->isDefault();
}

void GalleryCardInspector::useAutomatic() {
    // Drops all three overrides at once, since the editor stores a default sizing as none.
    if (editor_) editor_->updateSizing(WidgetSizing(), id_);
}

QList<QUrl> GalleryCardInspector::sharedList() const {
    if (!editor_) return {};
    return module_ == GalleryModule::shortcuts ? editor_->config().apps : editor_->config().files;
}

QList<QUrl> GalleryCardInspector::urls() const {
    const GalleryCard c = card();
    return c.shared ? sharedList() : c.items;
}

void GalleryCardInspector::setShared(bool on) {
    const QList<QUrl> shared = sharedList();
    // Turning sharing on keeps the card's own items underneath. With own [A] and shared [X, Y], on
    // shows X, Y and off shows A again. Only a following card with no items of its own is seeded
    // from the shared list when turned off.
    change([on, &shared](GalleryCard& c) {
        if (on) {
            c.shared = true;
        } else if (c.items.isEmpty() && c.shared) {
            c.items = shared;
            c.shared = false;
        } else {
            c.shared = false;
        }
    });
}

void GalleryCardInspector::own(QList<QUrl> list) {
    // The move out of `list` relies on change() running the edit at most once.
    change([&list](GalleryCard& c) {
        c.items = std::move(list);
        c.shared = false;
    });
}

bool GalleryCardInspector::canMove(const QUrl& url, qint64 by) const {
    const QList<QUrl> list = urls();
    const qsizetype i = list.indexOf(url);
    return i >= 0 && i + by >= 0 && i + by < list.size();
}

void GalleryCardInspector::move(const QUrl& url, qint64 by) {
    if (!canMove(url, by)) return;
    QList<QUrl> list = urls();
    const qsizetype i = list.indexOf(url);
    // This is an exchange, not a shift: moving A by 2 in [A, B, C] would give [C, B, A].
    list.swapItemsAt(i, i + by);
    own(std::move(list));
}

void GalleryCardInspector::moveRows(const std::vector<qint64>& from, qint64 to) {
    QList<QUrl> list = urls();
    // The set drops repeated rows and sorts them, so testing its first and last element below
    // covers the range of all of them.
    const std::set<qint64> rows(from.begin(), from.end());
    if (rows.empty() || *rows.begin() < 0 || *rows.rbegin() >= list.size() || to < 0 || to > list.size()) return;
    QList<QUrl> moved;
    QList<QUrl> rest;
    qint64 before = 0;
    for (qint64 i = 0; i < list.size(); ++i) {
        if (rows.count(i)) {
            moved.append(list[i]);
            if (i < to) ++before;
        } else {
            rest.append(list[i]);
        }
    }
    // `to` counts rows of the old list, so the moved rows above it are subtracted. For [A, B, C,
    // D] with rows 0 and 2 moved to 3, the rest is [B, D], `before` is 2 and `at` is 1, giving [B,
    // A, C, D].
    const qint64 at = to - before;
    for (qsizetype k = 0; k < moved.size(); ++k) rest.insert(at + k, moved[k]);
    // Dropping rows back in place must not turn a following card into one with its own copy.
    if (rest == list) return;
    own(std::move(rest));
}

void GalleryCardInspector::remove(const QUrl& url) {
    QList<QUrl> list = urls();
    // An absent URL returns before own(), so the card goes on following the shared list.
    if (list.removeAll(url) == 0) return;
    own(std::move(list));
}

void GalleryCardInspector::choose(FileChooser& chooser) {
    if (!editor_) return;
    // Going through append() gives chosen files the same filtering and duplicate rules as dropped
    // ones.
    const QList<QUrl> chosen = GalleryLibrary::choose(chooser, module_, choosesMany());
    // The panel is modal: the edit may have ended while it was open.
    if (editor_ && !chosen.isEmpty()) editor_->append(chosen, id_);
}

std::vector<GalleryCardInspector::SharedEntry> GalleryCardInspector::sharedEntries() const {
    const QList<QUrl> shown = urls();
    const bool single = card().layout == Layout::single;
    std::vector<SharedEntry> out;
    // A single card keeps every entry enabled because append() can bring an item it already has to
    // the front.
    for (const QUrl& url : sharedList())
        out.push_back({url, BookmarkItem::lastPathComponent(url), single || !shown.contains(url)});
    return out;
}

void GalleryCardInspector::addFromShared(const QUrl& url) {
    if (editor_) editor_->append({url}, id_);
}

// Two rows give 80; three would give 115 and are capped at 112.
double GalleryCardInspector::listHeight(qint64 count) { return std::min(35.0 * double(count) + 10, 112.0); }

}  // namespace ovinta
