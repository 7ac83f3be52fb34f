#pragma once
// The rules of one module tile of a board (what ModuleView draws): which content the tile is
// (a bookmark card, the music widget or a module list), which catalog entries belong to it,
// the rows of its list with their actions and empty states, and the rows' geometry. Plain data,
// recomputed on every rebuild from the library's configuration, the catalog's entries and the
// session's applications.
#include "boards/board_host.h"
#include "model/gallery_arrangement.h"
#include "model/gallery_configuration.h"
#include "model/widget_sizing.h"
#include "platform/running_application.h"
#include "windows/gallery_entry.h"
#include "windows/tab_ref.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace ovinta {

class ModuleTile {
public:
    using Apps = std::vector<RunningApplicationPtr>;
    using Tile = GalleryArrangement::Tile;
    using Block = GalleryArrangement::Block;

    enum class Content { bookmarkCard, list, music };

    struct Chat {
        int index = 0;  // in the catalog's entries
        GalleryEntry entry;
    };
    struct Tab {
        int index = 0;
        GalleryEntry entry;
        TabRef tab;
    };

    // What a row does when clicked: open an address, or bring an entry's window (and tab) forward.
    struct Action {
        enum class Kind { open, chooseWindow };
        Kind kind = Kind::open;
        QUrl url;
        int index = 0;
        std::optional<TabRef> tab;

        static Action open(QUrl url) { return {Kind::open, std::move(url), 0, std::nullopt}; }
        static Action choose(int index, std::optional<TabRef> tab) { return {Kind::chooseWindow, {}, index, std::move(tab)}; }
        void perform(BoardHost& host) const;
        friend bool operator==(const Action&, const Action&) = default;
    };

    struct Row {
        QString id;
        QString title;
        // The icon: an entry's own, or the workspace's for `iconPath`.
        QImage icon;
        QString iconPath;
        Action action;
        QString help;  // the tooltip; empty: none
    };

    struct Empty {
        QString text;
        // The text is the add button (files); otherwise a plain text.
        bool adds = false;
    };

    // The module list below the header: rows, the quit rows or an empty state (nothing for the
    // music and shortcuts modules, which other views draw).
    struct List {
        std::vector<Row> rows;
        bool quitRows = false;
        std::optional<Empty> empty;
    };

    GalleryModule module = GalleryModule::files;
    std::optional<Tile> tile;
    WidgetSizing sizing;
    bool preview = false;
    bool compact = false;
    double zoom = 1;

    static constexpr double rowSpacing = 10;    // icon, title and chevron
    static constexpr double chevronSpacing = 4;  // the least room before the chevron
    static constexpr double emptySpacing = 8;    // the empty state's symbol and text
    // How far the headers' titles shrink: a compact list's, and a bookmark card's.
    static constexpr double compactTitleMinimumScale = 0.82;
    static constexpr double cardTitleMinimumScale = 0.75;

    const GalleryCard* card() const { return tile && tile->card ? &*tile->card : nullptr; }

    // --- Dispatch ---
    Content content() const;

    // --- Entries ---
    bool includes(const GalleryEntry& entry, const Apps& apps) const;
    std::vector<Chat> chats(const std::vector<GalleryEntry>& entries, const Apps& apps) const;
    std::vector<Tab> tabs(const std::vector<GalleryEntry>& entries, const Apps& apps) const;

    // --- The list ---
    bool showsHeader() const { return !card() || card()->showHeader; }
    bool addsFiles() const { return module == GalleryModule::files; }
    // Between the header and the content (of a list and of a bookmark card).
    static double stackSpacing(bool compact) { return compact ? 5 : 8; }
    double stackSpacing() const { return stackSpacing(compact); }
    // "Legg til i Filer og mapper", the add button's (accessibility) label.
    QString addTitle() const;
    List list(const GalleryConfiguration& config, const std::vector<GalleryEntry>& entries, const Apps& apps) const;
    static QString emptyText(GalleryModule module, bool preview);

    // --- Rows ---
    // Rows fill the height the list is given (a Fokus zoom above 1, the quit module, any sizing
    // override); otherwise they have the module's own height.
    bool fitted() const;
    double rowHeight(double available) const;
    // Between rows: the gap override in the fitted form, else none.
    double rowGap() const;
    double rowIcon(double height) const;
    // On either side of a row.
    double rowPadding() const { return sizing.padding().value_or(6); }

    // --- Music ---
    // The layout whose first music tile is the primary one: the editor's while one is open, else
    // the board's stored (or default) layout.
    static GalleryArrangement layoutInForce(const GalleryConfiguration& config, const BoardEditor* editor, bool focus);
    static std::optional<Block> primaryMusic(const GalleryArrangement& layout);
    bool isPrimaryMusic(const GalleryArrangement& layout) const;
    bool cardArtwork() const { return !card() || card()->showArtwork; }
    bool cardProgress() const { return !card() || card()->showProgress; }
};

}  // namespace ovinta
