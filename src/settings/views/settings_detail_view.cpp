/*
 * Keeps the detail column in step with its model: buttons and menus call the model, and its change
 * signal leads to follow(), which updates the toolbar, refreshes the preview, lays out and then
 * opens or closes a dialog. A change of page identity takes a separate path that replaces the page
 * view. The preview pane keeps the arguments it was last built with, so an ordinary change does
 * not rebuild it. Visibility has to be set before relayout(), which gives hidden toolbar controls
 * no room. The model and the context are held by reference and must outlive these views.
 */
#include "settings/views/settings_detail_view.h"

#include "appearance/panel_preview.h"
#include "runtime/localization.h"
#include "settings/settings_window_metrics.h"
#include "settings/views/glass_button.h"
#include "settings/views/lid_settings_view.h"
#include "settings/views/settings_alert.h"
#include "settings/views/settings_look.h"

#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace ovinta {

// Returned without a parent; the detail view's constructor adopts it with setParent().
QWidget* lidToolbarOf(const SettingsContext& context) { return new LidToolbarView(context.lid); }

namespace {

constexpr int toolbarInset = 20;
// The preview is clipped to its own rounded rectangle.
constexpr double previewRadius = PanelPreview::cornerRadius;

QString text(const char* norwegian) {
    return L(QString::fromUtf8(norwegian));
}

QMenu* menuFor(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background: rgba(246, 246, 248, 245); border: 1px solid rgba(0, 0, 0, 45); border-radius: 8px;"
        " padding: 5px; font-size: 13px; color: #1c1c20; }"
        "QMenu::item { padding: 4px 22px 4px 22px; border-radius: 4px; }"
        "QMenu::item:selected { background: #2f7cf6; color: white; }"
        "QMenu::indicator { width: 12px; left: 6px; }"));
    return menu;
}

void apply(GlassButton* button, const SettingsDetail::Control& control) {
    button->setText(control.label);
    button->setAccessibleName(control.label);
    // An empty symbol leaves the button's earlier one in place, so a control without a symbol does
    // not clear it.
    if (!control.symbol.isEmpty()) button->setSymbol(control.symbol);
    button->setToolTip(control.help);
}

}  // namespace

PreviewPane::PreviewPane(SettingsDetail& model, const SettingsContext& context, PreviewFactory factory,
                         QWidget* parent)
    : QWidget(parent), model_(model), context_(context), factory_(std::move(factory)) {
    setObjectName(QStringLiteral("previewPane"));
    actualSize_ = new GlassButton(GlassButton::Kind::glass, this);
    expand_ = new GlassButton(GlassButton::Kind::glass, this);
    expand_->setShowsTitle(false);
    pattern_ = new GlassButton(GlassButton::Kind::glass, this);
    pattern_->setShowsTitle(false);
    pattern_->setSymbol(QStringLiteral("photo"));
    pattern_->setText(text(SettingsDetail::patternLabel));
    pattern_->setAccessibleName(text(SettingsDetail::patternLabel));
    pattern_->setToolTip(text(SettingsDetail::patternHelp));
    patternMenu_ = menuFor(this);
    patternMenu_->setTitle(text(SettingsDetail::patternLabel));
    auto* group = new QActionGroup(patternMenu_);
    for (PreviewPattern p : allCases<PreviewPattern>()) {
        QAction* a = patternMenu_->addAction(displayTitle(p));
        a->setCheckable(true);
        a->setData(int(p));
        group->addAction(a);
        // A choice goes to the model only; the check marks are set from the model's pattern in
        // refresh().
        connect(a, &QAction::triggered, this, [this, p] { model_.setPreviewPattern(p); });
    }
    pattern_->setPopupMenu(patternMenu_);
    connect(actualSize_, &QAbstractButton::clicked, &model_, &SettingsDetail::toggleActualSize);
    connect(expand_, &QAbstractButton::clicked, &model_, &SettingsDetail::toggleExpanded);
    refresh();
}

void PreviewPane::refresh() {
    apply(actualSize_, model_.actualSizeControl());
    actualSize_->setAccessibleName(model_.actualSizeAccessibility());
    apply(expand_, model_.expandControl());
    for (QAction* a : patternMenu_->actions()) a->setChecked(a->data().toInt() == int(model_.previewPattern()));
    const PreviewArguments arguments = model_.previewArguments();
    // Builds again only when nothing was built yet, the arguments differ or the content is gone.
    // content_ is a QPointer, so it turns null if the widget is destroyed elsewhere, and the next
    // refresh replaces it. A factory that returns null is therefore asked again at each refresh.
    if (!shown_ || !(*shown_ == arguments) || !content_) {
        shown_ = arguments;
        if (content_) delete content_.data();
        content_ = factory_ ? factory_(PreviewRequest{context_, arguments}) : nullptr;
        if (content_) {
            // setParent() leaves a widget hidden, so show() has to follow it. lower() puts the new
            // content beneath the three buttons, which are its siblings.
            content_->setParent(this);
            content_->lower();
            content_->show();
        }
    }
    place();
}

void PreviewPane::resizeEvent(QResizeEvent*) {
    place();
}

void PreviewPane::place() {
    if (content_) {
        content_->setGeometry(rect());
        // The preview's rounded corners.
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), previewRadius, previewRadius);
        // The rounding painted by the pane does not clip its children, so the content gets a mask
        // of its own. The mask depends on the size and is made anew at each placement.
        content_->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    // Runs from the trailing edge inwards. In a pane 600 wide, a first button 30 wide gets x = 600
    // - 10 - 30 = 560, and the next one ends at 553, after the gap of 7.
    int x = width() - 10;
    for (GlassButton* b : {pattern_, expand_, actualSize_}) {
        const QSize s = b->sizeHint();
        x -= s.width();
        b->setGeometry(x, height() - 10 - s.height(), s.width(), s.height());
        b->raise();
        x -= 7;
    }
}

void PreviewPane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 24), 1));
    // The faint fill stands in for the preview while there is no content.
    p.setBrush(content_ ? Qt::NoBrush : QBrush(QColor(0, 0, 0, 10)));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), previewRadius, previewRadius);
}

SettingsDetailView::SettingsDetailView(SettingsDetail& model, const SettingsContext& context, Slots parts,
                                       QWidget* parent)
    : QWidget(parent), model_(model), context_(context), parts_(std::move(parts)) {
    setObjectName(QStringLiteral("settingsDetail"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("toolbarTitle"));
    title_->setFont(SettingsLook::title());
    SettingsLook::setTextColor(title_, SettingsLook::text);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);

    previewToggle_ = new GlassButton(GlassButton::Kind::glass, this);
    previewToggle_->setShowsTitle(false);
    save_ = new GlassButton(GlassButton::Kind::glass, this);
    save_->setSymbol(QStringLiteral("plus"));
    save_->setText(text(SettingsDetail::saveButton));
    save_->setToolTip(text(SettingsDetail::saveHelp));
    more_ = new GlassButton(GlassButton::Kind::borderless, this);
    more_->setShowsTitle(false);
    more_->setSymbol(QStringLiteral("ellipsis.circle"));
    more_->setText(text(SettingsDetail::moreLabel));
    more_->setAccessibleName(text(SettingsDetail::moreLabel));
    moreMenu_ = menuFor(this);
    connect(moreMenu_->addAction(text(SettingsDetail::resetItem)), &QAction::triggered, &model_,
            &SettingsDetail::beginReset);
    more_->setPopupMenu(moreMenu_);
    connect(previewToggle_, &QAbstractButton::clicked, &model_, &SettingsDetail::togglePreview);
    connect(save_, &QAbstractButton::clicked, &model_, &SettingsDetail::beginSaving);
    // Both an empty function and one that returns null mean no lid control; the later uses of
    // lidControl_ check for that.
    if (parts_.lidToolbar) {
        lidControl_ = parts_.lidToolbar(context_);
        if (lidControl_) lidControl_->setParent(this);
    }

    preview_ = new PreviewPane(model_, context_, parts_.preview, this);
    pageArea_ = new QScrollArea(this);
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    pageArea_->setFrameShape(QFrame::NoFrame);
    pageArea_->setWidgetResizable(true);
    pageArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageArea_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    pageArea_->viewport()->setAutoFillBackground(false);

    connect(&model_, &SettingsDetail::changed, this, &SettingsDetailView::follow);
    connect(&model_, &SettingsDetail::pageIdentityChanged, this, &SettingsDetailView::rebuildPage);
    // Runs after the title, the toolbar buttons, the preview and the scroll area exist, because
    // rebuildPage() ends in relayout(), which touches them all. follow() then fills in the texts
    // and visibility.
    rebuildPage();
    follow();
}

SettingsAlert* SettingsDetailView::alert() const {
    return alert_;
}

QSizeF SettingsDetailView::available() const {
    return QSizeF(width(), std::max(0.0, height() - SettingsWindowMetrics::toolbarHeight));
}

void SettingsDetailView::follow() {
    title_->setText(model_.title());
    apply(previewToggle_, model_.previewToggle());
    // Set before relayout() below, so that buttons hidden on this page take no width from the
    // title.
    const bool look = model_.showsLookActions();
    previewToggle_->setVisible(look);
    save_->setVisible(look);
    more_->setVisible(look);
    if (lidControl_) lidControl_->setVisible(model_.showsLidControl());
    preview_->refresh();
    relayout();
    followDialogs();
}

void SettingsDetailView::rebuildPage() {
    if (page_) page_->deleteLater();
    // The callback captures the model's address and not this view, so it needs the model, not the
    // view, to be alive when the page calls it.
    const PageArguments arguments{context_, model_.page(), model_.aboutDestination(), [model = &model_] { model->resume(); }};
    QWidget* view = parts_.pages.make(arguments);
    page_ = view;
    pageArea_->setWidget(view);
    view->setAutoFillBackground(false);
    // Reports a switch to the about page while the view is on screen. If the view is not visible
    // yet, showEvent() makes the report instead, so building the page in the background does not
    // count as showing it.
    if (model_.page() == SettingsPage::about && isVisible()) model_.aboutShown();
    relayout();
}

void SettingsDetailView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (model_.page() == SettingsPage::about) model_.aboutShown();
}

void SettingsDetailView::resizeEvent(QResizeEvent*) {
    relayout();
}

void SettingsDetailView::relayout() {
    const int bar = int(SettingsWindowMetrics::toolbarHeight);
    // Toolbar: the title at the leading edge, the groups at the trailing edge.
    int right = width() - 14;
    auto placeRight = [&](QWidget* w) {
        // isHidden() is true for an explicit hide, but not just because the window is not on
        // screen yet, so the toolbar can be laid out before the first show. With a width of 700
        // the first control ends at 686; if it is 30 wide it starts at 656 and the next one ends
        // at 648.
        if (!w || w->isHidden()) return;
        const QSize s = w->sizeHint();
        right -= s.width();
        w->setGeometry(right, (bar - s.height()) / 2, s.width(), s.height());
        right -= 8;
    };
    placeRight(more_);
    placeRight(save_);
    placeRight(previewToggle_);
    placeRight(lidControl_);
    title_->setGeometry(toolbarInset, 0, std::max(0, right - toolbarInset), bar);
    // Shortened from the model's full title each time, not from the label's text. The label may
    // already hold an elided title, which could not grow back when the column widens.
    title_->setText(title_->fontMetrics().elidedText(model_.title(), Qt::ElideRight, title_->width()));

    const QSizeF room = available();
    const SettingsDetailLayout l = model_.layout(room);
    double y = bar;
    preview_->setVisible(l.preview);
    if (l.preview) {
        const double margin = SettingsDetailLayout::previewMargin;
        // Without a width from the layout the whole room is the wish, and the margins then limit
        // it. A given width is used as it is while it fits between the margins, and the result is
        // centred.
        const double width = std::min(room.width() - 2 * margin, l.previewWidth.value_or(room.width()));
        const double height = l.previewHeight.value_or(room.height() - l.previewBottomMargin);
        preview_->setGeometry(int(std::round((this->width() - width) / 2)), int(y), int(std::max(0.0, width)),
                              int(std::max(0.0, height)));
        y += height;
    }
    pageArea_->setVisible(l.page);
    if (l.page) {
        // A wide column leaves equal space on both sides of the page once the maximum width is
        // reached. y is past the preview if one is shown, otherwise at the toolbar's lower edge.
        const double width = std::min(room.width(), SettingsDetailLayout::pageMaxWidth);
        pageArea_->setGeometry(int(std::round((this->width() - width) / 2)), int(y), int(width),
                               std::max(0, height() - int(y)));
    }
}

void SettingsDetailView::followDialogs() {
    // The model's two flags decide which dialog is open. Neither closes it, a matching one stays
    // and only has its save button updated, and a different one is replaced. If both were set,
    // naming would win.
    const bool wanted = model_.naming() || model_.resetting();
    if (!wanted) {
        if (alert_) alert_->close();
        return;
    }
    // Keeping the open alert preserves the typed text and the cursor when the model reports a
    // change during typing.
    if (alert_ && alertSaving_ == model_.naming()) {
        if (alertSaving_) alert_->confirmButton()->setEnabled(model_.canSave());
        return;
    }
    openAlert(model_.naming());
}

void SettingsDetailView::openAlert(bool saving) {
    // Closing runs the old alert's finished handler at once, which clears alert_ before the new
    // one is stored.
    if (alert_) alert_->close();
    alertSaving_ = saving;
    SettingsAlert* alert =
        saving ? new SettingsAlert(text(SettingsDetail::saveTitle), text(SettingsDetail::saveMessage),
                                   text(SettingsDetail::cancel), text(SettingsDetail::save), SettingsAlert::Role::normal,
                                   window())
               : new SettingsAlert(text(SettingsDetail::resetTitle), text(SettingsDetail::resetMessage),
                                   text(SettingsDetail::cancel), text(SettingsDetail::resetButton),
                                   SettingsAlert::Role::destructive, window());
    // The alert deletes itself after closing; alert_ is a QPointer and does not own it.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert_ = alert;
    if (saving) {
        QLineEdit* field = alert->addField(text(SettingsDetail::nameLabel));
        field->setText(model_.name());
        // textEdited() fires for the user's edits but not for setText(), so filling in the model's
        // name above is not sent back to it.
        connect(field, &QLineEdit::textEdited, &model_, &SettingsDetail::setName);
        alert->confirmButton()->setEnabled(model_.canSave());
        connect(alert, &SettingsAlert::confirmed, &model_, &SettingsDetail::saveLook);
    } else {
        connect(alert, &SettingsAlert::confirmed, &model_, &SettingsDetail::confirmReset);
    }
    // Closing the dialog any way ends it.
    connect(alert, &QDialog::finished, this, [this, alert, saving] {
        // Compared by address so that a late signal from an older alert cannot clear the pointer
        // to a newer one.
        if (alert_ == alert) alert_ = nullptr;
        // The flag is checked because the model may have ended the dialog itself, by saving or by
        // a change that made followDialogs() close it. Ending it here covers Escape and the cancel
        // button, whose cancelled() signal this view leaves unconnected.
        if (saving && model_.naming()) model_.endSaving();
        if (!saving && model_.resetting()) model_.endReset();
    });
    alert->place();
    alert->open();
    if (alert->field()) alert->field()->setFocus();
}

}  // namespace ovinta
