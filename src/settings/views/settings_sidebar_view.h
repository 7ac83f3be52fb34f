#pragma once
// The settings window's sidebar: the search field ("Søk i innstillinger"), the list of pages in
// its three sections or the search results, "Ingen innstillinger funnet" over an empty result,
// and a footer slot under the list (the switcher's status block goes there). It draws what the
// sidebar model says and hands the user's choices back to it.
#include "settings/settings_sidebar.h"

#include <QWidget>

class QLineEdit;
class QScrollArea;
class QLabel;
class QVBoxLayout;

namespace ovinta {

class SidebarList;

class SettingsSidebarView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSidebarView(SettingsSidebar& model, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    SidebarList* list() const { return list_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QLabel* emptyState() const { return empty_; }
    // The footer takes the widget (the switcher's status block).
    void setFooter(QWidget* footer);
    QWidget* footer() const { return footer_; }
    // Room kept free at the top for the window's buttons.
    void setTopInset(int inset);

    // Scrolls the list to the page's row: centred, or as little as makes it visible.
    void scrollTo(const SettingsSidebar::ScrollTarget& target);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void followFocus();

    SettingsSidebar& model_;
    QVBoxLayout* layout_;
    QLineEdit* search_;
    QScrollArea* scroll_;
    SidebarList* list_;
    QLabel* empty_;
    QWidget* footer_ = nullptr;
    bool shownOnce_ = false;
};

// The rows, drawn: section headers in the secondary style, page rows with their symbol and title,
// the selected one filled with the accent.
class SidebarList : public QWidget {
    Q_OBJECT
public:
    explicit SidebarList(QWidget* parent = nullptr);

    void setRows(std::vector<SettingsSidebar::Row> rows, SettingsPage selection);
    const std::vector<SettingsSidebar::Row>& rows() const { return rows_; }
    SettingsPage selection() const { return selection_; }
    // The row's rectangle in the list; empty when the page has no row.
    QRect rowRect(SettingsPage page) const;

    QSize sizeHint() const override;

signals:
    void chosen(ovinta::SettingsPage page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<QRect> layoutRows() const;

    std::vector<SettingsSidebar::Row> rows_;
    SettingsPage selection_ = SettingsPage::layout;
};

}  // namespace ovinta
