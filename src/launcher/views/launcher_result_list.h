#pragma once
// The launcher's result list: one 46-point row per result, 2 points apart, 10 points of padding,
// built only for the rows on screen; the selected row is highlighted, shows the return symbol, is
// the one row accessibility reports selected and is scrolled into view no further than needed. A
// click chooses the row.
#include "boards/file_icon_cache.h"
#include "launcher/launcher_view_plan.h"
#include "model/color_scheme.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <memory>

namespace ovinta {

class LauncherModel;

class LauncherResultRows : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { rowRole = Qt::UserRole + 1 };
    explicit LauncherResultRows(LauncherModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The row's plan, made when asked.
    LauncherViewPlan::Row row(int index) const;
    // After the model changed: a new list when its results did, else the rows' state.
    void follow();
    // Rows whose plan was made: the ones drawn.
    int rowsMade() const { return made_; }

private:
    QPointer<LauncherModel> model_;
    std::vector<QString> ids_;
    mutable int made_ = 0;
};

class LauncherResultDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    LauncherResultDelegate(std::shared_ptr<FileIconCache> icons, ColorScheme scheme, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::shared_ptr<FileIconCache> icons_;
    ColorScheme scheme_;
};

class LauncherResultList : public QListView {
    Q_OBJECT
public:
    LauncherResultList(LauncherModel& model, std::shared_ptr<FileIconCache> icons, ColorScheme scheme,
                       QWidget* parent = nullptr);

    LauncherResultRows& rows() const { return *rows_; }
    // Follows the model: its rows and the selection, scrolled into view.
    void follow();

private:
    QPointer<LauncherModel> model_;
    LauncherResultRows* rows_;
};

}  // namespace ovinta
