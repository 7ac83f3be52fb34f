/*
 * Lists the launcher's results in a scrolling view. An item model keeps the ids of the results as
 * last announced to Qt, while the results themselves stay in the launcher model and are read by
 * row number when a row is painted. The delegate gets nothing through data(): it casts the index's
 * model back to the row model and asks it for a plan. After the launcher model changes, the list's
 * follow() has to run, first to bring the rows up to date and then to mirror the selection onto
 * them.
 */
#include "launcher/views/launcher_result_list.h"

#include "launcher/launcher_model.h"
#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/views/symbol_icon.h"

#include <QPainter>
#include <QScrollBar>

namespace ovinta {

namespace {
// With rows of 46 points and 2 points between them this gives 48: a row takes up 48 points and is
// painted in the upper 46.
constexpr double pitch = LauncherViewPlan::rowHeight + LauncherViewPlan::rowSpacing;
constexpr double iconSide = 34, sidePadding = 12, contentSpacing = 12;
}  // namespace

LauncherResultRows::LauncherResultRows(LauncherModel& model, QObject* parent)
    : QAbstractListModel(parent), model_(&model) {
    follow();
}

int LauncherResultRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !model_ ? 0 : int(ids_.size());
}

// Builds the plan afresh from the model, so the selected index and the confirmation are current at
// each paint. The model must be alive and the index within its results. The count is mutable
// because painting is a const operation.
LauncherViewPlan::Row LauncherResultRows::row(int index) const {
    ++made_;
    const auto& results = model_->results();
    return LauncherViewPlan::rowOf(results[size_t(index)], index == model_->index(), model_->confirmation());
}

// Checked against the model's live results and not ids_, since the title is read from there and
// the two can differ until follow() has run.
QVariant LauncherResultRows::data(const QModelIndex& index, int role) const {
    if (!model_ || !index.isValid() || index.row() >= int(model_->results().size())) return {};
    if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole) return model_->results()[size_t(index.row())].title();
    return {};
}

// Once the model is gone the new id list stays empty, so rows still announced are reset away.
void LauncherResultRows::follow() {
    std::vector<QString> ids;
    if (model_) {
        ids.reserve(model_->results().size());
        for (const auto& r : model_->results()) ids.push_back(r.id());
    }
    // The comparison includes the order: the same ids in another order also reset the list. A
    // reset clears the view's selection, which the list's follow() then sets again.
    if (ids != ids_) {
        beginResetModel();
        ids_ = std::move(ids);
        endResetModel();
    } else if (!ids_.empty()) {
        // With the same ids the selected row or the confirmation may still differ, so the whole
        // range is repainted, rows 0 to 2 for three ids. An empty list has no such range, as its
        // last row would be -1.
        emit dataChanged(index(0), index(int(ids_.size()) - 1));
    }
}

LauncherResultDelegate::LauncherResultDelegate(std::shared_ptr<FileIconCache> icons, ColorScheme scheme, QObject* parent)
    : QStyledItemDelegate(parent), icons_(std::move(icons)), scheme_(scheme) {}

QSize LauncherResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), int(pitch));
}

// Places the lead picture from the left and the return symbol and trailing text from the right;
// the title gets what remains. In a row 400 wide the lead spans 12 to 46, text starts at 58, the
// return symbol spans 372 to 388 and the trailing text ends at 360.
void LauncherResultDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* rows = qobject_cast<const LauncherResultRows*>(index.model());
    if (!rows) return;
    const LauncherViewPlan::Row row = rows->row(index.row());
    const QRectF frame(option.rect.left(), option.rect.top(), option.rect.width(), LauncherViewPlan::rowHeight);
    const QColor primary = panel_colors::primary(scheme_), secondary = panel_colors::secondary(scheme_);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    if (row.selected) p->fillPath(continuousRoundedRect(frame, 12), panel_colors::withOpacity(panel_colors::accent(scheme_), 0.26));

    double x = frame.left() + sidePadding;
    const double midY = frame.center().y();
    const QRectF lead(x, midY - iconSide / 2, iconSide, iconSide);
    // Without an icon the lead square stays blank but keeps its width, so titles line up from row
    // to row.
    if (row.kind == LauncherViewPlan::Row::Kind::item) {
        const QImage icon = icons_ ? icons_->icon(row.file.toLocalFile()) : QImage();
        if (!icon.isNull()) p->drawImage(lead, icon);
    } else {
        const bool rule = row.kind == LauncherViewPlan::Row::Kind::rule;
        const QColor tint = rule ? QColor(255, 149, 0) : primary;
        const double side = 26;
        SymbolIcon::paint(*p, row.symbol, QRectF(lead.center() - QPointF(side, side) / 2, QSizeF(side, side)), tint);
    }
    x = lead.right() + contentSpacing;

    // The return symbol keeps its place at the end.
    const double returnSide = 16;
    const QRectF back(frame.right() - sidePadding - returnSide, midY - returnSide / 2, returnSide, returnSide);
    if (row.selected) {
        p->setOpacity(0.8);
        SymbolIcon::paint(*p, QStringLiteral("return"), back, primary);
        p->setOpacity(1);
    }
    const double end = back.left() - contentSpacing;

    const QFont trailingFont = SystemFont::font(12);
    // The trailing text gets at most half the room, 151 of the 302 points in a 400-point row, so
    // that it can't crowd out the title.
    const double trailingWidth = std::min(SystemFont::width(trailingFont, row.trailing), (end - x) / 2);
    const QRectF trailing(end - trailingWidth, frame.top(), trailingWidth, frame.height());
    p->setPen(secondary);
    p->setFont(trailingFont);
    p->drawText(trailing, Qt::AlignRight | Qt::AlignVCenter, SystemFont::fitted(trailingFont, row.trailing, trailingWidth));

    // In a very narrow row the subtraction falls below zero, hence the lower bound.
    const double mainWidth = std::max(trailing.left() - 8 - x, 0.0);
    p->setPen(primary);
    if (row.kind == LauncherViewPlan::Row::Kind::calculation) {
        // Shrinks to 70 % before it is cut.
        const QFont answer = SystemFont::shrinkToFit(SystemFont::monospaced(20), row.title, mainWidth, 0.7);
        p->setFont(answer);
        p->drawText(QRectF(x, frame.top(), mainWidth, frame.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    SystemFont::fitted(answer, row.title, mainWidth));
    } else if (!row.detail.isEmpty()) {
        const QFont title = SystemFont::font(13, SystemFont::Weight::medium), caption = SystemFont::font(10);
        const double h1 = SystemFont::lineHeight(title), h2 = SystemFont::lineHeight(caption);
        // Centres both lines and the 2 points between them as one block: line heights of 16 and 12
        // make 30, so the block starts 15 above the middle.
        const double top = midY - (h1 + 2 + h2) / 2;
        p->setFont(title);
        p->drawText(QRectF(x, top, mainWidth, h1), Qt::AlignLeft | Qt::AlignVCenter, SystemFont::fitted(title, row.title, mainWidth));
        p->setFont(caption);
        p->setPen(secondary);
        p->drawText(QRectF(x, top + h1 + 2, mainWidth, h2), Qt::AlignLeft | Qt::AlignVCenter,
                    SystemFont::fittedMiddle(caption, row.detail, mainWidth));
    } else {
        const QFont title = SystemFont::font(13, SystemFont::Weight::medium);
        p->setFont(title);
        p->drawText(QRectF(x, frame.top(), mainWidth, frame.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    SystemFont::fitted(title, row.title, mainWidth));
    }
    p->restore();
}

LauncherResultList::LauncherResultList(LauncherModel& model, std::shared_ptr<FileIconCache> icons, ColorScheme scheme,
                                       QWidget* parent)
    : QListView(parent), model_(&model), rows_(new LauncherResultRows(model, this)) {
    setModel(rows_);
    setItemDelegate(new LauncherResultDelegate(std::move(icons), scheme, this));
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    // Clicks must not change Qt's selection, which follow() sets from the model; selecting through
    // the selection model still works in this mode.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // The last row's 2 points of spacing lie in the bottom padding.
    setViewportMargins(int(LauncherViewPlan::listPadding), int(LauncherViewPlan::listPadding),
                       int(LauncherViewPlan::listPadding), int(LauncherViewPlan::listPadding - LauncherViewPlan::rowSpacing));
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        // May close the panel: nothing after it.
        if (model_ && index.isValid()) model_->choose(index.row());
    });
}

void LauncherResultList::follow() {
    // The rows come first: a reset would wipe a selection made before it, and the index counts in
    // the new results.
    rows_->follow();
    if (!model_) return;
    const int index = model_->index();
    // The model's selection, mirrored in the view's so that Qt's accessibility reports the row
    // as selected; the rows draw it from the model.
    if (index >= 0 && index < rows_->rowCount()) {
        const QModelIndex selected = rows_->index(index);
        selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
        scrollTo(selected, QAbstractItemView::EnsureVisible);
    } else {
        // An index outside the rows, as with an empty list, leaves nothing selected.
        selectionModel()->clearSelection();
    }
}

}  // namespace ovinta
