/*
 * Builds the tiles and the saved rows from the style book on each call and writes choices back to
 * it, so there is no second copy to keep in step. Changes in the book are forwarded as changed(),
 * on which a page can read the lists again. The only state held here is the pending deletion:
 * askToDelete sets it, and confirming or cancelling clears it.
 */
#include "settings/theme_library.h"

#include "model/style_book.h"
#include "runtime/localization.h"

namespace ovinta {

ThemeLibrary::ThemeLibrary(StyleBook& book, QObject* parent) : QObject(parent), book_(book) {
    connect(&book_, &StyleBook::currentChanged, this, &ThemeLibrary::changed);
    connect(&book_, &StyleBook::savedChanged, this, &ThemeLibrary::changed);
}

std::vector<ThemeLibrary::Tile> ThemeLibrary::tiles() const {
    std::vector<Tile> out;
    // Selection is by equality, so a current finish that matches no built-in one leaves every tile
    // unmarked.
    for (const PanelFinish::Builtin& b : PanelFinish::builtins())
        out.push_back(Tile{L(b.name), b.finish, book_.current().finish == b.finish});
    return out;
}

void ThemeLibrary::apply(const PanelFinish& finish) {
    // Edits a copy and sets it once, so the book receives one complete style.
    GalleryStyle style = book_.current();
    style.finish = finish;
    book_.setCurrent(std::move(style));
}

// Takes nothing from the current style but uses fixed small sizes, so the tiles differ only in
// their finish and do not change while the user edits the layout.
GalleryStyle ThemeLibrary::tileStyle(const PanelFinish& finish) {
    GalleryStyle s;
    s.finish = finish;
    s.layout = GalleryStyle::Layout::row;
    s.setIconSize(76);
    s.setGap(6);
    s.setInset(12);
    s.setRadius(14);
    s.names = GalleryStyle::Names::selected;
    s.setTextSize(12);
    s.details = false;
    s.showCounter = false;
    s.showShortcuts = false;
    // Every optional setting unset; unset automatic corners read as off.
    s.centeredRow.reset();
    s.savedAutomaticCorners.reset();
    s.savedRowTitle.reset();
    s.gridNames.reset();
    s.galleryNames.reset();
    s.focusNames.reset();
    s.focusOptions.reset();
    s.settingsButton.reset();
    s.setStoredIconInset(std::nullopt);
    s.setSavedMarkWidth(std::nullopt);
    s.setSeparateVerticalInset(std::nullopt);
    s.setSavedCaptionGap(std::nullopt);
    s.setSavedIconZoom(std::nullopt);
    s.setSavedMarkRadius(std::nullopt);
    return s;
}

bool ThemeLibrary::showsSaved() const { return !book_.saved().isEmpty(); }

QString ThemeLibrary::symbol(GalleryStyle::Layout layout) {
    switch (layout) {
    case GalleryStyle::Layout::grid:
        return QStringLiteral("square.grid.2x2");
    case GalleryStyle::Layout::gallery:
        return QStringLiteral("rectangle.3.group");
    case GalleryStyle::Layout::focus:
        return QStringLiteral("rectangle.center.inset.filled");
    case GalleryStyle::Layout::row:
        break;
    }
    // The row symbol is also the fallback for a value outside the listed layouts.
    return QStringLiteral("rectangle.split.3x1");
}

std::vector<ThemeLibrary::SavedRow> ThemeLibrary::savedRows() const {
    std::vector<SavedRow> out;
    // The check mark compares whole styles: changing one field after applying a layout removes it,
    // and two layouts saved with the same style are both marked.
    for (const SavedStyle& s : book_.saved())
        out.push_back(SavedRow{s.id, s.name, symbol(s.style.layout), displayTitle(s.style.layout),
                               book_.current() == s.style, L("Slett ") + s.name});
    return out;
}

// The result points into the book's list, so it holds only until that list changes; callers use it
// at once or copy what they need. Null means an unknown id, which applySaved and askToDelete
// ignore.
const SavedStyle* ThemeLibrary::find(const QUuid& id) const {
    for (const SavedStyle& s : book_.saved())
        if (s.id == id) return &s;
    return nullptr;
}

void ThemeLibrary::applySaved(const QUuid& id) {
    if (const SavedStyle* s = find(id)) book_.setCurrent(s->style);
}

QString ThemeLibrary::removalTitle() const {
    // removalName_ keeps its text after the question closes, so removal_ alone tells whether there
    // is a title.
    return removal_ ? L("Slett «") + removalName_ + QStringLiteral("»?") : QString();
}

void ThemeLibrary::askToDelete(const QUuid& id) {
    const SavedStyle* s = find(id);
    if (!s) return;
    // The name is copied, so the title does not depend on the list while the question is open.
    // Asking about another layout replaces the pending one.
    removal_ = id;
    removalName_ = s->name;
    emit changed();
}

void ThemeLibrary::confirmRemoval() {
    // The pending id is taken out before the removal, because the book's signal may run slots at
    // once and they should already find the question closed. With nothing pending, nothing is
    // removed, but changed() is still emitted.
    const std::optional<QUuid> id = removal_;
    removal_.reset();
    if (id) book_.remove(*id);
    emit changed();
}

void ThemeLibrary::cancelRemoval() {
    removal_.reset();
    emit changed();
}

}  // namespace ovinta
