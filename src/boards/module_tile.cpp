/*
 * Decides what a module tile shows and turns configuration, window entries and running
 * applications into rows that carry their own action. list() takes its window rows from chats()
 * and tabs(), which both filter through includes() and keep each entry's position in the
 * unfiltered list. Action::perform() later hands that position to the host, so rows hold good only
 * for the entries they were built from. The tile caches nothing, and the same module, card and
 * sizing values steer every step.
 */
#include "boards/module_tile.h"

#include "boards/bookmark_item.h"
#include "runtime/localization.h"
#include "windows/window_catalog.h"

#include <algorithm>

namespace ovinta {

void ModuleTile::Action::perform(BoardHost& host) const {
    switch (kind) {
    case Kind::open: host.open(url); return;
    // A conversation row has no tab and picks the whole window; a tab row passes its tab along
    // with the window's index.
    case Kind::chooseWindow: host.chooseWindow(index, PanelHost::Selection::click, tab); return;
    }
}

ModuleTile::Content ModuleTile::content() const {
    // Bookmarks need a card as well as a module that has them; without a card, such a module goes
    // on to the tests below.
    if (hasBookmarks(module) && card()) return Content::bookmarkCard;
    if (module == GalleryModule::music) return Content::music;
    return Content::list;
}

bool ModuleTile::includes(const GalleryEntry& entry, const Apps& apps) const {
    // chats() indexes apps with appIndex on the strength of this check, so it has to hold for
    // every entry let through.
    if (entry.appIndex < 0 || entry.appIndex >= int(apps.size())) return false;
    const GalleryCard* c = card();
    // With no card, or a card that names no source, any entry with a valid application index
    // belongs to the tile.
    if (!c || !c->sourceBundleID) return true;
    const auto& app = apps[std::size_t(entry.appIndex)];
    const auto bundle = app ? app->bundleIdentifier() : std::nullopt;
    // When the card names a source, a null application or one without a bundle identifier does not
    // match.
    return bundle && *bundle == *c->sourceBundleID;
}

std::vector<ModuleTile::Chat> ModuleTile::chats(const std::vector<GalleryEntry>& entries, const Apps& apps) const {
    std::vector<Chat> out;
    const auto& known = WindowCatalog::conversationApps();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GalleryEntry& e = entries[i];
        if (!e.window || !includes(e, apps)) continue;
        const auto& app = apps[std::size_t(e.appIndex)];
        const QString bundle = app ? app->bundleIdentifier().value_or(QString()) : QString();
        // This comes on top of the card's source: an entry must pass both, so a card whose source
        // is not a known conversation application lists nothing.
        if (known.count(bundle) == 0) continue;
        // The position in entries is stored, not the position in out. If entries 0 and 1 are
        // filtered out, the first chat can have index 2.
        out.push_back({int(i), e});
    }
    return out;
}

std::vector<ModuleTile::Tab> ModuleTile::tabs(const std::vector<GalleryEntry>& entries, const Apps& apps) const {
    std::vector<Tab> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GalleryEntry& e = entries[i];
        if (!e.window || !includes(e, apps)) continue;
        // An entry with several tabs gives several results with the same index, told apart by
        // their tab. A window without tabs gives none.
        for (const TabRef& tab : e.window->tabs) out.push_back({int(i), e, tab});
    }
    return out;
}

QString ModuleTile::addTitle() const { return L(QStringLiteral("Legg til i %@"), displayTitle(module)); }

QString ModuleTile::emptyText(GalleryModule module, bool preview) {
    // There is no default label, so a compiler can warn when a new module has no case here. The
    // return after the switch covers values outside the enumeration.
    switch (module) {
    case GalleryModule::files: return L(QStringLiteral("Legg til en fil eller mappe"));
    case GalleryModule::conversations:
        return preview ? L(QStringLiteral("Åpne samtalevinduer")) : L(QStringLiteral("Ingen tilgjengelige samtalevinduer"));
    case GalleryModule::tabs:
        return preview ? L(QStringLiteral("Tilgjengelige faner")) : L(QStringLiteral("Ingen tilgjengelige faner"));
    case GalleryModule::quit:  // the quit rows have their own
    case GalleryModule::music:
    case GalleryModule::shortcuts: return {};
    }
    return {};
}

ModuleTile::List ModuleTile::list(const GalleryConfiguration& config, const std::vector<GalleryEntry>& entries,
                                  const Apps& apps) const {
    List out;
    switch (module) {
    case GalleryModule::music:
    case GalleryModule::shortcuts: return out;
    case GalleryModule::quit: out.quitRows = true; return out;
    case GalleryModule::files:
        for (const QUrl& url : config.files) {
            const BookmarkItem item = BookmarkItem::of(url, module);
            // The address is the row's id, so a file that is configured twice gives two rows with
            // equal ids.
            out.rows.push_back({url.toString(), item.title, {}, item.path, Action::open(url), item.path});
        }
        // Files come from the configuration and are listed in a preview too, unlike conversations
        // and tabs.
        if (out.rows.empty()) out.empty = Empty{emptyText(module, preview), true};
        return out;
    case GalleryModule::conversations:
        // A preview skips the entries, which leaves the rows empty and so brings up the preview
        // wording below.
        if (!preview)
            for (const Chat& c : chats(entries, apps))
                out.rows.push_back({c.entry.id(), c.entry.title(), c.entry.icon, {}, Action::choose(c.index, std::nullopt), {}});
        if (out.rows.empty()) out.empty = Empty{emptyText(module, preview), false};
        return out;
    case GalleryModule::tabs:
        // The id and title are the tab's own, while the icon is that of the window's entry.
        if (!preview)
            for (const Tab& t : tabs(entries, apps))
                out.rows.push_back({t.tab.id.toString(), t.tab.title, t.entry.icon, {}, Action::choose(t.index, t.tab), {}});
        if (out.rows.empty()) out.empty = Empty{emptyText(module, preview), false};
        return out;
    }
    return out;
}

bool ModuleTile::fitted() const {
    // Any one of the three is enough. A compact tile at zoom 1 with default sizing is not fitted.
    return (compact && zoom > 1) || module == GalleryModule::quit || !sizing.isDefault();
}

double ModuleTile::rowHeight(double available) const {
    // The available height plays no part here; it matters only to fitted rows.
    if (!fitted()) return compact ? 32 : 41;
    return compact ? sizing.rowHeight(28, 24, available) : sizing.rowHeight(36, 29, available);
}

double ModuleTile::rowGap() const { return fitted() ? sizing.gap().value_or(0) : 0; }

double ModuleTile::rowIcon(double height) const {
    const double side = sizing.icon().value_or(compact ? 24 : 29);
    const double inset = sizing.padding() ? 2 * *sizing.padding() : 4;
    // Without overrides a compact row of 32 leaves 28, so the side of 24 is used; a row of 20
    // leaves 16. The floor of 12 wins last, even in a row lower than that.
    return std::max(std::min(height - inset, side), 12.0);
}

GalleryArrangement ModuleTile::layoutInForce(const GalleryConfiguration& config, const BoardEditor* editor, bool focus) {
    // An open editor's layout is taken as it is, and config and focus are then ignored.
    if (editor) return editor->layout();
    return GalleryArrangement(config, focus);
}

std::optional<ModuleTile::Block> ModuleTile::primaryMusic(const GalleryArrangement& layout) {
    // First means first in the order of the tile list; the tiles' positions on the board are not
    // compared.
    for (const Tile& t : layout.tiles)
        if (t.module() == GalleryModule::music) return t.id;
    return std::nullopt;
}

bool ModuleTile::isPrimaryMusic(const GalleryArrangement& layout) const {
    const auto primary = primaryMusic(layout);
    // If both are missing they match: a module without a tile counts as primary when the layout
    // has no music tile. If just one is missing, the answer is false.
    if (!primary || !tile) return !primary && !tile;
    return *primary == tile->id;
}

}  // namespace ovinta
