/*
 * Shows the model's rows in a scrolling, self-painted list under a search field, and passes
 * typing, focus and clicks on to the model. The view does not filter or select by itself: the
 * model answers with signals, and rebuild() hands the new rows and selection to the list. Search
 * focus runs both ways, from the event filter to the model and from the model back through
 * followFocus(). The list derives painting, hit testing and scrolling from the same row
 * rectangles, so they agree on where a row is.
 */
#include "settings/views/settings_sidebar_view.h"

#include "panel/views/symbol_icon.h"
#include "runtime/checked_geometry.h"
#include "runtime/localization.h"
#include "settings/settings_window_metrics.h"
#include "settings/views/settings_look.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ovinta {

namespace {
constexpr int sideInset = 10;
constexpr int headerGap = 10;
}  // namespace

SettingsSidebarView::SettingsSidebarView(SettingsSidebar& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("settingsSidebar"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, int(SettingsWindowMetrics::toolbarHeight), 0, 8);
    layout_->setSpacing(8);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("settingsSearch"));
    search_->setPlaceholderText(L(QString::fromUtf8(SettingsSidebar::searchPrompt)));
    search_->setAccessibleName(L(QString::fromUtf8(SettingsSidebar::searchPrompt)));
    search_->setFont(SettingsLook::body());
    search_->setClearButtonEnabled(true);
    search_->addAction(QIcon(QPixmap::fromImage(SymbolIcon::image(QStringLiteral("magnifyingglass"), 14,
                                                                  SettingsLook::secondaryText, 2))),
                       QLineEdit::LeadingPosition);
    search_->setStyleSheet(SettingsLook::fieldStyle(QStringLiteral("rgba(0,0,0,16)"), 7, 3, 4, QStringLiteral("white")));
    search_->setFixedHeight(28);
    // The field takes the focus by a click or through followFocus(), not by Tab.
    search_->setFocusPolicy(Qt::ClickFocus);
    search_->installEventFilter(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(sideInset, 0, sideInset, 0);
    searchRow->addWidget(search_);
    layout_->addLayout(searchRow);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    list_ = new SidebarList;
    scroll_->setWidget(list_);
    list_->setAutoFillBackground(false);
    layout_->addWidget(scroll_, 1);

    // A child of the scroll area but in no layout, so its geometry is set by hand, in rebuild()
    // and whenever the event filter sees the scroll area resize.
    empty_ = new QLabel(L(QString::fromUtf8(SettingsSidebar::emptyText)), scroll_);
    empty_->setObjectName(QStringLiteral("emptyState"));
    empty_->setFont(SettingsLook::body());
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SettingsLook::setTextColor(empty_, SettingsLook::secondaryText);
    scroll_->installEventFilter(this);

    // textEdited() and not textChanged(), so that the clearing in rebuild() is not reported as a
    // new search.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.setSearch(text); });
    connect(list_, &SidebarList::chosen, this, [this](SettingsPage page) { model_.select(page); });
    connect(&model_, &SettingsSidebar::rowsChanged, this, &SettingsSidebarView::rebuild);
    connect(&model_, &SettingsSidebar::scrollRequested, this, &SettingsSidebarView::scrollTo);
    connect(&model_, &SettingsSidebar::searchFocusedChanged, this, &SettingsSidebarView::followFocus);
    rebuild();
}

// Replaces only the top margin, which starts as the toolbar's height; the other margins stay.
void SettingsSidebarView::setTopInset(int inset) {
    QMargins m = layout_->contentsMargins();
    m.setTop(inset);
    layout_->setContentsMargins(m);
}

void SettingsSidebarView::setFooter(QWidget* footer) {
    // The view disposes of the footer it had, once control returns to the event loop. Passing null
    // leaves the sidebar without one.
    if (footer_) footer_->deleteLater();
    footer_ = footer;
    if (footer_) layout_->addWidget(footer_);
}

void SettingsSidebarView::rebuild() {
    list_->setRows(model_.rows(), model_.selection());
    empty_->setVisible(model_.showsEmptyState());
    empty_->setGeometry(scroll_->rect());
    // The field follows the search text that lives in the navigation (cleared on every choice).
    const QString text = model_.searching() ? search_->text() : QString();
    // Text is touched only when the search has ended. During a search the field is left alone,
    // because setting it would move the cursor while the user types.
    if (!model_.searching() && !search_->text().isEmpty()) search_->setText(text);
}

void SettingsSidebarView::followFocus() {
    if (model_.searchFocused()) {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    } else if (search_->hasFocus() || window()->focusWidget() == search_) {
        search_->clearFocus();
    }
}

void SettingsSidebarView::scrollTo(const SettingsSidebar::ScrollTarget& target) {
    const QRect row = list_->rowRect(target.page);
    // A page without a row, for instance one missing from search results, gives an empty rectangle
    // and no scrolling.
    if (row.isEmpty()) return;
    if (target.centred) {
        QScrollBar* bar = scroll_->verticalScrollBar();
        // With the row's centre at 400 and a viewport 300 high the value is 400 - 150 = 250. The
        // scroll bar limits it to its range, so rows near the ends are not quite centred.
        bar->setValue(row.center().y() - scroll_->viewport()->height() / 2);
    } else {
        // Scrolls just far enough to show the row; the margin of half its height brings in the
        // whole row and not only its centre. A row already in full view does not move.
        scroll_->ensureVisible(row.center().x(), row.center().y(), 0, row.height() / 2);
    }
}

void SettingsSidebarView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The model's target is applied at the first show only, so hiding and showing the sidebar
    // again keeps the user's scroll position.
    if (shownOnce_) return;
    shownOnce_ = true;
    if (auto target = model_.scrollTarget()) scrollTo(*target);
}

bool SettingsSidebarView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::Resize) empty_->setGeometry(scroll_->rect());
    if (watched == search_) {
        if (event->type() == QEvent::FocusIn) model_.setSearchFocused(true);
        if (event->type() == QEvent::FocusOut) model_.setSearchFocused(false);
    }
    // The filter only observes: the field and the scroll area still get their events.
    return QWidget::eventFilter(watched, event);
}

SidebarList::SidebarList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsSidebarList"));
    setFont(SettingsLook::body());
}

void SidebarList::setRows(std::vector<SettingsSidebar::Row> rows, SettingsPage selection) {
    rows_ = std::move(rows);
    selection_ = selection;
    updateGeometry();
    const auto rects = layoutRows();
    // The scroll area resizes its widget, so the minimum height is what makes a long list scroll.
    // bottom() is the last pixel inside a row: a row ending at 199 gives 207.
    setMinimumHeight(rects.empty() ? 0 : rects.back().bottom() + 8);
    update();
}

// One rectangle per row, in the order of rows_, so the same index serves both. Nothing is stored,
// so a new width or new rows take effect at the next call. In a list 220 wide, a first row that
// starts a section lies at x 10, y 10 and is 200 wide; headers are 4 pixels lower in height than
// other rows.
std::vector<QRect> SidebarList::layoutRows() const {
    std::vector<QRect> out;
    int y = 0;
    const int h = int(SettingsWindowMetrics::rowHeight);
    for (const auto& row : rows_) {
        if (row.sectionStart) y += headerGap;
        out.push_back(QRect(sideInset, y, width() - 2 * sideInset, row.header ? h - 4 : h));
        y += out.back().height();
    }
    return out;
}

QRect SidebarList::rowRect(SettingsPage page) const {
    const auto rects = layoutRows();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].page && *rows_[i].page == page && !rows_[i].header) return rects[i];
    return {};
}

QSize SidebarList::sizeHint() const {
    const auto rects = layoutRows();
    return {int(SettingsWindowMetrics::sidebarIdealWidth), rects.empty() ? 0 : rects.back().bottom() + 8};
}

void SidebarList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto rects = layoutRows();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        const QRect r = rects[i];
        if (row.header) {
            p.setFont(SettingsLook::header());
            p.setPen(SettingsLook::secondaryText);
            p.drawText(r.adjusted(10, 0, -8, -2), Qt::AlignLeft | Qt::AlignBottom, row.title);
            continue;
        }
        const bool selected = row.page && *row.page == selection_;
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(SettingsLook::accent);
            p.drawRoundedRect(QRectF(r).adjusted(0, 1, 0, -1), 7, 7);
        }
        // The icon covers 9 to 25 pixels from the row's left edge, and the text starts at 34,
        // which leaves 9 pixels between them.
        const QRectF icon(r.left() + 9, r.center().y() - 8, 16, 16);
        SymbolIcon::paint(p, row.symbol, icon, selected ? QColor(Qt::white) : SettingsLook::accent);
        p.setFont(SettingsLook::body());
        p.setPen(selected ? QColor(Qt::white) : SettingsLook::text);
        const QRect text = r.adjusted(34, 0, -8, 0);
        // fontMetrics() measures with the widget's own font, which the constructor sets to the
        // same body font the painter uses here. If they differed, the title would be cut at the
        // wrong place.
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(row.title, Qt::ElideRight, text.width()));
    }
}

void SidebarList::mousePressEvent(QMouseEvent* event) {
    const auto rects = layoutRows();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].header || !rows_[i].page || !rects[i].contains(checkedPoint(event->position()))) continue;
        // The highlight does not change here but when setRows() brings a new selection. That call
        // may come during this emit and replace rows_, so the loop has to end right after it.
        // Clicks on headers and in the gaps choose nothing.
        emit chosen(*rows_[i].page);
        return;
    }
}

}  // namespace ovinta
