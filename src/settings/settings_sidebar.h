#pragma once
// The settings sidebar as a plain model: its three fixed sections or, while searching, the one
// section of results; choosing a row; Return in a text field choosing the first result; where
// the list scrolls; whether the search field has the focus and whether the sidebar shows. The
// search text and the page live in the navigation, which the coordinator owns.
//
// Main thread only.
#include "settings/settings_page.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class SettingsNavigation;

class SettingsSidebar final : public QObject {
    Q_OBJECT
public:
    // Texts (Norwegian keys, localised when shown).
    static constexpr auto resultsTitle = "Søkeresultater";
    static constexpr auto emptyText = "Ingen innstillinger funnet";
    static constexpr auto searchPrompt = "Søk i innstillinger";

    struct Section {
        QString title;  // Norwegian key; empty: no header
        std::vector<SettingsPage> pages;
    };
    // "Ovinta", "Tilpasning" and a section without header: fixed lists, not the catalogue's order.
    static const std::vector<Section>& sections();

    struct Row {
        bool header = false;
        QString title;   // localised
        QString symbol;  // pages only
        std::optional<SettingsPage> page;
        // The first row of a section after the first: the list leaves a gap above it.
        bool sectionStart = false;
        bool operator==(const Row&) const = default;
    };

    // Where the list scrolls: the page's row, centred for the behaviour page, else as little as
    // makes it visible.
    struct ScrollTarget {
        SettingsPage page;
        bool centred = false;
        bool operator==(const ScrollTarget&) const = default;
    };

    explicit SettingsSidebar(SettingsNavigation& navigation, QObject* parent = nullptr);

    // Any character, whitespace too, makes a search.
    bool searching() const;
    // The pages matching the search, in the catalogue's order; all of them for a blank search.
    std::vector<SettingsPage> results() const;
    // The list as shown: headers and page rows.
    std::vector<Row> rows() const;
    // "Ingen innstillinger funnet" over the list.
    bool showsEmptyState() const;
    // The selected row.
    SettingsPage selection() const;

    // A row was chosen: the search field lets go of the focus, the search is cleared, the page set.
    void select(SettingsPage page);
    // Return in the search field or any text field of the window: the first result is chosen
    // while searching; answers whether one was.
    bool submit();
    void setSearch(const QString& text);

    bool searchFocused() const { return searchFocused_; }
    void setSearchFocused(bool focused);
    bool sidebarShown() const { return sidebarShown_; }
    void setSidebarShown(bool shown);

    // The scroll for the current page, none while searching. The list asks for it when first shown.
    std::optional<ScrollTarget> scrollTarget() const;

signals:
    void rowsChanged();
    // The list scrolls there: the page changed, or the search was cleared.
    void scrollRequested(ovinta::SettingsSidebar::ScrollTarget target);
    void searchFocusedChanged();
    void sidebarShownChanged();

private:
    void searchChanged();
    void pageChanged();
    void findRequested();

    SettingsNavigation& navigation_;
    bool wasSearching_ = false;
    bool searchFocused_ = false;
    bool sidebarShown_ = true;
};

}  // namespace ovinta
