#pragma once
// What the card inspector of one tile shows and writes: the tile's card (or the module's
// fallback card while it has none), the sections per module, the sizing rows, the chat or
// browser sources, and the bookmark list with its own-or-shared rules. It keeps no copy: every
// read looks at the editor's current layout, every change goes through the editor's card and
// sizing operations at once. Holds the editor weakly; with the editor gone it reads the fallback
// and writes nothing.
#include "editor/gallery_editor.h"
#include "model/gallery_card.h"
#include "model/gallery_module.h"
#include "model/widget_sizing.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class FileChooser;

class GalleryCardInspector {
public:
    using Block = GalleryArrangement::Block;
    // The address of the installed application with that bundle identifier, or none.
    using ApplicationURL = std::function<std::optional<QUrl>(const QString& bundleID)>;

    GalleryCardInspector(GalleryEditor* editor, Block id, GalleryModule module);

    GalleryEditor* editor() const { return editor_; }
    const Block& id() const { return id_; }
    GalleryModule module() const { return module_; }
    bool bookmarks() const { return hasBookmarks(module_); }
    bool focus() const { return editor_ && editor_->focus(); }
    // The tile in the editor's current layout; none once it has left it.
    const GalleryArrangement::Tile* tile() const;

    // --- Header ---
    QString title() const;
    QString symbol() const;
    // "Ferdig": closes the panel.
    void close();

    // --- Card ---
    // The tile's card, or the fallback of the module.
    GalleryCard card() const;
    // A card-less tile's card: a bookmark module's first card.
    static GalleryCard fallback(GalleryModule module) { return GalleryEditor::newCard(module); }
    // One field changed on the effective card, and the whole card written.
    void change(const std::function<void(GalleryCard&)>& edit);
    // "Visning": list turns the header on, icons and single turn it off; single grows a small icon.
    void chooseLayout(GalleryCard::Layout layout);
    // "2 × 2": a manual grid of two by two.
    void resetGrid();

    // Which rows show, from the module and the effective layout.
    struct Sections {
        bool layoutPicker = false;
        bool headerSwitch = false;
        bool namesSwitch = false;
        // Music: "Vis albumomslag" and "Vis avspillingslinje".
        bool musicSwitches = false;
        bool sourcePicker = false;
        // "Automatisk" with "2 × 2" or the steppers.
        bool gridRow = false;
        bool bookmarkList = false;
        friend bool operator==(const Sections&, const Sections&) = default;
    };
    Sections sections() const;
    static constexpr qint64 fewestColumns = 1;
    static constexpr qint64 mostColumns = 6;
    static constexpr qint64 fewestRows = 1;
    static constexpr qint64 mostRows = 4;
    static QString columnsTitle(qint64 columns);
    static QString rowsTitle(qint64 rows);

    // --- "Vis fra" ---
    struct Source {
        QString id;
        QString name;
        friend bool operator==(const Source&, const Source&) = default;
    };
    // Installed browsers (stored order) or chat applications (sorted); the current source stays
    // under its identifier when it is not installed.
    std::vector<Source> sources(const ApplicationURL& applicationURL) const;
    void setSource(const std::optional<QString>& bundleID);

    // --- Sizing ---
    enum class Field { icon, padding, gap };
    struct SizingRow {
        Field field = Field::icon;
        QString label;
        double low = 0;
        double high = 0;
        // The stored value or the default, held to the range.
        double value = 0;
        QString readout;
        friend bool operator==(const SizingRow&, const SizingRow&) = default;
    };
    // The tile's sizing; all unset without one.
    WidgetSizing sizing() const;
    // The icon size shown while the tile has no icon override.
    double defaultIcon() const;
    std::vector<SizingRow> sizingRows() const;
    // Stores the value rounded to a whole number, keeping the other two.
    void setSizing(Field field, double value);
    // A slider drag's start (true) and end: one undo step.
    void track(bool dragging);
    // "Bruk automatisk": only while an override exists.
    bool canUseAutomatic() const;
    void useAutomatic();

    // --- Bookmark list ---
    // The module's shared list in the editor's copy of the configuration.
    QList<QUrl> sharedList() const;
    // What the card shows: the shared list while it follows it, else its own items.
    QList<QUrl> urls() const;
    // "Følg felleslisten".
    void setShared(bool on);
    // Swaps the URL with its neighbour `by` places away (−1 up, +1 down); nothing past an end.
    void move(const QUrl& url, qint64 by);
    bool canMove(const QUrl& url, qint64 by) const;
    // Drag reordering: the rows at `from` moved before row `to` (of the list before the move).
    void moveRows(const std::vector<qint64>& from, qint64 to);
    // Removes every equal URL.
    void remove(const QUrl& url);
    // "Velg …": the open panel (one item for a single card), the chosen ones appended.
    void choose(FileChooser& chooser);
    bool choosesMany() const { return card().layout != GalleryCard::Layout::single; }
    struct SharedEntry {
        QUrl url;
        QString title;
        bool enabled = true;
        friend bool operator==(const SharedEntry&, const SharedEntry&) = default;
    };
    // "Fra felleslisten": one entry per shared URL; a URL already shown is off unless the card
    // shows one item.
    std::vector<SharedEntry> sharedEntries() const;
    bool sharedMenuEnabled() const { return !sharedList().isEmpty(); }
    void addFromShared(const QUrl& url);
    // The list's height for its rows; none when it is empty (the empty text shows).
    static double listHeight(qint64 count);
    static constexpr double emptyHeight = 54;
    static constexpr double rowHeight = 26;
    bool showsSingleHint() const { return card().layout == GalleryCard::Layout::single; }
    bool showsCopyHint() const { return card().shared; }

    static constexpr auto emptyText = "Velg innhold eller dra det hit fra Finder.";
    static constexpr auto singleHint = "Bare det øverste elementet vises.";
    static constexpr auto copyHint = "Endrer du listen her, får kortet en egen kopi.";
    static constexpr auto footer = "Tilpasses plassen i kortet.";

    // The panel's fixed width and its drop badge's corner radius.
    static constexpr double width = 382;
    static constexpr double radius = 20;

private:
    // The shown list changed, written as the card's own list.
    void own(QList<QUrl> list);

    QPointer<GalleryEditor> editor_;
    Block id_;
    GalleryModule module_;
};

}  // namespace ovinta
